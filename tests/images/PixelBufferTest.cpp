// A loaded image holds one buffer of exactly its pixels' size, and no larger or second buffer
// exists at any point of the load. The size is not a power of two, so a buffer grown as rows
// arrive would show in both figures.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "ByteFixtures.h"
#include "ImageWriters.h"
#include "TempFolder.h"
#include "imagefiles/ImageDecoding.h"
#include "pluginsdk/ImageWrapper.h"
#include "support/HeapCounter.h"

namespace {
constexpr int width = 300;
constexpr int height = 200;
constexpr std::size_t pixelBytes = std::size_t{width} * height * 4;
// What the load may hold beside the pixels: the image's own record and its path.
constexpr std::size_t bookkeeping = 4096;

std::vector<unsigned char> picture(int components, int bytesPerComponent = 1) {
    std::vector<unsigned char> bytes;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * components * bytesPerComponent; ++x)
            bytes.push_back(static_cast<unsigned char>((x * 7 + y * 13) & 0xFF));
    return bytes;
}

struct LoadCase {
    const char* what;
    void (*write)(const std::filesystem::path&);
};

// Named in test output by what it is, not by its bytes.
void PrintTo(const LoadCase& testCase, std::ostream* out) {
    *out << testCase.what;
}

class PixelBuffer : public ::testing::TestWithParam<LoadCase> {};

TEST_P(PixelBuffer, IsAllocatedOnceAtItsFinalSize) {
    TempFolder folder;
    GetParam().write(folder.hostPath("picture"));

    const std::size_t before = heapBytesNow();
    resetHeapPeak();
    const ImageWrapper image("D:/picture");
    ASSERT_TRUE(image.isDecoded()) << image.error();
    EXPECT_EQ(image.rgba().size(), pixelBytes);
    EXPECT_EQ(image.rgba().capacity(), pixelBytes) << "the held buffer is the pixels, nothing more";
    EXPECT_LE(heapBytesNow() - before, pixelBytes + bookkeeping);
    EXPECT_LE(heapBytesPeak() - before, pixelBytes + bookkeeping) << "no second or larger buffer on the way";
}

INSTANTIATE_TEST_SUITE_P(Formats, PixelBuffer,
                         ::testing::Values(LoadCase{"PngRgba",
                                                    [](const std::filesystem::path& path) {
                                                        writePng(path, width, height, {}, picture(4));
                                                    }},
                                           LoadCase{"PngInterlaced",
                                                    [](const std::filesystem::path& path) {
                                                        PngLayout layout;
                                                        layout.interlaced = true;
                                                        writePng(path, width, height, layout, picture(4));
                                                    }},
                                           LoadCase{"PngSixteenBitRgb",
                                                    [](const std::filesystem::path& path) {
                                                        PngLayout layout;
                                                        layout.colorType = PNG_COLOR_TYPE_RGB;
                                                        layout.bitDepth = 16;
                                                        writePng(path, width, height, layout, picture(3, 2));
                                                    }},
                                           LoadCase{"JpegBaseline",
                                                    [](const std::filesystem::path& path) {
                                                        writeJpeg(path, width, height, {}, picture(3));
                                                    }},
                                           LoadCase{"JpegProgressive",
                                                    [](const std::filesystem::path& path) {
                                                        JpegLayout layout;
                                                        layout.progressive = true;
                                                        writeJpeg(path, width, height, layout, picture(3));
                                                    }},
                                           LoadCase{"JpegCmyk",
                                                    [](const std::filesystem::path& path) {
                                                        JpegLayout layout;
                                                        layout.components = 4;
                                                        writeJpeg(path, width, height, layout, picture(4));
                                                    }}),
                         [](const auto& info) { return std::string(info.param.what); });

// The buffer is taken whole before the first row, so a short file declaring a huge image must be
// refused before it: Huffman coding spends at least a bit on every block the image declares.
TEST(PixelBufferOfAShortFile, IsNeverTakenForTheSizeItDeclares) {
    TempFolder folder;
    writeJpeg(folder.hostPath("small.jpg"), 16, 16, {}, std::vector<unsigned char>(16 * 16 * 3, 90));
    folder.write("huge.jpg", declaringTheLargestSize(readFile(folder.hostPath("small.jpg"))));

    const std::size_t before = heapBytesNow();
    resetHeapPeak();
    const ImageWrapper image("D:/huge.jpg");
    EXPECT_FALSE(image.isDecoded());
    EXPECT_EQ(image.error(), truncatedFileError);
    EXPECT_LT(heapBytesPeak() - before, std::size_t{1} << 20) << "a 16384 x 16384 buffer was taken";
}
} // namespace
