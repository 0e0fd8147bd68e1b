#pragma once
// The scratch drive a soak browses: real images, broken ones and a crowded folder.

#include <cstdint>
#include <filesystem>

// Fills folder (which must exist) with the same files for the same seed.
void makeSoakDrive(const std::filesystem::path& folder, std::uint32_t seed);
