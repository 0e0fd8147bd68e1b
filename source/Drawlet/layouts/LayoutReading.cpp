#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include "Drawlet/FixedText.h"
#include "Drawlet/canvas/ItemFields.h"
#include "Drawlet/layouts/ConsoleExcerpt.h"
#include "Drawlet/layouts/LayoutFormat.h"
#include "Drawlet/layouts/TextCapacity.h"
#include "Drawlet/live/LiveJson.h"

// The text goes through the library's event parser straight into items: building the whole
// document first cost several times a frame for a large layout. What is accepted, forgiven and
// refused, and the words of a refusal, are those of reading the document as a whole: a record's
// fields may come in any order, a repeated key counts with its last value, and a refusal found
// in the items waits for the end of the text, because a text that does not parse, has no
// version or comes from a newer version is refused for that first.

using Json = nlohmann::json;

namespace {
// Deeper values would be written back by the library's recursive writer; no layout nests more
// than four levels.
constexpr std::size_t nestingLimit = 64;
// A file of a newer version may hold thousands of unknown records; the console gets a few lines.
constexpr std::size_t noteLimit = 10;

// A field that cannot be read as it stands; refuses the whole text.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One value as the parser gave it. Containers other than lists are only known as such, and a
// list element that is not a number is empty.
struct FieldValue {
    enum class Type { Number, Flag, Text, List, Other };
    Type type = Type::Other;
    double number = 0.0;
    bool flag = false;
    std::string text;
    std::vector<std::optional<double>> list;
};

// Names a field for a refusal, built only when one is needed.
struct Where {
    const char* owner; // "item" or "canvas"
    std::optional<std::size_t> index;
    const char* key;

