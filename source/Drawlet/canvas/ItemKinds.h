#pragma once
// The table of kinds: for each kind of canvas item its console wording, the field that labels
// its row, whether it shows an image, and its geometry (the points a drag or a nudge moves, where
// a click hits it, the box around what it draws). Everything that handles every kind walks this
// table (forEachKind, firstKind) or dispatches through it (visitKind), in the kind order, so a
// kind is added here, with its record, its field description, its panel and its drawing.

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "Drawlet/canvas/CanvasItems.h"
#include "Drawlet/canvas/ItemHandles.h"
#include "Drawlet/canvas/ItemPrefetch.h"
#include "Drawlet/canvas/PointBounds.h"
#include "Drawlet/canvas/Shapes.h"
#include "Drawlet/canvas/WrappingMath.h"

template <class... Kinds> struct KindList {};
// The kind order: every walk over the kinds and every chain of down-casts tries them so.
using ItemKinds = KindList<CanvasDrawString, CanvasDrawBox, CanvasDrawFillBox, CanvasDrawLine, CanvasDrawRect,
                           CanvasDrawFillTriangle, CanvasDrawTexture, CanvasDrawTile, CanvasDrawRotatedTile>;

template <class Kind> struct KindTag { using type = Kind; };

// One specialisation per kind. Each says:
//   chooserPlace           its place among the editor's "Items" choices
//   addedLog, selectedLog  the console text before the layer ("Added ...") and the index ("Selected ...")
//   rowLabel               the text field shown as the item's row in the editor's list
//   hasImage               it shows an image loaded from its texturePath
//   outlined               the selected item gets an outline and follows a drag
//   points(item)           the points a drag or a nudge moves
//   handles(item)          the grips it offers on the canvas while selected (ItemHandles.h)
//   pull(item, grabbed, role, pull)  a grip pulled: the item's fields from the item as grabbed
//   area(item, canvas)     the box around what it draws (none while it draws nothing)
//   hits(item, q, canvas)  q lies on what it draws
// canvas is the size of the canvas, where a bounds search starts.
template <class Kind> struct KindTraits;

// --- walking the table

// f(KindTag<Kind>{}) for every kind, in the kind order.
template <class F> void forEachKind(F&& f);
// f(KindTag<Kind>{}) in the kind order until one returns true; whether one did.
template <class F> bool firstKind(F&& f);
// f(kind) with the item as its own kind, which the item carries.
template <class F> void visitKind(CanvasItem& item, F&& f);
template <class F> void visitKind(const CanvasItem& item, F&& f);

// A new item of the kind whose typeName this is, with its defaults; null for a name of no kind.
std::shared_ptr<CanvasItem> makeDefaultItem(std::string_view kindName);
template <class... Kinds> constexpr std::size_t countOf(KindList<Kinds...>) {
    return sizeof...(Kinds);
}
constexpr std::size_t kindCount = countOf(ItemKinds{});
// The kinds' names in the order of their chooserPlace.
const char* const* kindChoices();

// --- geometry of any item, through its kind's entry

std::optional<HitArea> itemArea(const CanvasItem& item, Vector2 canvasSize);
bool itemHits(const CanvasItem& item, POINT point, Vector2 canvasSize);
bool itemOutlined(const CanvasItem& item); // its kind is outlined when selected and dragged by its body
// The place of the topmost shown item at the point that `passOver` does not pass over; -1 for none.
template <class PassOver>
std::int32_t topmostHit(const std::vector<std::shared_ptr<CanvasItem>>& items, POINT point,
                        Vector2 canvasSize, PassOver passOver) {
    for (std::size_t i = items.size(); i-- > 0;) {
        prefetchAhead(items, i, true);
        const CanvasItem& candidate = *items[i];
        if (!candidate.hidden && itemHits(candidate, point, canvasSize) && !passOver(candidate))
            return static_cast<std::int32_t>(i);
    }
    return -1;
}
HandleList itemHandles(const CanvasItem& item);
// The grip of that role pulled; `grabbed` is the item as it stood when the grip was taken.
void pullHandle(CanvasItem& item, const CanvasItem& grabbed, HandleRole role, const HandlePull& pull);
void moveItem(CanvasItem& item, std::int32_t dx, std::int32_t dy); // every movable point by (dx, dy)

// --- the kinds

