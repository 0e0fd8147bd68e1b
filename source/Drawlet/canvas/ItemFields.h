#pragma once
// The one description of every kind's fields. Saving, opening, copying, fitting a layout to
// another screen (and the undo history) all walk these lists, so a new field is named once here.
//
// forEachField(f) calls f(FieldInfo, &Kind::member) for each field of the kind, in declaration
// order. The member pointer keeps its own type, so a visitor handles every field type (integers,
// floats, flags, points, colours, rotators, text buffers of any size) with ordinary overloads.

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <type_traits>

#include "Drawlet/canvas/CanvasItems.h"
#include "Drawlet/canvas/ItemKinds.h"

// What a screen-size change does to a field when a layout is fitted to another canvas.
enum class FitRule {
    Keep,   // not a length on the screen
    Scale,  // a position, point or size: x by the width ratio, y by the height ratio
    ScaleX, // a width
    ScaleY, // a height
    Uniform // a drawing scale: by the smaller ratio, so text and images keep their shape
};

struct FieldInfo {
    const char* key; // name in a layout file
    double min;      // what the editor lets a user reach; numbers read from a file are clamped to it
    double max;
    bool saved;  // written to and read from layout files
    bool copied; // taken by a copy of the item (the rest keep the new item's defaults)
    FitRule fit = FitRule::Keep;
};

namespace fieldRanges {
// Drags reach any pixel of the screen, far past the sliders' ends, and fitting scales further.
constexpr double canvasMin = -16384.0;
constexpr double canvasMax = 16384.0;
constexpr double lengthMax = 16384.0;
constexpr double unbounded = std::numeric_limits<double>::max();
} // namespace fieldRanges

// Shared fields, described once for every kind that has them.
inline constexpr FieldInfo colorField{"color", 0.0, 1.0, true, true};
inline constexpr FieldInfo opacityField{"opacity", 0.0, 255.0, true, true};
inline constexpr FieldInfo nameField{"name", 0.0, 0.0, true, false};
inline constexpr FieldInfo texturePathField{"texturePath", 0.0, 0.0, true, false};
inline constexpr FieldInfo imageField{"image", 0.0, 0.0, false, true};
inline constexpr FieldInfo loadedField{"loaded", 0.0, 1.0, false, true};
inline constexpr FieldInfo positionField{"position", fieldRanges::canvasMin, fieldRanges::canvasMax, true,
                                         true,       FitRule::Scale};
inline constexpr FieldInfo pointField(const char* key) {
    return {key, fieldRanges::canvasMin, fieldRanges::canvasMax, true, true, FitRule::Scale};
}
inline constexpr FieldInfo lengthField(const char* key, FitRule fit) {
    return {key, 0.0, fieldRanges::lengthMax, true, true, fit};
}
inline constexpr FieldInfo numberField(const char* key, double min, double max) {
    return {key, min, max, true, true};
}

// Fields whose range the editor's panels show as their sliders' ends.
inline constexpr FieldInfo textScaleField(const char* key) {
    return {key, 0.0, 100.0, true, true, FitRule::Uniform};
}
inline constexpr FieldInfo lineWidthField = numberField("width", 0.0, 400.0);
inline constexpr FieldInfo imageScaleField{"scale", 0.0, 10.0, true, true, FitRule::Uniform};
inline constexpr FieldInfo sourceField(const char* key) {
    return numberField(key, 0.0, 10000.0); // texels
}
inline constexpr FieldInfo anchorField(const char* key) {
    return numberField(key, 0.0, 1.0); // a fraction of the tile's size
}
// The yaw's range; pitch and roll, which the canvas does not turn by, reach rotationTiltReach either way.
inline constexpr FieldInfo rotationField{"rotation", -100000.0, 100000.0, true, true};
constexpr double rotationTiltReach = 600.0;
inline constexpr FieldInfo markerSizeField = numberField("markerSize", 0.0, 20.0);
inline constexpr FieldInfo markerOpacityField = numberField("markerOpacity", 0.0, 255.0);

template <class Kind> struct ItemFields; // one specialisation per kind below

// The editor's hide and lock, which every kind has (a copy starts shown and unlocked), the screen
// anchor and live settings, which a copy takes, and the group, which a copy of one item leaves
// (copies of a whole group form a group of their own: ItemGroups).
template <class F> void forEachEditorFlag(F&& f) {
    f(FieldInfo{"hidden", 0, 1, true, false}, &CanvasItem::hidden);
    f(FieldInfo{"locked", 0, 1, true, false}, &CanvasItem::locked);
    f(FieldInfo{"screenAnchor", 0, 0, true, true}, &CanvasItem::screenAnchor);
    f(FieldInfo{"live", 0, 0, true, true}, &CanvasItem::live);
    f(FieldInfo{"group", 0, 0, true, false}, &CanvasItem::group);
}

template <> struct ItemFields<CanvasDrawString> {
    using K = CanvasDrawString;
    template <class F> static void forEachField(F&& f) {
        f(positionField, &K::position);
        f(textScaleField("xScale"), &K::xScale);
        f(textScaleField("yScale"), &K::yScale);
        f(numberField("dropShadow", 0, 1), &K::dropShadow);
        f(numberField("wrapText", 0, 1), &K::wrapText);
        f(numberField("loadCvar", 0, 1), &K::loadCvar);
        f(colorField, &K::color);
        f(opacityField, &K::opacity);
        f(FieldInfo{"text", 0.0, 0.0, true, true}, &K::text);
        forEachEditorFlag(f);
    }
};

