// The plugin's load of a 4096 x 4096 PNG and JPEG (an ImageWrapper, as an item's "Apply Texture"
// makes it) against a direct libpng / libjpeg-turbo decode of the same file into a freshly
// allocated buffer. Both sides run interleaved; the printed ratio of CPU-time medians is the
// target, at most 1.1. Then the memory of one load: the most the C++ heap held during it and what
// it still holds afterwards, both against the pixels' own size.
//
//   build/bench/image_load   (interleaved, 20 repetitions, CPU-time medians by default)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "BenchSupport.h"
#include "images/ImageWriters.h"
#include "platform/Drives.h"
#include "pluginsdk/ImageWrapper.h"
#include "support/HeapCounter.h"
#include "support/ScratchFolder.h"

namespace {
namespace fs = std::filesystem;
constexpr int side = 4096;

// A photograph's kind of content: smooth gradients with a little grain, so neither codec has
// it unusually easy or hard.
std::vector<std::uint8_t> makePicture() {
    std::vector<std::uint8_t> rgb(std::size_t{side} * side * 3);
    std::uint32_t grain = 12345;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            grain = grain * 1664525u + 1013904223u;
            const int noise = int(grain >> 28) - 8;
            std::uint8_t* pixel = &rgb[(std::size_t{std::size_t(y)} * side + x) * 3];
            pixel[0] = std::uint8_t(std::clamp(x / 16 + noise, 0, 255));
            pixel[1] = std::uint8_t(std::clamp(y / 16 + noise, 0, 255));
            pixel[2] = std::uint8_t(std::clamp((x + y) / 32 + noise, 0, 255));
        }
    return rgb;
}

void writeJpeg(const fs::path& path, const std::vector<std::uint8_t>& rgb) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) throw std::runtime_error("cannot write the JPEG");
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = side;
    info.image_height = side;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<std::uint8_t*>(&rgb[std::size_t{info.next_scanline} * side * 3]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

// The two files on drive c.
struct Pictures {
    fs::path folder;

    Pictures() {
        folder = makeScratchFolder("drawlet-image-bench-");
        const std::vector<std::uint8_t> rgb = makePicture();
        PngLayout layout;
        layout.colorType = PNG_COLOR_TYPE_RGB;
        writePng(folder / "picture.png", side, side, layout, rgb);
        writeJpeg(folder / "picture.jpg", rgb);
        platform::clearDrives();
        platform::mapDrive('c', folder);
    }
    ~Pictures() { fs::remove_all(folder); }
};

Pictures& pictures() {
    static Pictures p;
    return p;
}

// The direct decodes: the same RGBA the plugin makes, straight into a buffer of the final size.
std::unique_ptr<std::uint8_t[]> decodePngDirectly(const fs::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) throw std::runtime_error("the PNG does not decode");
    png_init_io(png, file);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    std::unique_ptr<std::uint8_t[]> pixels(new std::uint8_t[rowBytes * height]);
    for (png_uint_32 y = 0; y < height; ++y)
        png_read_row(png, pixels.get() + rowBytes * y, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return pixels;
}

std::unique_ptr<std::uint8_t[]> decodeJpegDirectly(const fs::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const std::size_t rowBytes = std::size_t{info.output_width} * 4;
    std::unique_ptr<std::uint8_t[]> pixels(new std::uint8_t[rowBytes * info.output_height]);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.get() + rowBytes * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return pixels;
}

void loadThroughPlugin(benchmark::State& state, const char* path) {
    pictures();
    for (auto _ : state) {
        ImageWrapper image(path);
        if (!image.isDecoded()) state.SkipWithError(image.error().c_str());
        benchmark::DoNotOptimize(image.rgba().data());
    }
}

void BM_PluginPng(benchmark::State& state) {
    loadThroughPlugin(state, "C:/picture.png");
}
void BM_PluginJpeg(benchmark::State& state) {
    loadThroughPlugin(state, "C:/picture.jpg");
}
void BM_DirectPng(benchmark::State& state) {
    const fs::path path = pictures().folder / "picture.png";
    for (auto _ : state)
        benchmark::DoNotOptimize(decodePngDirectly(path));
}
void BM_DirectJpeg(benchmark::State& state) {
    const fs::path path = pictures().folder / "picture.jpg";
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeJpegDirectly(path));
}
BENCHMARK(BM_PluginPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PluginJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectJpeg)->Unit(benchmark::kMillisecond);

// One load's C++ heap: the most it held above the start during the load, and what the loaded
// image holds, each in MiB.
void printMemoryOfOneLoad(const char* path) {
    const std::size_t before = heapBytesNow();
    resetHeapPeak();
    {
        ImageWrapper image(path);
        const double mib = 1024.0 * 1024.0;
        std::printf("%s: peak %.2f MiB, held %.2f MiB, pixels %.2f MiB\n", path,
                    (heapBytesPeak() - before) / mib, (heapBytesNow() - before) / mib,
                    image.rgba().size() / mib);
    }
}
} // namespace

// Prints the console table, the ratio of the CPU-time medians per format, then the memory.
int main(int argc, char** argv) {
    std::vector<char*> args = withDefaultFlags(argc, argv);
    int argCount = int(args.size());
    benchmark::Initialize(&argCount, args.data());
    if (benchmark::ReportUnrecognizedArguments(argCount, args.data())) return 1;
    pictures(); // made before timing

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* format : {"Png", "Jpeg"}) {
        const auto plugin = reporter.timesOf(std::string("BM_Plugin") + format);
        const auto direct = reporter.timesOf(std::string("BM_Direct") + format);
        if (plugin && direct)
            std::printf(
                "ratio plugin load / direct decode, %s 4096 x 4096 (CPU time): %.2f (target <= 1.1)\n",
                format, plugin->cpu / direct->cpu);
    }
    printMemoryOfOneLoad("C:/picture.png");
    printMemoryOfOneLoad("C:/picture.jpg");
    benchmark::Shutdown();
    return 0;
}
