#include "Drawlet/images/ImageProbes.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "platform/Drives.h"
#include "platform/ExplorerOrder.h"
#include "platform/FileSystem.h"

namespace {
constexpr std::uint64_t headerLength = 24; // enough for the PNG IHDR and the GIF screen size

std::uint32_t bigEndian16(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} << 8 | bytes[1];
}

std::uint32_t bigEndian32(const unsigned char* bytes) {
    return bigEndian16(bytes) << 16 | bigEndian16(bytes + 2);
}

std::uint32_t littleEndian16(const unsigned char* bytes) {
    return bytes[0] | std::uint32_t{bytes[1]} << 8;
}

// Reads count bytes at offset; the caller has checked that they lie inside the file.
bool readAt(std::ifstream& file, std::uint64_t offset, unsigned char* bytes, std::size_t count) {
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(count));
    return file.gcount() == static_cast<std::streamsize>(count);
}

bool isStartOfFrame(unsigned char marker) {
    switch (marker) {
    case 0xC0:
    case 0xC1:
    case 0xC2:
    case 0xC3:
    case 0xC9:
    case 0xCA:
    case 0xCB:
        return true;
    default:
        return false;
    }
}

// Steps from segment to segment by their lengths until a frame header. Every JPEG variant
// (JFIF, Exif, bare) keeps the frame size there, and a walk that runs off the file or off the
// marker grid found no size at all.
bool readJpegSize(std::ifstream& file, std::uint64_t length, std::int32_t& pixelWidth,
                  std::int32_t& pixelHeight) {
    constexpr std::uint64_t markerLength = 4; // FF, marker, two length bytes
    constexpr std::uint64_t frameLength = 9;  // ... then precision, height, width
    unsigned char segment[frameLength];
    std::uint64_t position = 2; // just after the start-of-image marker
    while (position + markerLength <= length && readAt(file, position, segment, markerLength)) {
        if (segment[0] != 0xFF) return false;
        if (isStartOfFrame(segment[1])) {
            if (position + frameLength > length || !readAt(file, position, segment, frameLength))
                return false;
            pixelHeight = static_cast<std::int32_t>(bigEndian16(segment + 5));
            pixelWidth = static_cast<std::int32_t>(bigEndian16(segment + 7));
            return true;
        }
        const std::uint32_t segmentLength = bigEndian16(segment + 2); // counts its own two bytes
        if (segmentLength < 2) return false;
        position += 2 + segmentLength;
    }
    return false;
}

bool isPngHeader(const unsigned char* b) {
    static const unsigned char signature[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    static const unsigned char ihdr[] = {0x49, 0x48, 0x44, 0x52};
    return std::equal(signature, signature + 8, b) && std::equal(ihdr, ihdr + 4, b + 12);
}
} // namespace

std::ifstream openExistingFile(const char* path) {
    const std::filesystem::path hostPath = platform::toHostPath(path);
    std::ifstream file;
    // Only a regular file counts: a directory would open for reading here, and opening a pipe
    // for reading waits for a writer, which would freeze the frame that asked.
    if (!platform::isRegularFile(hostPath)) {
        file.setstate(std::ios::failbit);
        return file;
    }
    // Unbuffered: the size probe seeks from segment to segment and reads a few bytes at each,
    // which a buffered stream would turn into a full buffer refill per segment.
    file.rdbuf()->pubsetbuf(nullptr, 0);
    // Reading only: the plugin never writes an image, so a read-only file must still count.
    file.open(hostPath, std::ios::in | std::ios::binary);
    return file;
}

bool fileExists(const char* path) {
    return openExistingFile(path).is_open();
}

bool hasImageExtension(const char* path) {
    const std::string_view text(path);
    if (text.size() < 4) return false;
    // Windows names ignore case: "UPPER.PNG" is as much a PNG file as "lower.png".
    const std::string_view ending = text.substr(text.size() - 4);
    return platform::equalsIgnoringCase(ending, ".png") || platform::equalsIgnoringCase(ending, ".jpg") ||
           platform::equalsIgnoringCase(ending, "jpeg");
}

bool readImageSize(const char* path, std::int32_t& pixelWidth, std::int32_t& pixelHeight) {
    std::ifstream file = openExistingFile(path);
    if (!file.is_open()) return false;
    file.seekg(0, std::ios::end);
    const std::streamoff end = file.tellg();
    if (end < static_cast<std::streamoff>(headerLength)) return false;
    const auto length = static_cast<std::uint64_t>(end);

    unsigned char b[headerLength];
    if (!readAt(file, 0, b, headerLength)) return false;
    switch (b[0]) {
    case 0xFF:
        return b[1] == 0xD8 && b[2] == 0xFF && readJpegSize(file, length, pixelWidth, pixelHeight);
    case 'G':
        if (b[1] != 'I' || b[2] != 'F') return false;
        pixelWidth = static_cast<std::int32_t>(littleEndian16(b + 6));
        pixelHeight = static_cast<std::int32_t>(littleEndian16(b + 8));
        return true;
    case 0x89:
        if (!isPngHeader(b)) return false;
        pixelWidth = static_cast<std::int32_t>(bigEndian32(b + 16));
        pixelHeight = static_cast<std::int32_t>(bigEndian32(b + 20));
        return true;
    default:
        return false;
    }
}
