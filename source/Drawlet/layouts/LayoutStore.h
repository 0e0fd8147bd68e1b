#pragma once
// The named layouts in the plugin's data folder: "<folder>/layouts/<name>.json", with
// "<name>.json.bak" (the version before the last save) and "<name>.json.bad" (a file that could
// not be read, kept aside before its name was saved over). The last open layout's name is kept
// in "<folder>/last-layout.txt".

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pluginsdk/SafeFiles.h"

constexpr std::size_t layoutFileLimit = 16u * 1024u * 1024u; // larger files are refused unread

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
    std::string write(const std::string& name, std::string_view text);
    std::string rename(const std::string& from, const std::string& to);
    std::string remove(const std::string& name);
    std::string keepAside(const std::string& name); // moves an unreadable file to "<name>.json.bad"

    std::optional<std::string> lastOpen() const;
    std::string setLastOpen(const std::string& name);

  private:
    std::filesystem::path layoutsFolder() const;
    std::string makeFolder() const;

    std::filesystem::path folder_;
};
