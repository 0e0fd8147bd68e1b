/*
 * Makes the folder with mkdtemp, which replaces the six X's in pattern itself, so pattern then
 * holds the real name.
 */
#include "platform/TemporaryFolder.h"

#include <cstdlib>

namespace platform {
std::filesystem::path makeTemporaryFolder(const std::string& namePrefix) {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / (namePrefix + "XXXXXX")).string();
    if (error || ::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}
} // namespace platform
