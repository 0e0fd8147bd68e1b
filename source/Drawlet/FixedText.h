#pragma once
// Every write into a fixed character array goes through here: the text is cut to fit and the
// array always ends in a terminator.

#include <cstddef>
#include <cstring>
#include <string_view>

inline void writeFixedText(char* buffer, std::size_t capacity, std::string_view text) {
    if (capacity == 0) return;
    const std::size_t length = text.size() < capacity - 1 ? text.size() : capacity - 1;
    if (length > 0) std::memmove(buffer, text.data(), length);
    buffer[length] = '\0';
}

template <std::size_t N> void writeFixedText(char (&buffer)[N], std::string_view text) {
    writeFixedText(buffer, N, text);
}
