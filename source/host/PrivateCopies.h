#pragma once
// Private copies of plugin libraries in a temporary folder of the host's own, so that a build
// can overwrite the original file while the host runs the plugin from its copy.

#include <string>

class PrivateCopies {
  public:
    PrivateCopies() = default;
    ~PrivateCopies(); // removes the folder and whatever is still in it
    PrivateCopies(const PrivateCopies&) = delete;
    PrivateCopies& operator=(const PrivateCopies&) = delete;

    std::string copy(const std::string& path); // the copy's path; throws PluginLoadError
    void remove(const std::string& copyPath);  // once its library is closed

  private:
    std::string folder_; // made on the first copy
    unsigned serial_ = 0;
};
