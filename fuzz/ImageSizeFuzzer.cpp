// readImageSize on arbitrary file contents. It takes a path, so every input is written to one
// scratch file of this process first.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Drawlet/images/ImageProbes.h"

namespace {
const std::string& scratchPath() {
    static const std::string path = [] {
        const std::string made = (std::filesystem::temp_directory_path() /
                                  ("drawlet-image-size-" + std::to_string(getpid()) + ".bin"))
                                     .string();
        std::atexit([] { std::remove(scratchPath().c_str()); });
        return made;
    }();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(scratchPath().c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);

    constexpr std::int32_t untouched = -12345;
    std::int32_t width = untouched;
    std::int32_t height = untouched;
    const bool found = readImageSize(scratchPath().c_str(), width, height);
    // A probe that finds nothing must leave both sizes as they were.
    if (!found && (width != untouched || height != untouched)) std::abort();
    return 0;
}
