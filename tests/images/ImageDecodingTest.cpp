/*
 * Writes PNG and JPEG files in many layouts, opens them through ImageWrapper and compares the
 * result with the picture they were made from. Files are written under TempFolder's host path and
 * opened by a D:/ path, and the image is decoded or refused by the time its constructor returns.
 * PNG pixels must match exactly, while JPEG pixels are compared within a tolerance and away from
 * colour edges. The failure tests create a HostRuntime before the image, because the line about
 * the failure is logged during construction. The last test also watches the peak memory of the
 * process.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "ByteFixtures.h"
#include "ImageWriters.h"
#include "TempFolder.h"
#include "pluginsdk/HostRuntime.h"
#include "imagefiles/ImageDecoding.h"
#include "pluginsdk/ImageWrapper.h"

namespace {
using Rgba = std::array<int, 4>;

// A 9 x 9 test picture: every pixel differs, enough rows and columns for all interlace passes.
constexpr int side = 9;
Rgba pixel(int x, int y) {
    // With side at 9 the values stay within a byte: pixel(8, 8) is {200, 200, 192, 95}. A side
    // above 11 would not fit, since 11 * 25 is 275, and the cast to unsigned char would wrap.
    return {x * 25, y * 25, (x + y) * 12, 255 - x * 20};
}

// Rows run from the top, with no padding or filter bytes. The callback appends whatever one pixel
// takes in the file's layout, which is at least a whole byte, so the 1-bit rows are packed
// separately.
Bytes encodeRows(const std::function<void(int x, int y, Bytes& row)>& appendPixel) {
    Bytes rows;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            appendPixel(x, y, rows);
    return rows;
}

Rgba pixelAt(const ImageWrapper& image, int x, int y) {
    // Four bytes a pixel, row after row: in a picture 9 wide, pixel (2, 1) starts at (9 + 2) * 4 =
    // 44. Nothing is checked here, so callers first assert the size of the pixel data.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width()) + x) * 4;
    return {image.rgba()[at], image.rgba()[at + 1], image.rgba()[at + 2], image.rgba()[at + 3]};
}

// One way to store the picture: the rows are in the layout's own format, and expected gives the
// RGBA pixel they must turn into.
struct PngCase {
    const char* name;
    PngLayout layout;
    Bytes rows;
    std::function<Rgba(int x, int y)> expected;
};

TEST(ImageDecoding, EveryPngLayoutBecomesTheSameRgbaPixels) {
    const std::array<png_color, 4> palette = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}}};
    // The writer gets only the first two of these as transparency. PNG treats palette entries
    // beyond that list as opaque, so the last two are expected to be 255.
    const std::array<int, 4> paletteAlpha = {0, 128, 255, 255};
    Bytes oneBitRows; // 9 pixels: two bytes a row, most significant bit first
    for (int y = 0; y < side; ++y) {
        // Pixel 0 goes to bit 15 and pixel 8 to bit 7; the low seven bits are padding. Row 0
        // becomes 0x55 0x00 and row 1 becomes 0xAA 0x80.
        unsigned bits = 0;
        for (int x = 0; x < side; ++x)
            bits |= static_cast<unsigned>((x + y) & 1) << (15 - x);
        oneBitRows.push_back(static_cast<unsigned char>(bits >> 8));
        oneBitRows.push_back(static_cast<unsigned char>(bits));
    }
    auto rgba = [](int x, int y, Bytes& row) {
        for (int channel : pixel(x, y))
            row.push_back(static_cast<unsigned char>(channel));
    };
    const std::vector<PngCase> cases = {
        {"rgba", PngLayout{}, encodeRows(rgba), pixel},
        {"rgba interlaced", PngLayout{PNG_COLOR_TYPE_RGBA, 8, true, {}, {}}, encodeRows(rgba), pixel},
        {"rgb", PngLayout{PNG_COLOR_TYPE_RGB, 8, false, {}, {}}, encodeRows([](int x, int y, Bytes& row) {
             for (int c = 0; c < 3; ++c)
                 row.push_back(static_cast<unsigned char>(pixel(x, y)[c]));
         }),
         [](int x, int y) {
             return Rgba{pixel(x, y)[0], pixel(x, y)[1], pixel(x, y)[2], 255};
         }},
        {"rgb 16-bit", PngLayout{PNG_COLOR_TYPE_RGB, 16, false, {}, {}},
         encodeRows([](int x, int y, Bytes& row) {
             // Both bytes of a sample are the same, 200 being stored as 0xC8C8, so the 8-bit
             // result is 200 whether the decoder scales the sample or drops its low byte.
             for (int c = 0; c < 3; ++c)
                 row.insert(row.end(), 2, static_cast<unsigned char>(pixel(x, y)[c]));
         }),
         [](int x, int y) {
             return Rgba{pixel(x, y)[0], pixel(x, y)[1], pixel(x, y)[2], 255};
         }},
        {"grey", PngLayout{PNG_COLOR_TYPE_GRAY, 8, false, {}, {}}, encodeRows([](int x, int y, Bytes& row) {
             row.push_back(static_cast<unsigned char>(pixel(x, y)[0]));
         }),
         [](int x, int y) {
             return Rgba{pixel(x, y)[0], pixel(x, y)[0], pixel(x, y)[0], 255};
         }},
        {"grey and alpha", PngLayout{PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {}, {}},
         encodeRows([](int x, int y, Bytes& row) {
             row.push_back(static_cast<unsigned char>(pixel(x, y)[0]));
             row.push_back(static_cast<unsigned char>(pixel(x, y)[3]));
         }),
         [](int x, int y) {
             return Rgba{pixel(x, y)[0], pixel(x, y)[0], pixel(x, y)[0], pixel(x, y)[3]};
         }},
        {"grey 1-bit", PngLayout{PNG_COLOR_TYPE_GRAY, 1, false, {}, {}}, oneBitRows,
         [](int x, int y) {
             // A set bit must be stretched to full white, 255, and not be left as 1.
             const int level = (x + y) & 1 ? 255 : 0;
             return Rgba{level, level, level, 255};
         }},
        {"palette with transparency",
         PngLayout{PNG_COLOR_TYPE_PALETTE, 8, false, {palette.begin(), palette.end()}, {0, 128}},
         encodeRows([](int x, int y, Bytes& row) { row.push_back(static_cast<unsigned char>((x + y) % 4)); }),
         [&](int x, int y) {
             // The colour is expected unchanged even where alpha is 0: pixel (0, 0) is {255, 0, 0,
             // 0}, so the decoder must not multiply colour by alpha.
             const png_color colour = palette[static_cast<std::size_t>((x + y) % 4)];
             return Rgba{colour.red, colour.green, colour.blue,
                         paletteAlpha[static_cast<std::size_t>((x + y) % 4)]};
         }},
    };
    TempFolder folder;
    for (const PngCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one file name, so an image remembered by its path from the case before
        // would fail here.
        writePng(folder.hostPath("case.png"), side, side, c.layout, c.rows);
        const ImageWrapper image("D:/case.png", true, false);
        // These checks stop the test at once, because pixelAt would read outside the data of an
        // image that is empty or too small.
        ASSERT_TRUE(image.isDecoded()) << image.error();
        EXPECT_EQ(image.error(), "");
        ASSERT_EQ(image.width(), side);
        ASSERT_EQ(image.height(), side);
        ASSERT_EQ(image.rgba().size(), std::size_t{side * side * 4});
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                ASSERT_EQ(pixelAt(image, x, y), c.expected(x, y)) << x << ", " << y;
    }
}

// Four flat 16 x 16 squares: each fills whole coding blocks, so away from the squares' edges
// (where colour is smoothed across) the lossy round trip stays close.
TEST(ImageDecoding, JpegsBecomeOpaqueRgbaPixelsCloseToTheOriginal) {
    constexpr int size = 32;
    const std::array<Rgba, 4> squares = {
        {{200, 30, 30, 255}, {30, 200, 30, 255}, {30, 30, 200, 255}, {128, 128, 128, 255}}};
    // Squares are numbered row by row: (20, 5) gives 0 * 2 + 1, the green one.
    auto squareAt = [&](int x, int y) { return squares[static_cast<std::size_t>((y / 16) * 2 + x / 16)]; };
    Bytes rgb;
    Bytes grey;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            for (int c = 0; c < 3; ++c)
                rgb.push_back(static_cast<unsigned char>(squareAt(x, y)[c]));
            // The grey file holds the red channel alone, which is why its pixels are later
            // compared with want[0] in all three colours.
            grey.push_back(static_cast<unsigned char>(squareAt(x, y)[0]));
        }
    TempFolder folder;
    writeJpeg(folder.hostPath("baseline.jpg"), size, size, JpegLayout{}, rgb);
    writeJpeg(folder.hostPath("progressive.jpg"), size, size, JpegLayout{3, true, false}, rgb);
    writeJpeg(folder.hostPath("camera.jpg"), size, size, JpegLayout{3, false, true}, rgb);
    writeJpeg(folder.hostPath("grey.jpg"), size, size, JpegLayout{1, false, false}, grey);
    const std::vector<std::pair<const char*, bool>> files = {{"D:/baseline.jpg", false},
                                                             {"D:/progressive.jpg", false},
                                                             {"D:/camera.jpg", false},
                                                             {"D:/grey.jpg", true}};
    for (const auto& [path, isGrey] : files) {
        SCOPED_TRACE(path);
        const ImageWrapper image(path, true, false);
        ASSERT_TRUE(image.isDecoded()) << image.error();
        ASSERT_EQ(image.width(), size);
        ASSERT_EQ(image.height(), size);
        ASSERT_EQ(image.rgba().size(), std::size_t{size * size * 4});
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const Rgba want = squareAt(x, y);
                const Rgba got = pixelAt(image, x, y);
                ASSERT_EQ(got[3], 255);
                // Of each 16 pixels only 3 to 12 are compared for colour. Alpha is checked before
                // this, so it must be 255 at the edges as well.
                const bool nearAnEdge = x % 16 < 3 || x % 16 > 12 || y % 16 < 3 || y % 16 > 12;
                if (nearAnEdge) continue;
                for (int c = 0; c < 3; ++c)
                    ASSERT_NEAR(got[c], isGrey ? want[0] : want[c], 8) << x << ", " << y << " channel " << c;
            }
    }
}

struct JpegVariant {
    const char* name;
    JpegLayout layout;
};

// What libjpeg-turbo decodes must decode here too: arithmetic coding in every form, and the
// print world's CMYK and YCCK, turned into RGB as libjpeg-turbo's tools do (Adobe's inverted
// inks: red = cyan value x black value / 255). Four flat quadrants, compared away from their edges.
TEST(ImageDecoding, ArithmeticAndInkJpegsDecodeAsLibjpegTurbosToolsShowThem) {
    constexpr int size = 1024; // 16384 blocks: flat, arithmetic coding spends far less than a bit on each
    constexpr int half = size / 2;
    // A file takes as many of these values as it has components: one as grey, three as RGB, four
    // as inks. The fourth is the black value, where 255 means no black ink, and it must not end up
    // as alpha.
    const std::array<std::array<int, 4>, 4> inks = {
        {{255, 40, 40, 255}, {40, 255, 40, 200}, {40, 40, 255, 128}, {128, 128, 128, 255}}};
    auto quadrant = [&](int x, int y) { return inks[static_cast<std::size_t>((y / half) * 2 + x / half)]; };
    auto pixels = [&](int components) {
        Bytes bytes;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                for (int c = 0; c < components; ++c)
                    bytes.push_back(static_cast<unsigned char>(quadrant(x, y)[static_cast<std::size_t>(c)]));
        return bytes;
    };
    const std::vector<JpegVariant> variants = {
        {"arithmetic baseline", JpegLayout{3, false, false, true, false, false}},
        {"arithmetic progressive", JpegLayout{3, true, false, true, false, false}},
        {"arithmetic progressive with two scans", JpegLayout{1, false, false, true, true, false}},
        {"huffman with two scans", JpegLayout{1, false, false, false, true, false}},
        {"cmyk", JpegLayout{4, false, false, false, false, false}},
        {"cmyk progressive", JpegLayout{4, true, false, false, false, false}},
        {"ycck", JpegLayout{4, false, false, false, false, true}},
        {"ycck arithmetic progressive", JpegLayout{4, true, false, true, false, true}},
    };
    TempFolder folder;
    for (const JpegVariant& v : variants) {
        SCOPED_TRACE(v.name);
        writeJpeg(folder.hostPath("variant.jpg"), size, size, v.layout, pixels(v.layout.components));
        const ImageWrapper image("D:/variant.jpg", true, false);
        ASSERT_TRUE(image.isDecoded()) << image.error();
        ASSERT_EQ(image.width(), size);
        ASSERT_EQ(image.height(), size);
        // Samples every 32 pixels, as checking all of the million pixels would add nothing in flat
        // quadrants. The next line drops 8 and 520 on both axes, which leaves 30 x 30 pixels, the
        // last of a quadrant at offset 488.
        for (int y = 8; y < size; y += 32)
            for (int x = 8; x < size; x += 32) {
                if (x % half < 16 || x % half > half - 16 || y % half < 16 || y % half > half - 16) continue;
                const std::array<int, 4> in = quadrant(x, y);
                Rgba want{in[0], in[1], in[2], 255};
                if (v.layout.components == 1) want = {in[0], in[0], in[0], 255};
                // Adding 127 rounds to the nearest whole number. The second quadrant, {40, 255,
                // 40} with black 200, becomes {31, 200, 31}: 40 * 200 + 127 is 8127, and divided
                // by 255 that is 31.
                if (v.layout.components == 4)
                    for (std::size_t c = 0; c < 3; ++c)
                        want[c] = (in[c] * in[3] + 127) / 255;
                const Rgba got = pixelAt(image, x, y);
                ASSERT_EQ(got[3], 255);
                for (std::size_t c = 0; c < 3; ++c)
                    ASSERT_NEAR(got[c], want[c], 6) << x << ", " << y << " channel " << c;
            }
    }
}

struct FailureCase {
    const char* name;
    Bytes file;
    // The reason alone; the log line is built from it by putting the image's path in front.
    std::string error;
};

TEST(ImageDecoding, AFileThatDoesNotDecodeGivesAnEmptyImageAndOneLine) {
    TempFolder folder;
    writePng(folder.hostPath("whole.png"), side, side, PngLayout{}, Bytes(side * side * 4, 0x55));
    const Bytes png = readFile(folder.hostPath("whole.png"));
    Bytes corruptPng = png;
    // The file ends with the 12-byte IEND chunk, and the 4 bytes before it are the CRC of IDAT.
    // The byte 20 from the end therefore starts zlib's own 4-byte checksum, hence the "incorrect
    // data check" expected below.
    corruptPng[png.size() - 20] ^= 0xFF; // inside the image data, its checksum no longer matches
    Bytes rgb(64 * 64 * 3);
    // A busy pattern gives the JPEG plenty of coded data, so that a cut at the middle falls in the
    // data and not in the headers.
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<unsigned char>(i * 7);
    writeJpeg(folder.hostPath("whole.jpg"), 64, 64, JpegLayout{}, rgb);
    const Bytes jpeg = readFile(folder.hostPath("whole.jpg"));
    Bytes jpegCutWithEnd(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 2));
    // 0xFF 0xD9 is the end-of-image marker. With it the file no longer looks cut short, so the
    // missing data comes to light only in decoding and gives a different message from the plain
    // cut.
    jpegCutWithEnd.insert(jpegCutWithEnd.end(), {0xFF, 0xD9});
    writeJpeg(folder.hostPath("arithmetic.jpg"), 64, 64, JpegLayout{3, true, false, true, false, false}, rgb);
    const Bytes arithmetic = readFile(folder.hostPath("arithmetic.jpg"));
    // One pixel over the limit: 16385 one-bit pixels need 2049 bytes, the last of them for a
    // single pixel.
    writePng(folder.hostPath("wide.png"), 16385, 1, PngLayout{PNG_COLOR_TYPE_GRAY, 1, false, {}, {}},
             Bytes(2049, 0));
    writeJpeg(folder.hostPath("tall.jpg"), 1, 16385, JpegLayout{1, false, false}, Bytes(16385, 0));
    // The largest accepted size is decoded, not refused: it fails only because the data is missing.
    const Bytes largestHeader =
        Bytes(png.begin(), png.begin() + 8) +
        pngChunk("IHDR", bigEndian32(16384) + bigEndian32(16384) + Bytes{8, 6, 0, 0, 0});

    // The two formats share truncatedFileError for a file that stops early. Sizes over the limit
    // are named in the message, so the order of width and height is tested too.
    const std::vector<FailureCase> cases = {
        {"text", {'h', 'e', 'l', 'l', 'o'}, "not a PNG or JPEG image"},
        {"empty", {}, "not a PNG or JPEG image"},
        {"png cut in half", Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)),
         truncatedFileError},
        {"png signature only", Bytes(png.begin(), png.begin() + 8), truncatedFileError},
        {"png with damaged data", corruptPng, "PNG decoding failed: IDAT: incorrect data check"},
        {"png wider than the limit", readFile(folder.hostPath("wide.png")),
         "the image is 16385 x 1 pixels, more than 16384 x 16384"},
        {"png of the largest size without data", largestHeader, truncatedFileError},
        {"jpeg cut in half", Bytes(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 2)),
         truncatedFileError},
        {"jpeg start only", {0xFF, 0xD8, 0xFF}, truncatedFileError},
        {"jpeg cut with an end marker", jpegCutWithEnd,
         "JPEG decoding failed: Corrupt JPEG data: premature end of data segment"},
        {"arithmetic progressive jpeg cut in half",
         Bytes(arithmetic.begin(), arithmetic.begin() + static_cast<std::ptrdiff_t>(arithmetic.size() / 2)),
         truncatedFileError},
        {"jpeg taller than the limit", readFile(folder.hostPath("tall.jpg")),
         "the image is 1 x 16385 pixels, more than 16384 x 16384"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // JPEG bytes also go into a file called bad.png: the format has to be told from the
        // content, not the extension.
        folder.write("bad.png", c.file);
        // A new runtime for each case starts with an empty log, so the comparison below also
        // proves that exactly one line was written.
        HostRuntime runtime;
        const ImageWrapper image("D:/bad.png", true, false);
        EXPECT_FALSE(image.isDecoded());
        EXPECT_EQ(image.width(), 0);
        EXPECT_EQ(image.height(), 0);
        EXPECT_TRUE(image.rgba().empty());
        EXPECT_EQ(image.error(), c.error);
        EXPECT_EQ(runtime.logLines(),
                  std::vector<std::string>{"Image \"D:/bad.png\" draws nothing: " + c.error});
    }
}

TEST(ImageDecoding, AMissingFileGivesAnEmptyImageAndOneLine) {
    HostRuntime runtime;
    const ImageWrapper image("Q:/nowhere/a.png", true, false);
    EXPECT_FALSE(image.isDecoded());
    EXPECT_EQ(image.error(), "the file cannot be opened");
    EXPECT_EQ(runtime.logLines(), std::vector<std::string>{
                                      "Image \"Q:/nowhere/a.png\" draws nothing: the file cannot be opened"});
}
// Peak resident memory of this process so far, in kilobytes.
long peakKilobytes() {
    rusage usage{};
    // On Linux ru_maxrss is in kilobytes. It is a high-water mark that never falls, so memory
    // taken and freed again within a constructor still counts once its pages have been touched.
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Interlaced PNGs and progressive JPEGs are held whole while they decode: a small file that
// declares the largest size must fail as truncated before that memory is taken.
TEST(ImageDecoding, ATinyFileDeclaringTheLargestWholeImageTakesNoMemoryForIt) {
    TempFolder folder;
    const Bytes interlacedPng =
        text("\x89PNG\r\n\x1a\n") +
        pngChunk("IHDR", bigEndian32(16384) + bigEndian32(16384) + Bytes{8, 6, 0, 0, 1}) +
        pngChunk("IDAT", Bytes{0x78, 0x9C, 0x63, 0x00, 0x00}) + pngChunk("IEND", {});
    // A real 16 x 16 file supplies valid tables and scans; only the size in its frame header is
    // changed afterwards.
    writeJpeg(folder.hostPath("small.jpg"), 16, 16, JpegLayout{3, true, false}, Bytes(16 * 16 * 3, 90));
    const Bytes progressiveJpeg = declaringTheLargestSize(readFile(folder.hostPath("small.jpg")));

    // The name can be used again because the first file's bytes are already in memory.
    writeJpeg(folder.hostPath("small.jpg"), 16, 16, JpegLayout{3, true, false, true, false, false},
              Bytes(16 * 16 * 3, 90));
    const Bytes arithmeticJpeg = declaringTheLargestSize(readFile(folder.hostPath("small.jpg")));
    // Arithmetic coding may spend less than a bit on a block, so no file length bounds its size:
    // its coefficients have a fixed budget, which the largest image passes.
    const std::string overBudget = "the image is 16384 x 16384 pixels, more than an arithmetic-coded "
                                   "progressive JPEG may hold in memory";

    // The first two are refused because their data is too short for the declared size, the third
    // because of the memory budget; its data length is not what decides.
    for (const auto& [name, file, error] :
         {std::tuple<const char*, Bytes, std::string>{"interlaced png", interlacedPng, truncatedFileError},
          std::tuple<const char*, Bytes, std::string>{"progressive jpeg", progressiveJpeg,
                                                      truncatedFileError},
          std::tuple<const char*, Bytes, std::string>{"arithmetic progressive jpeg", arithmeticJpeg,
                                                      overBudget}}) {
        SCOPED_TRACE(name);
        folder.write("huge.img", file);
        HostRuntime runtime;
        // Taken after the file and the runtime are made, so that the difference covers little more
        // than the image's construction.
        const long before = peakKilobytes();
        const ImageWrapper image("D:/huge.img", true, false);
        EXPECT_EQ(image.error(), error);
        // 64 * 1024 kilobytes is 64 MiB, far below the 1 GiB that 16384 x 16384 pixels take at
        // four bytes each, with room for the decoder's small buffers.
        EXPECT_LT(peakKilobytes() - before, 64 * 1024) << "a whole 16384 x 16384 image was allocated";
    }
}
} // namespace
