/*
 * Finds the starting folder, with a fixed root whenever a step yields none.
 */
#include "Drawlet/images/FirstFolder.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/Drives.h"
#include "platform/UserFolders.h"

std::string firstBrowserFolder() {
    const std::filesystem::path pictures = platform::userPicturesFolder();
    std::error_code error;
    // With the error code, a failed check counts as no folder instead of throwing.
    if (pictures.empty() || !std::filesystem::is_directory(pictures, error)) return "C:/";
    return platform::windowsPathOf(pictures).value_or("C:/");
}
