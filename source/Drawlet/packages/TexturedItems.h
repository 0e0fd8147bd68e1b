#pragma once
// The image path of an item of a textured kind (texture, tile, rotated tile), for the code that
// moves a layout's images around: packages and the search for missing images.

#include <memory>

#include "Drawlet/canvas/CanvasItems.h"

using TexturePath = HeapText<1024>;

// The item's path field; null for the kinds that draw no image.
inline TexturePath* texturePathOf(CanvasItem& item) {
    if (auto* texture = dynamic_cast<CanvasDrawTexture*>(&item)) return &texture->texturePath;
    if (auto* tile = dynamic_cast<CanvasDrawTile*>(&item)) return &tile->texturePath;
    if (auto* rotated = dynamic_cast<CanvasDrawRotatedTile*>(&item)) return &rotated->texturePath;
    return nullptr;
}