    std::string text() const {
        std::string result = owner;
        if (index) result += " " + std::to_string(*index);
        return result + " \"" + key + "\"";
    }
};

LayoutError notA(const Where& where, const char* expected) {
    return LayoutError(where.text() + " is not " + expected);
}

// --- one overload per field type

double clamped(std::optional<double> number, const FieldInfo& info, const Where& where) {
    if (!number) throw notA(where, "a number");
    return std::clamp(*number, info.min, info.max);
}
void setNumber(std::optional<double> number, const FieldInfo& info, const Where& where, std::int32_t& out) {
    out = static_cast<std::int32_t>(std::lround(clamped(number, info, where)));
}
void setNumber(std::optional<double> number, const FieldInfo& info, const Where& where, std::uint32_t& out) {
    out = static_cast<std::uint32_t>(std::llround(clamped(number, info, where)));
}
void setNumber(std::optional<double> number, const FieldInfo& info, const Where& where, float& out) {
    out = static_cast<float>(clamped(number, info, where));
}

template <class T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, int> = 0>
void decode(const FieldValue& value, const FieldInfo& info, const Where& where, T& out) {
    const bool isNumber = value.type == FieldValue::Type::Number;
    setNumber(isNumber ? std::optional(value.number) : std::nullopt, info, where, out);
}
void decode(const FieldValue& value, const FieldInfo&, const Where& where, bool& out) {
    if (value.type != FieldValue::Type::Flag) throw notA(where, "true or false");
    out = value.flag;
}

const std::vector<std::optional<double>>& numbers(const FieldValue& value, std::size_t count,
                                                  const Where& where) {
    if (value.type != FieldValue::Type::List || value.list.size() != count)
        throw notA(where, count == 2 ? "a list of 2 numbers" : "a list of 3 numbers");
    return value.list;
}
void decode(const FieldValue& value, const FieldInfo& info, const Where& where, Vector2& out) {
    const auto& pair = numbers(value, 2, where);
    setNumber(pair[0], info, where, out.x);
    setNumber(pair[1], info, where, out.y);
}
void decode(const FieldValue& value, const FieldInfo& info, const Where& where, Vector2F& out) {
    const auto& pair = numbers(value, 2, where);
    setNumber(pair[0], info, where, out.x);
    setNumber(pair[1], info, where, out.y);
}
void decode(const FieldValue& value, const FieldInfo& info, const Where& where, Rotator& out) {
    const auto& triple = numbers(value, 3, where);
    // The editor reaches -600 to 600 for pitch and roll, -100000 to 100000 for yaw.
    const FieldInfo tilt{info.key, -600.0, 600.0, true, true};
    setNumber(triple[0], tilt, where, out.Pitch);
    setNumber(triple[1], info, where, out.Yaw);
    setNumber(triple[2], tilt, where, out.Roll);
}
void decode(const FieldValue& value, const FieldInfo& info, const Where& where, float (&out)[3]) {
    const auto& triple = numbers(value, 3, where);
    for (std::size_t i = 0; i < 3; ++i)
        setNumber(triple[i], info, where, out[i]);
}
// Cut to the buffer, and never inside a UTF-8 sequence.
std::string_view cutToFit(const std::string& text, std::size_t capacity) {
    std::size_t length = std::min(text.size(), capacity - 1);
    if (length < text.size())
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    return std::string_view(text.data(), length);
}
template <std::size_t N>
void decode(const FieldValue& value, const FieldInfo&, const Where& where, char (&out)[N]) {
    if (value.type != FieldValue::Type::Text) throw notA(where, "a text");
    writeFixedText(out, cutToFit(value.text, N));
}
template <std::size_t N>
void decode(const FieldValue& value, const FieldInfo& info, const Where& where, HeapText<N>& out) {
    decode(value, info, where, out.chars());
}
void decode(const FieldValue& value, const FieldInfo& info, const Where& where, GroupTag& out) {
    char name[GroupTag::capacity];
    decode(value, info, where, name);
    out.set(name);
}

// An item's live record is a record of records: the reader only notes that it came, and takes it
// from the document once the events are read (keptOf), as it does the parts it keeps.
void decode(const FieldValue& value, const FieldInfo&, const Where& where, LiveSlot&) {
    if (value.type != FieldValue::Type::Other) throw notA(where, "a record");
}
constexpr std::string_view liveKey = "live";

void decode(const FieldValue& value, const FieldInfo&, const Where& where, ScreenAnchor& out) {
    const std::optional<ScreenAnchor> anchor =
        value.type == FieldValue::Type::Text ? anchorOfKey(value.text) : std::nullopt;
    if (!anchor) throw notA(where, "a screen anchor (\"topLeft\" to \"bottomRight\", or \"none\")");
    out = *anchor;
}

template <class T>
constexpr bool isFileField = !std::is_same_v<std::remove_cv_t<T>, std::shared_ptr<ImageWrapper>>;

// How one kind is read: new items from its defaults, and its saved fields by key.
struct KindReader {
    struct Field {
        std::string_view key;
        // Returns what the field holds when a text was cut to fit it.
        std::function<std::optional<std::string>(CanvasItem&, const FieldValue&, std::size_t itemIndex)> read;
    };
    std::function<std::shared_ptr<CanvasItem>()> make;
    std::vector<Field> fields;

    // Files list the fields in the description's order, so the one after the last found is
    // tried first.
    std::optional<std::size_t> find(std::string_view key, std::size_t hint) const {
        if (hint < fields.size() && key == fields[hint].key) return hint;
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (key == fields[i].key) return i;
        return std::nullopt;
    }
};

template <class Kind> KindReader readerOf(const Kind& defaults) {
    KindReader reader;
    reader.make = [defaults] { return std::make_shared<Kind>(defaults); };
    ItemFields<Kind>::forEachField([&](const FieldInfo& info, auto member) {
        using T = std::remove_reference_t<decltype(std::declval<Kind&>().*member)>;
        if constexpr (isFileField<T>) {
            if (!info.saved) return;
            reader.fields.push_back({info.key,
                                     [info, member](CanvasItem& item, const FieldValue& value,
                                                    std::size_t itemIndex) -> std::optional<std::string> {
                                         decode(value, info, Where{"item", itemIndex, info.key},
                                                static_cast<Kind&>(item).*member);
                                         constexpr std::size_t capacity = textCapacity<std::remove_cv_t<T>>;
                                         if constexpr (capacity > 0)
                                             if (value.text.size() >= capacity)
                                                 return std::string(cutToFit(value.text, capacity));
                                         return std::nullopt;
                                     }});
        }
    });
    return reader;
}

// Receives the parser's events (the library's SAX interface) and keeps only what a layout uses.
class LayoutReader {
  public:
    bool null() {
        return scalar([](FieldValue& v) { v.type = FieldValue::Type::Other; }, std::nullopt);
    }
    bool boolean(bool flag) {
        return scalar(
            [flag](FieldValue& v) {
                v.type = FieldValue::Type::Flag;
                v.flag = flag;
            },
            std::nullopt);
    }
    bool number_integer(Json::number_integer_t number) { return integer(number); }
    bool number_unsigned(Json::number_unsigned_t number) {
        return integer(static_cast<std::int64_t>(number), number);
    }
    bool number_float(Json::number_float_t number, const std::string&) {
        return scalar(
            [number](FieldValue& v) {
                v.type = FieldValue::Type::Number;
                v.number = number;
            },
            number);
    }
    bool string(std::string& text) {
        return scalar(
            [&text](FieldValue& v) {
                v.type = FieldValue::Type::Text;
                v.text.swap(text); // the parser clears its buffer before the next token
            },
            std::nullopt);
    }
    bool binary(Json::binary_t&) {
        return scalar([](FieldValue& v) { v.type = FieldValue::Type::Other; }, std::nullopt);
    }
    bool key(std::string& name) {
        key_.swap(name);
        return true;
    }
    bool start_object(std::size_t) { return open(true); }
    bool start_array(std::size_t) { return open(false); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        // The parser's own words say where it stopped, e.g. at the end of a cut-off file.
        // The words may quote a token of any length and any bytes.
        parseError_ = "not readable as a layout (" + consoleExcerpt(error.what()) + ")";
        return false;
    }

