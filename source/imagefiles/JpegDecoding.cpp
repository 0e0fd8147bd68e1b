#include "imagefiles/JpegDecoding.h"

#include <csetjmp>
#include <string>

// jpeglib.h needs FILE and size_t declared before it.
#include <jerror.h>
#include <jpeglib.h>

namespace {
struct JpegErrors {
    jpeg_error_mgr base; // first, so libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
    std::string* message;
};

// Everything that must outlive a longjmp out of libjpeg lives here, made before setjmp.
struct JpegReader {
    jpeg_decompress_struct info{};
    JpegErrors errors{};

    ~JpegReader() { jpeg_destroy_decompress(&info); }
};

[[noreturn]] void stopDecoding(j_common_ptr info, const char* reason) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    try {
        *errors->message = reason;
    } catch (...) {
        // An exception must not cross libjpeg's C frames; the failure itself still stands.
    }
    std::longjmp(errors->jump, 1);
}

[[noreturn]] void failJpeg(j_common_ptr info) {
    char text[JMSG_LENGTH_MAX + 32] = "JPEG decoding failed: ";
    info->err->format_message(info, text + std::char_traits<char>::length(text));
    stopDecoding(info, text);
}

// libjpeg only warns when the data stops before the image does and pads the missing rows
// with grey; a cut-off file is a failure here, and a marker in the middle of the data too.
void watchWarnings(j_common_ptr info, int level) {
    if (level != -1) return;
    if (info->err->msg_code == JWRN_JPEG_EOF) stopDecoding(info, truncatedFileError);
    if (info->err->msg_code == JWRN_HIT_MARKER) failJpeg(info);
}

// A multi-scan image is held whole, as coefficients, while its scans arrive. Huffman coding
// spends at least one bit on every 8 x 8 block, so the file's rest bounds the size it can
// honestly hold. Arithmetic coding can spend far less than a bit on a block, so no file length
// bounds it; its coefficients get a fixed budget instead.
bool holdsWholeImage(std::FILE* file, jpeg_decompress_struct& info, DecodedImage& image) {
    std::uint64_t blocks = 0;
    for (int c = 0; c < info.num_components; ++c)
        blocks += std::uint64_t{info.comp_info[c].width_in_blocks} * info.comp_info[c].height_in_blocks;
    if (!info.arith_code) return holdsAtLeast(file, info.src->bytes_in_buffer, blocks / 8, image);
    constexpr std::uint64_t coefficientBudget = std::uint64_t{512} << 20;
    if (blocks * DCTSIZE2 * sizeof(JCOEF) <= coefficientBudget) return true;
    image.error = "the image is " + std::to_string(info.image_width) + " x " +
                  std::to_string(info.image_height) +
                  " pixels, more than an arithmetic-coded progressive JPEG may hold in memory";
    return false;
}

// As libjpeg-turbo's own tools convert: Adobe files store the inks inverted, so each stored
// value already is the light let through, and the black value scales the other three.
void inksToRgba(JSAMPROW row, JDIMENSION width) {
    for (JDIMENSION x = 0; x < width; ++x) {
        unsigned char* pixel = row + std::size_t{x} * 4;
        const unsigned black = pixel[3];
        for (int c = 0; c < 3; ++c)
            pixel[c] = static_cast<unsigned char>((2 * pixel[c] * black + 255) / 510);
        pixel[3] = 0xFF;
    }
}
} // namespace

void decodeJpeg(std::FILE* file, DecodedImage& image) {
    JpegReader reader;
    reader.info.err = jpeg_std_error(&reader.errors.base);
    reader.errors.base.error_exit = failJpeg;
    reader.errors.base.emit_message = watchWarnings;
    reader.errors.message = &image.error;
    if (setjmp(reader.errors.jump)) return; // the reason is written already

    jpeg_create_decompress(&reader.info);
    jpeg_stdio_src(&reader.info, file);
    jpeg_read_header(&reader.info, TRUE);
    if (!withinSizeLimit(reader.info.image_width, reader.info.image_height, image)) return;

    // The pixel buffer below is taken whole before the first row decodes, so a Huffman-coded file
    // too short for the size it declares is refused first, whatever its scans.
    const bool bounded = jpeg_has_multiple_scans(&reader.info) || !reader.info.arith_code;
    if (bounded && !holdsWholeImage(file, reader.info, image)) return;
    // libjpeg gives CMYK as it is stored and YCCK turned into CMYK; RGB is made from it here.
    const bool inks = reader.info.jpeg_color_space == JCS_CMYK || reader.info.jpeg_color_space == JCS_YCCK;
    reader.info.out_color_space = inks ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&reader.info);
    const std::size_t rowBytes = std::size_t{reader.info.output_width} * 4;
    // One buffer of the final size, filled as rows decode: memory a short or broken file never
    // reached is never touched.
    image.rgba.reserve(rowBytes * reader.info.output_height);
    while (reader.info.output_scanline < reader.info.output_height) {
        const std::size_t offset = image.rgba.size();
        image.rgba.resize(offset + rowBytes);
        JSAMPROW row = image.rgba.data() + offset;
        if (jpeg_read_scanlines(&reader.info, &row, 1) != 1) {
            image.error = "JPEG decoding failed: the decoder stopped early";
            return;
        }
        if (inks) inksToRgba(row, reader.info.output_width);
    }
    image.width = static_cast<int>(reader.info.output_width);
    image.height = static_cast<int>(reader.info.output_height);
}
