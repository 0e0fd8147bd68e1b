/*
 * Decodes the file in the constructor and keeps the result in a State that copies reach through
 * one shared_ptr, so a texture set through one copy is seen by the others. A failed decode leaves
 * the path and the error, with size 0 and no pixels. The texture arrives later through setTexture,
 * together with the callback that frees it.
 */
#include "pluginsdk/ImageWrapper.h"

#include "platform/Drives.h"
#include "pluginsdk/HostRuntime.h"
#include "imagefiles/ImageDecoding.h"

struct ImageWrapper::State {
    Drawable drawable; // the size, the texture and whether rgba holds pixels
    std::string path;
    std::vector<std::uint8_t> rgba;
    std::string error;
    std::function<void(std::uintptr_t)> releaseTexture;

    // Runs when the last copy lets go of the state; a zero handle or an empty callback means there
    // is nothing to release.
    ~State() {
        if (drawable.texture != 0 && releaseTexture) releaseTexture(drawable.texture);
    }
};

// drawable_ points into the heap-held state, so it stays valid in copies. It needs state_ declared
// before it, as members initialise in declaration order.
ImageWrapper::ImageWrapper(const std::string& path, bool /*canLoad*/, bool /*activate*/)
    : state_(std::make_shared<State>()), drawable_(&state_->drawable) {
    state_->path = path;
    DecodedImage image = decodeImageFile(platform::toHostPath(path));
    if (!image.error.empty()) {
        state_->error = std::move(image.error);
        logToActiveHost("Image \"" + path + "\" draws nothing: " + state_->error);
        return;
    }
    state_->rgba = std::move(image.rgba);
    state_->drawable.width = image.width;
    state_->drawable.height = image.height;
    state_->drawable.decoded = !state_->rgba.empty();
}

const std::string& ImageWrapper::path() const {
    return state_->path;
}

bool ImageWrapper::isDecoded() const {
    return state_->drawable.decoded;
}

int ImageWrapper::width() const {
    return state_->drawable.width;
}

int ImageWrapper::height() const {
    return state_->drawable.height;
}

const std::vector<std::uint8_t>& ImageWrapper::rgba() const {
    return state_->rgba;
}

const std::string& ImageWrapper::error() const {
    return state_->error;
}

std::uintptr_t ImageWrapper::textureHandle() const {
    return state_->drawable.texture;
}

void ImageWrapper::setTexture(std::uintptr_t handle, std::function<void(std::uintptr_t)> release) {
    std::uintptr_t& texture = state_->drawable.texture;
    // The old handle goes to the callback it came with, so this must run before both are
    // overwritten.
    if (texture != 0 && state_->releaseTexture) state_->releaseTexture(texture);
    texture = handle;
    state_->releaseTexture = std::move(release);
}
