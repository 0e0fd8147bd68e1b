#include "platform/UserFolders.h"

#include <cstdlib>
#include <string>

namespace platform {
std::filesystem::path userDataHome() {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (appData != nullptr && *appData != L'\0') return appData;
    return {};
}

// The narrow fopen would read the name in the ANSI code page.
std::FILE* openFile(const std::filesystem::path& path, const char* mode) {
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode)); // ASCII letters
    return _wfopen(path.c_str(), wideMode.c_str());
}
} // namespace platform
