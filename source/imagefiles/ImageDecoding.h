#pragma once
// PNG and JPEG files decoded to 8-bit RGBA: for the host's images, and for the plugin's own look
// at why a file does not load. A file that does not decode gives no pixels and a reason.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>


constexpr std::uint32_t maxImageSide = 16384; // pixels; larger images are refused unread
constexpr const char* truncatedFileError = "the file ends before the image does";

struct DecodedImage {
    int width = 0;                  // 0 when not decoded
    int height = 0;                 // 0 when not decoded
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes, rows top to bottom; empty on failure
    std::string error;              // why it did not decode; empty when it did
};

// Decodes the PNG or JPEG that starts at the beginning of the open file.
DecodedImage decodeImage(std::FILE* file);
// Opens the host file and decodes it.
DecodedImage decodeImageFile(const std::filesystem::path& hostPath);
// False, with the reason in image.error, for a declared size beyond maxImageSide.
bool withinSizeLimit(std::uint64_t width, std::uint64_t height, DecodedImage& image);
// False, as a truncated file, when fewer than minimumBytes are left to decode: those after the
// file's position plus the ones the decoder has read ahead. A decoder that needs the whole image
// in memory at once asks this first, so a tiny file declaring a huge image costs nothing.
bool holdsAtLeast(std::FILE* file, std::uint64_t readAhead, std::uint64_t minimumBytes, DecodedImage& image);
