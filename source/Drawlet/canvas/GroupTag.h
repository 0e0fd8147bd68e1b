#pragma once
// The name of the group an item belongs to, empty for an ungrouped item. The members of a group
// carry the same name, so membership lives in the item records themselves and travels with them
// through saving, copying and undo like any other field. The name lives on the heap, and an
// ungrouped item holds no more than a null pointer: kept inline, its bytes would sit between the
// fields every frame draws from, and push the drawn fields of neighbouring items apart.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "Drawlet/FixedText.h"

class GroupTag {
  public:
    static constexpr std::size_t capacity = 64; // a name of at most 63 bytes

    GroupTag() = default;
    GroupTag(const GroupTag& other) { *this = other; }
    GroupTag& operator=(const GroupTag& other) {
        if (this != &other) name_ = other.name_ ? std::make_unique<std::string>(*other.name_) : nullptr;
        return *this;
    }

    operator const char*() const { return name_ ? name_->c_str() : ""; } // as the text fields read
    bool empty() const { return !name_; }
    std::string_view view() const { return name_ ? std::string_view(*name_) : std::string_view(); }
    void set(std::string_view text) {
        char cut[capacity];
        writeFixedText(cut, text);
        name_ = cut[0] != '\0' ? std::make_unique<std::string>(cut) : nullptr;
    }
    bool operator==(const GroupTag& other) const { return view() == other.view(); }
    bool operator!=(const GroupTag& other) const { return !(*this == other); }

  private:
    std::unique_ptr<std::string> name_;
};