namespace kindShapes {
inline HitArea boundsArea(const PointBounds& bounds) {
    return {double(bounds.min.x), double(bounds.min.y), double(bounds.max.x), double(bounds.max.y)};
}
inline bool inside(const std::optional<HitArea>& area, POINT q) {
    return area && area->contains(q);
}
inline BoxEdges edgesOf(Vector2 position, double width, double height) {
    return {double(position.x), double(position.y), position.x + width, position.y + height};
}
} // namespace kindShapes

// Kinds picked anywhere inside their box: the hit test is the area's.
template <class Traits> struct PickedInItsArea {
    template <class K> static bool hits(const K& item, POINT q, Vector2 canvas) {
        return kindShapes::inside(Traits::area(item, canvas), q);
    }
};

template <> struct KindTraits<CanvasDrawString> : PickedInItsArea<KindTraits<CanvasDrawString>> {
    using K = CanvasDrawString;
    static constexpr int chooserPlace = 0;
    static constexpr const char* addedLog = "Added a string (Layer : ";
    static constexpr const char* selectedLog = "Selected :   Type : String    Index : ";
    static constexpr auto rowLabel = &K::text;
    static constexpr bool hasImage = false;
    static constexpr bool outlined = true;
    static MovablePoints points(K& item) { return {{&item.position}, 1}; }
    // The text's measure is the frame's: it is taken each time the item is drawn.
    static std::optional<HitArea> area(const K& item, Vector2) {
        return floatArea(item.position, item.textSize.x, item.textSize.y);
    }
    // Its corners scale the text; a text without a measure yet has none.
    static HandleList handles(const K& item) {
        HandleList list;
        if (item.textSize.x > 0.0f && item.textSize.y > 0.0f)
            addBoxHandles(list, kindShapes::edgesOf(item.position, item.textSize.x, item.textSize.y), false);
        return list;
    }
    static void pull(K& item, const K& grabbed, HandleRole role, const HandlePull& pull) {
        const BoxEdges from = kindShapes::edgesOf(grabbed.position, grabbed.textSize.x, grabbed.textSize.y);
        if (from.width() <= 0.0 || from.height() <= 0.0) return;
        const BoxEdges to = pulledBox(from, role, pull.to, pull.keepAspect);
        item.xScale = float(grabbed.xScale * to.width() / from.width());
        item.yScale = float(grabbed.yScale * to.height() / from.height());
        item.position = nearestPixel({to.left, to.top});
    }
};

// The outlined and the filled box have the same geometry.
template <class Box> struct BoxTraits {
    static constexpr auto rowLabel = &Box::name;
    static constexpr bool hasImage = false;
    static constexpr bool outlined = true;
    static MovablePoints points(Box& item) { return {{&item.position}, 1}; }
    static std::optional<HitArea> area(const Box& item, Vector2) {
        return integerArea(item.position, item.size);
    }
    static bool hits(const Box& item, POINT q, Vector2 canvas) {
        return kindShapes::inside(area(item, canvas), q);
    }
    static HandleList handles(const Box& item) {
        HandleList list;
        addBoxHandles(list, kindShapes::edgesOf(item.position, item.size.x, item.size.y), true);
        return list;
    }
    static void pull(Box& item, const Box& grabbed, HandleRole role, const HandlePull& pull) {
        const BoxEdges to = pulledBox(kindShapes::edgesOf(grabbed.position, grabbed.size.x, grabbed.size.y),
                                      role, pull.to, pull.keepAspect);
        item.position = nearestPixel({to.left, to.top});
        const Vector2 farCorner = nearestPixel({to.right, to.bottom});
        item.size = {wrappingSub(farCorner.x, item.position.x), wrappingSub(farCorner.y, item.position.y)};
    }
};

template <> struct KindTraits<CanvasDrawBox> : BoxTraits<CanvasDrawBox> {
    static constexpr int chooserPlace = 2;
    static constexpr const char* addedLog = "Added a box (Layer : ";
    static constexpr const char* selectedLog = "Selected :   Type : Box    Index : ";
};

template <> struct KindTraits<CanvasDrawFillBox> : BoxTraits<CanvasDrawFillBox> {
    static constexpr int chooserPlace = 3;
    static constexpr const char* addedLog = "Added a fill box (Layer : ";
    static constexpr const char* selectedLog = "Selected :   Type : Fill Box    Index : ";
};

