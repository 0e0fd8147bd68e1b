#pragma once
// The loader calls the host makes on a plugin library: dlopen and friends on Linux
// (posix/SharedLibrary.cpp), LoadLibraryW, GetProcAddress and FreeLibrary on Windows.

#include <string>

namespace sharedlibrary {
using Handle = void*;

Handle open(const std::string& path, std::string& error); // null with the loader's reason
void* symbol(Handle library, const char* name);           // null when it exports no such name
void close(Handle library);
bool stillLoaded(const std::string& path); // the file is still mapped into the process
} // namespace sharedlibrary
