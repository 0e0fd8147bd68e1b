#pragma once
// The host's small value types, laid out as the game passes them.

#include <cstdint>

struct Vector2 {
    std::int32_t x = 0; // canvas pixels
    std::int32_t y = 0;
};

struct Vector2F {
    float x = 0.0f;
    float y = 0.0f;
};

struct Vector {
    float x = 0.0f; // world units
    float y = 0.0f;
    float z = 0.0f;
};

struct Rotator {
    std::int32_t Pitch = 0; // 65536 units per full turn
    std::int32_t Yaw = 0;
    std::int32_t Roll = 0;
};

struct LinearColor {
    float R = 0.0f;
    float G = 0.0f;
    float B = 0.0f;
    float A = 0.0f;
};

inline bool operator==(const Vector2& a, const Vector2& b) {
    return a.x == b.x && a.y == b.y;
}
inline bool operator==(const Vector2F& a, const Vector2F& b) {
    return a.x == b.x && a.y == b.y;
}
