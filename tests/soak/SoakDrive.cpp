/*
 * Fills a folder with sound PNG and JPEG files, damaged ones under image names, and a crowded
 * sub-folder with links. The sound images are written first because later steps cut or copy them.
 * All random bytes come from one generator, drawn in a fixed order, so adding or moving a draw
 * changes the files made after it.
 */
#include "SoakDrive.h"

#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "ImageWriters.h"

namespace fs = std::filesystem;

namespace {
void writeBytes(const fs::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<unsigned char> readBytes(const fs::path& path) {
    // The stream-buffer iterators take the bytes as they are, without skipping blanks. A file that
    // cannot be opened gives an empty vector.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Takes one draw per byte and keeps its low 8 bits, so a file of 4096 bytes moves the shared
// generator on by 4096 draws.
std::vector<unsigned char> randomBytes(std::mt19937& random, std::size_t count) {
    std::vector<unsigned char> bytes(count);
    for (auto& byte : bytes)
        byte = static_cast<unsigned char>(random());
    return bytes;
}

// A gradient, so a decoder that drops rows or channels shows up as a different texture.
std::vector<unsigned char> gradient(int width, int height, int components) {
    // Row by row with the channels side by side. Values wrap at 256: x = 40, y = 0, c = 0 gives
    // 280, stored as 24.
    std::vector<unsigned char> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c)
                pixels.push_back(static_cast<unsigned char>((x * 7 + y * 3 + c * 60) & 0xff));
    return pixels;
}
} // namespace

void makeSoakDrive(const fs::path& folder, std::uint32_t seed) {
    std::mt19937 random(seed);
    writePng(folder / "real.png", 64, 48, PngLayout{}, gradient(64, 48, 4));
    PngLayout palette;
    palette.colorType = PNG_COLOR_TYPE_PALETTE;
    palette.palette = {{255, 0, 0}, {0, 255, 0}};
    // One alpha entry for two colours. The pixels below all use index 1, the green one, which has
    // no entry here.
    palette.paletteAlpha = {128};
    writePng(folder / "palette.png", 8, 8, palette, std::vector<unsigned char>(8 * 8, 1));
    writeJpeg(folder / "real.jpg", 40, 30, JpegLayout{}, gradient(40, 30, 3));
    JpegLayout progressive;
    progressive.progressive = true;
    writeJpeg(folder / "progressive.jpeg", 33, 17, progressive, gradient(33, 17, 3));

    // Broken files under image names: cut short, random, empty, and a folder named like an image.
    for (const char* name : {"real.png", "real.jpg"}) {
        auto bytes = readBytes(folder / name);
        bytes.resize(bytes.size() / 2);
        writeBytes(folder / ("truncated-" + std::string(name)), bytes);
    }
    writeBytes(folder / "random.png", randomBytes(random, 4096));
    writeBytes(folder / "random.jpg", randomBytes(random, 4096));
    writeBytes(folder / "empty.png", {});
    auto header = readBytes(folder / "real.png");
    // 8 signature bytes plus a 25-byte chunk: 4 for the length, 4 for the type, 13 of data and 4
    // for the checksum.
    header.resize(33); // the signature and IHDR, then nothing
    writeBytes(folder / "header-only.png", header);
    fs::create_directories(folder / "folder.png");

    // A folder of many names: images, other files, odd characters, sub-folders, a symlink loop.
    const fs::path crowd = folder / "many";
    fs::create_directories(crowd / "sub" / "deeper");
    for (int i = 0; i < 400; ++i) {
        const std::string stem = "item " + std::to_string(i) + (i % 7 == 0 ? " \xc3\xa9t\xc3\xa9" : "");
        const char* extension = i % 3 == 0 ? ".png" : i % 3 == 1 ? ".jpg" : ".txt";
        // Every tenth file is a real image and always ends in .png: i = 10 would get .jpg from the
        // line above. These 40 copies draw nothing from the generator; the other 360 files hold 64
        // to 575 random bytes.
        if (i % 10 == 0)
            fs::copy_file(folder / "real.png", crowd / (stem + ".png"), fs::copy_options::overwrite_existing);
        else
            writeBytes(crowd / (stem + extension), randomBytes(random, 64 + random() % 512));
    }
    // Links may be refused by the system or be there from an earlier run. The error is dropped so
    // that the rest of the drive is still made.
    std::error_code ignored;
    // The target is relative to the link's own folder, so the link points at itself and can never
    // be resolved.
    fs::create_directory_symlink("loop", crowd / "loop", ignored);
    fs::create_symlink("missing.png", crowd / "dangling.png", ignored);
    fs::copy_file(folder / "real.jpg", crowd / "sub" / "deeper" / "found.jpg",
                  fs::copy_options::overwrite_existing);
}
