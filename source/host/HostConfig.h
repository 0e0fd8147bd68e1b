#pragma once
// The host's configuration file: console variables marked to be saved, and key binds.
//
//   set NAME "VALUE"
//   bind "KEY" "COMMAND"
//
// Texts are quoted with \" and \\ escapes, so any key or command text reads back as it was.

#include <string>

class HostRuntime;

std::string writeConfig(const HostRuntime& runtime);
// Applies every line it can read; a line it cannot is logged and skipped. Variables not
// registered (yet) are skipped: the host reads the file after loading its plugins.
void readConfig(HostRuntime& runtime, const std::string& text);
