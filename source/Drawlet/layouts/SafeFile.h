#pragma once
// Reading and writing whole files so that a layout is never lost: reads take regular files
// only (a FIFO or device never blocks a frame) up to a size limit; writes go to a temporary file
// in the same folder, are flushed and synced, and only then renamed over the old file, whose
// previous version is kept as one backup.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

constexpr std::uintmax_t layoutFileLimit = 16u * 1024u * 1024u; // larger files are refused unread

struct FileReading {
    std::optional<std::string> bytes; // empty when refused
    std::string refusal;              // why, in a short clause
};

FileReading readRegularFile(const std::filesystem::path& path, std::uintmax_t limit = layoutFileLimit);

// The steps of a write, for the fault hook.
enum class WriteStep { Create, Write, Sync, Backup, Rename };

// Writes bytes to path through "<path>.tmp"; with keepBackup the file it replaces becomes
// "<path>.bak". Returns an empty text on success, else why it failed; the old file is then whole.
std::string writeFileSafely(const std::filesystem::path& path, std::string_view bytes, bool keepBackup);

// Tests make a step fail: the hook returns true for the step that should fail. Empty: no faults.
void setWriteFaultHook(std::function<bool(WriteStep)> hook);
