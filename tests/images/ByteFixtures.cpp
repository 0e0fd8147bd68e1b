/*
 * Assembles image files from byte pieces, so that tests can build ones an encoder would not write.
 */
#include "ByteFixtures.h"

#include <zlib.h>

Bytes operator+(Bytes front, const Bytes& back) {
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

Bytes text(const std::string& letters) {
    return Bytes(letters.begin(), letters.end());
}

Bytes zeros(std::size_t count) {
    return Bytes(count, 0);
}

Bytes bigEndian32(std::uint32_t value) {
    return {Bytes::value_type(value >> 24), Bytes::value_type(value >> 16), Bytes::value_type(value >> 8),
            Bytes::value_type(value)};
}

Bytes pngChunk(const char* type, const Bytes& data) {
    // The CRC covers type and data but not the length; a chunk without data is 12 bytes.
    const Bytes typeAndData = text(std::string(type, 4)) + data;
    const uLong crc = crc32(0, typeAndData.data(), static_cast<uInt>(typeAndData.size()));
    return bigEndian32(static_cast<std::uint32_t>(data.size())) + typeAndData +
           bigEndian32(static_cast<std::uint32_t>(crc));
}

Bytes declaringTheLargestSize(Bytes jpeg) {
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] != 0xFF || (jpeg[i + 1] != 0xC0 && jpeg[i + 1] != 0xC2 && jpeg[i + 1] != 0xCA)) continue;
        // After the two marker bytes come two of length and one of precision, so the height is at
        // i + 5 and the width at i + 7.
        for (std::size_t at : {i + 5, i + 7}) {
            jpeg[at] = 0x40;
            jpeg[at + 1] = 0x00;
        }
        break;
    }
    return jpeg;
}
