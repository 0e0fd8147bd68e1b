#pragma once
// The plugin library is built with hidden symbols; every SDK class stays visible so that
// its type information is one and the same in the host, the SDK and every plugin, which is
// what the host's dynamic casts on plugin objects need. On Windows the SDK DLL exports all of
// its own symbols (and the plugin DLL's type information is compared by name), so only a
// plugin's entry points need marking there.
#ifdef _WIN32
#define PLUGINSDK_API
#define PLUGIN_EXPORT __declspec(dllexport)
#else
#define PLUGINSDK_API __attribute__((visibility("default")))
#define PLUGIN_EXPORT __attribute__((visibility("default")))
#endif