// The outlined and the filled box have the same fields.
template <class Box> struct BoxFields {
    template <class F> static void forEachField(F&& f) {
        f(positionField, &Box::position);
        f(lengthField("size", FitRule::Scale), &Box::size);
        f(colorField, &Box::color);
        f(opacityField, &Box::opacity);
        f(nameField, &Box::name);
        forEachEditorFlag(f);
    }
};
template <> struct ItemFields<CanvasDrawBox> : BoxFields<CanvasDrawBox> {};
template <> struct ItemFields<CanvasDrawFillBox> : BoxFields<CanvasDrawFillBox> {};

template <> struct ItemFields<CanvasDrawLine> {
    using K = CanvasDrawLine;
    template <class F> static void forEachField(F&& f) {
        f(lineWidthField, &K::width);
        f(pointField("start"), &K::start);
        f(pointField("end"), &K::end);
        f(colorField, &K::color);
        f(opacityField, &K::opacity);
        f(nameField, &K::name);
        forEachEditorFlag(f);
    }
};

template <> struct ItemFields<CanvasDrawRect> {
    using K = CanvasDrawRect;
    template <class F> static void forEachField(F&& f) {
        f(pointField("start"), &K::start);
        f(pointField("end"), &K::end);
        f(colorField, &K::color);
        f(opacityField, &K::opacity);
        f(nameField, &K::name);
        forEachEditorFlag(f);
    }
};

template <> struct ItemFields<CanvasDrawFillTriangle> {
    using K = CanvasDrawFillTriangle;
    template <class F> static void forEachField(F&& f) {
        f(pointField("p1"), &K::p1);
        f(pointField("p2"), &K::p2);
        f(pointField("p3"), &K::p3);
        f(colorField, &K::color);
        f(opacityField, &K::opacity);
        f(nameField, &K::name);
        forEachEditorFlag(f);
    }
};

template <> struct ItemFields<CanvasDrawTexture> {
    using K = CanvasDrawTexture;
    template <class F> static void forEachField(F&& f) {
        f(positionField, &K::position);
        f(imageScaleField, &K::scale);
        f(colorField, &K::color);
        f(opacityField, &K::opacity);
        f(imageField, &K::image);
        f(loadedField, &K::loaded);
        // Entered by hand when the file's header gives no size, so a copy probes its own.
        f(FieldInfo{"dimensionsUnknown", 0.0, 1.0, true, false}, &K::dimensionsUnknown);
        f(FieldInfo{"dimensions", 0.0, 65535.0, true, false}, &K::dimensions);
        f(texturePathField, &K::texturePath);
        f(nameField, &K::name);
        forEachEditorFlag(f);
    }
};

// The source rectangle of both tile kinds, in texels.
template <class Tile, class F> void forEachSourceField(F&& f) {
    f(sourceField("u"), &Tile::u);
    f(sourceField("v"), &Tile::v);
    f(sourceField("ul"), &Tile::ul);
    f(sourceField("vl"), &Tile::vl);
}

template <> struct ItemFields<CanvasDrawTile> {
    using K = CanvasDrawTile;
    template <class F> static void forEachField(F&& f) {
        f(positionField, &K::position);
        f(lengthField("xl", FitRule::ScaleX), &K::xl);
        f(lengthField("yl", FitRule::ScaleY), &K::yl);
        forEachSourceField<K>(f);
        f(colorField, &K::color);
        f(numberField("tileOption", 0.0, std::numeric_limits<std::uint32_t>::max()), &K::tileOption);
        f(imageField, &K::image);
        f(loadedField, &K::loaded);
        f(texturePathField, &K::texturePath);
        f(nameField, &K::name);
        forEachEditorFlag(f);
    }
};

template <> struct ItemFields<CanvasDrawRotatedTile> {
    using K = CanvasDrawRotatedTile;
    template <class F> static void forEachField(F&& f) {
        f(positionField, &K::position);
        f(rotationField, &K::rotation);
        f(lengthField("xl", FitRule::ScaleX), &K::xl);
        f(lengthField("yl", FitRule::ScaleY), &K::yl);
        forEachSourceField<K>(f);
        f(anchorField("anchorX"), &K::anchorX);
        f(anchorField("anchorY"), &K::anchorY);
        f(imageField, &K::image);
        f(loadedField, &K::loaded);
        f(texturePathField, &K::texturePath);
        f(nameField, &K::name);
        f(markerSizeField, &K::markerSize);
        f(FieldInfo{"markerColor", 0.0, 1.0, true, true}, &K::markerColor);
        f(markerOpacityField, &K::markerOpacity);
        f(numberField("drawMarker", 0, 1), &K::drawMarker);
        forEachEditorFlag(f);
    }
};

// Plain assignment, and element-wise for the arrays (colours and text buffers).
template <class T> void assignField(T& to, const T& from) {
    to = from;
}
template <class T, std::size_t N> void assignField(T (&to)[N], const T (&from)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        to[i] = from[i];
}

// Copies the fields a copy takes (the copied flag) from one item into another of the same kind.
template <class Kind> void copyCopiedFields(const Kind& from, Kind& to) {
    ItemFields<Kind>::forEachField([&](const FieldInfo& info, auto member) {
        if (!info.copied) return;
        assignField(to.*member, from.*member);
    });
}
