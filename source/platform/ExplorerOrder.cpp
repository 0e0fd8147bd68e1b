#include "platform/ExplorerOrder.h"

namespace platform {
namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// ASCII only, and inline: std::tolower asks the locale for every character, which made the
// comparisons the better part of sorting a folder of 100,000 names.
unsigned char folded(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// Compares the digit runs starting at i and j by value; leading zeros do not count here.
// Moves both past their runs. Negative, zero or positive as left is less, equal or greater.
int compareNumbers(std::string_view left, std::size_t& i, std::string_view right, std::size_t& j) {
    while (i < left.size() && left[i] == '0' && i + 1 < left.size() && isDigit(left[i + 1]))
        ++i;
    while (j < right.size() && right[j] == '0' && j + 1 < right.size() && isDigit(right[j + 1]))
        ++j;
    const std::size_t leftStart = i;
    const std::size_t rightStart = j;
    while (i < left.size() && isDigit(left[i]))
        ++i;
    while (j < right.size() && isDigit(right[j]))
        ++j;
    const std::size_t leftLength = i - leftStart;
    const std::size_t rightLength = j - rightStart;
    if (leftLength != rightLength) return leftLength < rightLength ? -1 : 1;
    return left.substr(leftStart, leftLength).compare(right.substr(rightStart, rightLength));
}

// The order without the tie-breaks: letters folded, numbers by value.
int compareLoosely(std::string_view left, std::string_view right) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < left.size() && j < right.size()) {
        if (isDigit(left[i]) && isDigit(right[j])) {
            if (const int order = compareNumbers(left, i, right, j); order != 0) return order;
            continue;
        }
        if (folded(left[i]) != folded(right[j])) return folded(left[i]) < folded(right[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    if (i == left.size() && j == right.size()) return 0;
    return i == left.size() ? -1 : 1;
}
} // namespace

bool comesBeforeInExplorer(std::string_view left, std::string_view right) {
    if (const int order = compareLoosely(left, right); order != 0) return order < 0;
    // Names equal but for case or leading zeros still need one fixed order between them.
    return left < right;
}

bool equalsIgnoringCase(std::string_view left, std::string_view right) {
    if (left.size() != right.size()) return false;
    for (std::size_t i = 0; i < left.size(); ++i)
        if (folded(left[i]) != folded(right[i])) return false;
    return true;
}
} // namespace platform