// A line is never outlined or dragged, but a click near it picks it and a nudge moves it.
template <> struct KindTraits<CanvasDrawLine> {
    using K = CanvasDrawLine;
    static constexpr int chooserPlace = 1;
    static constexpr const char* addedLog = "Added a line (Layer : ";
    static constexpr const char* selectedLog = "Selected :   Type : Line    Index : ";
    static constexpr auto rowLabel = &K::name;
    static constexpr bool hasImage = false;
    static constexpr bool outlined = false;
    static MovablePoints points(K& item) { return {{&item.start, &item.end}, 2}; }
    static std::optional<HitArea> area(const K& item, Vector2) {
        return HitArea{double(std::min(item.start.x, item.end.x)), double(std::min(item.start.y, item.end.y)),
                       double(std::max(item.start.x, item.end.x)),
                       double(std::max(item.start.y, item.end.y))};
    }
    static bool hits(const K& item, POINT q, Vector2) {
        return nearSegment(item.start, item.end, item.width, q);
    }
    // Its end points; the whole line moves only by nudges.
    static HandleList handles(const K& item) {
        HandleList list;
        list.add(HandleRole::Point1, {double(item.start.x), double(item.start.y)});
        list.add(HandleRole::Point2, {double(item.end.x), double(item.end.y)});
        return list;
    }
    static void pull(K& item, const K&, HandleRole role, const HandlePull& pull) {
        (role == HandleRole::Point1 ? item.start : item.end) = nearestPixel(pull.to);
    }
};

// A rectangle is picked and outlined by the same bounds of its corners.
template <> struct KindTraits<CanvasDrawRect> : PickedInItsArea<KindTraits<CanvasDrawRect>> {
    using K = CanvasDrawRect;
    static constexpr int chooserPlace = 4;
    static constexpr const char* addedLog = "Added a rect (Layer : ";
    static constexpr const char* selectedLog = "Selected :   Type : Rect    Index : ";
    static constexpr auto rowLabel = &K::name;
    static constexpr bool hasImage = false;
    static constexpr bool outlined = true;
    static MovablePoints points(K& item) { return {{&item.start, &item.end}, 2}; }
    static PointBounds outline(const K& item, Vector2 canvas) {
        return pointBounds(canvas, item.start, item.end);
    }
    static std::optional<HitArea> area(const K& item, Vector2 canvas) {
        return kindShapes::boundsArea(outline(item, canvas));
    }
    static BoxEdges corners(const K& item) {
        return {double(std::min(item.start.x, item.end.x)), double(std::min(item.start.y, item.end.y)),
                double(std::max(item.start.x, item.end.x)), double(std::max(item.start.y, item.end.y))};
    }
    static HandleList handles(const K& item) {
        HandleList list;
        addBoxHandles(list, corners(item), true);
        return list;
    }
    // Each corner point keeps the side it was on.
    static void pull(K& item, const K& grabbed, HandleRole role, const HandlePull& pull) {
        const BoxEdges to = pulledBox(corners(grabbed), role, pull.to, pull.keepAspect);
        const Vector2 low = nearestPixel({to.left, to.top});
        const Vector2 high = nearestPixel({to.right, to.bottom});
        const bool startLeft = grabbed.start.x <= grabbed.end.x;
        const bool startTop = grabbed.start.y <= grabbed.end.y;
        item.start = {startLeft ? low.x : high.x, startTop ? low.y : high.y};
        item.end = {startLeft ? high.x : low.x, startTop ? high.y : low.y};
    }
};

template <> struct KindTraits<CanvasDrawFillTriangle> {
    using K = CanvasDrawFillTriangle;
    static constexpr int chooserPlace = 5;
    static constexpr const char* addedLog = "Added a fill triangle (Layer : ";
    static constexpr const char* selectedLog = "Selected :   Type : Fill Triangle    Index : ";
    static constexpr auto rowLabel = &K::name;
    static constexpr bool hasImage = false;
    static constexpr bool outlined = true;
    static MovablePoints points(K& item) { return {{&item.p1, &item.p2, &item.p3}, 3}; }
    static PointBounds outline(const K& item, Vector2 canvas) {
        return pointBounds(canvas, item.p1, item.p2, item.p3);
    }
    static std::optional<HitArea> area(const K& item, Vector2 canvas) {
        return kindShapes::boundsArea(outline(item, canvas));
    }
    static bool hits(const K& item, POINT q, Vector2) { return insideTriangle(item.p1, item.p2, item.p3, q); }
    static HandleList handles(const K& item) {
        HandleList list;
        list.add(HandleRole::Point1, {double(item.p1.x), double(item.p1.y)});
        list.add(HandleRole::Point2, {double(item.p2.x), double(item.p2.y)});
        list.add(HandleRole::Point3, {double(item.p3.x), double(item.p3.y)});
        return list;
    }
    static void pull(K& item, const K&, HandleRole role, const HandlePull& pull) {
        Vector2& corner = role == HandleRole::Point1   ? item.p1
                          : role == HandleRole::Point2 ? item.p2
                                                       : item.p3;
        corner = nearestPixel(pull.to);
    }
};

