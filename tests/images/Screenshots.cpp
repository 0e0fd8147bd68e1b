/*
 * Decodes a PNG into RGBA pixels with libpng's simplified API; width and height are set only once
 * the whole decode succeeds.
 */
#include "Screenshots.h"

#include <cstdio>
#include <png.h>

#include "platform/UserFolders.h"

Picture readScreenshot(const std::filesystem::path& hostPath) {
    Picture picture;
    std::FILE* file = platform::openFile(hostPath, "rb");
    if (file == nullptr) return picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_stdio(&image, file)) {
        // Set before sizing the buffer: PNG_IMAGE_SIZE depends on the format, here four bytes a
        // pixel.
        image.format = PNG_FORMAT_RGBA;
        picture.rgba.resize(PNG_IMAGE_SIZE(image));
        if (png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
            picture.width = static_cast<int>(image.width);
            picture.height = static_cast<int>(image.height);
        }
    }
    std::fclose(file);
    return picture;
}
