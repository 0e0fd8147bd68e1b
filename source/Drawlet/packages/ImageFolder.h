#pragma once
// The data folder's "images" folder, where a package's images are unpacked. An image never
// replaces another: a file of the same name with the same bytes is used as it is, one with other
// bytes keeps its name and the image takes a numbered one ("logo-2.png").

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Drawlet/packages/PackageFormat.h"

struct ImagePlacement {
    std::map<std::string, std::string> pathOf; // an image's name in the package -> its item path
    std::string failure;                       // why nothing was placed; empty on success
};

// Writes the images into "<dataFolder>/images" all or none: when one fails, those written
// before it are removed again. The paths are Windows-style, as items keep them.
ImagePlacement placeImages(const std::vector<PackedImage>& images, const std::filesystem::path& dataFolder);
