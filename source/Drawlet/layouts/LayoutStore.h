#pragma once
// The named layouts in the plugin's data folder: "<folder>/layouts/<name>.json", with
// "<name>.json.bak" (the version before the last save) and "<name>.json.bad" (a file that could
// not be read, kept aside before its name was saved over). The last open layout's name is kept
// in "<folder>/last-layout.txt".
//
// Several hosts may share the folder: a new layout's name is taken only if no file has it, and a
// file changed by someone else since this store read or wrote it is kept aside as
// "<name>.json.conflict-<n>" before it is saved over. A layout that is a symbolic link is
// replaced by a file of its own, never written through.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Drawlet/layouts/DiskVersions.h"
#include "safefiles/SafeFiles.h"

constexpr std::size_t layoutFileLimit = 16u * 1024u * 1024u; // larger files are refused unread
// Temporary files of writes are this old at the least before a store counts them as left by a
// host that ended mid-write (a write in progress touches its file far more often).
constexpr auto staleTemporaryAge = std::chrono::seconds(60);
// What write returns when asked for a new layout whose name a file has meanwhile taken.
constexpr const char* layoutNameTaken = "the name is taken";

// Empty when the name may be used, else why not: no path separators, no "..", no device names
// (CON, NUL, COM1...), 1 to 64 characters.
std::string checkLayoutName(std::string_view name);

class LayoutStore {
  public:
    explicit LayoutStore(std::filesystem::path folder); // the plugin's data folder; empty: no store

    bool available() const { return !folder_.empty(); }
    std::filesystem::path pathOf(const std::string& name) const;
    std::vector<std::string> names() const; // saved layouts, in Explorer's order of names
    bool exists(const std::string& name) const;

    FileRead read(const std::string& name) const;
    // Each returns an empty text on success, else why it failed in a short clause.
    // fresh: a layout never saved yet, whose name is taken only when no file has it (else
    // layoutNameTaken), unless this store wrote that file itself.
    std::string write(const std::string& name, std::string_view text, bool fresh = false);
    std::string rename(const std::string& from, const std::string& to);
    std::string remove(const std::string& name);
    std::string keepAside(const std::string& name); // moves an unreadable file to "<name>.json.bad"

    std::optional<std::string> lastOpen() const;
    std::string setLastOpen(const std::string& name);

    void removeStaleTemporaries() const; // what writes cut short left behind
    std::vector<std::string> takeNotes() { return versions_->takeNotes(); } // conflicts kept aside

  private:
    std::filesystem::path layoutsFolder() const;
    std::string makeFolder() const;
    std::string writeNew(const std::string& name, std::string_view text);
    void keepConflict(const std::string& name);

    std::filesystem::path folder_;
    std::shared_ptr<DiskVersions> versions_ = std::make_shared<DiskVersions>();
};
