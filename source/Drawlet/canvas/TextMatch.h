#pragma once
// Whether two short texts are the same, without a library call. A frame asks this of every text
// item (is the text still what was drawn last frame, which console variable does it name), and
// the library's compare and length calls, with their branches on length and alignment, cost more
// than the texts: most are a few characters long. Texts under 16 bytes are compared as two
// 64-bit words; longer ones go the library's way.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the word compare below takes a text's first byte as the word's lowest"
#endif

namespace text_match {
struct Bytes16 {
    std::uint64_t low;
    std::uint64_t high;
};

inline Bytes16 load16(const char* text) {
    Bytes16 bytes;
    std::memcpy(&bytes, text, sizeof bytes);
    return bytes;
}

// masks[n]: all bits set in bytes [0, n), for n up to 16. A table, as the bit arithmetic for a
// count that may fall in either word costs more than the compare itself.
struct ByteMasks {
    Bytes16 masks[17];
    constexpr ByteMasks() : masks{} {
        for (std::size_t count = 0; count <= 16; ++count)
            for (std::size_t byte = 0; byte < count; ++byte)
                (byte < 8 ? masks[count].low : masks[count].high) |= std::uint64_t{0xFF} << (8 * (byte % 8));
    }
};
inline constexpr ByteMasks byteMasks{};

inline Bytes16 firstBytes(std::size_t count) {
    return byteMasks.masks[count];
}

// Whether a and b agree in every byte under the mask.
inline bool sameUnder(Bytes16 a, Bytes16 b, Bytes16 mask) {
    return (((a.low ^ b.low) & mask.low) | ((a.high ^ b.high) & mask.high)) == 0;
}

// Whether a byte under the mask is zero.
inline bool hasZeroByte(std::uint64_t word, std::uint64_t mask) {
    const std::uint64_t v = word | ~mask; // bytes outside the mask never count as zero
    return ((v - 0x0101010101010101ull) & ~v & 0x8080808080808080ull) != 0;
}

// A std::string's buffer holds at least capacity() + 1 bytes: 16 can be read once it is 15.
inline bool sixteenReadable(const std::string& text) {
    return text.capacity() >= 15;
}
} // namespace text_match

// The compare is a few instructions where it is asked; as a call it would cost as much again.
#if defined(__GNUC__) || defined(__clang__)
#define TEXT_MATCH_INLINE inline __attribute__((always_inline))
#else
#define TEXT_MATCH_INLINE inline
#endif

// Whether the fixed text field, read up to its first NUL (or whole, when it has none), is text.
template <std::size_t N> TEXT_MATCH_INLINE bool fieldHolds(const char (&field)[N], const std::string& text) {
    using namespace text_match;
    const std::size_t size = text.size();
    if (N >= 16 && size < 16 && sixteenReadable(text)) {
        // The same first size + 1 bytes (the string's terminator against the field's), and no NUL
        // in the field before them.
        const Bytes16 a = load16(field);
        const Bytes16 before = firstBytes(size);
        return sameUnder(a, load16(text.data()), firstBytes(size + 1)) && !hasZeroByte(a.low, before.low) &&
               !hasZeroByte(a.high, before.high);
    }
    if (size > N || std::memcmp(field, text.data(), size) != 0) return false;
    return (size == N || field[size] == '\0') && std::strlen(text.c_str()) == size;
}

TEXT_MATCH_INLINE bool sameText(const std::string& a, const std::string& b) {
    using namespace text_match;
    const std::size_t size = a.size();
    if (size != b.size()) return false;
    if (size < 16 && sixteenReadable(a) && sixteenReadable(b)) {
        return sameUnder(load16(a.data()), load16(b.data()), firstBytes(size));
    }
    return a == b;
}

// A fixed text field's first 16 bytes as they were when it was last read, kept only when its
// text was shorter than that: while those bytes stay as they were, so does the text, and asking
// is two word compares. Any other edit, including one after the text's NUL, reads it again.
class ShortFieldMemo {
  public:
    template <std::size_t N> TEXT_MATCH_INLINE bool holds(const char (&field)[N]) const {
        static_assert(N >= 16, "a field the memo reads 16 bytes of");
        const text_match::Bytes16 now = text_match::load16(field);
        return kept_ && ((now.low ^ bytes_.low) | (now.high ^ bytes_.high)) == 0;
    }
    template <std::size_t N> void keep(const char (&field)[N]) {
        static_assert(N >= 16, "a field the memo reads 16 bytes of");
        bytes_ = text_match::load16(field);
        kept_ = text_match::hasZeroByte(bytes_.low, ~std::uint64_t{0}) ||
                text_match::hasZeroByte(bytes_.high, ~std::uint64_t{0});
    }
    void forget() { kept_ = false; }

  private:
    text_match::Bytes16 bytes_{0, 0};
    bool kept_ = false;
};
