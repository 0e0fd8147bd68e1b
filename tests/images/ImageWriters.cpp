/*
 * Turns raw samples into PNG and JPEG files by taking libpng and libjpeg through their fixed order
 * of calls: create, attach the file, describe the image, write the header, feed the rows, finish,
 * destroy. Both writers get their file from openForWriting. A libpng error comes back as an
 * exception, while a libjpeg error goes to the library's standard handler, which exits the
 * program.
 */
#include "ImageWriters.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include <jpeglib.h>

#include "platform/UserFolders.h"

namespace {
// Throws instead of returning null, so the writers use the result unchecked; they own the file and
// close it.
std::FILE* openForWriting(const std::filesystem::path& hostPath) {
    std::FILE* file = platform::openFile(hostPath, "wb");
    if (file == nullptr) throw std::runtime_error("cannot write " + hostPath.string());
    return file;
}
} // namespace

void writePng(const std::filesystem::path& hostPath, int width, int height, const PngLayout& layout,
              const std::vector<unsigned char>& rows) {
    std::FILE* file = openForWriting(hostPath);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 at first; a later libpng error jumps back here with a non-zero value.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        throw std::runtime_error("libpng could not write " + hostPath.string());
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 layout.bitDepth, layout.colorType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Palette and transparency have to be set before png_write_info, which writes them ahead of
    // the pixels.
    if (!layout.palette.empty())
        png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
    if (!layout.paletteAlpha.empty())
        png_set_tRNS(png, info, layout.paletteAlpha.data(), static_cast<int>(layout.paletteAlpha.size()),
                     nullptr);
    png_write_info(png, info);
    // Derived from the data, so it fits any depth: 300 x 200 in 16-bit RGB is 360000 / 200 = 1800
    // bytes. Height must not be 0.
    const std::size_t rowBytes = rows.size() / static_cast<std::size_t>(height);
    std::vector<png_bytep> rowPointers;
    for (int y = 0; y < height; ++y)
        rowPointers.push_back(const_cast<png_bytep>(rows.data()) + rowBytes * static_cast<std::size_t>(y));
    // Takes all rows at once because interlacing goes over them in several passes.
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

void writeJpeg(const std::filesystem::path& hostPath, int width, int height, const JpegLayout& layout,
               const std::vector<unsigned char>& pixels) {
    std::FILE* file = openForWriting(hostPath);
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors); // a writer failure in a test may end the test program
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = layout.components;
    info.in_color_space = layout.components == 1   ? JCS_GRAYSCALE
                          : layout.components == 4 ? JCS_CMYK
                                                   : JCS_RGB;
    // Reads in_color_space, so that is set first; it also resets the other settings, so the
    // layout's choices follow.
    jpeg_set_defaults(&info);
    if (layout.ycck) jpeg_set_colorspace(&info, JCS_YCCK); // with the Adobe marker, as for CMYK
    jpeg_set_quality(&info, 95, TRUE);
    if (layout.progressive) jpeg_simple_progression(&info);
    info.arith_code = layout.arithmetic ? TRUE : FALSE;
    // Each scan covers component 0: coefficient 0, then 1 to 63. Static because info keeps only a
    // pointer to it.
    static const jpeg_scan_info twoScans[2] = {{1, {0}, 0, 0, 0, 0}, {1, {0}, 1, 63, 0, 0}};
    if (layout.twoScans) {
        info.scan_info = twoScans;
        info.num_scans = 2;
    }
    if (layout.exifInsteadOfJfif) info.write_JFIF_header = FALSE;
    jpeg_start_compress(&info, TRUE);
    // Extra markers are accepted only between jpeg_start_compress and the first scanline.
    if (layout.exifInsteadOfJfif) {
        std::vector<JOCTET> exif(300, 0x2A); // a stand-in for the camera's tags and thumbnail
        const char identifier[] = "Exif\0";  // with its terminator: "Exif" and two NULs
        std::copy(identifier, identifier + sizeof identifier, exif.begin());
        jpeg_write_marker(&info, JPEG_APP0 + 1, exif.data(), static_cast<unsigned>(exif.size()));
    }
    const std::size_t rowBytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(layout.components);
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data()) + rowBytes * info.next_scanline;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}
