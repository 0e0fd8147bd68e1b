/*
 * Turns a kind's name into a new item by scanning a table that pairs each name with the function
 * making that kind.
 */
#include "Drawlet/canvas/ItemFields.h"

#include "Drawlet/canvas/ItemArena.h"

namespace {
template <class Kind> std::shared_ptr<CanvasItem> makeKind() {
    auto item = allocateItem<Kind>();
    item->typeName = Kind::kindName;
    return item;
}

struct KindMaker {
    const char* kindName;
    // A plain function pointer returning the base type, so makers of different kinds fit in one
    // table.
    std::shared_ptr<CanvasItem> (*make)();
};

template <class Kind> constexpr KindMaker makerOf() {
    return {Kind::kindName, &makeKind<Kind>};
}

const KindMaker makers[] = {
    makerOf<CanvasDrawString>(),  makerOf<CanvasDrawBox>(),  makerOf<CanvasDrawFillBox>(),
    makerOf<CanvasDrawLine>(),    makerOf<CanvasDrawRect>(), makerOf<CanvasDrawFillTriangle>(),
    makerOf<CanvasDrawTexture>(), makerOf<CanvasDrawTile>(), makerOf<CanvasDrawRotatedTile>()};
} // namespace

// The match is exact, case included; an unknown name gives null.
std::shared_ptr<CanvasItem> makeDefaultItem(std::string_view kindName) {
    for (const KindMaker& maker : makers)
        if (kindName == maker.kindName) return maker.make();
    return nullptr;
}
