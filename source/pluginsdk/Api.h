#pragma once
// The plugin library is built with hidden symbols; every SDK class stays visible so that
// its type information is one and the same in the host, the SDK and every plugin, which is
// what the host's dynamic casts on plugin objects need.
#define PLUGINSDK_API __attribute__((visibility("default")))
