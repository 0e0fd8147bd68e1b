#include <gtest/gtest.h>
#include <string>

#include "Drawlet/FixedText.h"

namespace {
TEST(FixedText, CutsToFitAndAlwaysTerminates) {
    struct Case {
        std::string text;
        std::string stored;
    };
    for (const Case& c : {Case{"", ""}, Case{"abc", "abc"}, Case{"abcd", "abcd"}, Case{"abcde", "abcd"},
                          Case{std::string(300, 'x'), "xxxx"}}) {
        char buffer[6] = {'#', '#', '#', '#', '#', '#'};
        writeFixedText(buffer, 5, c.text); // the last byte stands outside the given size
        EXPECT_EQ(std::string(buffer), c.stored) << c.text;
        EXPECT_EQ(buffer[5], '#') << "wrote past the given size";
    }
}

TEST(FixedText, ArrayFormUsesTheWholeArray) {
    char buffer[8];
    writeFixedText(buffer, "longer than eight");
    EXPECT_STREQ(buffer, "longer ");
}
} // namespace
