#pragma once
// One placeholder's format: the standard format mini-language (fill and alignment, sign,
// width, precision, type, and "," for a thousands separator), formatted by libfmt, plus a
// trailing K of ours that abbreviates thousands and millions (1.2K, 3.4M). A value that does not
// read as a number is shown as it is; an empty format shows the variable's text untouched.

#include <optional>
#include <string>
#include <string_view>

class PlaceholderFormat {
  public:
    // The format between ':' and '}'; nothing when libfmt refuses it, with its reason in `error`.
    static std::optional<PlaceholderFormat> parse(std::string_view formatText, std::string& error);

    // Appends the value: `number` is the text read as a number, or null when it is not one.
    void append(std::string& out, std::string_view text, const double* number) const;

  private:
    std::string pattern_;       // libfmt's form of the format, "{:...}"
    std::string scaledPattern_; // for a K value once divided: one decimal unless a precision is given
    bool plain_ = true;         // no format: the text as it is
    bool grouped_ = false;      // "," asks for the thousands separator
    bool integral_ = false;     // an integer type (d, x, b, o, c): the number is rounded first
    bool abbreviated_ = false;  // K
};

// The whole text read as a number (no blanks, no trailing characters), or nothing.
std::optional<double> readNumber(std::string_view text);
