#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "Drawlet/canvas/ItemFields.h"
#include "Drawlet/layouts/LayoutFormat.h"

// The text is written field by field straight from the kinds' descriptions: building the
// library's document first and dumping it cost several times a frame for a large layout.

namespace {
// Where the writer puts blanks: pretty files read as one record per line, the compact form
// (clipboard, change detection) has none.
struct Spacing {
    const char* afterColon;
    const char* afterComma;
};
constexpr Spacing prettySpacing{" ", " "};
constexpr Spacing compactSpacing{"", ""};

class TextWriter {
  public:
    TextWriter(std::string& out, Spacing spacing) : out_(out), spacing_(spacing) {}

    void key(const char* name, bool first) {
        if (!first) separator();
        out_ += '"';
        out_ += name;
        out_ += "\":";
        out_ += spacing_.afterColon;
    }
    void separator() {
        out_ += ',';
        out_ += spacing_.afterComma;
    }

    void value(std::int32_t number) { integer(number); }
    void value(std::uint32_t number) { integer(number); }
    void value(bool flag) { out_ += flag ? "true" : "false"; }
    // The shortest text that reads back as the same float, so files stay small and exact.
    void value(float number) {
        if (std::isnan(number)) number = 0.0f; // JSON has no NaN; reading clamps into range anyway
        if (std::isinf(number)) number = std::copysign(std::numeric_limits<float>::max(), number);
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
        out_.append(buffer, end);
    }
    void value(const Vector2& point) { list(point.x, point.y); }
    void value(const Vector2F& point) { list(point.x, point.y); }
    void value(const Rotator& rotation) { list(rotation.Pitch, rotation.Yaw, rotation.Roll); }
    void value(const float (&color)[3]) { list(color[0], color[1], color[2]); }
    template <std::size_t N> void value(const char (&text)[N]) {
        string(std::string_view(text, strnlen(text, N)));
    }
    template <std::size_t N> void value(const HeapText<N>& text) { value(text.chars()); }

    void string(std::string_view text) {
        if (isPlain(text)) {
            out_ += '"';
            out_ += text;
            out_ += '"';
            return;
        }
        // The library escapes quotes, backslashes and control characters and checks the UTF-8;
        // a byte that is no letter becomes U+FFFD rather than failing the whole save.
        out_ += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

  private:
    template <class Number> void integer(Number number) {
        char buffer[16];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
        out_.append(buffer, end);
    }
    template <class First, class... Rest> void list(First first, Rest... rest) {
        out_ += '[';
        value(first);
        ((separator(), value(rest)), ...);
        out_ += ']';
    }
    // Printable ASCII without quotes or backslashes is written as it is by any JSON writer.
    static bool isPlain(std::string_view text) {
        for (char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') return false;
        }
        return true;
    }

    std::string& out_;
    Spacing spacing_;
};

template <class T>
constexpr bool isFileField = !std::is_same_v<std::remove_cv_t<T>, std::shared_ptr<ImageWrapper>>;

template <class Kind> void writeRecord(TextWriter& writer, std::string& out, const Kind& item) {
    out += '{';
    writer.key("kind", true);
    writer.string(Kind::kindName);
    ItemFields<Kind>::forEachField([&](const FieldInfo& info, auto member) {
        using T = std::remove_reference_t<decltype(item.*member)>;
        if constexpr (isFileField<T>) {
            if (!info.saved) return;
            writer.key(info.key, false);
            writer.value(item.*member);
        }
    });
    out += '}';
}

void writeAnyRecord(TextWriter& writer, std::string& out, CanvasItem& item) {
    visitKind(item, [&](const auto& typed) { writeRecord(writer, out, typed); });
}
} // namespace

std::string writeLayoutText(const Layout& layout, bool pretty) {
    std::string out;
    out.reserve(256 + layout.items.size() * 256);
    TextWriter writer(out, pretty ? prettySpacing : compactSpacing);
    const char* lineStart = pretty ? "\n  " : "";
    const char* recordStart = pretty ? "\n    " : "";

    out += '{';
    out += lineStart;
    writer.key("version", true);
    writer.value(std::int32_t{layoutFormatVersion});
    out += ',';
    out += lineStart;
    writer.key("canvas", true);
    out += '{';
    writer.key("width", true);
    writer.value(layout.canvasSize.x);
    writer.key("height", false);
    writer.value(layout.canvasSize.y);
    out += "},";
    out += lineStart;
    writer.key("items", true);
    out += '[';
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
        if (i > 0) out += ',';
        out += recordStart;
        writeAnyRecord(writer, out, *layout.items[i]);
    }
    if (!layout.items.empty()) out += lineStart;
    out += ']';
    out += pretty ? "\n}\n" : "}";
    return out;
}

std::string itemRecordText(CanvasItem& item) {
    std::string out;
    TextWriter writer(out, compactSpacing);
    writeAnyRecord(writer, out, item);
    return out;
}
