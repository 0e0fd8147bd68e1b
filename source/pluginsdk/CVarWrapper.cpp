/*
 * Reads and writes a console variable through a shared pointer, so a change made by one handle is
 * seen by the runtime and the other handles to that record. Null handles read as empty text and
 * ignore writes.
 */
#include "pluginsdk/CVarWrapper.h"

#include <charconv>

#include "pluginsdk/HostRuntime.h"

CVarWrapper::CVarWrapper(std::shared_ptr<ConsoleVariable> variable) : variable_(std::move(variable)) {}

bool CVarWrapper::IsNull() const {
    return variable_ == nullptr;
}

std::string CVarWrapper::getStringValue() const {
    return variable_ ? variable_->value : std::string();
}

void CVarWrapper::setValue(float value) {
    if (!variable_) return;
    char text[32];
    // to_chars ignores the locale and writes no terminator, so result.ptr marks the end: 0.5f is
    // stored as "0.5", 1.0f as "1".
    const auto result = std::to_chars(text, text + sizeof text, value);
    variable_->value.assign(text, result.ptr);
}

void CVarWrapper::setValue(const std::string& value) {
    if (variable_) variable_->value = value;
}

std::string CVarWrapper::getDescription() const {
    return variable_ ? variable_->description : std::string();
}
