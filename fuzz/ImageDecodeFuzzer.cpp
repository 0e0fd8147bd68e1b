// The decoding behind ImageWrapper on arbitrary file contents, read from memory.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "imagefiles/ImageDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0; // fmemopen refuses an empty buffer
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (file == nullptr) std::abort();
    const DecodedImage image = decodeImage(file);
    std::fclose(file);

    // Either whole pixels within the limit, or nothing at all with a reason.
    if (image.error.empty()) {
        if (image.width <= 0 || image.height <= 0) std::abort();
        if (static_cast<std::uint32_t>(image.width) > maxImageSide) std::abort();
        if (static_cast<std::uint32_t>(image.height) > maxImageSide) std::abort();
        if (image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4) std::abort();
    } else if (!image.rgba.empty() || image.width != 0 || image.height != 0) {
        std::abort();
    }
    return 0;
}
