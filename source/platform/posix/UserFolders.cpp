/*
 * Finds the user's folders from the environment and GLib, and opens files by their native narrow
 * path.
 */
#include "platform/UserFolders.h"

#include <cstdlib>
#include <glib.h>

namespace platform {
std::filesystem::path userDataHome() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A variable set to an empty string counts as unset.
    if (dataHome != nullptr && *dataHome != '\0') return dataHome;
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return std::filesystem::path(home) / ".local" / "share";
    return {};
}

// GLib reads $XDG_CONFIG_HOME/user-dirs.dirs (else ~/.config/user-dirs.dirs) once per process.
std::filesystem::path userPicturesFolder() {
    const gchar* pictures = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES);
    if (pictures == nullptr) return {};
    // GLib owns the string, so it is not freed here; the path keeps its own copy.
    return pictures;
}

std::FILE* openFile(const std::filesystem::path& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}
} // namespace platform