    const std::string& parseError() const { return parseError_; }

    // What the whole text amounts to, refusals in the order a reader of the whole document meets them.
    LayoutReading result(std::string_view text) {
        LayoutReading reading;
        if (!rootIsObject_ || !versionSeen_ || !versionIsInteger_)
            reading.refusal = "not a layout (no version)";
        else if (versionTooLarge_ || version_ > layoutFormatVersion)
            reading.refusal = "made by a newer version (format " +
                              (versionTooLarge_ ? std::to_string(static_cast<std::uint64_t>(version_))
                                                : std::to_string(version_)) +
                              ", this one reads " + std::to_string(layoutFormatVersion) + ")";
        else if (version_ < 1)
            reading.refusal = "not a layout (format version " + std::to_string(version_) + ")";
        else if (!itemsIsList_)
            reading.refusal = "not a layout (no item list)";
        else if (deepest_ > nestingLimit)
            reading.refusal = "nested deeper than " + std::to_string(nestingLimit) + " levels";
        for (const std::string* error :
             {&canvasError_, &widthError_, &heightError_, &scalingError_, &itemError_})
            if (reading.refusal.empty() && !error->empty()) reading.refusal = *error;
        if (!reading.refusal.empty()) return reading;
        reading.layout = Layout{std::move(items_), canvasSize_, {}, {}, anchorScaling_};
        try {
            reading.layout->kept = keptOf(text, reading.layout->testValues);
        } catch (const Json::exception& error) { // the document read apart from its events
            reading.layout.reset();
            reading.refusal = "its unknown parts cannot be kept (" + consoleExcerpt(error.what()) + ")";
            return reading;
        }
        if (notesMore_ > 0)
            notes_.push_back("and " + std::to_string(notesMore_) + " more kept as they are or cut");
        reading.notes = std::move(notes_);
        return reading;
    }

  private:
    enum class Context { Root, Canvas, Items, Record, List, Ignored };

    bool inside(Context context) const { return !stack_.empty() && stack_.back() == context; }

    void note(std::string line) {
        if (notes_.size() < noteLimit)
            notes_.push_back(std::move(line));
        else
            ++notesMore_;
    }

