#pragma once
// The OpenGL work both windows share: an image's pixels into a texture, the frame's pixels into
// a PNG. Both need the window's OpenGL context current.

#include <imgui.h>
#include <string>

class HostRuntime;
class ImageWrapper;

ImTextureID uploadTexture(ImageWrapper& image); // the texture is deleted when the image lets it go
bool saveScreenshot(const std::string& path, int width, int height, HostRuntime& runtime);
