#pragma once
// The description record every plugin library exports by the name "exports".

#include <cstdint>

constexpr std::uint64_t GANTRY_SDK_VERSION = 95; // the only version this host loads
constexpr std::uint64_t GANTRY_PLUGINTYPE_FREEPLAY = 1;

struct PluginExportRecord {
    std::uint64_t sdkVersion;   // GANTRY_SDK_VERSION
    const char* sourceFile;     // main source file as compiled
    const char* className;      // plugin class name
    const char* description;    // one line for the plugin list
    const char* version;        // plugin version text
    std::uint64_t typeFlags;    // GANTRY_PLUGINTYPE_* bits
    std::uintptr_t (*create)(); // returns the address of a std::shared_ptr<GantryPlugin>
    void (*destroy)();          // gives up the library's own share of the plugin
};
static_assert(sizeof(PluginExportRecord) == 64, "the host reads exactly 64 bytes");