    // The unknown parts noted while reading, taken as they stand from the document. Only a file
    // that has such parts pays for building the document.
    KeptJson keptOf(std::string_view text, TestValues& testValues) {
        KeptJson kept;
        const bool documentNeeded =
            !pendingRecords_.empty() || !rootKeys_.empty() || testValuesSeen_ ||
            std::any_of(pendingItems_.begin(), pendingItems_.end(),
                        [](const PendingItem& pending) { return !pending.keys.empty() || pending.live; });
        if (!documentNeeded) {
            for (auto& [index, item, keys, cuts, live] : pendingItems_)
                kept.items.push_back({item, itemRecordText(*item.lock()), "", std::move(cuts)});
            return kept;
        }
        const Json document = Json::parse(text.begin(), text.end(), nullptr, false);
        const Json& items = document.at("items");
        // What cannot be taken as live settings or test values is kept as it came, like any unknown part.
        for (auto& [index, item, keys, cuts, live] : pendingItems_) {
            if (!live) continue;
            try {
                item.lock()->live.set(liveSettingsFrom(items.at(index).at(std::string(liveKey))));
            } catch (const LiveJsonError& error) {
                note("kept item " + std::to_string(index) +
                     " \"live\" as it is: " + consoleExcerpt(error.what()));
                addOnce(keys, std::string(liveKey));
            }
        }
        if (testValuesSeen_) {
            try {
                testValues = testValuesFrom(document.at("testValues"));
            } catch (const LiveJsonError& error) {
                note("kept \"testValues\" as it is: " + consoleExcerpt(error.what()));
                addOnce(rootKeys_, "testValues");
            }
        }
        auto dump = [](const Json& value) {
            return value.dump(-1, ' ', false, Json::error_handler_t::replace);
        };
        auto pairs = [&](const Json& object, const std::vector<std::string>& keys) {
            std::string joined;
            for (const std::string& key : keys)
                joined += (joined.empty() ? "" : ",") + dump(Json(key)) + ":" + dump(object.at(key));
            return joined;
        };
        for (const auto& [index, place] : pendingRecords_)
            kept.records.push_back({place, dump(items.at(index))});
        for (auto& [index, item, keys, cuts, live] : pendingItems_)
            if (!keys.empty() || !cuts.empty())
                kept.items.push_back({item, itemRecordText(*item.lock()),
                                      keys.empty() ? std::string() : pairs(items.at(index), keys),
                                      std::move(cuts)});
        kept.rootFields = pairs(document, rootKeys_);
        return kept;
    }

    static void addOnce(std::vector<std::string>& keys, const std::string& key) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }

    bool integer(std::int64_t number, std::optional<std::uint64_t> unsignedNumber = std::nullopt) {
        integerValue_ = true;
        integer_ = number;
        integerTooLarge_ = unsignedNumber && *unsignedNumber > static_cast<std::uint64_t>(INT64_MAX);
        const double asDouble =
            unsignedNumber ? static_cast<double>(*unsignedNumber) : static_cast<double>(number);
        return scalar(
            [asDouble](FieldValue& v) {
                v.type = FieldValue::Type::Number;
                v.number = asDouble;
            },
            asDouble);
    }

    // A list element only counts as a number or not; anything else fills in the current value.
    template <class Fill> bool scalar(Fill fill, std::optional<double> asNumber) {
        if (inside(Context::List))
            value_.list.push_back(asNumber);
        else if (!inside(Context::Ignored)) {
            fill(value_);
            valueDone();
        }
        integerValue_ = false; // it told only this value apart
        return true;
    }

    void valueDone() {
        if (stack_.empty()) {
            rootIsObject_ = false;
            return;
        }
        switch (stack_.back()) {
        case Context::Root:
            rootValue(false);
            break;
        case Context::Canvas:
            canvasValue();
            break;
        case Context::Items:
            notARecord();
            break;
        case Context::Record:
            recordValue(key_);
            break;
        default:
            break;
        }
    }

    bool open(bool isObject) {
        Context opened = Context::Ignored;
        if (stack_.empty()) {
            rootIsObject_ = isObject;
            opened = isObject ? Context::Root : Context::Ignored;
        } else {
            switch (stack_.back()) {
            case Context::Root:
                opened = rootValue(true, isObject);
                break;
            case Context::Canvas:
                value_.type = FieldValue::Type::Other;
                canvasValue();
                break;
            case Context::Items:
                if (isObject && itemError_.empty()) {
                    used_ = 0;
                    opened = Context::Record;
                } else {
                    notARecord();
                }
                break;
            case Context::Record:
                if (isObject) {
                    value_.type = FieldValue::Type::Other;
                    recordValue(key_);
                } else {
                    listKey_ = key_;
                    value_.type = FieldValue::Type::List;
                    value_.list.clear();
                    opened = Context::List;
                }
                break;
            case Context::List:
                value_.list.push_back(std::nullopt);
                break;
            case Context::Ignored:
                break;
            }
        }
        stack_.push_back(opened);
        deepest_ = std::max(deepest_, stack_.size());
        return true;
    }

