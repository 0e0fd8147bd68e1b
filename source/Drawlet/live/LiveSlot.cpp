/*
 * Copies, sets and compares an item's live settings, dropping the body when they ask nothing.
 */
#include "Drawlet/live/LiveSlot.h"

LiveSlot& LiveSlot::operator=(const LiveSlot& other) {
    if (this == &other) return *this;
    if (!other.body_)
        body_.reset();
    else
        set(other.body_->settings);
    return *this;
}

void LiveSlot::set(const LiveSettings& settings) {
    if (settings.asksNothing()) {
        body_.reset();
        return;
    }
    // Equal settings keep the worked-out state; different ones get a new body, so no index or text
    // outlives its settings.
    if (body_ && body_->settings == settings) return;
    body_ = std::make_unique<Body>();
    body_->settings = settings;
}

bool LiveSlot::operator==(const LiveSlot& other) const {
    if (!body_ || !other.body_) return !body_ && !other.body_;
    return body_->settings == other.body_->settings;
}
