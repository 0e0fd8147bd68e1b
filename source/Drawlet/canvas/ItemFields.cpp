#include "Drawlet/canvas/ItemFields.h"

namespace {
template <class Kind> std::shared_ptr<CanvasItem> makeKind() {
    auto item = std::make_shared<Kind>();
    item->typeName = Kind::kindName;
    return item;
}

using Maker = std::shared_ptr<CanvasItem> (*)();
const Maker makers[] = {
    &makeKind<CanvasDrawString>,  &makeKind<CanvasDrawBox>,  &makeKind<CanvasDrawFillBox>,
    &makeKind<CanvasDrawLine>,    &makeKind<CanvasDrawRect>, &makeKind<CanvasDrawFillTriangle>,
    &makeKind<CanvasDrawTexture>, &makeKind<CanvasDrawTile>, &makeKind<CanvasDrawRotatedTile>};
} // namespace

std::shared_ptr<CanvasItem> makeDefaultItem(std::string_view kindName) {
    for (Maker make : makers) {
        auto item = make();
        if (item->typeName == kindName) return item;
    }
    return nullptr;
}
