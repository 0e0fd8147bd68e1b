#include "host/SharedLibrary.h"

#include <filesystem>
#include <system_error>
#include <windows.h>

namespace sharedlibrary {
namespace {
// The full path: LoadLibraryW would search the system's folders for a bare name, and would take
// '/' in a relative path for a name to search.
std::wstring fullPath(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::absolute(std::filesystem::u8path(path), ignored).make_preferred().wstring();
}
} // namespace

Handle open(const std::string& path, std::string& error) {
    // Its own folder is searched for the libraries it needs, and no dialog box stops a missing one.
    const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE library = LoadLibraryExW(fullPath(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    const DWORD failure = GetLastError();
    SetErrorMode(previousMode);
    if (library == nullptr)
        error = path + ": " + std::system_category().message(static_cast<int>(failure)) + " (error " +
                std::to_string(failure) + ")";
    return reinterpret_cast<Handle>(library);
}

void* symbol(Handle library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void close(Handle library) {
    FreeLibrary(static_cast<HMODULE>(library));
}

bool stillLoaded(const std::string& path) {
    return GetModuleHandleW(fullPath(path).c_str()) != nullptr;
}
} // namespace sharedlibrary
