/*
 * Chooses a pointer for each ImGui cursor, either a GLFW standard shape or a small RGBA picture. A
 * picture starts as a Shape, a function telling whether a point measured from the centre is
 * inside, and draw samples it pixel by pixel and adds the rim. glfwStandardCursor returning 0
 * sends the caller on to drawnCursor.
 */
#include "host/CursorShapes.h"

#include <GLFW/glfw3.h>
#include <cmath>
#include <functional>

namespace {
using Shape = std::function<bool(float x, float y)>; // x, y from the centre; true: inside

// A double-headed arrow through the centre along (dx, dy), a unit direction, reaching this far
// each way: its heads take the last 3.5 pixels.
Shape doubleArrow(float dx, float dy, float reach) {
    return [dx, dy, reach](float x, float y) {
        // Distance from the centre along the arrow, and below it the distance from its axis.
        // Taking absolute values folds the two halves together, so one test serves both heads.
        const float along = std::fabs(x * dx + y * dy);
        const float across = std::fabs(x * dy - y * dx);
        if (along > reach) return false;
        // The shaft is 1.5 pixels wide. A head narrows toward its tip: its half-width is 3.5 * 0.8
        // + 0.5 = 3.3 where it begins and 0.5 at the end.
        return across <= 0.75f || (along >= reach - 3.5f && across <= (reach - along) * 0.8f + 0.5f);
    };
}

Shape notAllowed() {
    return [](float x, float y) {
        const float radius = std::hypot(x, y);
        const bool ring = radius >= 5.5f && radius <= 7.5f;
        // The bar follows x = y and reaches to 6.0, past the ring's inner edge at 5.5, so the two
        // join without a gap.
        const bool bar = radius <= 6.0f && std::fabs(x - y) <= 1.5f;
        return ring || bar;
    };
}

DrawnCursor draw(const Shape& inside) {
    constexpr int size = DrawnCursor::size;
    // Moves pixels 0 to 18 to -9 to 9 around the hot spot. Positions off the picture count as
    // outside, so the neighbour search below may step over the border.
    const auto at = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < size && y < size &&
               inside(static_cast<float>(x - DrawnCursor::hotSpot),
                      static_cast<float>(y - DrawnCursor::hotSpot));
    };
    DrawnCursor cursor;
    // All zero is fully transparent, which is how pixels away from the shape stay.
    cursor.rgba.assign(size * size * 4, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // True when the pixel or one of its eight neighbours is inside, which gives the shape
            // plus a rim one pixel wide.
            bool edge = false;
            for (int ny = y - 1; ny <= y + 1; ++ny)
                for (int nx = x - 1; nx <= x + 1; ++nx)
                    edge = edge || at(nx, ny);
            unsigned char* pixel = &cursor.rgba[static_cast<std::size_t>((y * size + x) * 4)];
            if (!edge) continue;
            const unsigned char shade = at(x, y) ? 255 : 0; // white inside, a black rim around it
            pixel[0] = pixel[1] = pixel[2] = shade;
            pixel[3] = 255;
        }
    return cursor;
}
} // namespace

int glfwStandardCursor(ImGuiMouseCursor cursor) {
    switch (cursor) {
    case ImGuiMouseCursor_None:
        return -1;
    case ImGuiMouseCursor_TextInput:
        return GLFW_IBEAM_CURSOR;
    case ImGuiMouseCursor_ResizeNS:
        return GLFW_VRESIZE_CURSOR;
    case ImGuiMouseCursor_ResizeEW:
        return GLFW_HRESIZE_CURSOR;
    case ImGuiMouseCursor_Hand:
        return GLFW_HAND_CURSOR;
#ifdef GLFW_RESIZE_ALL_CURSOR
    case ImGuiMouseCursor_ResizeAll:
        return GLFW_RESIZE_ALL_CURSOR;
    case ImGuiMouseCursor_ResizeNESW:
        return GLFW_RESIZE_NESW_CURSOR;
    case ImGuiMouseCursor_ResizeNWSE:
        return GLFW_RESIZE_NWSE_CURSOR;
    case ImGuiMouseCursor_NotAllowed:
        return GLFW_NOT_ALLOWED_CURSOR;
#else
    case ImGuiMouseCursor_ResizeAll:
    case ImGuiMouseCursor_ResizeNESW:
    case ImGuiMouseCursor_ResizeNWSE:
    case ImGuiMouseCursor_NotAllowed:
        // These are the four shapes that drawnCursor can draw.
        return 0;
#endif
    default:
        return GLFW_ARROW_CURSOR;
    }
}

DrawnCursor drawnCursor(ImGuiMouseCursor cursor) {
    // About 0.707, which makes (diagonal, diagonal) a unit direction as doubleArrow requires.
    const float diagonal = std::sqrt(0.5f);
    // Along a diagonal, 9.5 comes to about 6.7 pixels on each axis, so both kinds of arrow end
    // short of the picture's edge at 9.
    const float straight = 7.5f, slanted = 9.5f; // within the picture, with room for the rim
    switch (cursor) {
    case ImGuiMouseCursor_ResizeAll: {
        const Shape across = doubleArrow(1, 0, straight), down = doubleArrow(0, 1, straight);
        return draw([&](float x, float y) { return across(x, y) || down(x, y); });
    }
    case ImGuiMouseCursor_ResizeNESW:
        // Rows run downward, so a negative dy points up and to the right.
        return draw(doubleArrow(diagonal, -diagonal, slanted));
    case ImGuiMouseCursor_ResizeNWSE:
        return draw(doubleArrow(diagonal, diagonal, slanted));
    case ImGuiMouseCursor_NotAllowed:
        return draw(notAllowed());
    default:
        return {};
    }
}
