/*
 * Picks a decoder from a file's first bytes and turns its outcome into either a complete image or
 * an error without pixels. The decoders report through image.error alone, so decodeImage reads
 * that string to tell failure from success. They also call back into the two limit checks here
 * before taking memory for the pixels.
 */
#include "imagefiles/ImageDecoding.h"

#include <algorithm>
#include <new>

#include "platform/UserFolders.h"
#include "imagefiles/JpegDecoding.h"
#include "imagefiles/PngDecoding.h"

namespace {
bool startsWith(const unsigned char* bytes, std::size_t count, std::initializer_list<unsigned char> prefix) {
    return count >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes);
}

void decodeByContent(std::FILE* file, DecodedImage& image) {
    unsigned char start[8];
    const std::size_t count = std::fread(start, 1, sizeof start, file);
    // The decoders expect the signature too, so the file goes back to its start.
    if (std::fseek(file, 0, SEEK_SET) != 0) {
        image.error = "the file cannot be read";
        return;
    }
    if (startsWith(start, count, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}))
        decodePng(file, image);
    else if (startsWith(start, count, {0xFF, 0xD8, 0xFF}))
        decodeJpeg(file, image);
    else
        image.error = "not a PNG or JPEG image";
}
} // namespace

bool withinSizeLimit(std::uint64_t width, std::uint64_t height, DecodedImage& image) {
    // The limit itself is allowed: a side of 16384 passes and 16385 is refused.
    if (width <= maxImageSide && height <= maxImageSide) return true;
    image.error = "the image is " + std::to_string(width) + " x " + std::to_string(height) +
                  " pixels, more than " + std::to_string(maxImageSide) + " x " + std::to_string(maxImageSide);
    return false;
}

bool holdsAtLeast(std::FILE* file, std::uint64_t readAhead, std::uint64_t minimumBytes, DecodedImage& image) {
    const long position = std::ftell(file);
    if (position < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return true; // cannot tell: let the decoder find out
    const long end = std::ftell(file);
    std::fseek(file, position, SEEK_SET);
    // With the position at 100, the end at 150 and 30 bytes read ahead, 80 bytes are left: a
    // minimum of 80 passes and 81 fails.
    if (end >= position && static_cast<std::uint64_t>(end - position) + readAhead >= minimumBytes)
        return true;
    image.error = truncatedFileError;
    return false;
}

DecodedImage decodeImage(std::FILE* file) {
    DecodedImage image;
    // Pixel buffers are sized from the file's header, so running out of memory is reported like
    // any other failed decode.
    try {
        decodeByContent(file, image);
    } catch (const std::bad_alloc&) {
        image.error = "not enough memory for the image";
    }
    if (!image.error.empty()) {
        // Whatever the decoders read before they stopped is of no use.
        image.width = 0;
        image.height = 0;
        // Swapping with an empty vector gives the memory back, which clear would keep reserved.
        std::vector<std::uint8_t>().swap(image.rgba);
    }
    return image;
}

DecodedImage decodeImageFile(const std::filesystem::path& hostPath) {
    std::FILE* file = platform::openFile(hostPath, "rb");
    if (file == nullptr) {
        DecodedImage image;
        image.error = "the file cannot be opened";
        return image;
    }
    DecodedImage image = decodeImage(file);
    std::fclose(file);
    return image;
}
