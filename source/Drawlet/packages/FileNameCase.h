#pragma once
// Windows matches file names without regard to case, so "Logo.png" and "logo.png" are one file
// there: names are compared in this folded form wherever a package or a search must match them
// as a Windows player's folder would.

#include <cctype>
#include <string>
#include <string_view>

inline std::string foldedFileName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}
