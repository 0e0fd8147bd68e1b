#pragma once
// Text from a file or the clipboard, made fit for one console line: a hostile file can hold a
// string of millions of bytes or bytes that are no UTF-8, and a console line is kept and drawn
// by the host every frame.

#include <cstddef>
#include <string>
#include <string_view>

constexpr std::size_t consoleExcerptLimit = 200; // characters before the ellipsis

// Valid UTF-8 is kept; any other byte and every control character becomes "\xNN". Past limit
// characters the text is cut and ends in an ellipsis.
std::string consoleExcerpt(std::string_view text, std::size_t limit = consoleExcerptLimit);
