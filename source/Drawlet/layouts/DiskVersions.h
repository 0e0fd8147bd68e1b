#pragma once
// The version of each layout file this plugin last read or wrote (its size and modification
// time), so that a save can tell a file another host changed since then from its own. Shared
// by the copies of a store that the writer thread and the reader thread work with; lines to
// report are collected for the frame thread.

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class DiskVersions {
  public:
    struct Stamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time{};
        bool operator==(const Stamp& other) const { return size == other.size && time == other.time; }
    };
    static std::optional<Stamp> stampOf(const std::filesystem::path& path); // empty: no such file

    void seen(const std::string& name, const std::filesystem::path& path); // read or written now
    std::optional<Stamp> known(const std::string& name) const;
    void forget(const std::string& name);

    void note(std::string line); // from any thread
    std::vector<std::string> takeNotes();

  private:
    mutable std::mutex mutex_;
    std::map<std::string, Stamp> stamps_;
    std::vector<std::string> notes_;
};
