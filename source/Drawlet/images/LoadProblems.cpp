#include "Drawlet/images/LoadProblems.h"

#include "imagefiles/ImageDecoding.h"
#include "platform/Drives.h"

void LoadProblems::made(const std::shared_ptr<ImageWrapper>& image, std::string path, bool now) {
    // The one applied last is the one a user waits for; and an answer under way for a released
    // image at this address must not land on the new one.
    if (now || looking_ == image.get()) finish();
    forgetReleased();
    Made& entry = made_[image.get()] = Made{image, std::move(path), std::nullopt};
    if (now) look(image.get(), entry);
}

const std::string* LoadProblems::problem(const ImageWrapper* image, std::string_view path) {
    if (answer_.ready()) take();
    const auto found = made_.find(image);
    if (found == made_.end() || found->second.path != path) return nullptr;
    Made& entry = found->second;
    if (!entry.problem) {
        if (!answer_.started()) look(image, entry);
        return nullptr;
    }
    return entry.problem->empty() ? nullptr : &*entry.problem;
}

void LoadProblems::finish() {
    if (answer_.started()) take();
}

void LoadProblems::look(const ImageWrapper* image, Made& made) {
    looking_ = image;
    answer_.start([hostPath = platform::toHostPath(made.path)] { return decodeImageFile(hostPath).error; });
}

void LoadProblems::take() {
    std::string problem = answer_.take();
    if (const auto found = made_.find(looking_); found != made_.end()) found->second.problem = std::move(problem);
    looking_ = nullptr;
}

void LoadProblems::forgetReleased() {
    for (auto entry = made_.begin(); entry != made_.end();)
        entry = entry->second.image.expired() && entry->first != looking_ ? made_.erase(entry) : std::next(entry);
}
