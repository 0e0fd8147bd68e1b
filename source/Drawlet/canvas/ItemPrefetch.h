#pragma once
// A walk over thousands of items reads each once, and by the next frame the game has pushed them
// out of the cache: the walk waits on memory unless it asks for items a few places ahead. An
// item's drawing, picking and bounds read at most its first three cache lines.

#include <cstddef>
#include <memory>
#include <vector>

#include "Drawlet/canvas/CanvasItems.h"

constexpr std::size_t prefetchDistance = 10;

inline void prefetchItem(const CanvasItem& item) {
#if defined(__GNUC__) || defined(__clang__)
    const char* const start = reinterpret_cast<const char*>(&item);
    __builtin_prefetch(start);
    __builtin_prefetch(start + 64);
    __builtin_prefetch(start + 128);
#else
    (void)item;
#endif
}

// A live item's working-out lies behind a pointer of its own, read from the item's second line:
// asked for once that line has arrived, halfway to the item being drawn.
constexpr std::size_t liveStateDistance = prefetchDistance / 2;

inline void prefetchLiveState(const CanvasItem& item) {
#if defined(__GNUC__) || defined(__clang__)
    if (const LiveState* state = item.live.state()) __builtin_prefetch(state);
#else
    (void)item;
#endif
}

// Asks for the item prefetchDistance places after `at` in a walk of `items` in either direction.
inline void prefetchAhead(const std::vector<std::shared_ptr<CanvasItem>>& items, std::size_t at,
                          bool downward) {
    if (downward ? at >= prefetchDistance : at + prefetchDistance < items.size())
        prefetchItem(*items[downward ? at - prefetchDistance : at + prefetchDistance]);
}
