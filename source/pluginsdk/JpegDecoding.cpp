#include "pluginsdk/JpegDecoding.h"

#include <csetjmp>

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

    // A progressive or multi-scan image is held whole while its scans arrive; every 8 x 8 block
    // costs at least one bit of the file, so the file's rest bounds the size it can honestly hold.
    if (jpeg_has_multiple_scans(&reader.info)) {
        const std::uint64_t blocks = (std::uint64_t{reader.info.image_width} + 7) / 8 *
                                     ((std::uint64_t{reader.info.image_height} + 7) / 8);
        if (!holdsAtLeast(file, reader.info.src->bytes_in_buffer, blocks / 8, image)) return;
    }
    reader.info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&reader.info);
    const std::size_t rowBytes = std::size_t{reader.info.output_width} * 4;
    // Rows are added as they decode, so a short or broken file never costs the full size.
    while (reader.info.output_scanline < reader.info.output_height) {
        const std::size_t offset = image.rgba.size();
        image.rgba.resize(offset + rowBytes);
        JSAMPROW row = image.rgba.data() + offset;
        if (jpeg_read_scanlines(&reader.info, &row, 1) != 1) {
            image.error = "JPEG decoding failed: the decoder stopped early";
            return;
        }
    }
    image.width = static_cast<int>(reader.info.output_width);
    image.height = static_cast<int>(reader.info.output_height);
}
