/*
 * Moves RGBA pixels between memory and OpenGL: an image's into a new texture, the framebuffer's
 * into a PNG file.
 */
#include "host/GlPixels.h"

#include <algorithm>
#include <cstdint>
#include <vector>
// OpenGL 1.1 is all this needs; Windows' gl.h wants the API's calling conventions declared first.
#ifdef _WIN32
#include <windows.h>
#endif
#include <GL/gl.h>

#include "host/Screenshot.h"
#include "pluginsdk/HostRuntime.h"
#include "pluginsdk/ImageWrapper.h"

ImTextureID uploadTexture(ImageWrapper& image) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Only level 0 is uploaded. The default minifying filter expects mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba().data());
    // The image takes over the texture together with the way to delete it; the id returned below
    // does not own it.
    image.setTexture(texture, [](std::uintptr_t handle) {
        const auto id = static_cast<GLuint>(handle);
        glDeleteTextures(1, &id);
    });
    return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture));
}

bool saveScreenshot(const std::string& path, int width, int height, HostRuntime& runtime) {
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
    // Rows arrive without padding, as the buffer's width * 4 bytes a row assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // glReadPixels delivers the bottom row first, so the rows are copied in reverse: at height 3,
    // the first row out is row 2 of what was read.
    for (int y = 0; y < height; ++y)
        std::copy_n(&bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row, &topDown[y * row]);
    std::string error;
    if (!writePng(path, width, height, topDown, error)) {
        runtime.log("screenshot " + path + " failed: " + error);
        return false;
    }
    runtime.log("screenshot saved to " + path);
    return true;
}
