#include <cstdint>
#include <cstring>
#include <imgui.h>
#include <string>
#include <string_view>

#include "Drawlet/Drawlet.h"
#include "Drawlet/anchors/Anchoring.h"
#include "Drawlet/canvas/ItemKinds.h"
#include "Drawlet/canvas/ItemPrefetch.h"
#include "Drawlet/canvas/TextMatch.h"
#include "Drawlet/canvas/WrappingMath.h"
#include "Drawlet/editing/Editing.h"
#include "Drawlet/editor/EditorState.h"
#include "Drawlet/frame/ItemColor.h"
#include "Drawlet/frame/SelectionDrag.h"
#include "Drawlet/handles/HandleDrawing.h"
#include "Drawlet/handles/HandleGrab.h"
#include "Drawlet/handles/PointerShape.h"
#include "Drawlet/live/LiveData.h"
#include "Drawlet/preview/ScreenPreview.h"
#include "Drawlet/selection/SelectionCanvas.h"
#include "platform/Input.h"
#include "pluginsdk/CVarManagerWrapper.h"
#include "pluginsdk/CVarWrapper.h"
#include "pluginsdk/GameWrapper.h"

namespace {
// The frame's console variable values by name. Nothing runs between two items of one frame, so
// a variable cannot change in between, and the texts bound to it share one look-up. A frame with
// more names than this looks the rest up for each text.
class VariableMemo {
  public:
    // The value of the variable the field names, or nullptr when no variable has the name.
    template <std::size_t N> const std::string* valueOf(CVarManagerWrapper& cvars, const char (&field)[N]) {
        // Texts bound to one variable mostly hold its name byte for byte, after the NUL too.
        for (std::size_t i = 0; i < used_; ++i)
            if (entries_[i].nameField.holds(field)) return entries_[i].value();
        for (std::size_t i = 0; i < used_; ++i)
            if (fieldHolds(field, entries_[i].name)) return entries_[i].value();
        Entry fresh;
        fresh.name.assign(field, strnlen(field, N));
        fresh.nameField.keep(field);
        const CVarWrapper variable = cvars.getCvar(fresh.name);
        fresh.found = !variable.IsNull();
        if (fresh.found) fresh.text = variable.getStringValue();
        Entry& slot = used_ < slots ? entries_[used_++] : overflow_;
        slot = std::move(fresh);
        return slot.value();
    }

  private:
    static constexpr std::size_t slots = 8;
    struct Entry {
        std::string name;
        ShortFieldMemo nameField; // the first field read as this name, while short
        std::string text;
        bool found = false;

        const std::string* value() const { return found ? &text : nullptr; }
    };
    Entry entries_[slots];
    Entry overflow_;
    std::size_t used_ = 0;
};

// What every item's drawing needs from the frame.
struct Frame {
    CanvasWrapper canvas; // a handle: one pointer
    CVarManagerWrapper* cvars;
    POINT cursor;       // read once per frame: the point drags move toward
    Vector2 canvasSize; // where bounds searches start
    // Only the selected item gets an outline and follows the mouse, and only while the editor is
    // visible; -1 when none does (a drawn item's layer is its place in the list).
    std::int32_t outlinedLayer;
    DragPlacement* placement; // where the frame's drag steps land (snapping)
    LiveData* live;
    bool showsConditionHidden; // the editor is open: an item its condition hides is drawn faintly
    VariableMemo variables{};
    CanvasItem* gripped = nullptr; // the selected item, drawn: its grips go over every item
    // The live item being drawn: its colour rule and text; null for a plain item.
    const LiveLook* look = nullptr;
    bool faint = false; // its condition hides it, and the editor shows it anyway

