#include <string_view>

#include "Drawlet/Drawlet.h"
#include "Drawlet/images/ImageProbes.h"
#include "Drawlet/images/TextureLoading.h"
#include "pluginsdk/CVarManagerWrapper.h"

TextureFileLoad loadTextureFile(const std::string& texturePath) {
    TextureFileLoad load;
    const std::string_view path(texturePath);
    if (path.empty()) {
        load.lines.emplace_back("Texture : path is empty !");
        return load;
    }
    // Held open while the image is made, so the file checked is the file loaded.
    std::ifstream file = openExistingFile(texturePath.c_str());
    if (!file.is_open()) {
        load.lines.emplace_back("Texture : File doesn't exists !");
        return load;
    }
    if (path.size() >= 4) load.lines.emplace_back(path.substr(path.size() - 4));
    if (!hasImageExtension(texturePath.c_str())) {
        load.lines.emplace_back("Texture : Need png, jpg or jpeg");
        return load;
    }
    load.image = std::make_shared<ImageWrapper>(texturePath, true, false);
    return load;
}

namespace {
// One behaviour for the three textured kinds: a failure is logged and leaves the item as it
// was, so it keeps drawing its last good image.
template <class TexturedItem> void loadItemTexture(CVarManagerWrapper& console, TexturedItem& item) {
    TextureFileLoad load = loadTextureFile(std::string(item.texturePath));
    for (const std::string& line : load.lines)
        console.log(line);
    if (!load.image) return;
    item.image = std::move(load.image);
    item.loaded = true;
}
} // namespace

void Drawlet::loadTexture(std::shared_ptr<CanvasDrawTexture> item) {
    loadItemTexture(*cvarManager, *item);
}

void Drawlet::loadTexture(std::shared_ptr<CanvasDrawTile> item) {
    loadItemTexture(*cvarManager, *item);
}

void Drawlet::loadTexture(std::shared_ptr<CanvasDrawRotatedTile> item) {
    loadItemTexture(*cvarManager, *item);
}
