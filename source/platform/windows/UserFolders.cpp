#include "platform/UserFolders.h"

#include <cstdlib>
#include <string>
#include <windows.h>
// The shell's headers need windows.h before them.
#include <knownfolders.h>
#include <shlobj.h>

namespace platform {
std::filesystem::path userDataHome() {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (appData != nullptr && *appData != L'\0') return appData;
    return {};
}

std::filesystem::path userPicturesFolder() {
    PWSTR pictures = nullptr;
    const HRESULT found = SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_DEFAULT, nullptr, &pictures);
    std::filesystem::path folder;
    if (SUCCEEDED(found)) folder = pictures;
    CoTaskMemFree(pictures); // given even when the call fails
    return folder;
}

// The narrow fopen would read the name in the ANSI code page.
std::FILE* openFile(const std::filesystem::path& path, const char* mode) {
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode)); // ASCII letters
    return _wfopen(path.c_str(), wideMode.c_str());
}
} // namespace platform