    bool selects(const CanvasItem& item) const { return item.layer == outlinedLayer; }
};

void beginOutline(CanvasWrapper& canvas) {
    canvas.SetColor(0, 255, 0, 255);
}

// A faint item shows a third of its opacity.
std::uint8_t faintAlpha(std::uint8_t alpha) {
    return static_cast<std::uint8_t>(alpha / 3);
}

// A live item's colour: the colour rule that holds, else its own; faint when its condition hides it.
void setLiveColor(Frame& frame, ColorMemo& memo, const float (&color)[3], std::int32_t opacity) {
    const LiveLook& look = *frame.look;
    ColorBytes bytes = look.rule != nullptr ? look.ruleColor : memo.bytesOf(color, opacity);
    if (frame.faint) bytes.a = faintAlpha(bytes.a);
    frame.canvas.SetColor(bytes.r, bytes.g, bytes.b, bytes.a);
}

void setColor(Frame& frame, ColorMemo& memo, const float (&color)[3], std::int32_t opacity) {
    if (frame.look == nullptr) return setItemColor(frame.canvas, memo, color, opacity);
    setLiveColor(frame, memo, color, opacity);
}

// The hit test reads the cursor again rather than reusing the frame's.
POINT freshCursor() {
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    return cursor;
}

// The selected item answers the pointer by its grips first, then where its kind says it shows.
template <class Kind> void answerPointer(Frame& frame, Kind& item) {
    frame.gripped = &item;
    const POINT cursor = freshCursor();
    const bool inside = KindTraits<Kind>::hits(item, cursor, frame.canvasSize);
    if (answerHandles(item, frame.cursor, cursor, inside, frame.placement)) return;
    applyPointer(item, inside, frame.cursor, KindTraits<Kind>::points(item), frame.placement);
}

void showText(CanvasDrawString& item, std::string_view text) {
    item.displayText.assign(text);
    item.textMeasured = false;
    item.shownField.forget();
}

void resolveDisplayText(Frame& frame, CanvasDrawString& item) {
    if (frame.look != nullptr && frame.look->text != nullptr) {
        if (frame.look->textChanged && !sameText(item.displayText, *frame.look->text)) {
            item.displayText.swap(*frame.look->text);
            item.textMeasured = false;
            item.shownField.forget();
        }
        return;
    }
    if (!item.loadCvar) {
        if (item.shownField.holds(item.text)) return;
        if (!fieldHolds(item.text, item.displayText))
            showText(item, std::string_view(item.text, strnlen(item.text, sizeof item.text)));
        item.shownField.keep(item.text);
        return;
    }
    const std::string* value = frame.variables.valueOf(*frame.cvars, item.text);
    if (value == nullptr) {
        if (item.displayText != "N/A") showText(item, "N/A");
    } else if (!sameText(item.displayText, *value)) {
        showText(item, *value);
    }
}

// A canvas measures the same text at the same scales the same way, so the measure is kept until
// one of them changes.
void measureText(CanvasWrapper& canvas, CanvasDrawString& item) {
    if (item.textMeasured && item.measuredXScale == item.xScale && item.measuredYScale == item.yScale) return;
    item.textSize = canvas.GetStringSize(item.displayText, item.xScale, item.yScale);
    item.textMeasured = true;
    item.measuredXScale = item.xScale;
    item.measuredYScale = item.yScale;
}

void draw(Frame& frame, CanvasDrawString& item) {
    setColor(frame, item.drawnColor, item.color, item.opacity);
    frame.canvas.SetPosition(item.position);
    resolveDisplayText(frame, item);
    frame.canvas.DrawString(item.displayText, item.xScale, item.yScale, item.dropShadow, item.wrapText);
    measureText(frame.canvas, item);
    if (!frame.selects(item)) return;
    beginOutline(frame.canvas);
    frame.canvas.SetPosition(offsetPoint(item.position, -1, -1));
    frame.canvas.DrawBox({truncateToInt32(item.textSize.x + 1.0f), truncateToInt32(item.textSize.y + 1.0f)});
    answerPointer(frame, item);
}

// Boxes and filled boxes share their outline and hit area.
template <class Box> void outlineBox(Frame& frame, Box& item) {
    beginOutline(frame.canvas);
    frame.canvas.SetPosition(offsetPoint(item.position, -2, -2));
    frame.canvas.DrawBox(offsetPoint(item.size, 4, 4));
    answerPointer(frame, item);
}

void draw(Frame& frame, CanvasDrawBox& item) {
    setColor(frame, item.drawnColor, item.color, item.opacity);
    frame.canvas.SetPosition(item.position);
    frame.canvas.DrawBox(item.size);
    if (frame.selects(item)) outlineBox(frame, item);
}

void draw(Frame& frame, CanvasDrawFillBox& item) {
    setColor(frame, item.drawnColor, item.color, item.opacity);
    frame.canvas.SetPosition(item.position);
    frame.canvas.FillBox(item.size);
    if (frame.selects(item)) outlineBox(frame, item);
}

// A line has no outline and is not dragged whole, but its end points have grips.
void draw(Frame& frame, CanvasDrawLine& item) {
    setColor(frame, item.drawnColor, item.color, item.opacity);
    frame.canvas.DrawLine(item.start, item.end, item.width);
    if (!frame.selects(item)) return;
    frame.gripped = &item;
    answerHandles(item, frame.cursor, freshCursor(), false, frame.placement);
}

void outlineBounds(CanvasWrapper& canvas, const PointBounds& bounds) {
    canvas.SetPosition(bounds.min);
    canvas.DrawBox({wrappingSub(bounds.max.x, bounds.min.x), wrappingSub(bounds.max.y, bounds.min.y)});
}

void draw(Frame& frame, CanvasDrawRect& item) {
    setColor(frame, item.drawnColor, item.color, item.opacity);
    frame.canvas.DrawRect(item.start, item.end);
    if (!frame.selects(item)) return;
    beginOutline(frame.canvas);
    outlineBounds(frame.canvas, KindTraits<CanvasDrawRect>::outline(item, frame.canvasSize));
    answerPointer(frame, item);
}

void draw(Frame& frame, CanvasDrawFillTriangle& item) {
    setColor(frame, item.drawnColor, item.color, item.opacity);
    frame.canvas.FillTriangle(item.p1, item.p2, item.p3);
    if (!frame.selects(item)) return;
    beginOutline(frame.canvas);
    outlineBounds(frame.canvas, KindTraits<CanvasDrawFillTriangle>::outline(item, frame.canvasSize));
    answerPointer(frame, item);
}

// An item whose image has not loaded is neither drawn nor selectable.
void draw(Frame& frame, CanvasDrawTexture& item) {
    if (!item.loaded) return;
    setColor(frame, item.drawnColor, item.color, item.opacity);
    frame.canvas.SetPosition(item.position);
    frame.canvas.DrawTexture(item.image.get(), item.scale);
    if (!frame.selects(item)) return;
    beginOutline(frame.canvas);
    frame.canvas.SetPosition(item.position);
    frame.canvas.DrawBox({truncateToInt32(KindTraits<CanvasDrawTexture>::width(item)),
                          truncateToInt32(KindTraits<CanvasDrawTexture>::height(item))});
    answerPointer(frame, item);
}

// Tiles and rotated tiles share their outline; each answers the pointer where it shows.
template <class Tile> void outlineTile(Frame& frame, Tile& item) {
    beginOutline(frame.canvas);
    frame.canvas.SetPosition(offsetPoint(item.position, -2, -2));
    frame.canvas.DrawBox({truncateToInt32(item.xl + 2.0f), truncateToInt32(item.yl + 2.0f)});
    answerPointer(frame, item);
}

void draw(Frame& frame, CanvasDrawTile& item) {
    if (!item.loaded) return;
    // The tint travels in the call, in the canvas's 0..1 units; the tile sets no colour of its own.
    const ColorRule* rule = frame.look != nullptr ? frame.look->rule : nullptr;
    const float(&color)[3] = rule != nullptr ? rule->color : item.color;
    float alpha = rule != nullptr ? float(rule->opacity) / 255.0f : 1.0f;
    if (frame.faint) alpha /= 3.0f;
    const LinearColor tint{color[0], color[1], color[2], alpha};
    frame.canvas.SetPosition(item.position);
    frame.canvas.DrawTile(item.image.get(), item.xl, item.yl, item.u, item.v, item.ul, item.vl, tint,
                          item.tileOption, 1);
    if (frame.selects(item)) outlineTile(frame, item);
}

// The marker shows the pivot even before an image is loaded; its corner sits on the anchor.
void drawAnchorMarker(Frame& frame, CanvasDrawRotatedTile& item) {
    if (!item.drawMarker) return;
    CanvasWrapper& canvas = frame.canvas;
    setColor(frame, item.drawnColor, item.markerColor, item.markerOpacity);
    canvas.SetPosition({truncateToInt32(item.anchorX * item.xl + float(item.position.x)),
                        truncateToInt32(item.anchorY * item.yl + float(item.position.y))});
    canvas.FillBox({item.markerSize, item.markerSize});
}

void draw(Frame& frame, CanvasDrawRotatedTile& item) {
    if (item.loaded) {
        frame.canvas.SetColor(255, 255, 255, frame.faint ? faintAlpha(255) : 255);
        frame.canvas.SetPosition(item.position);
        frame.canvas.DrawRotatedTile(item.image.get(), item.rotation, item.xl, item.yl, item.u, item.v,
                                     item.ul, item.vl, item.anchorX, item.anchorY);
    }
    if (item.loaded && frame.selects(item)) outlineTile(frame, item);
    drawAnchorMarker(frame, item);
}

// Out of line, so that the plain items' path stays as small as it was.
#if defined(__GNUC__) || defined(__clang__)
__attribute__((noinline))
#endif
void drawLiveItem(Frame& frame, CanvasItem& item) {
    const char* textField = nullptr;
    std::size_t fieldSize = 0;
    if (item.kind() == ItemKind::String) {
        const CanvasDrawString& text = static_cast<const CanvasDrawString&>(item);
        textField = text.text;
        fieldSize = sizeof text.text;
    }
    const LiveLook look = frame.live->look(item.live, textField, fieldSize);
    if (!look.shown && !frame.showsConditionHidden) return;
    frame.look = &look;
    frame.faint = !look.shown;
    visitKind(item, [&](auto& kind) { draw(frame, kind); });
    frame.look = nullptr;
    frame.faint = false;
}

void drawItem(Frame& frame, CanvasItem& item) {
    if (!item.live.empty()) return drawLiveItem(frame, item);
    visitKind(item, [&](auto& kind) { draw(frame, kind); });
}

// Each value is fetched anew, as the car may move between the calls.
void publishCarPosition(GameWrapper& game, CVarManagerWrapper& cvars) {
    if (!game.IsInFreeplay() && !game.IsInCustomTraining()) return;
    const CarWrapper car = game.GetLocalCar();
    if (car.IsNull()) return;
    cvars.getCvar("drawlet_carposx").setValue(car.GetLocation().x);
    cvars.getCvar("drawlet_carposy").setValue(car.GetLocation().y);
    cvars.getCvar("drawlet_carposz").setValue(car.GetLocation().z);
}

// The selected item of the list (the layout's, or the preview's copies), while the selection shows
// and the item is drawn: it shows its anchor. Null otherwise.
const CanvasItem* guidedItem(const Drawlet& plugin, const std::vector<std::shared_ptr<CanvasItem>>& items) {
    const std::int32_t selected = plugin.selectedIndex;
    if (!(plugin.editWhileClosed || plugin.isWindowOpen) || selected < 0 ||
        std::size_t(selected) >= items.size())
        return nullptr;
    const CanvasItem* item = items[std::size_t(selected)].get();
    return item->hidden ? nullptr : item;
}

// The previewed screen in its frame: copies of the items, none outlined or dragged; the selected
// one shows its anchor there.
void drawPreview(Drawlet& plugin, CanvasWrapper& canvas, POINT cursor) {
    const Vector2 size = plugin.canvasSize.seen();
    const std::vector<std::shared_ptr<CanvasItem>>& shown =
        plugin.preview->itemsShown(plugin.canvasItems, size, plugin.anchoring->scaling());
    Frame frame{canvas, plugin.cvarManager.get(), cursor, size, -1, nullptr, plugin.live.get(), false};
    for (const auto& item : shown)
        if (!item->hidden) drawItem(frame, *item);
    plugin.preview->drawFrame(canvas, size);
    if (const CanvasItem* guided = guidedItem(plugin, shown))
        plugin.preview->drawGuide(canvas, *guided, size);
}

// The overlay covers the game's window, and so does the host's Dear ImGui display: its size is the
// canvas's. Until a context is handed over the last size seen stands.
Vector2 displaySize() {
    if (ImGui::GetCurrentContext() == nullptr) return {0, 0};
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    return {static_cast<std::int32_t>(size.x), static_cast<std::int32_t>(size.y)};
}
} // namespace

