#include <type_traits>

#include "Drawlet/Drawlet.h"
#include "Drawlet/canvas/ItemFields.h"
#include "pluginsdk/CVarManagerWrapper.h"

namespace {
bool inList(const std::vector<std::shared_ptr<CanvasItem>>& items, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < items.size();
}

std::int32_t lastIndex(const std::vector<std::shared_ptr<CanvasItem>>& items) {
    return static_cast<std::int32_t>(items.size()) - 1;
}

// Restores the list's invariant that every item's layer is its index.
void renumberLayers(std::vector<std::shared_ptr<CanvasItem>>& items) {
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->layer = static_cast<std::int32_t>(i);
}

// The copy takes what the field description marks as copied; the rest (a texture's name, path
// and dimensions among them) keep the new item's defaults.
void copyItemFields(CanvasItem& source, CanvasItem& copy) {
    visitKind(source, [&](auto& from) {
        using Kind = std::remove_reference_t<decltype(from)>;
        if (auto* to = dynamic_cast<Kind*>(&copy)) copyCopiedFields(from, *to);
    });
}
} // namespace

void Drawlet::addItem(std::string kindName) {
    const std::int32_t layer = canvasItems.empty() ? 0 : canvasItems.back()->layer + 1;
    firstKind([&](auto tag) {
        using Kind = typename decltype(tag)::type;
        if (kindName != Kind::kindName) return false;
        std::shared_ptr<CanvasItem> item = makeDefaultItem(Kind::kindName);
        item->layer = layer;
        canvasItems.push_back(std::move(item));
        cvarManager->log(KindTraits<Kind>::addedLog + std::to_string(layer) + ")");
        if (kindName == CanvasDrawString::kindName) cvarManager->log(std::to_string(canvasItems.size()));
        selectedIndex =
            lastIndex(canvasItems); // before the report, so the change's selection is the new item
        itemChanges.changed("Add");
        return true;
    });
    selectedIndex = lastIndex(canvasItems);
}

void Drawlet::copyItem(std::int32_t index) {
    if (!inList(canvasItems, index)) return;
    const std::shared_ptr<CanvasItem> source = canvasItems[index];
    const ItemEditScope oneEdit(itemChanges); // the add and the filling-in are one change
    const std::size_t countBefore = canvasItems.size();
    addItem(source->typeName);
    // Only an item that addItem made may receive the fields, never one that was there before.
    if (canvasItems.size() == countBefore) return;
    copyItemFields(*source, *canvasItems.back());
    itemChanges.changed("Copy");
    cvarManager->log("Copied : " + std::to_string(source->layer));
}

void Drawlet::removeItem(std::int32_t index) {
    if (!inList(canvasItems, index)) return;
    canvasItems.erase(canvasItems.begin() + index);
    renumberLayers(canvasItems);
    selectedIndex = lastIndex(canvasItems);
    itemChanges.changed("Remove");
}

void Drawlet::moveLayerUp(std::int32_t index) {
    if (!inList(canvasItems, index) || index + 1 > lastIndex(canvasItems)) return;
    std::swap(canvasItems[index], canvasItems[index + 1]);
    renumberLayers(canvasItems);
    selectedIndex = index + 1;
    itemChanges.changed("Move Layer Up");
}

void Drawlet::moveLayerDown(std::int32_t index) {
    if (!inList(canvasItems, index) || index - 1 < 0) return;
    std::swap(canvasItems[index], canvasItems[index - 1]);
    renumberLayers(canvasItems);
    selectedIndex = index - 1;
    itemChanges.changed("Move Layer Down");
}
