#include "Drawlet/live/PlaceholderFormat.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <iterator>
#include <locale>

namespace {
// "," in a format: the number grouped by threes with commas, whatever the machine's locale says.
struct CommaThousands : std::numpunct<char> {
    char do_thousands_sep() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
    char do_decimal_point() const override { return '.'; }
};

const std::locale& commaLocale() {
    static const std::locale locale(std::locale::classic(), new CommaThousands);
    return locale;
}

bool isAlign(char c) {
    return c == '<' || c == '>' || c == '^';
}

constexpr std::string_view integerTypes = "dxXbBoc";

// Where the fill and alignment end, so a ',' or a 'K' used as the fill is not taken for more.
std::size_t afterAlignment(std::string_view pattern) {
    if (pattern.size() >= 2 && isAlign(pattern[1])) return 2;
    if (!pattern.empty() && isAlign(pattern[0])) return 1;
    return 0;
}

template <class Value>
void formatInto(std::string& out, const std::string& pattern, bool grouped, const Value& value) {
    if (grouped)
        fmt::format_to(std::back_inserter(out), commaLocale(), fmt::runtime(pattern), value);
    else
        fmt::format_to(std::back_inserter(out), fmt::runtime(pattern), value);
}
} // namespace

std::optional<double> readNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const char* begin = text.data();
    if (*begin == '+') ++begin; // as the host writes none, but a player might type one
    double value = 0.0;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<PlaceholderFormat> PlaceholderFormat::parse(std::string_view pattern, std::string& error) {
    PlaceholderFormat result;
    if (pattern.empty()) return result;
    result.plain_ = false;
    std::string rest(pattern);
    const std::size_t start = afterAlignment(rest);
    if (rest.size() > start && rest.back() == 'K') {
        result.abbreviated_ = true;
        rest.pop_back();
    }
    const std::size_t comma = rest.find(',', start);
    if (comma != std::string::npos) {
        result.grouped_ = true;
        rest.erase(comma, 1);
    }
    const bool typed = rest.size() > start && std::isalpha(static_cast<unsigned char>(rest.back()));
    result.integral_ = typed && integerTypes.find(rest.back()) != std::string_view::npos;
    if (result.grouped_) rest.insert(typed ? rest.size() - 1 : rest.size(), "L");
    const bool hasPrecision = rest.find('.', start) != std::string::npos;
    // With K a precision counts decimals, and a divided value has one unless told otherwise.
    if (result.abbreviated_ && hasPrecision && !typed) rest += 'f';
    result.pattern_ = "{:" + rest + "}";
    result.scaledPattern_ = hasPrecision || typed ? result.pattern_ : "{:" + rest + ".1f}";
    // libfmt checks a pattern as it formats, so a trial run says whether it is one.
    try {
        std::string trial;
        result.append(trial, "1234.5", nullptr);
        const double number = 1234567.5;
        result.append(trial, "1234567.5", &number);
    } catch (const fmt::format_error& refused) {
        error = "format \"" + std::string(pattern) + "\" is not valid (" + refused.what() + ")";
        return std::nullopt;
    }
    return result;
}

void PlaceholderFormat::append(std::string& out, std::string_view text, const double* number) const {
    if (plain_) {
        out.append(text.data(), text.size());
        return;
    }
    if (number == nullptr || !std::isfinite(*number)) {
        // A pattern that only numbers take (a precision, a sign) leaves the text as it is.
        try {
            formatInto(out, pattern_, false, text);
        } catch (const fmt::format_error&) {
            out.append(text.data(), text.size());
        }
        return;
    }
    double value = *number;
    const char* suffix = "";
    if (abbreviated_) {
        if (std::fabs(value) >= 1e6) {
            value /= 1e6;
            suffix = "M";
        } else if (std::fabs(value) >= 1e3) {
            value /= 1e3;
            suffix = "K";
        }
    }
    const std::string& pattern = *suffix != '\0' ? scaledPattern_ : pattern_;
    if (integral_)
        formatInto(out, pattern, grouped_, static_cast<long long>(std::llround(value)));
    else
        formatInto(out, pattern, grouped_, value);
    out += suffix;
}
