#pragma once
// libpng behind decodeImage.

#include <cstdio>

#include "imagefiles/ImageDecoding.h"

// Decodes the PNG at the file's position into image, or sets image.error.
void decodePng(std::FILE* file, DecodedImage& image);
