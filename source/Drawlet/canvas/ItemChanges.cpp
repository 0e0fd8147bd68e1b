/*
 * Passes each report on to the listeners, held as raw pointers, so one must unsubscribe before it
 * is destroyed and must not subscribe or unsubscribe from inside a callback, which could break the
 * running loop.
 */
#include "Drawlet/canvas/ItemChanges.h"

#include <algorithm>

void ItemChanges::subscribe(ItemChangeListener& listener) {
    listeners_.push_back(&listener);
}

void ItemChanges::unsubscribe(ItemChangeListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

void ItemChanges::changed(std::string_view what) {
    ++count_;
    for (ItemChangeListener* listener : listeners_)
        listener->itemsChanged(what);
}

void ItemChanges::beginEdit() {
    if (editDepth_++ > 0) return;
    for (ItemChangeListener* listener : listeners_)
        listener->editBegan();
}

void ItemChanges::endEdit() {
    // An end without a begin is ignored, so the depth stays at zero or above.
    if (editDepth_ == 0 || --editDepth_ > 0) return;
    for (ItemChangeListener* listener : listeners_)
        listener->editEnded();
}

void ItemChanges::replaced() {
    ++count_;
    for (ItemChangeListener* listener : listeners_)
        listener->itemsReplaced();
}
