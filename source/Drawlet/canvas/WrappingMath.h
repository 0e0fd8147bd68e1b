#pragma once
// Item geometry is 32-bit integer arithmetic that wraps around, as the game's own does. Values
// typed into a field or dragged far away can leave the usual range, so the sums are taken
// through 64 bits and folded back instead of overflowing, and floats become integers only
// after a range check.

#include <cstdint>
#include <limits>

#include "pluginsdk/ValueTypes.h"

// The low 32 bits of value, as a signed integer.
inline std::int32_t wrapInt32(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

inline std::int32_t wrappingAdd(std::int32_t a, std::int32_t b) {
    return wrapInt32(std::int64_t{a} + b);
}
inline std::int32_t wrappingSub(std::int32_t a, std::int32_t b) {
    return wrapInt32(std::int64_t{a} - b);
}
inline std::int32_t wrappingMul(std::int32_t a, std::int32_t b) {
    return wrapInt32(std::int64_t{a} * b);
}

// p moved by (dx, dy).
inline Vector2 offsetPoint(Vector2 p, std::int32_t dx, std::int32_t dy) {
    return {wrappingAdd(p.x, dx), wrappingAdd(p.y, dy)};
}

// Truncation toward zero; values beyond the int32 range stop at its ends, NaN gives 0.
inline std::int32_t truncateToInt32(double value) {
    if (!(value == value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

// The same for a float, with the common case (well inside the range) tested in float, as a frame
// does this for every rotated tile's marker.
inline std::int32_t truncateToInt32(float value) {
    if (value > -2147483520.0f && value < 2147483520.0f) return static_cast<std::int32_t>(value);
    return truncateToInt32(double(value));
}
