#include "pluginsdk/ImageWrapper.h"

#include "platform/Drives.h"
#include "pluginsdk/HostRuntime.h"
#include "pluginsdk/ImageDecoding.h"

struct ImageWrapper::State {
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;
    std::uintptr_t texture = 0;
    std::function<void(std::uintptr_t)> releaseTexture;

    ~State() {
        if (texture != 0 && releaseTexture) releaseTexture(texture);
    }
};

ImageWrapper::ImageWrapper(const std::string& path, bool /*canLoad*/, bool /*activate*/)
    : state_(std::make_shared<State>()) {
    state_->path = path;
    DecodedImage image = decodeImageFile(platform::toHostPath(path));
    if (!image.error.empty()) {
        state_->error = std::move(image.error);
        logToActiveHost("Image \"" + path + "\" draws nothing: " + state_->error);
        return;
    }
    state_->width = image.width;
    state_->height = image.height;
    state_->rgba = std::move(image.rgba);
}

const std::string& ImageWrapper::path() const {
    return state_->path;
}

bool ImageWrapper::isDecoded() const {
    return !state_->rgba.empty();
}

int ImageWrapper::width() const {
    return state_->width;
}

int ImageWrapper::height() const {
    return state_->height;
}

const std::vector<std::uint8_t>& ImageWrapper::rgba() const {
    return state_->rgba;
}

const std::string& ImageWrapper::error() const {
    return state_->error;
}

std::uintptr_t ImageWrapper::textureHandle() const {
    return state_->texture;
}

ImageWrapper::Drawable ImageWrapper::drawable() const {
    const State& state = *state_;
    return {state.texture, state.width, state.height, !state.rgba.empty()};
}

void ImageWrapper::setTexture(std::uintptr_t handle, std::function<void(std::uintptr_t)> release) {
    if (state_->texture != 0 && state_->releaseTexture) state_->releaseTexture(state_->texture);
    state_->texture = handle;
    state_->releaseTexture = std::move(release);
}
