#pragma once
// Loading a textured item's image from its path, split so that the file work can run on any
// thread: the checks and the host image touch no item and no console, and only report the
// lines to log; the caller logs them and puts the image in the item on the frame thread.

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "pluginsdk/ImageWrapper.h"

struct TextureFileLoad {
    std::string path;                    // as given
    std::vector<std::string> lines;      // the loader's console lines, in order
    std::shared_ptr<ImageWrapper> image; // null when the path was refused
};

// The loader's checks (not empty, an openable file, an image ending), their lines added to
// lines: the file held open when the image may be made from it, else a closed stream.
std::ifstream checkTexturePath(const std::string& texturePath, std::vector<std::string>& lines);
TextureFileLoad loadTextureFile(const std::string& texturePath); // the checks, then the image
