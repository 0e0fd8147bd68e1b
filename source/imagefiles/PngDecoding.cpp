#include "imagefiles/PngDecoding.h"

#include <png.h>

namespace {
// Everything that must outlive a longjmp out of libpng lives here, made before setjmp.
struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_bytep> rows; // interlaced images only

    ~PngReader() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
};

[[noreturn]] void failPng(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    try {
        *error = std::string("PNG decoding failed: ") + message;
    } catch (...) {
        // An exception must not cross libpng's C frames; the failure itself still stands.
    }
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Tells a short file apart from corrupt data.
void readFromFile(png_structp png, png_bytep data, std::size_t length) {
    auto* file = static_cast<std::FILE*>(png_get_io_ptr(png));
    if (std::fread(data, 1, length, file) != length) {
        auto* error = static_cast<std::string*>(png_get_error_ptr(png));
        try {
            *error = truncatedFileError;
        } catch (...) {
        }
        png_longjmp(png, 1);
    }
}

// Every colour type and bit depth comes out as 8-bit RGBA.
void requestRgba(png_structp png) {
    png_set_expand(png); // palette and low bit depths to 8 bits, transparency key to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER); // only where there is no alpha yet
}
} // namespace

void decodePng(std::FILE* file, DecodedImage& image) {
    PngReader reader;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &image.error, failPng, ignoreWarning);
    if (reader.png == nullptr) {
        image.error = "PNG decoding failed: no memory for the decoder";
        return;
    }
    reader.info = png_create_info_struct(reader.png);
    if (reader.info == nullptr) {
        image.error = "PNG decoding failed: no memory for the decoder";
        return;
    }
    if (setjmp(png_jmpbuf(reader.png))) return; // failPng has written the reason
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // Lets the fuzzer's mutations reach the image data instead of failing every checksum.
    png_set_crc_action(reader.png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#endif
    png_set_read_fn(reader.png, file, readFromFile);
    png_read_info(reader.png, reader.info);
    const png_uint_32 width = png_get_image_width(reader.png, reader.info);
    const png_uint_32 height = png_get_image_height(reader.png, reader.info);
    if (!withinSizeLimit(width, height, image)) return;
    // Deflate packs at most about 1032 bytes into one, so the file's rest bounds the rows it can
    // hold; an interlaced image needs all its rows in memory before the first pixel arrives.
    const std::uint64_t bitsPerPixel =
        std::uint64_t{png_get_bit_depth(reader.png, reader.info)} * png_get_channels(reader.png, reader.info);
    const std::uint64_t fileRowBytes = (width * bitsPerPixel + 7) / 8;
    if (!holdsAtLeast(file, 0, std::uint64_t{height} * (1 + fileRowBytes) / 1032, image)) return;

    requestRgba(reader.png);
    const int passes = png_set_interlace_handling(reader.png);
    png_read_update_info(reader.png, reader.info);
    const std::size_t rowBytes = std::size_t{width} * 4;
    if (png_get_rowbytes(reader.png, reader.info) != rowBytes) {
        image.error = "PNG decoding failed: unsupported pixel layout";
        return;
    }
    if (passes > 1) {
        // Every pass writes across the whole image, so it needs all rows from the start.
        image.rgba.resize(rowBytes * height);
        reader.rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y)
            reader.rows[y] = image.rgba.data() + rowBytes * y;
        png_read_image(reader.png, reader.rows.data());
    } else {
        // One buffer of the final size, filled as rows decode: memory a broken file never
        // reached is never touched.
        image.rgba.reserve(rowBytes * height);
        for (png_uint_32 y = 0; y < height; ++y) {
            image.rgba.resize(rowBytes * (y + 1));
            png_read_row(reader.png, image.rgba.data() + rowBytes * y, nullptr);
        }
    }
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
}