    bool close() {
        const Context closed = stack_.back();
        stack_.pop_back();
        if (closed == Context::List) recordValue(listKey_);
        if (closed == Context::Record) endRecord();
        return true;
    }

    // A value at the top level, a container or not; a repeated key starts its value afresh.
    Context rootValue(bool isContainer, bool isObject = false) {
        if (key_ == "version") {
            versionSeen_ = true;
            versionIsInteger_ = !isContainer && integerValue_;
            version_ = integer_;
            versionTooLarge_ = integerTooLarge_;
        } else if (key_ == "canvas") {
            canvasSize_ = {0, 0};
            canvasError_.clear();
            widthError_.clear();
            heightError_.clear();
            if (isContainer && isObject) return Context::Canvas;
            canvasError_ = "\"canvas\" is not a record";
        } else if (key_ == "testValues") {
            testValuesSeen_ = true;
        } else if (key_ == "anchorScaling") {
            const std::optional<AnchorScaling> scaling = !isContainer && value_.type == FieldValue::Type::Text
                                                             ? scalingOfKey(value_.text)
                                                             : std::nullopt;
            scalingError_ = scaling ? "" : "\"anchorScaling\" is not \"pixels\" or \"height\"";
            anchorScaling_ = scaling.value_or(AnchorScaling::KeepPixels);
        } else if (key_ == "items") {
            items_.clear();
            notes_.clear();
            notesMore_ = 0;
            pendingItems_.clear();
            pendingRecords_.clear();
            itemError_.clear();
            itemIndex_ = 0;
            itemsIsList_ = isContainer && !isObject;
            if (itemsIsList_) return Context::Items;
        } else {
            addOnce(rootKeys_, key_);
        }
        return Context::Ignored;
    }

    void canvasValue() {
        const FieldInfo size{"canvas", 0.0, fieldRanges::lengthMax, true, false};
        auto read = [&](const char* key, std::int32_t& out, std::string& error) {
            error.clear();
            try {
                decode(value_, size, Where{"canvas", std::nullopt, key}, out);
            } catch (const LayoutError& failed) {
                error = failed.what();
            }
        };
        if (key_ == "width") read("width", canvasSize_.x, widthError_);
        if (key_ == "height") read("height", canvasSize_.y, heightError_);
    }

    void notARecord() {
        if (itemError_.empty()) itemError_ = "item " + std::to_string(itemIndex_) + " is not a record";
        ++itemIndex_;
    }

    // A record's fields are kept until its end, since its kind may come last.
    void recordValue(std::string& key) {
        if (used_ == fields_.size()) fields_.emplace_back();
        auto& [savedKey, saved] = fields_[used_++];
        savedKey.swap(key); // the key is the parser's scratch, given afresh for each value
        saved.type = value_.type;
        saved.number = value_.number;
        saved.flag = value_.flag;
        if (value_.type == FieldValue::Type::Text) saved.text.swap(value_.text);
        if (value_.type == FieldValue::Type::List) saved.list.swap(value_.list);
    }

