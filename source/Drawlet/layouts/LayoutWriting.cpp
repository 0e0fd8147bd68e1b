#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "Drawlet/canvas/ItemFields.h"
#include "Drawlet/layouts/LayoutFormat.h"
#include "Drawlet/layouts/TextCapacity.h"
#include "Drawlet/live/LiveJson.h"

// The text is written field by field straight from the kinds' descriptions: building the
// library's document first and dumping it cost several times a frame for a large layout. Each
// kind's keys are spelled out once, and every value reaches the text in one piece, since a
// save runs on the frame thread and a thousand items make some thirty thousand fields.

namespace {
// Where the writer puts blanks: pretty files read as one record per line, the compact form
// (clipboard, change detection) has none.
struct Spacing {
    const char* afterColon;
    const char* afterComma;
};
constexpr Spacing prettySpacing{" ", " "};
constexpr Spacing compactSpacing{"", ""};

// Room for any value but a text: three floats of the longest form and their separators.
constexpr std::size_t numberRoom = 128;

char* formatInteger(char* at, std::int64_t number) {
    return std::to_chars(at, at + 24, number).ptr;
}

// The shortest text that reads back as the same float, so files stay small and exact. The
// shortest form writes a whole number below 10000 as an integer (fixed notation wins while it
// is no longer than the scientific one), and most fields hold such numbers, so those skip the
// general conversion.
char* formatFloat(char* at, float number) {
    if (std::isnan(number)) number = 0.0f; // JSON has no NaN; reading clamps into range anyway
    if (std::isinf(number)) number = std::copysign(std::numeric_limits<float>::max(), number);
    const bool negativeZero = number == 0.0f && std::signbit(number); // written "-0"
    if (std::fabs(number) < 10000.0f && number == std::trunc(number) && !negativeZero)
        return formatInteger(at, static_cast<std::int64_t>(number));
    return std::to_chars(at, at + 32, number).ptr;
}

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
    void raw(std::string_view text) { out_.append(text.data(), text.size()); }

