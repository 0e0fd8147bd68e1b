#pragma once
// The layout file: JSON text with a major version, the canvas size it was made on (its anchored
// items' offsets are from that canvas's points) and one record per item (its kind and every saved
// field of the kind's description). Images are kept as their
// paths, never as pixels.
//
// Reading forgives what is safe to forgive (unknown fields, missing fields, out-of-range numbers,
// over-long texts, unknown kinds) and refuses the rest as a whole: nothing half-read ever reaches
// the item list. What it forgives is not lost: records of unknown kinds, unknown fields and the
// whole of a text cut to its field are kept beside the items and written back in their place, so
// that a file from a newer version survives being opened and saved here.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Drawlet/canvas/CanvasItems.h"
#include "Drawlet/live/TestValues.h"

constexpr int layoutFormatVersion = 1;

// What the reader did not take into items, as it came (compact JSON).
struct KeptJson {
    struct Record {
        std::size_t place; // written before the item at this index (after the last when beyond)
        std::string json;  // the whole record
    };
    struct CutText {
        std::string key;
        std::string cut;  // what the field holds; while it still does, the whole text is written
        std::string full; // the text as read
    };
    struct ItemExtras {
        std::weak_ptr<CanvasItem> item;
        std::string record; // the item's saved fields when last bound (itemRecordText)
        std::string fields; // unknown fields as "key":value pairs joined by commas
        std::vector<CutText> cutTexts;
    };
    std::vector<Record> records;   // items of kinds this version does not know
    std::vector<ItemExtras> items; // what known items carried beyond their fields
    std::string rootFields;        // unknown top-level fields, as "key":value pairs

    bool empty() const { return records.empty() && items.empty() && rootFields.empty(); }
    // Undo and redo put copies in the items' place: each extras whose item is gone goes to an
    // item of the list with the fields its item had when last bound, and every bound record is
    // brought up to date.
    void rebind(const std::vector<std::shared_ptr<CanvasItem>>& list);
    // Adds other's records and items, its places counted after `itemsBefore` items of this
    // layout; its top-level fields stay with the layout they came with.
    void append(const KeptJson& other, std::size_t itemsBefore);
};

struct Layout {
    std::vector<std::shared_ptr<CanvasItem>> items; // layers equal to their indexes
    Vector2 canvasSize{0, 0};                       // the canvas it was made on; 0 x 0 when unknown
    KeptJson kept;
    TestValues testValues{}; // the values "Preview with test values" shows
    // How its anchored items take another screen size; written only when not the default.
    AnchorScaling anchorScaling = AnchorScaling::KeepPixels;
};

struct LayoutReading {
    std::optional<Layout> layout;   // empty when the text was refused
    std::string refusal;            // why, when refused: one short clause
    std::vector<std::string> notes; // what was forgiven and worth a console line (kept kinds, cut texts)
};

// pretty: indented for people who open the file; otherwise one compact line (the clipboard form).
std::string writeLayoutText(const Layout& layout, bool pretty);
LayoutReading readLayoutText(std::string_view text);

// One item's saved fields as compact text: equal texts, equal items (for noticing edits).
std::string itemRecordText(const CanvasItem& item);
