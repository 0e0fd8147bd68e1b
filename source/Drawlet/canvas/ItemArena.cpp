#include "Drawlet/canvas/ItemArena.h"

#include <new>

std::size_t ItemArena::slotSize(std::size_t bytes) {
    return (bytes + slotAlignment - 1) / slotAlignment * slotAlignment;
}

void* ItemArena::allocate(std::size_t bytes) {
    const std::size_t size = slotSize(bytes);
    // Nothing the size of a block belongs here; it would only leave holes.
    if (size > blockBytes / 4) return ::operator new(size);
    const std::lock_guard<std::mutex> lock(mutex_);
    auto& reusable = freeSlots_[size];
    if (!reusable.empty()) {
        void* slot = reusable.back();
        reusable.pop_back();
        return slot;
    }
    if (usedInLastBlock_ + size > blockBytes) {
        // new[] of std::byte aligns for any object of the block's size.
        blocks_.push_back(std::make_unique<std::byte[]>(blockBytes));
        usedInLastBlock_ = 0;
    }
    void* slot = blocks_.back().get() + usedInLastBlock_;
    usedInLastBlock_ += size;
    return slot;
}

void ItemArena::release(void* slot, std::size_t bytes) {
    const std::size_t size = slotSize(bytes);
    if (size > blockBytes / 4) return ::operator delete(slot);
    const std::lock_guard<std::mutex> lock(mutex_);
    freeSlots_[size].push_back(slot);
}

std::shared_ptr<ItemArena> itemArena() {
    static const std::shared_ptr<ItemArena> arena = std::make_shared<ItemArena>();
    return arena;
}
