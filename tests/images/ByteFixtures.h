#pragma once
// Small files spelled out byte by byte.

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

Bytes operator+(Bytes front, const Bytes& back); // concatenation
Bytes text(const std::string& letters);          // the letters' bytes, no terminator
Bytes zeros(std::size_t count);
Bytes bigEndian32(std::uint32_t value);
Bytes pngChunk(const char* type, const Bytes& data); // length, type, data and a correct CRC
// The JPEG with its frame header (baseline, progressive or arithmetic progressive) declaring
// the largest size, 16384 x 16384.
Bytes declaringTheLargestSize(Bytes jpeg);
