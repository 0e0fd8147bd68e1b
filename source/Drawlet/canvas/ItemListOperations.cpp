#include <algorithm>
#include <cstring>
#include <string_view>

#include "Drawlet/Drawlet.h"
#include "Drawlet/FixedText.h"
#include "Drawlet/canvas/ItemArena.h"
#include "pluginsdk/CVarManagerWrapper.h"

namespace {
template <class Kind> std::shared_ptr<CanvasItem> makeItem() {
    return allocateItem<Kind>();
}

struct KindEntry {
    const char* name;    // the typeName addItem accepts
    const char* logText; // the start of the "Added" line, before the layer
    std::shared_ptr<CanvasItem> (*make)();
};

const KindEntry kindEntries[] = {
    {CanvasDrawString::kindName, "Added a string (Layer : ", &makeItem<CanvasDrawString>},
    {CanvasDrawBox::kindName, "Added a box (Layer : ", &makeItem<CanvasDrawBox>},
    {CanvasDrawFillBox::kindName, "Added a fill box (Layer : ", &makeItem<CanvasDrawFillBox>},
    {CanvasDrawLine::kindName, "Added a line (Layer : ", &makeItem<CanvasDrawLine>},
    {CanvasDrawRect::kindName, "Added a rect (Layer : ", &makeItem<CanvasDrawRect>},
    {CanvasDrawFillTriangle::kindName, "Added a fill triangle (Layer : ", &makeItem<CanvasDrawFillTriangle>},
    {CanvasDrawTexture::kindName, "Added a texture (Layer : ", &makeItem<CanvasDrawTexture>},
    {CanvasDrawTile::kindName, "Added a tile (Layer : ", &makeItem<CanvasDrawTile>},
    {CanvasDrawRotatedTile::kindName, "Added a rotatedTile (Layer : ", &makeItem<CanvasDrawRotatedTile>},
};

bool inList(const std::vector<std::shared_ptr<CanvasItem>>& items, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < items.size();
}

std::int32_t lastIndex(const std::vector<std::shared_ptr<CanvasItem>>& items) {
    return static_cast<std::int32_t>(items.size()) - 1;
}

// Restores the list's invariant that every item's layer is its index.
void renumberLayers(std::vector<std::shared_ptr<CanvasItem>>& items) {
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->layer = static_cast<std::int32_t>(i);
}

template <std::size_t N> void copyColor(const float (&from)[N], float (&to)[N]) {
    std::copy(from, from + N, to);
}

void copyFields(const CanvasDrawString& from, CanvasDrawString& to) {
    writeFixedText(to.text, std::string_view(from.text, strnlen(from.text, sizeof from.text)));
    to.position = from.position;
    to.xScale = from.xScale;
    to.yScale = from.yScale;
    to.dropShadow = from.dropShadow;
    to.wrapText = from.wrapText;
    to.loadCvar = from.loadCvar;
    copyColor(from.color, to.color);
    to.opacity = from.opacity;
}

template <class Box> void copyBoxFields(const Box& from, Box& to) {
    to.position = from.position;
    to.size = from.size;
    copyColor(from.color, to.color);
    to.opacity = from.opacity;
}

void copyFields(const CanvasDrawLine& from, CanvasDrawLine& to) {
    to.width = from.width;
    to.start = from.start;
    to.end = from.end;
    copyColor(from.color, to.color);
    to.opacity = from.opacity;
}

void copyFields(const CanvasDrawRect& from, CanvasDrawRect& to) {
    to.start = from.start;
    to.end = from.end;
    copyColor(from.color, to.color);
    to.opacity = from.opacity;
}

void copyFields(const CanvasDrawFillTriangle& from, CanvasDrawFillTriangle& to) {
    to.p1 = from.p1;
    to.p2 = from.p2;
    to.p3 = from.p3;
    copyColor(from.color, to.color);
    to.opacity = from.opacity;
}

// The copy shares the source's image but keeps its own default name, path and dimensions.
void copyFields(const CanvasDrawTexture& from, CanvasDrawTexture& to) {
    to.position = from.position;
    to.scale = from.scale;
    copyColor(from.color, to.color);
    to.opacity = from.opacity;
    to.image = from.image;
    to.loaded = from.loaded;
}

void copyFields(const CanvasDrawTile& from, CanvasDrawTile& to) {
    to.position = from.position;
    to.xl = from.xl;
    to.yl = from.yl;
    to.u = from.u;
    to.v = from.v;
    to.ul = from.ul;
    to.vl = from.vl;
    copyColor(from.color, to.color);
    to.tileOption = from.tileOption;
    to.image = from.image;
    to.loaded = from.loaded;
}

void copyFields(const CanvasDrawRotatedTile& from, CanvasDrawRotatedTile& to) {
    to.position = from.position;
    to.rotation = from.rotation;
    to.xl = from.xl;
    to.yl = from.yl;
    to.u = from.u;
    to.v = from.v;
    to.ul = from.ul;
    to.vl = from.vl;
    to.anchorX = from.anchorX;
    to.anchorY = from.anchorY;
    to.image = from.image;
    to.loaded = from.loaded;
    to.markerSize = from.markerSize;
    copyColor(from.markerColor, to.markerColor);
    to.markerOpacity = from.markerOpacity;
    to.drawMarker = from.drawMarker;
}

// Copies when both items are of this kind; true when they were.
template <class Kind>
bool copyKind(const std::shared_ptr<CanvasItem>& source, const std::shared_ptr<CanvasItem>& copy,
              void (*copyKindFields)(const Kind&, Kind&)) {
    const auto from = std::dynamic_pointer_cast<Kind>(source);
    if (!from) return false;
    if (const auto to = std::dynamic_pointer_cast<Kind>(copy)) copyKindFields(*from, *to);
    return true;
}

void copyItemFields(const std::shared_ptr<CanvasItem>& source, const std::shared_ptr<CanvasItem>& copy) {
    copyKind<CanvasDrawString>(source, copy, &copyFields) ||
        copyKind<CanvasDrawBox>(source, copy, &copyBoxFields<CanvasDrawBox>) ||
        copyKind<CanvasDrawFillBox>(source, copy, &copyBoxFields<CanvasDrawFillBox>) ||
        copyKind<CanvasDrawLine>(source, copy, &copyFields) ||
        copyKind<CanvasDrawRect>(source, copy, &copyFields) ||
        copyKind<CanvasDrawFillTriangle>(source, copy, &copyFields) ||
        copyKind<CanvasDrawTexture>(source, copy, &copyFields) ||
        copyKind<CanvasDrawTile>(source, copy, &copyFields) ||
        copyKind<CanvasDrawRotatedTile>(source, copy, &copyFields);
}
} // namespace

