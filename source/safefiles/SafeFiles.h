#pragma once
// Reading files that come from outside without trusting them, and replacing files so that a
// failure at any point leaves the old file whole. A small static library of its own: the plugin
// links it (a real host's SDK offers no such thing) and so does the host, for its configuration.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

struct FileRead {
    std::optional<std::string> bytes; // empty when refused
    std::string error;                // why, one line without the path ("not a regular file")
    bool missing = false;             // refused because there is no such file
};

// Reads a regular file of at most cap bytes in bounded pieces. A FIFO, device or folder is refused
// without blocking and without reading from it; so is a file larger than cap (or growing past it).
FileRead readRegularFile(const std::string& path, std::size_t cap);

// The steps of an atomic write, for the fault hook.
enum class AtomicWriteStep { CreateTemporary, Write, Sync, Close, Backup, Rename };

struct AtomicWriteOptions {
    bool keepBackup = false; // the old file stays beside the new one as PATH.bak
};

// Writes bytes to a temporary file in the folder of path, syncs it and renames it over path.
// Returns the reason in one line, or an empty text. On failure path is as it was and no
// temporary file remains.
std::string writeFileAtomically(const std::string& path, const std::string& bytes,
                                const AtomicWriteOptions& options = {});

// Tests make a step fail: the hook returns an errno value for that step, or 0 to let it run.
using AtomicWriteFaultHook = std::function<int(AtomicWriteStep step)>;
void setAtomicWriteFaultHook(AtomicWriteFaultHook hook); // an empty hook removes it
