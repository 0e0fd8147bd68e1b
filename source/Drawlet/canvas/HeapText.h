#pragma once
// A fixed-capacity text field whose characters live on the heap instead of inside the record that
// owns it. A texture's path is a kilobyte the editor alone reads; kept inline it would sit between
// the fields each frame draws from, and push the drawn fields of neighbouring items far apart.
// It behaves as the character array it replaces: Capacity bytes, always terminated, copied deeply.

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "Drawlet/FixedText.h"

template <std::size_t Capacity> class HeapText {
  public:
    static constexpr std::size_t capacity = Capacity;

    HeapText() : chars_(std::make_unique<Chars>()) {} // value-initialised: all zero
    HeapText(const HeapText& other) : HeapText() { *this = other; }
    // No move: a moved-from field would have no buffer left for the editor to write into.
    HeapText& operator=(const HeapText& other) {
        std::memcpy(chars_->text, other.chars_->text, Capacity);
        return *this;
    }

    // The buffer as the array it stands for, for everything written for char arrays.
    char (&chars())[Capacity] { return chars_->text; }
    const char (&chars() const)[Capacity] { return chars_->text; }
    operator char*() { return chars_->text; }
    operator const char*() const { return chars_->text; }

    // Every byte, as two arrays compare element by element.
    bool operator==(const HeapText& other) const {
        return std::memcmp(chars_->text, other.chars_->text, Capacity) == 0;
    }

  private:
    struct Chars {
        char text[Capacity];
    };
    std::unique_ptr<Chars> chars_;
};

template <std::size_t N> void writeFixedText(HeapText<N>& buffer, std::string_view text) {
    writeFixedText(buffer.chars(), text);
}
