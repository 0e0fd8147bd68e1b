/*
 * Checks the ordering that compares digit runs as numbers and letters without case, and the
 * equality test that ignores case. Each ordering case sorts a shuffled list and compares the whole
 * result.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/ExplorerOrder.h"

namespace {
struct OrderCase {
    const char* what;
    std::vector<std::string> shuffled;
    std::vector<std::string> expected;
};

TEST(ExplorerOrder, NamesSortAsExplorerShowsThem) {
    // "img0010", "img010" and "img10" all have the value 10, and the one with more zeros comes
    // first. The long numbers exceed 64 bits, so converting them to a built-in integer would lose
    // their order.
    const OrderCase cases[] = {
        {"numbers by value",
         {"folder_20", "folder_6", "folder_100", "folder_7"},
         {"folder_6", "folder_7", "folder_20", "folder_100"}},
        {"case ignored", {"b.png", "C.png", "a.PNG", "B2.png"}, {"a.PNG", "b.png", "B2.png", "C.png"}},
        {"several numbers",
         {"v1.10.png", "v1.9.png", "v1.2.png", "v10.1.png"},
         {"v1.2.png", "v1.9.png", "v1.10.png", "v10.1.png"}},
        {"leading zeros count once the values tie",
         {"img010", "img9", "img10", "img0010"},
         {"img9", "img0010", "img010", "img10"}},
        {"equal but for case: a fixed order", {"abc", "ABC", "Abc"}, {"ABC", "Abc", "abc"}},
        {"prefix first", {"ab", "a", "abc", ""}, {"", "a", "ab", "abc"}},
        {"other characters by their code", {"a", "1", "_"}, {"1", "_", "a"}},
        {"long numbers do not overflow",
         {"x99999999999999999999999", "x100000000000000000000000", "x2"},
         {"x2", "x99999999999999999999999", "x100000000000000000000000"}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> names = c.shuffled;
        std::sort(names.begin(), names.end(), platform::comesBeforeInExplorer);
        EXPECT_EQ(names, c.expected);
        // std::sort requires a strict ordering, in which no name comes before itself; a comparison
        // that returned true for equal names would make the sort's behaviour undefined.
        for (const std::string& name : names)
            EXPECT_FALSE(platform::comesBeforeInExplorer(name, name)) << name;
    }
}

TEST(ExplorerOrder, CaseIsIgnoredOnlyForLetters) {
    EXPECT_TRUE(platform::equalsIgnoringCase(".PNG", ".png"));
    EXPECT_TRUE(platform::equalsIgnoringCase(".JpEg", ".jpeg"));
    EXPECT_FALSE(platform::equalsIgnoringCase(".png", ".pn"));
    EXPECT_FALSE(platform::equalsIgnoringCase("[", "{")); // one bit apart, like 'a' and 'A'
}
} // namespace
