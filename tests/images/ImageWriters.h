#pragma once
// Real PNG and JPEG files written with libpng and libjpeg, for the decoding and probing tests.

#include <filesystem>
#include <vector>

#include <png.h>

struct PngLayout {
    int colorType = PNG_COLOR_TYPE_RGBA; // a PNG_COLOR_TYPE_ value
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<png_color> palette;     // palette images only
    std::vector<png_byte> paletteAlpha; // tRNS entries for the first palette colours
};

// rows: the packed rows of the layout, top to bottom, exactly as libpng takes them.
void writePng(const std::filesystem::path& hostPath, int width, int height, const PngLayout& layout,
              const std::vector<unsigned char>& rows);

struct JpegLayout {
    int components = 3; // 3: RGB in, YCbCr stored; 1: greyscale; 4: inverted CMYK in, as Adobe writes it
    bool progressive = false;
    bool exifInsteadOfJfif = false; // an APP1 "Exif" segment leads, as cameras write it
    bool arithmetic = false;        // arithmetic coding instead of Huffman
    bool twoScans = false;          // greyscale only: a DC scan, then one scan of all AC coefficients
    bool ycck = false;              // four components only: stored as YCCK instead of CMYK
};

// pixels: width * height * components bytes, top to bottom.
void writeJpeg(const std::filesystem::path& hostPath, int width, int height, const JpegLayout& layout,
               const std::vector<unsigned char>& pixels);
