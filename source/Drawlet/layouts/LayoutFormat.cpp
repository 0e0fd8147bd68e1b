/*
 * Turns a layout into JSON text and back. Both directions walk the field description of an item's
 * kind and let the member's type choose the encode or decode overload. While reading, numbers out
 * of range are clamped, but a value of the wrong type throws LayoutError. readLayoutText catches
 * that and the parser's exceptions and reports them as a refusal, so callers get a whole layout or
 * none.
 */
#include "Drawlet/layouts/LayoutFormat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <type_traits>

#include "Drawlet/FixedText.h"
#include "Drawlet/canvas/ItemFields.h"

using Json = nlohmann::ordered_json;

namespace {
// A field or record that cannot be read as it stands; refuses the whole text.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// --- writing: one overload per field type

Json encode(std::int32_t value) {
    return value;
}
Json encode(std::uint32_t value) {
    return value;
}
Json encode(float value) {
    // Widening to double is exact: 0.1f is written as 0.10000000149011612 and reads back as the
    // same float.
    return value;
}
Json encode(bool value) {
    return value;
}
Json encode(const Vector2& value) {
    return Json::array({value.x, value.y});
}
Json encode(const Vector2F& value) {
    return Json::array({value.x, value.y});
}
Json encode(const Rotator& value) {
    return Json::array({value.Pitch, value.Yaw, value.Roll});
}
Json encode(const float (&color)[3]) {
    return Json::array({color[0], color[1], color[2]});
}
template <std::size_t N> Json encode(const char (&text)[N]) {
    // The length is bounded by N, so a buffer filled to its last byte without a terminator is not
    // read past its end.
    return std::string(text, strnlen(text, N));
}

// False for image pointers, which have no encode or decode overload here. The test has to be made
// at compile time, or the field walks would not compile for kinds that hold an image.
template <class T>
constexpr bool isFileField = !std::is_same_v<std::remove_cv_t<T>, std::shared_ptr<ImageWrapper>>;

template <class Kind> Json encodeItem(const Kind& item) {
    Json record = Json::object();
    // The ordered JSON type keeps insertion order, so the kind comes first and the fields follow
    // in the order of their description.
    record["kind"] = Kind::kindName;
    ItemFields<Kind>::forEachField([&](const FieldInfo& info, auto member) {
        using T = std::remove_reference_t<decltype(item.*member)>;
        if constexpr (isFileField<T>)
            if (info.saved) record[info.key] = encode(item.*member);
    });
    return record;
}

// --- reading: one overload per field type; `where` names the field for a refusal

std::string typeError(const std::string& where, const char* expected) {
    return where + " is not " + expected;
}

// Moves a number outside the field's range to the nearest limit; only a value that is no number
// refuses the text. A canvas width of -5 is read as 0.
double clampedNumber(const Json& value, const FieldInfo& info, const std::string& where) {
    if (!value.is_number()) throw LayoutError(typeError(where, "a number"));
    const double number = value.get<double>();
    return std::clamp(number, info.min, info.max);
}

void decode(const Json& value, const FieldInfo& info, const std::string& where, std::int32_t& out) {
    // Clamped before it is rounded and cast, so the field's range has to fit the integer type.
    // Halves round away from zero: 2.5 becomes 3.
    out = static_cast<std::int32_t>(std::lround(clampedNumber(value, info, where)));
}
void decode(const Json& value, const FieldInfo& info, const std::string& where, std::uint32_t& out) {
    // Uses llround because long has 32 bits on Windows and could not hold the upper half of the
    // unsigned range.
    out = static_cast<std::uint32_t>(std::llround(clampedNumber(value, info, where)));
}
void decode(const Json& value, const FieldInfo& info, const std::string& where, float& out) {
    out = static_cast<float>(clampedNumber(value, info, where));
}
void decode(const Json& value, const FieldInfo&, const std::string& where, bool& out) {
    if (!value.is_boolean()) throw LayoutError(typeError(where, "true or false"));
    out = value.get<bool>();
}

// Checks the list and its length only; each element is checked as a number when it is decoded.
const Json& numbers(const Json& value, std::size_t count, const std::string& where) {
    if (!value.is_array() || value.size() != count)
        throw LayoutError(typeError(where, count == 2 ? "a list of 2 numbers" : "a list of 3 numbers"));
    return value;
}
void decode(const Json& value, const FieldInfo& info, const std::string& where, Vector2& out) {
    const Json& pair = numbers(value, 2, where);
    decode(pair[0], info, where, out.x);
    decode(pair[1], info, where, out.y);
}
void decode(const Json& value, const FieldInfo& info, const std::string& where, Vector2F& out) {
    const Json& pair = numbers(value, 2, where);
    decode(pair[0], info, where, out.x);
    decode(pair[1], info, where, out.y);
}
void decode(const Json& value, const FieldInfo& info, const std::string& where, Rotator& out) {
    const Json& triple = numbers(value, 3, where);
    // The editor reaches -600 to 600 for pitch and roll, -100000 to 100000 for yaw.
    const FieldInfo tilt{info.key, -600.0, 600.0, true, true};
    decode(triple[0], tilt, where, out.Pitch);
    // The field's own range is applied to yaw alone, so a pitch of 700 is read as 600 while a yaw
    // of 700 is held to the limits in info.
    decode(triple[1], info, where, out.Yaw);
    decode(triple[2], tilt, where, out.Roll);
}
void decode(const Json& value, const FieldInfo& info, const std::string& where, float (&out)[3]) {
    const Json& triple = numbers(value, 3, where);
    for (std::size_t i = 0; i < 3; ++i)
        decode(triple[i], info, where, out[i]);
}
// Cut to the buffer, and never inside a UTF-8 sequence.
template <std::size_t N>
void decode(const Json& value, const FieldInfo&, const std::string& where, char (&out)[N]) {
    if (!value.is_string()) throw LayoutError(typeError(where, "a text"));
    const auto& text = value.get_ref<const std::string&>();
    // One byte stays free for the terminator.
    std::size_t length = std::min(text.size(), N - 1);
    if (length < text.size())
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    writeFixedText(out, std::string_view(text.data(), length));
}

// Goes from the known fields to the record, not the other way round: a key missing from the record
// leaves the item's default in place, and an unknown key is not looked at.
template <class Kind> void decodeItem(const Json& record, Kind& item, const std::string& where) {
    ItemFields<Kind>::forEachField([&](const FieldInfo& info, auto member) {
        using T = std::remove_reference_t<decltype(item.*member)>;
        if constexpr (isFileField<T>) {
            if (!info.saved) return;
            const auto found = record.find(info.key);
            if (found != record.end()) decode(*found, info, where + " \"" + info.key + "\"", item.*member);
        }
    });
}

Vector2 readCanvasSize(const Json& root) {
    const auto canvas = root.find("canvas");
    // A missing canvas gives 0 x 0, the size that stands for unknown; a missing width or height
    // likewise leaves its own side at 0.
    if (canvas == root.end()) return {0, 0};
    if (!canvas->is_object()) throw LayoutError("\"canvas\" is not a record");
    const FieldInfo size{"canvas", 0.0, fieldRanges::lengthMax, true, false};
    Vector2 result{0, 0};
    if (canvas->contains("width")) decode(canvas->at("width"), size, "canvas \"width\"", result.x);
    if (canvas->contains("height")) decode(canvas->at("height"), size, "canvas \"height\"", result.y);
    return result;
}

// Checks the version before the item list, so a newer format is refused for its version even if
// its items look different. Throws LayoutError at the first problem; notes may already hold lines
// by then.
Layout readLayout(const Json& root, std::vector<std::string>& notes) {
    if (!root.is_object()) throw LayoutError("not a layout (no version)");
    const auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer())
        throw LayoutError("not a layout (no version)");
    if (version->get<std::int64_t>() > layoutFormatVersion)
        throw LayoutError("made by a newer version (format " + std::to_string(version->get<std::int64_t>()) +
                          ", this one reads " + std::to_string(layoutFormatVersion) + ")");
    const auto items = root.find("items");
    if (items == root.end() || !items->is_array()) throw LayoutError("not a layout (no item list)");

