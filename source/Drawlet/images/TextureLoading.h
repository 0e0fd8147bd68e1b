#pragma once
// Loading the image an item's texturePath names, as "Apply Texture" does, for every kind of the
// table that has an image.

#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "Drawlet/images/ImageProbes.h"
#include "pluginsdk/CVarManagerWrapper.h"
#include "pluginsdk/ImageWrapper.h"

// One behaviour for every textured kind: a failure is logged and leaves the item as it was, so
// it keeps drawing its last good image.
template <class TexturedItem> void loadItemTexture(CVarManagerWrapper& console, TexturedItem& item) {
    const std::string_view path(item.texturePath);
    if (path.empty()) {
        console.log("Texture : path is empty !");
        return;
    }
    // Held open while the image is made, so the file checked is the file loaded.
    std::ifstream file = openExistingFile(item.texturePath);
    if (!file.is_open()) {
        console.log("Texture : File doesn't exists !");
        return;
    }
    if (path.size() >= 4) console.log(std::string(path.substr(path.size() - 4)));
    if (!hasImageExtension(item.texturePath)) {
        console.log("Texture : Need png, jpg or jpeg");
        return;
    }
    item.image = std::make_shared<ImageWrapper>(std::string(path), true, false);
    item.loaded = true;
}
