#pragma once
// The name of the group an item belongs to, empty for an ungrouped item. The members of a group
// carry the same name, so membership lives in the item records themselves and travels with them
// through saving, copying and undo like any other field.

#include <cstddef>
#include <cstring>
#include <string_view>

#include "Drawlet/FixedText.h"

struct GroupTag {
    static constexpr std::size_t capacity = 64; // a name of at most 63 bytes
    char name[capacity] = "";

    operator const char*() const { return name; } // as the text fields read, for the layout file
    bool empty() const { return name[0] == '\0'; }
    std::string_view view() const { return {name, strnlen(name, capacity)}; }
    void set(std::string_view text) { writeFixedText(name, text); }
    // Only the name counts: bytes left behind a shorter name's terminator do not.
    bool operator==(const GroupTag& other) const { return view() == other.view(); }
    bool operator!=(const GroupTag& other) const { return !(*this == other); }
};
