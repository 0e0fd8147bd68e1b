#pragma once
// The host's configuration file: console variables marked to be saved, and key binds.
//
//   set NAME "VALUE"
//   bind "KEY" "COMMAND"
//
// Texts are quoted with \" and \\ escapes, so any key or command text reads back as it was.

#include <string>
#include <vector>

class HostRuntime;

// A line the runtime did not take. A save writes it back as it was, so that a configuration is
// never shortened by what one run did not understand or did not need.
struct KeptConfigLine {
    std::string text;     // as read, with its line end (none for a last line without one)
    std::string variable; // for a "set" line of a variable not registered in this run
};

// The runtime's saved variables and binds, then the kept lines (minus the settings of variables
// that the runtime now writes itself).
std::string writeConfig(const HostRuntime& runtime, const std::vector<KeptConfigLine>& kept = {});
// Applies every line it can read; a line it cannot is logged and kept. Variables not registered
// (yet) and binds the runtime refuses are kept too: the host reads the file after loading its
// plugins, and the next run may load others.
std::vector<KeptConfigLine> readConfig(HostRuntime& runtime, const std::string& text);
// Why these bytes cannot be a configuration (a NUL byte, or not UTF-8), for one line; empty when
// they can. Such a file is somebody else's: the host neither reads nor rewrites it.
std::string configTextFault(const std::string& bytes);
