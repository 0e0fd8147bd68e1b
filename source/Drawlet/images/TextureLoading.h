#pragma once
// Loading a textured item's image from its path, split so that the file work can run on any
// thread: loadTextureFile checks the path and makes the host image, and only reports what it
// would log; the caller logs the lines and puts the image in the item on the frame thread.

#include <memory>
#include <string>
#include <vector>

#include "pluginsdk/ImageWrapper.h"

struct TextureFileLoad {
    std::vector<std::string> lines;      // the loader's console lines, in order
    std::shared_ptr<ImageWrapper> image; // null when the path was refused
};

TextureFileLoad loadTextureFile(const std::string& texturePath);
