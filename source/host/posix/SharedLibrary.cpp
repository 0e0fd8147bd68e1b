#include "host/SharedLibrary.h"

#include <dlfcn.h>

namespace sharedlibrary {
Handle open(const std::string& path, std::string& error) {
    // A path without a slash would be searched for in the system's library folders.
    const std::string openPath = path.find('/') == std::string::npos ? "./" + path : path;
    Handle library = dlopen(openPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) error = dlerror();
    return library;
}

void* symbol(Handle library, const char* name) {
    return dlsym(library, name);
}

void close(Handle library) {
    dlclose(library);
}

bool stillLoaded(const std::string& path) {
    Handle still = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (still == nullptr) return false;
    dlclose(still);
    return true;
}
} // namespace sharedlibrary