    void value(std::int32_t number) { integer(number); }
    void value(std::uint32_t number) { integer(number); }
    void value(bool flag) { raw(flag ? "true" : "false"); }
    void value(float number) { list(nullptr, number); }
    void value(const Vector2& point) { list("[", point.x, point.y); }
    void value(const Vector2F& point) { list("[", point.x, point.y); }
    void value(const Rotator& rotation) { list("[", rotation.Pitch, rotation.Yaw, rotation.Roll); }
    void value(const float (&color)[3]) { list("[", color[0], color[1], color[2]); }
    template <std::size_t N> void value(const char (&text)[N]) {
        string(std::string_view(text, strnlen(text, N)));
    }
    template <std::size_t N> void value(const HeapText<N>& text) { value(text.chars()); }
    void value(const LiveSlot& slot) { json(liveSettingsJson(*slot.settings())); }
    void value(const GroupTag& group) { string(group.view()); }
    void value(ScreenAnchor anchor) { string(anchorKey(anchor)); }
    void json(const nlohmann::json& record) {
        out_ += record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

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
        char buffer[numberRoom];
        raw(std::string_view(buffer, formatInteger(buffer, number) - buffer));
    }
    static char* put(char* at, std::int32_t number) { return formatInteger(at, number); }
    static char* put(char* at, float number) { return formatFloat(at, number); }
    // One number, or a list of them when opened with "[".
    template <class First, class... Rest> void list(const char* open, First first, Rest... rest) {
        char buffer[numberRoom];
        char* at = buffer;
        if (open != nullptr) *at++ = '[';
        at = put(at, first);
        ((at = put(separator(at), rest)), ...);
        if (open != nullptr) *at++ = ']';
        raw(std::string_view(buffer, static_cast<std::size_t>(at - buffer)));
    }
    char* separator(char* at) const {
        *at++ = ',';
        for (const char* blank = spacing_.afterComma; *blank != '\0'; ++blank)
            *at++ = *blank;
        return at;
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
// Fields that only some items use are left out while they hold nothing, so a layout that does not
// use them reads as it always did.
bool leftOut(const LiveSlot& slot) {
    return slot.empty();
}
bool leftOut(const GroupTag& group) {
    return group.empty();
}
bool leftOut(ScreenAnchor anchor) {
    return anchor == ScreenAnchor::None;
}
template <class T> bool leftOut(const T&) {
    return false;
}

// A kind's record start ("{" and its kind) and, for each saved field, its key with the
// separator before it: spelled out once per kind and spacing.
template <class Kind> struct RecordKeys {
    std::string start;
    std::vector<std::string> fields;

    explicit RecordKeys(Spacing spacing) {
        TextWriter writer(start, spacing);
        start += '{';
        writer.key("kind", true);
        writer.string(Kind::kindName);
        ItemFields<Kind>::forEachField([&](const FieldInfo& info, auto member) {
            using T = std::remove_reference_t<decltype(std::declval<Kind&>().*member)>;
            if constexpr (isFileField<T>) {
                if (!info.saved) return;
                std::string key;
                TextWriter(key, spacing).key(info.key, false);
                fields.push_back(std::move(key));
            }
        });
    }

    static const RecordKeys& of(bool pretty) {
        static const RecordKeys prettyKeys(prettySpacing);
        static const RecordKeys compactKeys(compactSpacing);
        return pretty ? prettyKeys : compactKeys;
    }
};

// A text cut to its field when read is written whole for as long as the field holds the cut.
const std::string* wholeText(const KeptJson::ItemExtras* extras, const char* key, std::string_view holds) {
    if (extras == nullptr) return nullptr;
    for (const KeptJson::CutText& cut : extras->cutTexts)
        if (cut.key == key && cut.cut == holds) return &cut.full;
    return nullptr;
}

template <class Kind>
void writeRecord(TextWriter& writer, bool pretty, const Kind& item, const KeptJson::ItemExtras* extras) {
    const RecordKeys<Kind>& keys = RecordKeys<Kind>::of(pretty);
    writer.raw(keys.start);
    std::size_t field = 0;
    ItemFields<Kind>::forEachField([&](const FieldInfo& info, auto member) {
        using T = std::remove_reference_t<decltype(item.*member)>;
        if constexpr (isFileField<T>) {
            if (!info.saved) return;
            if (leftOut(item.*member)) return void(++field);
            writer.raw(keys.fields[field++]);
            if constexpr (textCapacity < std::remove_cv_t < T >>> 0) {
                const char* text = item.*member;
                const std::string_view holds(text, strnlen(text, textCapacity<std::remove_cv_t<T>>));
                if (const std::string* whole = wholeText(extras, info.key, holds))
                    return writer.string(*whole);
            }
            writer.value(item.*member);
        }
    });
    if (extras != nullptr && !extras->fields.empty()) {
        writer.separator();
        writer.raw(extras->fields);
    }
    writer.raw("}");
}

void writeAnyRecord(TextWriter& writer, bool pretty, const CanvasItem& item,
                    const KeptJson::ItemExtras* extras = nullptr) {
    visitKind(item, [&](const auto& typed) { writeRecord(writer, pretty, typed, extras); });
}

// The extras of the items still alive, by item.
std::unordered_map<const CanvasItem*, const KeptJson::ItemExtras*> extrasByItem(const KeptJson& kept) {
    std::unordered_map<const CanvasItem*, const KeptJson::ItemExtras*> found;
    for (const KeptJson::ItemExtras& extras : kept.items)
        if (const auto item = extras.item.lock()) found[item.get()] = &extras;
    return found;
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
    const auto extras = extrasByItem(layout.kept);
    bool first = true;
    auto startRecord = [&] {
        if (!first) out += ',';
        first = false;
        out += recordStart;
    };
    std::vector<const KeptJson::Record*> kept;
    for (const KeptJson::Record& record : layout.kept.records)
        kept.push_back(&record);
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto* a, const auto* b) { return a->place < b->place; });
    auto next = kept.begin();
    auto keptRecordsAt = [&](std::size_t place, bool last) {
        for (; next != kept.end() && ((*next)->place == place || last); ++next) {
            startRecord();
            out += (*next)->json;
        }
    };
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
        keptRecordsAt(i, false);
        startRecord();
        const auto found = extras.find(layout.items[i].get());
        writeAnyRecord(writer, pretty, *layout.items[i], found == extras.end() ? nullptr : found->second);
    }
    keptRecordsAt(layout.items.size(), true);
    if (!first) out += lineStart;
    out += ']';
    if (!layout.testValues.values.empty()) {
        out += ',';
        out += lineStart;
        writer.key("testValues", true);
        writer.json(testValuesJson(layout.testValues));
    }
    if (layout.anchorScaling != AnchorScaling::KeepPixels) {
        out += ',';
        out += lineStart;
        writer.key("anchorScaling", true);
        writer.string(scalingKey(layout.anchorScaling));
    }
    if (!layout.kept.rootFields.empty()) {
        out += ',';
        out += lineStart;
        out += layout.kept.rootFields;
    }
    out += pretty ? "\n}\n" : "}";
    return out;
}

std::string itemRecordText(const CanvasItem& item) {
    std::string out;
    TextWriter writer(out, compactSpacing);
    writeAnyRecord(writer, false, item);
    return out;
}
