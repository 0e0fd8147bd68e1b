/*
 * Keeps a scratch folder mapped to a drive letter for the life of one object, with helpers that
 * write and read whole files as raw bytes.
 */
#include "TempFolder.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/Drives.h"
#include "support/ScratchFolder.h"

TempFolder::TempFolder(char driveLetter) {
    folder_ = makeScratchFolder("drawlet-images-");
    platform::mapDrive(driveLetter, folder_);
}

TempFolder::~TempFolder() {
    platform::resetDrives();
    // With an error_code argument a failed removal does not throw, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::filesystem::path TempFolder::write(const std::string& name,
                                        const std::vector<unsigned char>& bytes) const {
    const std::filesystem::path path = folder_ / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open also reports failure here.
    if (!file) throw std::runtime_error("cannot write " + path.string());
    return path;
}

std::vector<unsigned char> readFile(const std::filesystem::path& hostPath) {
    std::ifstream file(hostPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
