/*
 * Checks allocateItem through the shared pointers it returns: live items have addresses of their
 * own, a released slot serves a later item, and dropping the last owner runs the destructor.
 * Tracked counts its live objects for that last check, and Huge is sized to outgrow a block.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "Drawlet/canvas/CanvasItems.h"
#include "Drawlet/canvas/ItemArena.h"

namespace {
// Counts its live copies, to show the arena runs destructors.
struct Tracked {
    static inline int alive = 0;
    Tracked() { ++alive; }
    ~Tracked() { --alive; }
    char payload[200] = {};
};

struct Huge {
    char payload[64 * 1024] = {};
};
} // namespace

TEST(ItemArena, ItemsGetSlotsOfTheirOwnAndReuseOnlyReleasedOnes) {
    std::vector<std::shared_ptr<CanvasItem>> items;
    std::set<const void*> addresses;
    for (int i = 0; i < 1000; ++i) {
        items.push_back(i % 2 ? std::shared_ptr<CanvasItem>(allocateItem<CanvasDrawRotatedTile>())
                              : std::shared_ptr<CanvasItem>(allocateItem<CanvasDrawString>()));
        items.back()->layer = i;
        addresses.insert(items.back().get());
    }
    EXPECT_EQ(addresses.size(), items.size()) << "no two live items share a slot";
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(items[i]->layer, i) << "an item keeps its own fields";

    // Index 10 is even, so this is a CanvasDrawString, the same type as the next request; the
    // vector holds its only owner, so reset frees the slot.
    const void* released = items[10].get();
    items[10].reset();
    const auto next = allocateItem<CanvasDrawString>();
    EXPECT_EQ(static_cast<const void*>(next.get()), released)
        << "a freed slot serves the next item of its size";
    EXPECT_EQ(next->displayText, "String") << "and holds a freshly made item";
}

TEST(ItemArena, ReleasingTheLastOwnerDestroysTheObject) {
    auto tracked = allocateItem<Tracked>();
    // A weak pointer does not own, so tracked stays the sole owner and its reset must run the
    // destructor.
    std::weak_ptr<Tracked> watch = tracked;
    EXPECT_EQ(Tracked::alive, 1);
    tracked.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(Tracked::alive, 0);

    // Objects too large for a block come from the ordinary heap and go back to it.
    auto huge = allocateItem<Huge>();
    huge->payload[sizeof huge->payload - 1] = 1;
    EXPECT_EQ(huge->payload[sizeof huge->payload - 1], 1);
}
