/*
 * Encodes an RGBA pixel buffer to a PNG file through libpng's simplified API, reporting failures
 * as text.
 */
#include "host/Screenshot.h"

#include <cstdio>
#include <cstring>
#include <png.h>

#include "platform/UserFolders.h"

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    // Four bytes a pixel, so a 2 by 2 image needs exactly 16.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        error = "no image to write";
        return false;
    }
    FILE* file = platform::openFile(std::filesystem::u8path(path), "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng the rows are tightly packed.
    const bool written = png_image_write_to_stdio(&image, file, 0, rgba.data(), 0, nullptr) != 0;
    if (!written) error = image.message;
    png_image_free(&image);
    // Buffered data may fail only at closing; an earlier libpng message is kept.
    if (std::fclose(file) != 0 && written) {
        error = std::strerror(errno);
        return false;
    }
    return written;
}
