#pragma once
// Images a layout names but the disk no longer has (a layout or clipboard text from another
// player, a folder moved away), and their search by file name in a folder the user picks.

#include <memory>
#include <string>
#include <vector>

#include "Drawlet/canvas/CanvasItems.h"

// The file names of the items' images that cannot be opened, each once, in item order.
std::vector<std::string> missingImageNames(const std::vector<std::shared_ptr<CanvasItem>>& items);

struct Relinking {
    std::vector<std::shared_ptr<CanvasItem>> relinked; // items whose path now names a file found
    std::size_t stillMissing = 0;                      // items whose image is still not found
    std::string failure;                               // the folder could not be read
};
// Points each item whose image is missing at the file of the same name in the Windows-style
// folder (the exact name first, else the name in another case, as Windows would match it).
Relinking relinkMissingImages(const std::vector<std::shared_ptr<CanvasItem>>& items,
                              const std::string& folder);