void Drawlet::drawCanvas(CanvasWrapper canvas) {
    canvasSize.note(displaySize());
    anchoring->follow(canvasSize.seen());
    if (preview->size()) {
        beginPointerFrame();
        POINT cursor{0, 0};
        GetCursorPos(&cursor);
        live->beginFrame(*cvarManager, *gameWrapper);
        drawPreview(*this, canvas, cursor);
        endPointerFrame();
        return publishCarPosition(*gameWrapper, *cvarManager);
    }
    DragPlacement* const placement = editing->canvasPlacement();
    selectionCanvas->beforeItems(editing->snapping);
    beginPointerFrame();
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    const bool selectionVisible = editWhileClosed || isWindowOpen;
    live->beginFrame(*cvarManager, *gameWrapper);
    Frame frame{canvas,
                cvarManager.get(),
                cursor,
                canvasSize.seen(),
                selectionVisible ? selectedIndex : -1,
                placement,
                live.get(),
                isWindowOpen && !live->exactPreview()};
    // Drawing an item changes the item at most, never the list.
    const std::shared_ptr<CanvasItem>* const items = canvasItems.data();
    const std::size_t count = canvasItems.size();
    for (std::size_t i = 0; i < count; ++i) {
        prefetchAhead(canvasItems, i, false);
        if (i + liveStateDistance < count) prefetchLiveState(*items[i + liveStateDistance]);
        CanvasItem& item = *items[i];
        // An item out of its place is left out rather than drawn twice or out of order.
        if (std::int64_t{item.layer} == std::int64_t(i) && !item.hidden) drawItem(frame, item);
    }
    selectionCanvas->afterItems(canvas, selectionVisible); // the others follow the drag, and are outlined
    if (const CanvasItem* guided = guidedItem(*this, canvasItems)) anchoring->drawGuide(canvas, *guided);
    if (frame.gripped && !frame.gripped->locked) drawHandles(canvas, itemHandles(*frame.gripped));
    editing->endCanvasFrame(canvas); // a press that started no drag selects what it landed on
    if (selectionVisible && !selectionCanvas->rectangleFrame())
        showPointerShape({&canvasItems, itemChanges.count(), frame.gripped, cursor, frame.canvasSize,
                          isWindowOpen, &editor->pointerSearch});
    endPointerFrame();
    publishCarPosition(*gameWrapper, *cvarManager);
}
