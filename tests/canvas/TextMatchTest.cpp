#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "Drawlet/canvas/TextMatch.h"

namespace {
// The field as a frame reads it: up to its first NUL, or whole when it has none.
template <std::size_t N> std::string readField(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

// Every length on both sides of the 16-byte word compare, texts that differ in their first,
// middle or last byte, texts with a NUL inside, and fields with leftovers after their NUL.
TEST(TextMatch, AFieldHoldsExactlyTheTextItReadsAs) {
    const std::string samples[] = {"",
                                   "a",
                                   "100",
                                   "1004",
                                   "Score 1234",
                                   "drawlet_carpos",
                                   "drawlet_carposx",
                                   "drawlet_carposy",
                                   "sixteen chars ok",
                                   "seventeen chars !",
                                   std::string(99, 'w'),
                                   std::string(100, 'w'),
                                   std::string(50, 'w') + '\0' + std::string(49, 'w'),
                                   std::string("ab\0cd", 5),
                                   std::string("\0", 1)};
    for (const std::string& stored : samples) {
        for (const char leftover : {'\0', 'x'}) {
            char field[100];
            std::memset(field, leftover, sizeof field);
            std::memcpy(field, stored.data(), std::min(stored.size(), sizeof field));
            if (stored.size() < sizeof field) field[stored.size()] = '\0';
            for (const std::string& asked : samples) {
                SCOPED_TRACE("field \"" + readField(field) + "\" asked \"" + asked + "\"");
                EXPECT_EQ(fieldHolds(field, asked), readField(field) == asked);
                std::string roomy = asked; // the same text in a larger buffer
                roomy.reserve(64);
                EXPECT_EQ(fieldHolds(field, roomy), readField(field) == asked);
            }
        }
    }
}

TEST(TextMatch, TwoTextsAreTheSameOnlyWhenEveryByteIs) {
    std::string samples[] = {"",
                             "N/A",
                             "1004",
                             "1005",
                             "-250",
                             "Score 1234",
                             "drawlet_carposz",
                             "sixteen chars ok",
                             "sixteen chars oK",
                             std::string("a\0b", 3),
                             std::string("a\0c", 3)};
    for (const std::string& a : samples)
        for (const std::string& b : samples) {
            SCOPED_TRACE("\"" + a + "\" and \"" + b + "\"");
            EXPECT_EQ(sameText(a, b), a == b);
            std::string shrunk = b;
            shrunk.shrink_to_fit();
            EXPECT_EQ(sameText(a, shrunk), a == b);
        }
}
} // namespace
