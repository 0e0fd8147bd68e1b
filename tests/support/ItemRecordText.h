#pragma once
// One item's saved fields as compact text, cut from a one-item layout: equal texts, equal items.

#include <memory>
#include <string>

#include "Drawlet/canvas/ItemRecords.h"
#include "Drawlet/layouts/LayoutFormat.h"

inline std::string itemRecordText(const CanvasItem& item) {
    Layout layout;
    layout.items.push_back(cloneItem(item));
    const std::string text = writeLayoutText(layout, false);
    const std::string itemsKey = "\"items\":[";
    const std::size_t start = text.find(itemsKey) + itemsKey.size();
    return text.substr(start, text.rfind("]}") - start);
}
