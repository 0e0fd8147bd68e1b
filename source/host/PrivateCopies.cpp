#include "host/PrivateCopies.h"

#include <cstdlib>
#include <filesystem>

#include "host/PluginLibrary.h"

namespace fs = std::filesystem;

PrivateCopies::~PrivateCopies() {
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

std::string PrivateCopies::copy(const std::string& path) {
    if (folder_.empty()) {
        std::error_code error;
        std::string pattern = (fs::temp_directory_path(error) / "gantry-host-XXXXXX").string();
        if (error || ::mkdtemp(pattern.data()) == nullptr)
            throw PluginLoadError("cannot make a folder for its private copy");
        folder_ = pattern;
    }
    // A new name every time: the loader must not take a new copy for a library it still knows.
    const fs::path copyPath =
        fs::path(folder_) / (std::to_string(++serial_) + "-" + fs::path(path).filename().string());
    std::error_code error;
    fs::copy_file(path, copyPath, fs::copy_options::overwrite_existing, error);
    if (error) throw PluginLoadError("cannot make its private copy: " + error.message());
    return copyPath.string();
}

void PrivateCopies::remove(const std::string& copyPath) {
    std::error_code ignored;
    fs::remove(copyPath, ignored);
}
