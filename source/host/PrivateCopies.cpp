/*
 * Copies plugin libraries under numbered names into one temporary folder, made on first use and
 * deleted with the object. Paths go in and out as UTF-8 strings.
 */
#include "host/PrivateCopies.h"

#include <filesystem>

#include "host/PluginLibrary.h"
#include "platform/TemporaryFolder.h"

namespace fs = std::filesystem;

// Errors are swallowed through the error code, as a destructor must not throw.
PrivateCopies::~PrivateCopies() {
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(fs::u8path(folder_), ignored);
}

std::string PrivateCopies::copy(const std::string& path) {
    // If making the folder fails, the name stays empty and the next copy tries again.
    if (folder_.empty()) {
        folder_ = platform::makeTemporaryFolder("gantry-host-").u8string();
        if (folder_.empty()) throw PluginLoadError("cannot make a folder for its private copy");
    }
    // A new name every time: the loader must not take a new copy for a library it still knows.
    const fs::path copyPath = fs::u8path(folder_) / fs::u8path(std::to_string(++serial_) + "-" +
                                                               fs::u8path(path).filename().u8string());
    std::error_code error;
    fs::copy_file(fs::u8path(path), copyPath, fs::copy_options::overwrite_existing, error);
    if (error) throw PluginLoadError("cannot make its private copy: " + error.message());
    // Copying a.so twice gives 1-a.so, then 2-a.so.
    return copyPath.u8string();
}

void PrivateCopies::remove(const std::string& copyPath) {
    std::error_code ignored;
    fs::remove(fs::u8path(copyPath), ignored);
}
