/*
 * Maps layout names to files below one data folder and carries out listing, reading, saving,
 * renaming and removal there. Reads and successful saves record the file's stamp in versions_, and
 * a later save compares that stamp with the disk to notice a change made elsewhere. A layout's
 * first save goes through writeNew, which claims the name; later ones replace the file directly.
 * Results come back as text, empty for success, while conflicts are queued as notes that the
 * caller collects with takeNotes.
 */
#include "Drawlet/layouts/LayoutStore.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "platform/ExplorerOrder.h"

namespace fs = std::filesystem;

namespace {
constexpr std::size_t nameLimit = 64;
constexpr const char* extension = ".json";
constexpr const char* lastOpenFile = "last-layout.txt";

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// Windows refuses these as file names whatever the extension, so a layout shared with a
// Windows player must not use them either.
bool isDeviceName(std::string_view name) {
    // The stem ends at the first dot, so "con.old" is tested as "CON" and refused; without a dot,
    // substr takes the whole name.
    const std::string stem = upper(name.substr(0, name.find('.')));
    static const char* const devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* device : devices)
        if (stem == device) return true;
    // Exactly four characters: "COM1" is refused, while "COM10" and "COMB" pass.
    return (stem.size() == 4 && (stem.rfind("COM", 0) == 0 || stem.rfind("LPT", 0) == 0) && stem[3] >= '0' &&
            stem[3] <= '9');
}
} // namespace

// Gives the first reason that applies. The empty check has to stay first, because front() and
// back() further down need at least one character.
std::string checkLayoutName(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (name.size() > nameLimit) return "the name is longer than 64 characters";
    if (name.find_first_of("/\\") != std::string_view::npos) return "the name holds a path separator";
    if (name.find("..") != std::string_view::npos) return "the name holds \"..\"";
    // The cast keeps bytes above 127, as in UTF-8 names, from counting as negative and so as
    // control characters.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 32 ||
            std::string_view(":*?\"<>|").find(c) != std::string_view::npos)
            return "the name holds a character files cannot have";
    if (name.front() == ' ' || name.back() == ' ' || name.back() == '.')
        return "the name starts or ends with a blank or ends with a dot";
    if (isDeviceName(name)) return "the name is reserved for a device";
    return "";
}

LayoutStore::LayoutStore(fs::path folder) : folder_(std::move(folder)) {}

fs::path LayoutStore::layoutsFolder() const {
    return folder_ / "layouts";
}

// Appends the extension as text, so "v1.2" becomes "v1.2.json"; replace_extension would cut it to
// "v1.json". The name is joined unchecked, so it must have passed checkLayoutName before.
fs::path LayoutStore::pathOf(const std::string& name) const {
    return layoutsFolder() / (name + extension);
}

std::string LayoutStore::makeFolder() const {
    std::error_code error;
    fs::create_directories(layoutsFolder(), error);
    if (error) return "cannot make " + layoutsFolder().string() + ": " + error.message();
    return "";
}

std::vector<std::string> LayoutStore::names() const {
    std::vector<std::string> found;
    std::error_code error;
    // The error_code overloads do not throw: a folder not made yet gives an empty list, and a
    // failure midway ends the listing with what was found so far.
    for (fs::directory_iterator entry(layoutsFolder(), error), end; !error && entry != end;
         entry.increment(error)) {
        const fs::path& path = entry->path();
        // Only the last extension counts, which leaves out "A.json.bak", "A.json.bad" and
        // "A.json.conflict-1".
        if (path.extension() != extension || !entry->is_regular_file(error)) continue;
        std::string name = path.stem().string();
        if (checkLayoutName(name).empty()) found.push_back(std::move(name));
    }
    // By name, so that a row stays where it was after a save.
    std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
        // Names that Explorer's order treats as equal fall back to plain string comparison, so
        // their order does not depend on how the directory lists them.
        return platform::comesBeforeInExplorer(a, b) || (!platform::comesBeforeInExplorer(b, a) && a < b);
    });
    return found;
}

bool LayoutStore::exists(const std::string& name) const {
    std::error_code error;
    return fs::exists(pathOf(name), error);
}

FileRead LayoutStore::read(const std::string& name) const {
    FileRead read = readRegularFile(pathOf(name).string(), layoutFileLimit);
    if (read.bytes) versions_->seen(name, pathOf(name));
    return read;
}

std::string LayoutStore::write(const std::string& name, std::string_view text, bool fresh) {
    if (std::string failed = makeFolder(); !failed.empty()) return failed;
    const fs::path path = pathOf(name);
    // Once writeNew has succeeded the name is known, so a repeated save that still passes fresh
    // takes the ordinary path instead of failing with layoutNameTaken.
    if (fresh && !versions_->known(name)) return writeNew(name, text);
    std::error_code error;
    // Written through, a link would change a file outside the folder and leave a backup there.
    fs::path linkTarget;
    if (fs::is_symlink(path, error)) {
        linkTarget = fs::read_symlink(path, error);
        if (error || !fs::remove(path, error)) return "cannot replace the link " + path.string();
    } else if (const auto known = versions_->known(name);
               known && DiskVersions::stampOf(path) && !(*DiskVersions::stampOf(path) == *known)) {
        // Reached only if a stamp is recorded, the file still exists and the two differ. The
        // changed file is moved away, leaving the path free for the write below.
        keepConflict(name);
    }
    std::string failed = writeFileAtomically(path.string(), std::string(text), {true});
    // The link was removed before the write, so a failed save puts it back and the layout still
    // leads to its old content.
    if (!failed.empty() && !linkTarget.empty()) fs::create_symlink(linkTarget, path, error);
    // Without the new stamp, the next save would take this one for another program's change.
    if (failed.empty()) versions_->seen(name, path);
    return failed;
}

