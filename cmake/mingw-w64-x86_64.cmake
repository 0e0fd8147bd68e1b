# Cross build for 64-bit Windows with Debian's mingw-w64 (the posix thread model, whose
# std::thread and std::mutex the code uses). Everything links statically: a DLL that imports
# the MinGW runtime DLLs fails to load unless they lie beside it.
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#         -DDRAWLET_WINDOWS_DEPS=<prefix made by scripts/windows-deps>
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)

# try_compile projects see the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DRAWLET_WINDOWS_DEPS)
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet} ${DRAWLET_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# A DLL without marked exports exports all its own symbols, but none of the static libraries':
# two DLLs both offering _Unwind_Resume (or Dear ImGui) would clash in whatever links them.
# Named one by one: CMake hands a DLL's own objects to the linker as an archive too, so "ALL"
# would hide them as well.
set(static_libraries libgcc.a libgcc_eh.a libstdc++.a libpthread.a libwinpthread.a libmingwex.a libmingw32.a
    libimgui.a libimgui_backends.a libpng16.a libjpeg.a libz.a libzip.a)
list(JOIN static_libraries : excluded)
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -Wl,--exclude-libs,${excluded}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -Wl,--exclude-libs,${excluded}")

# Test programs run under Wine, from the build machine.
find_program(DRAWLET_WINE NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(DRAWLET_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${DRAWLET_WINE})
endif()
