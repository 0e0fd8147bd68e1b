/*
 * Checks three file probes: one reads an image's declared size, one judges a path by its ending,
 * one tells whether a path names a file. Headers are mostly assembled byte by byte, written into a
 * TempFolder and probed through a "D:/" path that leads into that folder, so the folder has to
 * outlive the calls. A second size test uses files from real encoders.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "ByteFixtures.h"
#include "Drawlet/images/ImageProbes.h"
#include "ImageWriters.h"
#include "TempFolder.h"

namespace {
// Signature, IHDR length and type, width, height: the 24 bytes the probe reads.
Bytes pngHeader(std::uint32_t width, std::uint32_t height) {
    // The four bytes before IHDR are its big-endian data length, 13. The sum is 8 + 4 + 4 + 4 + 4
    // = 24 bytes.
    return Bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13} + text("IHDR") +
           bigEndian32(width) + bigEndian32(height);
}

// Start of image and a JFIF APP0 segment: 20 bytes.
const Bytes jfifStart = Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10} + text("JFIF") +
                        Bytes{0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00};

Bytes segment(unsigned char marker, std::size_t payload) {
    // A JPEG segment length counts its own two bytes but not the marker: a payload of 30 is stored
    // as 32, bytes 00 20, and takes 34 bytes in the file.
    const std::size_t length = payload + 2;
    return Bytes{0xFF, marker, Bytes::value_type(length >> 8), Bytes::value_type(length)} + zeros(payload);
}

// A three-component frame header: FF, marker, length 17, precision, height, width, components.
Bytes frame(unsigned char marker, int height, int width) {
    // Length 17 is 2 for itself, 1 precision, 4 for the sizes, 1 count and 3 for each of three
    // components. Height comes first, here and in the parameters, unlike pngHeader: 240 by 320
    // gives 00 F0 01 40.
    return Bytes{0xFF,
                 marker,
                 0x00,
                 0x11,
                 0x08,
                 Bytes::value_type(height >> 8),
                 Bytes::value_type(height),
                 Bytes::value_type(width >> 8),
                 Bytes::value_type(width),
                 0x03,
                 0x01,
                 0x22,
                 0x00,
                 0x02,
                 0x11,
                 0x01,
                 0x03,
                 0x11,
                 0x01};
}

struct SizeCase {
    const char* name;
    Bytes file;
    // When false, the two sizes below are not used; the loop expects its own starting values
    // instead.
    bool found;
    std::int32_t width;
    std::int32_t height;
};

TEST(ReadImageSize, ReadsTheDeclaredSizeOrReportsNone) {
    // Named because the 23-byte case takes both its iterators from this one vector, cutting it a
    // byte short of the 24 that are needed.
    const Bytes png640x480 = pngHeader(640, 480) + Bytes{8, 6, 0, 0, 0, 0x11, 0x22, 0x33, 0x44};
    // GIF sizes are little-endian, so 80 02 is 0x0280 = 640. C4 and C8 lie among the frame markers
    // but start no frame, hence the case that steps over them. The Exif length EA 62 is 60002 = 2
    // + 4 + 59996, which puts the frame header far into the file. The length 40 00 is 16384 and
    // points past the end. Zeros pad several negative cases so that a short file is not the reason
    // they fail.
    const std::vector<SizeCase> cases = {
        {"png 640 x 480", png640x480, true, 640, 480},
        {"23-byte file", Bytes(png640x480.begin(), png640x480.begin() + 23), false, 0, 0},
        {"exactly 24-byte png", pngHeader(300, 200), true, 300, 200},
        {"png with another first chunk",
         Bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13} + text("IDAT") + zeros(12), false, 0,
         0},
        {"gif 80 02 E0 01", text("GIF89a") + Bytes{0x80, 0x02, 0xE0, 0x01} + zeros(14), true, 640, 480},
        {"gif-like but not GIF", text("GIX89a") + Bytes{0x80, 0x02, 0xE0, 0x01} + zeros(14), false, 0, 0},
        {"jfif then C0", jfifStart + frame(0xC0, 240, 320), true, 320, 240},
        {"jfif then C2", jfifStart + frame(0xC2, 600, 800), true, 800, 600},
        {"C4 and C8 stepped over", jfifStart + segment(0xC4, 30) + segment(0xC8, 5) + frame(0xC0, 100, 50),
         true, 50, 100},
        {"exif first, C0 after a large segment",
         Bytes{0xFF, 0xD8, 0xFF, 0xE1, 0xEA, 0x62} + text("Exif") + zeros(59996) + frame(0xC0, 1080, 1920),
         true, 1920, 1080},
        {"no application segment at all", Bytes{0xFF, 0xD8} + frame(0xC1, 64, 48) + zeros(8), true, 48, 64},
        {"walk leaves the file", jfifStart + Bytes{0xFF, 0xC4, 0x40, 0x00} + zeros(10), false, 0, 0},
        {"frame header cut off", jfifStart + Bytes{0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00}, false, 0, 0},
        {"non-FF where a marker must stand", jfifStart + Bytes{0x00, 0xC0} + zeros(17), false, 0, 0},
        {"segment length below 2", jfifStart + Bytes{0xFF, 0xE1, 0x00, 0x01} + frame(0xC0, 10, 10), false, 0,
         0},
        {"only start of image and end of image", Bytes{0xFF, 0xD8, 0xFF, 0xD9} + zeros(20), false, 0, 0},
        {"unknown first byte", text("BM") + zeros(30), false, 0, 0},
    };
    TempFolder folder;
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("probe.bin", c.file);
        // No image has a size of -7, so any write shows, even one that only clears the outputs to
        // 0.
        std::int32_t width = -7;
        std::int32_t height = -7;
        EXPECT_EQ(readImageSize("D:/probe.bin", width, height), c.found);
        EXPECT_EQ(width, c.found ? c.width : -7) << "sizes are written only when found";
        EXPECT_EQ(height, c.found ? c.height : -7);
    }
}

TEST(ReadImageSize, AgreesWithRealEncoders) {
    TempFolder folder;
    // Unequal sides, so swapped width and height would be noticed.
    const int width = 37;
    const int height = 21;
    writePng(folder.hostPath("a.png"), width, height, PngLayout{}, Bytes(width * height * 4, 0x80));
    const Bytes rgb(width * height * 3, 0x80);
    writeJpeg(folder.hostPath("baseline.jpg"), width, height, JpegLayout{}, rgb);
    writeJpeg(folder.hostPath("progressive.jpg"), width, height, JpegLayout{3, true, false}, rgb);
    writeJpeg(folder.hostPath("camera.jpeg"), width, height, JpegLayout{3, false, true}, rgb);
    // One component makes the frame header 8 + 3 = 11 bytes long, not the 17 that frame() builds.
    writeJpeg(folder.hostPath("grey.jpg"), width, height, JpegLayout{1, false, false},
              Bytes(width * height, 9));
    for (const char* path :
         {"D:/a.png", "D:/baseline.jpg", "D:/progressive.jpg", "D:/camera.jpeg", "D:/grey.jpg"}) {
        SCOPED_TRACE(path);
        std::int32_t foundWidth = 0;
        std::int32_t foundHeight = 0;
        EXPECT_TRUE(readImageSize(path, foundWidth, foundHeight));
        EXPECT_EQ(foundWidth, width);
        EXPECT_EQ(foundHeight, height);
    }
}

TEST(ReadImageSize, FindsNothingWithoutAFile) {
    TempFolder folder;
    // A directory with an image's name: on Linux it can be opened for reading, so a successful
    // open alone proves nothing.
    std::filesystem::create_directory(folder.hostPath("folder.png"));
    for (const char* path : {"D:/missing.png", "D:/folder.png", ""}) {
        SCOPED_TRACE(path);
        std::int32_t width = -7;
        std::int32_t height = -7;
        EXPECT_FALSE(readImageSize(path, width, height));
        EXPECT_EQ(width, -7);
        EXPECT_EQ(height, -7);
    }
}

TEST(HasImageExtension, ComparesTheLastFourCharactersIgnoringCase) {
    // Four characters are compared, so "jpeg" matches without its dot and "ajpeg" passes, while
    // "png" is too short for ".png".
    const std::vector<std::pair<const char*, bool>> cases = {
        {"C:/img/a.png", true}, {"a.jpg", true},      {"a.jpeg", true}, {"ajpeg", true},  {".png", true},
        {"a.PNG", true},        {"A.Jpg", true},      {"b.JPEG", true}, {"c.JpEg", true}, {"a.gif", false},
        {"a.GIF", false},       {"a.bmp", false},     {"png", false},   {"", false},      {"a.png ", false},
        {"a.pn", false},        {"a.pnG.txt", false},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(hasImageExtension(path), expected) << '"' << path << '"';
}

TEST(FileExists, IsTrueForFilesAndFalseForEverythingElse) {
    TempFolder folder;
    folder.write("a.png", {1, 2, 3});
    folder.write("sub/b.jpg", {4});
    std::filesystem::create_directory(folder.hostPath("folder.png"));
    // Covers either case of the drive letter, either slash, the bare root, and a drive with no
    // folder behind it.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"D:/a.png", true},        {"d:/a.png", true},       {"D:\\a.png", true}, {"D:/sub\\b.jpg", true},
        {"D:/missing.png", false}, {"D:/folder.png", false}, {"D:/", false},      {"", false},
        {"Q:/a.png", false},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(fileExists(path), expected) << '"' << path << '"';
}

TEST(FileExists, CreatesAndTruncatesNothing) {
    TempFolder folder;
    const auto existing = folder.write("a.png", {1, 2, 3, 4, 5});
    EXPECT_TRUE(fileExists("D:/a.png"));
    EXPECT_FALSE(fileExists("D:/new.png"));
    // Checked on the host side, so the result does not rest on the probe being tested.
    EXPECT_EQ(readFile(existing), (Bytes{1, 2, 3, 4, 5}));
    EXPECT_FALSE(std::filesystem::exists(folder.hostPath("new.png")));
}

// A program that is running cannot be opened for writing, not even by root: a file that is
// readable but not writable, whatever the permission bits say.
TEST(FileExists, CountsAFileThatCannotBeOpenedForWriting) {
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    // Opening with in and out neither creates nor truncates, so the program file stays intact even
    // where the open succeeds. In that case the wanted condition cannot be produced and the test
    // is skipped.
    std::fstream writable(program, std::ios::in | std::ios::out | std::ios::binary);
    if (writable.is_open()) GTEST_SKIP() << "this kernel lets a running program be opened for writing";
    TempFolder folder;
    // The link brings the program under "D:/", where the probe can reach it.
    std::filesystem::create_symlink(program, folder.hostPath("busy.png"));
    EXPECT_TRUE(fileExists("D:/busy.png"));
}

// Opening a pipe for reading waits for a writer; the probe must not.
TEST(FileExists, IsFalseForAPipeWithoutWaiting) {
    TempFolder folder;
    // Asserted because a missing pipe would also give false and hide the failure. Nothing ever
    // writes to it, so a probe that waited would hang the test.
    ASSERT_EQ(mkfifo(folder.hostPath("pipe.png").c_str(), 0600), 0);
    EXPECT_FALSE(fileExists("D:/pipe.png"));
    std::int32_t width = -7;
    std::int32_t height = -7;
    EXPECT_FALSE(readImageSize("D:/pipe.png", width, height));
}
} // namespace