// An image kind that has not loaded its image draws nothing there, so nothing picks it.
template <> struct KindTraits<CanvasDrawTexture> : PickedInItsArea<KindTraits<CanvasDrawTexture>> {
    using K = CanvasDrawTexture;
    static constexpr int chooserPlace = 6;
    static constexpr const char* addedLog = "Added a texture (Layer : ";
    static constexpr const char* selectedLog = "Selected :   Type : Texture    Index : ";
    static constexpr auto rowLabel = &K::name;
    static constexpr bool hasImage = true;
    static constexpr bool outlined = true;
    static MovablePoints points(K& item) { return {{&item.position}, 1}; }
    static float width(const K& item) { return item.scale * item.dimensions.x; }
    static float height(const K& item) { return item.scale * item.dimensions.y; }
    static std::optional<HitArea> area(const K& item, Vector2) {
        if (!item.loaded) return std::nullopt;
        return floatArea(item.position, width(item), height(item));
    }
    // One scale for both sides: its corners keep the image's proportions.
    static HandleList handles(const K& item) {
        HandleList list;
        if (item.loaded && width(item) > 0.0f && height(item) > 0.0f)
            addBoxHandles(list, kindShapes::edgesOf(item.position, width(item), height(item)), false);
        return list;
    }
    static void pull(K& item, const K& grabbed, HandleRole role, const HandlePull& pull) {
        const BoxEdges from = kindShapes::edgesOf(grabbed.position, width(grabbed), height(grabbed));
        if (from.width() <= 0.0) return;
        const BoxEdges to = pulledBox(from, role, pull.to, true);
        item.scale = float(grabbed.scale * to.width() / from.width());
        item.position = nearestPixel({to.left, to.top});
    }
};

template <> struct KindTraits<CanvasDrawTile> : PickedInItsArea<KindTraits<CanvasDrawTile>> {
    using K = CanvasDrawTile;
    static constexpr int chooserPlace = 7;
    static constexpr const char* addedLog = "Added a tile (Layer : ";
    static constexpr const char* selectedLog = "Selected :   Type : Tile    Index : ";
    static constexpr auto rowLabel = &K::name;
    static constexpr bool hasImage = true;
    static constexpr bool outlined = true;
    static MovablePoints points(K& item) { return {{&item.position}, 1}; }
    static std::optional<HitArea> area(const K& item, Vector2) {
        if (!item.loaded) return std::nullopt;
        return floatArea(item.position, item.xl, item.yl);
    }
    static HandleList handles(const K& item) {
        HandleList list;
        if (item.loaded) addBoxHandles(list, kindShapes::edgesOf(item.position, item.xl, item.yl), true);
        return list;
    }
    static void pull(K& item, const K& grabbed, HandleRole role, const HandlePull& pull) {
        const BoxEdges to = pulledBox(kindShapes::edgesOf(grabbed.position, grabbed.xl, grabbed.yl), role,
                                      pull.to, pull.keepAspect);
        item.position = nearestPixel({to.left, to.top});
        item.xl = float(to.right - item.position.x);
        item.yl = float(to.bottom - item.position.y);
    }
};

