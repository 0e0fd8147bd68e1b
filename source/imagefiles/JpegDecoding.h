#pragma once
// libjpeg-turbo behind decodeImage.

#include <cstdio>

#include "imagefiles/ImageDecoding.h"

// Decodes the JPEG at the file's position into image, or sets image.error.
void decodeJpeg(std::FILE* file, DecodedImage& image);