void Drawlet::addItem(std::string kindName) {
    const std::int32_t layer = canvasItems.empty() ? 0 : canvasItems.back()->layer + 1;
    for (const KindEntry& kind : kindEntries) {
        if (kindName != kind.name) continue;
        std::shared_ptr<CanvasItem> item = kind.make();
        item->typeName = kind.name;
        item->layer = layer;
        canvasItems.push_back(std::move(item));
        cvarManager->log(kind.logText + std::to_string(layer) + ")");
        if (kindName == CanvasDrawString::kindName) cvarManager->log(std::to_string(canvasItems.size()));
        break;
    }
    selectedIndex = lastIndex(canvasItems);
}

void Drawlet::copyItem(std::int32_t index) {
    if (!inList(canvasItems, index)) return;
    const std::shared_ptr<CanvasItem> source = canvasItems[index];
    const std::size_t countBefore = canvasItems.size();
    addItem(source->typeName);
    // Only an item that addItem made may receive the fields, never one that was there before.
    if (canvasItems.size() == countBefore) return;
    copyItemFields(source, canvasItems.back());
    cvarManager->log("Copied : " + std::to_string(source->layer));
}

void Drawlet::removeItem(std::int32_t index) {
    if (!inList(canvasItems, index)) return;
    canvasItems.erase(canvasItems.begin() + index);
    renumberLayers(canvasItems);
    selectedIndex = lastIndex(canvasItems);
}

void Drawlet::moveLayerUp(std::int32_t index) {
    if (!inList(canvasItems, index) || index + 1 > lastIndex(canvasItems)) return;
    std::swap(canvasItems[index], canvasItems[index + 1]);
    renumberLayers(canvasItems);
    selectedIndex = index + 1;
}

void Drawlet::moveLayerDown(std::int32_t index) {
    if (!inList(canvasItems, index) || index - 1 < 0) return;
    std::swap(canvasItems[index], canvasItems[index - 1]);
    renumberLayers(canvasItems);
    selectedIndex = index - 1;
}
