#include "Drawlet/images/TextureLoading.h"

#include <string_view>

#include "Drawlet/Drawlet.h"
#include "Drawlet/images/ImageProbes.h"
#include "Drawlet/images/LoadProblems.h"
#include "pluginsdk/CVarManagerWrapper.h"

std::ifstream checkTexturePath(const std::string& texturePath, std::vector<std::string>& lines) {
    const std::string_view path(texturePath);
    if (path.empty()) {
        lines.emplace_back("Texture : path is empty !");
        return {};
    }
    std::ifstream file = openExistingFile(texturePath.c_str());
    if (!file.is_open()) {
        lines.emplace_back("Texture : File doesn't exists !");
        return {};
    }
    if (path.size() >= 4) lines.emplace_back(path.substr(path.size() - 4));
    if (!hasImageExtension(texturePath.c_str())) {
        lines.emplace_back("Texture : Need png, jpg or jpeg");
        return {};
    }
    return file;
}

TextureFileLoad loadTextureFile(const std::string& texturePath) {
    TextureFileLoad load;
    load.path = texturePath;
    // Held open while the image is made, so the file checked is the file loaded.
    if (const std::ifstream file = checkTexturePath(texturePath, load.lines); file.is_open())
        load.image = std::make_shared<ImageWrapper>(texturePath, true, false);
    return load;
}

namespace {
// One behaviour for every textured kind: a failure is logged and leaves the item as it
// was, so it keeps drawing its last good image.
template <class TexturedItem>
void loadItemTexture(CVarManagerWrapper& console, LoadProblems& problems, TexturedItem& item) {
    const std::string path(item.texturePath);
    std::vector<std::string> lines;
    const std::ifstream file = checkTexturePath(path, lines);
    // Logged before the image is made, so its own line (a file that does not decode) comes after.
    for (const std::string& line : lines)
        console.log(line);
    if (!file.is_open()) return;
    item.image = std::make_shared<ImageWrapper>(path, true, false);
    item.loaded = true;
    problems.made(item.image, path, true);
}
} // namespace

void Drawlet::loadTexture(std::shared_ptr<CanvasDrawTexture> item) {
    loadItemTexture(*cvarManager, *loadProblems, *item);
}

void Drawlet::loadTexture(std::shared_ptr<CanvasDrawTile> item) {
    loadItemTexture(*cvarManager, *loadProblems, *item);
}

void Drawlet::loadTexture(std::shared_ptr<CanvasDrawRotatedTile> item) {
    loadItemTexture(*cvarManager, *loadProblems, *item);
}
