#pragma once
// Why an image the plugin made did not load. The host's image object says nothing of it, so the
// plugin decodes the same file with its own decoder, off the frame thread, one file at a time:
// at once for an image applied by hand, and for the images of an opened layout only once a path
// row asks about one of them.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Drawlet/layouts/BackgroundWork.h"

class ImageWrapper;

class LoadProblems {
  public:
    LoadProblems() = default;
    LoadProblems(const LoadProblems&) = delete;
    LoadProblems& operator=(const LoadProblems&) = delete;

    // `image` was just made from `path` (as typed); `now`: look at its file at once.
    void made(const std::shared_ptr<ImageWrapper>& image, std::string path, bool now);
    // Why `image` did not load, while the field still holds the path it was made from; null when
    // it loaded, when that is not known yet, or for an image the plugin did not make.
    const std::string* problem(const ImageWrapper* image, std::string_view path);
    void finish(); // waits for the file being looked at and takes its answer

  private:
    struct Made {
        std::weak_ptr<ImageWrapper> image;
        std::string path;
        std::optional<std::string> problem; // known: empty when the file decodes
    };
    void look(const ImageWrapper* image, Made& made);
    void take();
    void forgetReleased();

    std::unordered_map<const ImageWrapper*, Made> made_;
    const ImageWrapper* looking_ = nullptr; // the image whose file is being decoded
    BackgroundTask<std::string> answer_;
};
