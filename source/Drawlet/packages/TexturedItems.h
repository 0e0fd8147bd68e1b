#pragma once
// The image path of an item of a kind that shows an image (hasImage in the kind table), for the
// code that moves a layout's images around: packages and the search for missing images.

#include <type_traits>

#include "Drawlet/canvas/ItemKinds.h"

using TexturePath = HeapText<1024>;

// The item's path field; null for the kinds that draw no image.
inline TexturePath* texturePathOf(CanvasItem& item) {
    TexturePath* path = nullptr;
    visitKind(item, [&](auto& kind) {
        using Kind = std::remove_reference_t<decltype(kind)>;
        if constexpr (KindTraits<Kind>::hasImage) path = &kind.texturePath;
    });
    return path;
}