    void endRecord() {
        const std::size_t index = itemIndex_++;
        auto where = [index] { return "item " + std::to_string(index); };
        const FieldValue* kind = nullptr;
        for (std::size_t i = 0; i < used_; ++i)
            if (fields_[i].first == "kind") kind = &fields_[i].second;
        if (kind == nullptr || kind->type != FieldValue::Type::Text) {
            itemError_ = where() + " has no kind";
            return;
        }
        const KindReader* reader = readerFor(kind->text);
        if (reader == nullptr) {
            note("kept " + where() + " as it is: unknown kind \"" + consoleExcerpt(kind->text) + "\"");
            pendingRecords_.push_back({index, items_.size()});
            return;
        }
        std::shared_ptr<CanvasItem> item = reader->make();
        fieldErrors_.assign(reader->fields.size(), std::string());
        bool failed = false;
        std::size_t hint = 0;
        PendingItem pending{index, item, {}, {}, false};
        for (std::size_t i = 0; i < used_; ++i) {
            const std::string& key = fields_[i].first;
            const auto at = reader->find(key, hint);
            if (!at) {
                if (key != "kind") addOnce(pending.keys, key);
                continue;
            }
            hint = *at + 1;
            pending.live = pending.live || key == liveKey;
            try {
                std::optional<std::string> cut = reader->fields[*at].read(*item, fields_[i].second, index);
                fieldErrors_[*at].clear();
                // A repeated key counts with its last value, cut or not.
                auto& cuts = pending.cuts;
                cuts.erase(
                    std::remove_if(cuts.begin(), cuts.end(), [&](const auto& c) { return c.key == key; }),
                    cuts.end());
                if (cut) cuts.push_back({key, std::move(*cut), std::move(fields_[i].second.text)});
            } catch (const LayoutError& error) {
                fieldErrors_[*at] = error.what();
                failed = true;
            }
        }
        for (const KeptJson::CutText& cut : pending.cuts)
            note(where() + " \"" + cut.key + "\" is longer than its field: cut to " +
                 std::to_string(cut.cut.size()) + " of " + std::to_string(cut.full.size()) +
                 " bytes, the whole text kept in the file");
        if (!pending.keys.empty() || !pending.cuts.empty() || pending.live)
            pendingItems_.push_back(std::move(pending));
        // A repeated key counts with its last value; the first failing field in the kind's order is named.
        if (failed)
            for (const std::string& error : fieldErrors_)
                if (!error.empty()) {
                    itemError_ = error;
                    return;
                }
        item->layer = static_cast<std::int32_t>(items_.size());
        items_.push_back(std::move(item));
    }

    const KindReader* readerFor(const std::string& kindName) {
        for (const auto& [name, reader] : kinds_)
            if (name == kindName) return reader ? &*reader : nullptr;
        std::optional<KindReader> reader;
        if (std::shared_ptr<CanvasItem> defaults = makeDefaultItem(kindName))
            visitKind(*defaults, [&](const auto& typed) { reader = readerOf(typed); });
        kinds_.emplace_back(kindName, std::move(reader));
        return kinds_.back().second ? &*kinds_.back().second : nullptr;
    }

    std::vector<Context> stack_;
    std::string key_, listKey_;
    FieldValue value_;
    bool integerValue_ = false, integerTooLarge_ = false;
    std::int64_t integer_ = 0;
    std::string parseError_;

    bool rootIsObject_ = false;
    bool versionSeen_ = false, versionIsInteger_ = false, versionTooLarge_ = false;
    std::int64_t version_ = 0;
    Vector2 canvasSize_{0, 0};
    std::string canvasError_, widthError_, heightError_;
    bool itemsIsList_ = false;
    bool testValuesSeen_ = false;
    AnchorScaling anchorScaling_ = AnchorScaling::KeepPixels;
    std::string scalingError_;

    std::vector<std::shared_ptr<CanvasItem>> items_;
    std::vector<std::string> notes_;
    std::size_t notesMore_ = 0;
    std::size_t deepest_ = 0;
    std::string itemError_; // the first record that cannot be read

    // What keptOf takes from the document: by item index in the file.
    struct PendingItem {
        std::size_t index;
        std::weak_ptr<CanvasItem> item;
        std::vector<std::string> keys; // unknown fields
        std::vector<KeptJson::CutText> cuts;
        bool live; // has a live record, read from the document
    };
    struct PendingRecord {
        std::size_t index, place;
    };
    std::vector<PendingItem> pendingItems_;
    std::vector<PendingRecord> pendingRecords_;
    std::vector<std::string> rootKeys_;
    std::size_t itemIndex_ = 0;

    std::vector<std::pair<std::string, FieldValue>> fields_; // the open record's, reused
    std::size_t used_ = 0;
    std::vector<std::string> fieldErrors_;
    std::vector<std::pair<std::string, std::optional<KindReader>>> kinds_;
};
} // namespace

LayoutReading readLayoutText(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        LayoutReading empty;
        empty.refusal = "empty";
        return empty;
    }
    LayoutReader reader;
    if (!Json::sax_parse(text.begin(), text.end(), &reader)) {
        LayoutReading refused;
        refused.refusal = reader.parseError();
        return refused;
    }
    return reader.result(text);
}
