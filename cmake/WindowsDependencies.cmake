# The libraries of the Windows leg, as scripts/windows-deps builds them into
# DRAWLET_WINDOWS_DEPS, under the target names the Linux build gets from pkg-config and CMake's
# find modules, so the rest of the build is the same on both.
if(NOT DRAWLET_WINDOWS_DEPS OR NOT EXISTS ${DRAWLET_WINDOWS_DEPS}/lib/libimgui.a)
  message(FATAL_ERROR "DRAWLET_WINDOWS_DEPS must name the prefix scripts/windows-deps built")
endif()

# Programs and DLLs side by side: Windows finds a program's DLLs in the program's folder.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

add_library(PkgConfig::IMGUI STATIC IMPORTED)
set_target_properties(PkgConfig::IMGUI PROPERTIES
  IMPORTED_LOCATION ${DRAWLET_WINDOWS_DEPS}/lib/libimgui.a
  INTERFACE_INCLUDE_DIRECTORIES ${DRAWLET_WINDOWS_DEPS}/include/imgui)

# The windowed host's Dear ImGui backends: Win32 input and OpenGL 3 drawing.
add_library(imgui_win32_opengl3 STATIC IMPORTED)
set_target_properties(imgui_win32_opengl3 PROPERTIES
  IMPORTED_LOCATION ${DRAWLET_WINDOWS_DEPS}/lib/libimgui_backends.a
  INTERFACE_LINK_LIBRARIES "PkgConfig::IMGUI;opengl32;gdi32;dwmapi")

find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(Threads REQUIRED)

# libzip, static (ZIP_STATIC: its header would otherwise import it from a DLL); it takes its
# random numbers from advapi32.
add_library(PkgConfig::LIBZIP STATIC IMPORTED)
set_target_properties(PkgConfig::LIBZIP PROPERTIES
  IMPORTED_LOCATION ${DRAWLET_WINDOWS_DEPS}/lib/libzip.a
  INTERFACE_INCLUDE_DIRECTORIES ${DRAWLET_WINDOWS_DEPS}/include
  INTERFACE_COMPILE_DEFINITIONS ZIP_STATIC
  INTERFACE_LINK_LIBRARIES "ZLIB::ZLIB;advapi32;bcrypt")

# Headers alone, from Debian packages the Linux build installs (nlohmann-json3-dev, and GLFW's key
# codes from libglfw3-dev): copied on their own, since the rest of the Linux include folder must
# not reach the cross compiler.
file(COPY /usr/include/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/header-only)
file(COPY /usr/include/GLFW/glfw3.h DESTINATION ${CMAKE_BINARY_DIR}/header-only/GLFW)
# libfmt (libfmt-dev) is used header-only here, so the Windows leg needs no build of its own.
file(COPY /usr/include/fmt DESTINATION ${CMAKE_BINARY_DIR}/header-only)
add_library(fmt::fmt INTERFACE IMPORTED)
set_target_properties(fmt::fmt PROPERTIES INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)
include_directories(SYSTEM ${CMAKE_BINARY_DIR}/header-only)
add_compile_definitions(GLFW_INCLUDE_NONE)
