#pragma once
// Canvas items live side by side in large blocks, in the order they were made, so drawing a
// frame walks through memory rather than across the heap. Each item keeps its own shared
// pointer (allocate_shared with ItemAllocator puts the item and its count in one slot); a
// released slot is reused by the next item of the same size.

#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class ItemArena {
  public:
    ItemArena() = default;
    ItemArena(const ItemArena&) = delete;
    ItemArena& operator=(const ItemArena&) = delete;

    void* allocate(std::size_t bytes);
    void release(void* slot, std::size_t bytes);

  private:
    static constexpr std::size_t blockBytes = 64 * 1024;
    static constexpr std::size_t slotAlignment = alignof(std::max_align_t);

    static std::size_t slotSize(std::size_t bytes);

    std::mutex mutex_; // the last owner of an item may let go of it on any thread
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::size_t usedInLastBlock_ = blockBytes;
    std::unordered_map<std::size_t, std::vector<void*>> freeSlots_; // by slot size
};

// The arena all items are made in; it lives until the last item is gone.
std::shared_ptr<ItemArena> itemArena();

template <class T> struct ItemAllocator {
    using value_type = T;

    explicit ItemAllocator(std::shared_ptr<ItemArena> owner) : arena(std::move(owner)) {}
    template <class U> ItemAllocator(const ItemAllocator<U>& other) : arena(other.arena) {}

    T* allocate(std::size_t count) { return static_cast<T*>(arena->allocate(count * sizeof(T))); }
    void deallocate(T* slot, std::size_t count) { arena->release(slot, count * sizeof(T)); }

    template <class U> bool operator==(const ItemAllocator<U>& other) const { return arena == other.arena; }
    template <class U> bool operator!=(const ItemAllocator<U>& other) const { return arena != other.arena; }

    std::shared_ptr<ItemArena> arena;
};

template <class Kind> std::shared_ptr<Kind> allocateItem() {
    return std::allocate_shared<Kind>(ItemAllocator<Kind>(itemArena()));
}