    Layout layout;
    layout.canvasSize = readCanvasSize(root);
    for (std::size_t i = 0; i < items->size(); ++i) {
        const Json& record = (*items)[i];
        // Counts positions in the file, skipped records included, so messages point at the record
        // a reader of the file would find.
        const std::string where = "item " + std::to_string(i);
        if (!record.is_object()) throw LayoutError(where + " is not a record");
        const auto kind = record.find("kind");
        if (kind == record.end() || !kind->is_string()) throw LayoutError(where + " has no kind");
        std::shared_ptr<CanvasItem> item = makeDefaultItem(kind->get_ref<const std::string&>());
        if (!item) {
            notes.push_back("skipped " + where + ": unknown kind \"" + kind->get<std::string>() + "\"");
            continue;
        }
        visitKind(*item, [&](auto& typed) { decodeItem(record, typed, where); });
        // Taken from the items kept so far, not from i, so layers stay equal to indexes: if record
        // 1 is skipped, record 2 gets layer 1.
        item->layer = static_cast<std::int32_t>(layout.items.size());
        layout.items.push_back(std::move(item));
    }
    return layout;
}
} // namespace

// The indented form also ends in a newline, which counts towards the size callers measure.
std::string writeLayoutText(const Layout& layout, bool pretty) {
    Json items = Json::array();
    for (const auto& item : layout.items)
        visitKind(*item, [&](const auto& typed) { items.push_back(encodeItem(typed)); });
    Json root = Json::object();
    root["version"] = layoutFormatVersion;
    root["canvas"] = {{"width", layout.canvasSize.x}, {"height", layout.canvasSize.y}};
    root["items"] = std::move(items);
    return pretty ? root.dump(2) + "\n" : root.dump();
}

LayoutReading readLayoutText(std::string_view text) {
    LayoutReading reading;
    // Told apart here because the parser would report blank text as a syntax error.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        reading.refusal = "empty";
        return reading;
    }
    try {
        const Json root = Json::parse(text.begin(), text.end());
        // The assignment happens only after readLayout has returned, so a throw at a late item
        // leaves the layout empty.
        reading.layout = readLayout(root, reading.notes);
    } catch (const LayoutError& error) {
        reading.refusal = error.what();
        // Records skipped before the failing one have left notes about a layout that is not
        // opened.
        reading.notes.clear();
    } catch (const nlohmann::json::exception& error) {
        // The parser's own words say where it stopped, e.g. at the end of a cut-off file.
        reading.refusal = std::string("not readable as a layout (") + error.what() + ")";
    }
    return reading;
}

// Uses the same encoding as the file, so items that differ only in unsaved fields or in their
// image pointer give equal texts.
std::string itemRecordText(CanvasItem& item) {
    std::string text;
    visitKind(item, [&](const auto& typed) { text = encodeItem(typed).dump(); });
    return text;
}
