/*
 * Clamps an item's numeric fields in place. visitKind supplies the concrete kind, forEachField
 * each field's description and member pointer, and the field's type selects the RangeKeeper
 * overload.
 */
#include "Drawlet/canvas/FieldRanges.h"

#include <algorithm>
#include <cmath>

#include "Drawlet/canvas/ItemFields.h"

namespace {
void keepIn(float& value, double min, double max) {
    // std::clamp would pass NaN through, as its comparisons are all false. It becomes 0, or min
    // when that is positive: a range of 1 to 50 gives 1.
    if (std::isnan(value)) value = float(std::max(min, 0.0));
    value = float(std::clamp(double(value), min, max));
}
void keepIn(std::int32_t& value, double min, double max) {
    value = std::int32_t(std::clamp(double(value), min, max));
}

struct RangeKeeper {
    void operator()(const FieldInfo& info, float& value) const { keepIn(value, info.min, info.max); }
    void operator()(const FieldInfo& info, std::int32_t& value) const { keepIn(value, info.min, info.max); }
    void operator()(const FieldInfo& info, Vector2& point) const {
        keepIn(point.x, info.min, info.max);
        keepIn(point.y, info.min, info.max);
    }
    void operator()(const FieldInfo& info, Vector2F& size) const {
        keepIn(size.x, info.min, info.max);
        keepIn(size.y, info.min, info.max);
    }
    // The range is the yaw's; pitch and roll have their own reach.
    void operator()(const FieldInfo& info, Rotator& rotation) const {
        keepIn(rotation.Yaw, info.min, info.max);
        keepIn(rotation.Pitch, -rotationTiltReach, rotationTiltReach);
        keepIn(rotation.Roll, -rotationTiltReach, rotationTiltReach);
    }
    // Exact overloads win over this template, which lets fields of other types compile and stay
    // untouched.
    template <class Other> void operator()(const FieldInfo&, Other&) const {} // flags, colours, texts, images
};
} // namespace

void keepInFieldRanges(CanvasItem& item) {
    visitKind(item, [](auto& kind) {
        using Kind = std::remove_reference_t<decltype(kind)>;
        ItemFields<Kind>::forEachField([&](const FieldInfo& info, auto member) {
            // Equal limits mean no range; clamping would force the field to that one value.
            if (info.max > info.min) RangeKeeper{}(info, kind.*member);
        });
    });
}
