#include "Drawlet/canvas/ItemSerial.h"

#include <atomic>

// Layouts are read into items off the frame thread too.
std::uint64_t ItemSerial::next() {
    static std::atomic<std::uint64_t> made{0};
    return made.fetch_add(1, std::memory_order_relaxed) + 1;
}
