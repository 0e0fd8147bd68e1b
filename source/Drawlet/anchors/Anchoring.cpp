/*
 * Moves anchored items by comparing the size they stand on with the canvas's size each frame.
 * standsOn_ ties it together: follow advances it, and relay moves restored items to it, so both
 * end on the same size. A chosen scaling is reported to the layout session, while a drop writes
 * only the items' anchor fields.
 */
#include "Drawlet/anchors/Anchoring.h"

#include <imgui.h>

#include "Drawlet/Drawlet.h"
#include "Drawlet/anchors/AnchorGuide.h"
#include "Drawlet/anchors/AnchorMoves.h"
#include "Drawlet/canvas/ItemKinds.h"
#include "Drawlet/layouts/LayoutSession.h"
#include "pluginsdk/CVarManagerWrapper.h"

void Anchoring::start() {
    plugin_.cvarManager->registerCvar(anchorOnDropVariable, "1",
                                      "Anchor a dragged item to its nearest screen point", true, true, 0.0f,
                                      true, 1.0f, true);
}

void Anchoring::follow(Vector2 canvasSize) {
    const Vector2 from = standsOn_;
    // A canvas without area leaves standsOn_ alone, so the next real size is still measured from
    // the last known one.
    if (from == canvasSize || canvasSize.x <= 0 || canvasSize.y <= 0) return;
    standsOn_ = canvasSize;
    // The first size after the unknown 0 x 0 is recorded but moves nothing, as there is no old
    // size to measure a change from.
    if (!sizesKnown(from, canvasSize)) return;
    // Not an edit: nothing becomes unsaved and no step is made; a step brought back later is
    // moved to the size of its day (relay).
    relayItems(plugin_.canvasItems, from, canvasSize, scaling_);
}

void Anchoring::relay(const std::vector<std::shared_ptr<CanvasItem>>& items, Vector2 stoodOn) const {
    relayItems(items, stoodOn, standsOn_, scaling_);
}

void Anchoring::chooseScaling(AnchorScaling scaling) {
    // Choosing the rule already in force must not count as a change of the layout.
    if (scaling == scaling_) return;
    scaling_ = scaling;
    plugin_.layouts->itemsChanged("Anchored Sizes"); // saved with the layout; no item changed
}

void Anchoring::dropped(const std::vector<CanvasItem*>& items) {
    if (!anchorsOnDrop()) return;
    const Vector2 canvas = plugin_.canvasSize.seen();
    for (CanvasItem* item : items)
        item->screenAnchor = nearestAnchor(anchorBounds(*item, canvas), canvas);
}

bool Anchoring::anchorsOnDrop() const {
    const CVarWrapper variable = plugin_.cvarManager->getCvar(anchorOnDropVariable);
    // A variable not registered yet reads as off.
    return !variable.IsNull() && variable.getStringValue() != "0";
}

void Anchoring::setAnchorsOnDrop(bool on) {
    // Needs the variable registered; renderSettings checks that before calling.
    plugin_.cvarManager->getCvar(anchorOnDropVariable).setValue(on ? 1.0f : 0.0f);
}

void Anchoring::renderSettings() {
    if (plugin_.cvarManager->getCvar(anchorOnDropVariable).IsNull()) return; // before the load
    bool on = anchorsOnDrop();
    if (ImGui::Checkbox("Anchor a dropped item to its nearest screen point", &on)) setAnchorsOnDrop(on);
}

void Anchoring::drawGuide(CanvasWrapper& canvas, const CanvasItem& item) const {
    if (item.screenAnchor == ScreenAnchor::None) return;
    const Vector2 size = plugin_.canvasSize.seen();
    drawAnchorGuide(canvas, anchorPoint(item.screenAnchor, size),
                    boundsPoint(item.screenAnchor, anchorBounds(item, size)), {0, 0}, size);
}
