#pragma once
// An image the canvas can draw, read from a PNG or JPEG file once, at construction.
// Copies share the pixels and the host texture made from them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pluginsdk/Api.h"

class PLUGINSDK_API ImageWrapper {
  public:
    // path: a Windows-style path, mapped to the host path before the file is read.
    ImageWrapper(const std::string& path, bool canLoad = false, bool activate = false);

    const std::string& path() const; // the path as given
    bool isDecoded() const;          // pixels are present; otherwise the image draws nothing
    int width() const;               // pixels; 0 when not decoded
    int height() const;
    const std::vector<std::uint8_t>& rgba() const; // width * height * 4 bytes, rows top to bottom
    const std::string& error() const;              // why the file did not decode; empty when it did

    // The host's texture for these pixels, made on first draw and released with the last copy.
    std::uintptr_t textureHandle() const; // 0 until the host sets one

    // What a canvas needs to draw the image, fetched together as it is wanted for every item
    // every frame: read inline, without a call into the library.
    struct Drawable {
        std::uintptr_t texture = 0; // textureHandle()
        int width = 0;
        int height = 0;
        bool decoded = false; // isDecoded()
    };
    const Drawable& drawable() const { return *drawable_; }
    void setTexture(std::uintptr_t handle, std::function<void(std::uintptr_t)> release);

    struct State;

  private:
    std::shared_ptr<State> state_;
    const Drawable* drawable_; // the part of *state_ that drawing reads, shared by the copies
};