// Picked where its image shows, turned about its anchor; its outline stays the tile's.
template <> struct KindTraits<CanvasDrawRotatedTile> {
    using K = CanvasDrawRotatedTile;
    static constexpr int chooserPlace = 8;
    static constexpr const char* addedLog = "Added a rotatedTile (Layer : ";
    static constexpr const char* selectedLog = "Selected :   Type : Rotated Tile    Index : ";
    static constexpr auto rowLabel = &K::name;
    static constexpr bool hasImage = true;
    static constexpr bool outlined = true;
    static MovablePoints points(K& item) { return {{&item.position}, 1}; }
    static TurnedRect shown(const K& item) {
        return {item.position, item.xl, item.yl, item.anchorX, item.anchorY, item.rotation.Yaw};
    }
    static std::optional<HitArea> area(const K& item, Vector2) {
        if (!item.loaded) return std::nullopt;
        return shown(item).bounds();
    }
    static bool hits(const K& item, POINT q, Vector2) { return item.loaded && shown(item).contains(q); }
    // Its size grips lie on the turned image, with a grip that turns it and one on its pivot.
    static HandleList handles(const K& item) {
        HandleList list;
        if (item.loaded) addTurnedHandles(list, shown(item));
        return list;
    }
    static void pull(K& item, const K& grabbed, HandleRole role, const HandlePull& pull) {
        const TurnedRect from = shown(grabbed);
        if (role == HandleRole::Turn) {
            item.rotation.Yaw = pulledYaw(from, pull.to, pull.freeTurn);
        } else if (role == HandleRole::Pivot) {
            const MovedPivot moved = movedPivot(from, pull.to);
            item.anchorX = moved.pivotX;
            item.anchorY = moved.pivotY;
            item.position = nearestPixel(moved.position);
        } else {
            const TurnedResize resized = pulledTurnedBox(from, role, pull.to, pull.keepAspect);
            item.position = nearestPixel(resized.position);
            item.xl = float(resized.width);
            item.yl = float(resized.height);
        }
    }
};

// --- walking the table, written out

namespace kindTable {
template <class F, class... Kinds> void forEachIn(KindList<Kinds...>, F& f) {
    (f(KindTag<Kinds>{}), ...);
}
template <class F, class... Kinds> bool firstIn(KindList<Kinds...>, F& f) {
    return (f(KindTag<Kinds>{}) || ...);
}
template <class Item, class F, class... Kinds> void visitIn(KindList<Kinds...>, Item& item, F& f) {
    const ItemKind kind = item.kind();
    (void)((kind == Kinds::id
                ? (f(static_cast<std::conditional_t<std::is_const_v<Item>, const Kinds, Kinds>&>(item)), true)
                : false) ||
           ...);
}
template <class R, class Kind, class Item, class F> R callFor(Item& item, F& f) {
    return f(static_cast<std::conditional_t<std::is_const_v<Item>, const Kind, Kind>&>(item));
}
// Each kind's call returns straight into the caller's result. A visit that assigns a result it
// captured stalls on the store of the optional's flag, item after item: that was most of the time
// a scan of ten thousand items' areas took.
template <class R, class Item, class F, class... Kinds> R valueIn(KindList<Kinds...>, Item& item, F& f) {
    using Call = R (*)(Item&, F&);
    static constexpr Call calls[] = {&callFor<R, Kinds, Item, F>...};
    return calls[static_cast<std::size_t>(item.kind())](item, f);
}
// Each record's id is its place in the kind order, so visitKind finds every kind of the list.
template <std::size_t... I, class... Kinds>
constexpr bool idsFollowTheOrder(std::index_sequence<I...>, KindList<Kinds...>) {
    return ((Kinds::id == static_cast<ItemKind>(I)) && ...);
}
template <class... Kinds> constexpr bool idsFollowTheOrder(KindList<Kinds...> kinds) {
    return idsFollowTheOrder(std::index_sequence_for<Kinds...>{}, kinds);
}
static_assert(idsFollowTheOrder(ItemKinds{}), "a kind's id differs from its place in ItemKinds");
} // namespace kindTable

template <class F> void forEachKind(F&& f) {
    kindTable::forEachIn(ItemKinds{}, f);
}
template <class F> bool firstKind(F&& f) {
    return kindTable::firstIn(ItemKinds{}, f);
}
template <class F> void visitKind(CanvasItem& item, F&& f) {
    kindTable::visitIn(ItemKinds{}, item, f);
}
template <class F> void visitKind(const CanvasItem& item, F&& f) {
    kindTable::visitIn(ItemKinds{}, item, f);
}
// What f gives for the item's own kind.
template <class R, class F> R kindValue(const CanvasItem& item, F&& f) {
    return kindTable::valueIn<R>(ItemKinds{}, item, f);
}