// The whole file is written under a name of its own first and then linked to the layout's
// name, which fails when a file has it: two hosts never both take "Layout 1".
std::string LayoutStore::writeNew(const std::string& name, std::string_view text) {
    const fs::path path = pathOf(name);
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    // A random suffix gives each host its own temporary, such as "Layout 1.json.tmp-k3x9qa";
    // removeStaleTemporaries looks for the ".tmp-" part.
    std::string suffix = ".tmp-";
    for (int i = 0; i < 6; ++i)
        suffix += letters[random() % (sizeof letters - 1)];
    const fs::path whole = fs::path(path).concat(suffix);
    if (std::string failed = writeFileAtomically(whole.string(), std::string(text)); !failed.empty())
        return failed;
    std::error_code error;
    fs::create_hard_link(whole, path, error);
    if (error && error != std::errc::file_exists) {
        // A file system without links: the check and the rename are two steps there.
        error.clear();
        if (fs::exists(path, error))
            error = std::make_error_code(std::errc::file_exists);
        else
            fs::rename(whole, path, error);
    }
    // After a successful link both names lead to the same file, so removing this one leaves the
    // layout in place; after a rename nothing is left to remove. The separate error_code preserves
    // the outcome tested next.
    std::error_code ignored;
    fs::remove(whole, ignored);
    if (error == std::errc::file_exists) return layoutNameTaken;
    if (error) return error.message();
    versions_->seen(name, path);
    return "";
}

void LayoutStore::keepConflict(const std::string& name) {
    const fs::path path = pathOf(name);
    std::error_code error;
    fs::path aside;
    // The empty path forces the first pass, which tries ".conflict-1"; if that exists,
    // ".conflict-2" follows, so earlier conflicts are not replaced.
    for (int n = 1; aside.empty() || fs::exists(aside, error); ++n)
        aside = fs::path(path).concat(".conflict-" + std::to_string(n));
    fs::rename(path, aside, error);
    // A failed move does not stop the save: write goes on over the file, and the note says so.
    if (error)
        versions_->note("Layout " + path.string() +
                        " was changed by another program and is overwritten: " + error.message());
    else
        versions_->note("Layout " + path.string() +
                        " was changed by another program since it was read; that version is kept as " +
                        aside.string());
}

void LayoutStore::removeStaleTemporaries() const {
    const auto now = fs::file_time_type::clock::now();
    const std::pair<fs::path, std::string> kinds[] = {{layoutsFolder(), std::string(extension) + ".tmp-"},
                                                      {folder_, lastOpenFile + std::string(".tmp-")}};
    for (const auto& [folder, mark] : kinds) {
        std::error_code error;
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
            const std::string file = entry->path().filename().string();
            std::error_code ignored;
            if (file.find(mark) == std::string::npos || !entry->is_regular_file(ignored)) continue;
            const auto written = entry->last_write_time(ignored);
            // A file whose time cannot be read stays, as does one dated in the future, since its
            // age comes out negative.
            if (!ignored && now - written > staleTemporaryAge) fs::remove(entry->path(), ignored);
        }
    }
}

std::string LayoutStore::rename(const std::string& from, const std::string& to) {
    std::error_code error;
    // Checked first because fs::rename can replace an existing target without an error.
    if (fs::exists(pathOf(to), error)) return "a layout named \"" + to + "\" exists";
    fs::rename(pathOf(from), pathOf(to), error);
    if (error) return error.message();
    // The stamp moves with the file, so the next save under the new name has one to compare with.
    versions_->forget(from);
    versions_->seen(to, pathOf(to));
    fs::path backup = pathOf(from).concat(".bak");
    if (fs::exists(backup, error)) fs::rename(backup, pathOf(to).concat(".bak"), error);
    return "";
}

std::string LayoutStore::remove(const std::string& name) {
    std::error_code error;
    // fs::remove returns false both on failure and for a missing file; only the error code tells
    // them apart.
    if (!fs::remove(pathOf(name), error)) return error ? error.message() : "no such layout";
    versions_->forget(name);
    fs::remove(pathOf(name).concat(".bak"), error);
    return "";
}

std::string LayoutStore::keepAside(const std::string& name) {
    const fs::path from = pathOf(name);
    fs::path aside = fs::path(from).concat(".bad");
    std::error_code error;
    // Tries ".bad", then ".bad2", ".bad3" and so on, keeping files set aside earlier.
    for (int n = 2; fs::exists(aside, error); ++n)
        aside = fs::path(from).concat(".bad" + std::to_string(n));
    fs::rename(from, aside, error);
    return error ? error.message() : "";
}

std::optional<std::string> LayoutStore::lastOpen() const {
    FileRead reading = readRegularFile((folder_ / lastOpenFile).string(), 1024);
    // The content becomes part of a path, so it must pass as a layout name; even a trailing line
    // break makes the record count as absent.
    if (!reading.bytes || !checkLayoutName(*reading.bytes).empty()) return std::nullopt;
    return reading.bytes;
}

std::string LayoutStore::setLastOpen(const std::string& name) {
    // Skips the write when the record already holds this name. A missing or refused record is an
    // empty optional, which equals no name, so it is written anew.
    if (lastOpen() == name) return "";
    return writeFileAtomically((folder_ / lastOpenFile).string(), name);
}
