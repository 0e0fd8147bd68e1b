/*
 * Reads size-capped disk files and replaces files whole through Win32 calls. A write resolves the
 * target, creates a uniquely named temporary file beside it, writes, flushes and closes it,
 * optionally keeps the old version as a backup, then moves the file over the target. Handle owns
 * the open file and TemporaryName the name on disk, so a return at any step closes and deletes
 * what is left. Failures carry Win32 error codes, while the fault hook's values are errno numbers,
 * hence two ways to word them.
 */
#include "safefiles/SafeFiles.h"

#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>
#include <windows.h>

#include "safefiles/SafeFileFaults.h"

namespace {
constexpr DWORD pieceSize = 64 * 1024;

// Paths arrive as UTF-8, and the W functions take UTF-16.
std::wstring wide(const std::string& path) {
    return std::filesystem::u8path(path).wstring();
}

std::string reason(DWORD error) {
    return std::system_category().message(static_cast<int>(error));
}

std::string failed(const char* what, DWORD error) {
    return std::string(what) + ": " + reason(error);
}

// Words a fault from the hook with strerror, since reason would look the errno number up among the
// system's own codes.
std::string injected(const char* what, int error) {
    return std::string(what) + ": " + std::strerror(error);
}

// Sole owner of a handle; copying is deleted because two owners would close it twice.
class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // May be called early to learn whether closing worked. The handle is forgotten either way, so
    // the destructor's later call does nothing and returns true.
    bool close() {
        if (!valid()) return true;
        const bool closed = CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

  private:
    HANDLE handle_;
};

// Removes the temporary file of a write that did not finish.
struct TemporaryName {
    ~TemporaryName() {
        if (!path.empty()) DeleteFileW(path.c_str());
    }
    std::wstring path; // cleared once it became the real file
};

std::string kindOf(DWORD fileType) {
    if (fileType == FILE_TYPE_PIPE) return "a pipe";
    if (fileType == FILE_TYPE_CHAR) return "a device";
    return "not a plain file";
}

// Where the bytes must go: a symbolic link keeps pointing at the file it names.
std::wstring finalTarget(const std::string& path) {
    const std::filesystem::path asGiven = std::filesystem::u8path(path);
    std::error_code error;
    // Moving over a link would replace the link itself, so it is resolved first; if that fails,
    // the path is used as given.
    if (std::filesystem::is_symlink(asGiven, error)) {
        const auto resolved = std::filesystem::weakly_canonical(asGiven, error);
        if (!error) return resolved.wstring();
    }
    return asGiven.wstring();
}

bool writeAll(HANDLE file, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // The minimum is taken in size_t before narrowing, so a remainder too large for a DWORD is
        // not cut off. 150000 bytes go out as 65536, 65536 and 18928.
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(pieceSize, bytes.size() - written));
        DWORD done = 0;
        if (!WriteFile(file, bytes.data() + written, piece, &done, nullptr)) return false;
        if (done == 0) {
            // A successful call that wrote nothing leaves no useful error, yet the caller reports
            // GetLastError, so one is set. Without this exit the loop would never end.
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        written += done;
    }
    return true;
}
} // namespace

FileRead readRegularFile(const std::string& path, std::size_t cap) {
    const std::wstring name = wide(path);
    // Checked before opening because CreateFileW without backup semantics fails on a folder with a
    // mere access error, which would hide the real reason.
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return {std::nullopt, reason(error), error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND};
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {std::nullopt, "not a regular file (a folder)"};
    // Sharing everything lets other programs keep writing, renaming or deleting the file during
    // the read, so its size may still change.
    Handle file(CreateFileW(name.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return {std::nullopt, reason(GetLastError())};
    // A named pipe or a console device would block or never end: only a disk file is read.
    const DWORD type = GetFileType(file.get());
    if (type != FILE_TYPE_DISK) return {std::nullopt, "not a regular file (" + kindOf(type) + ")"};
    const std::string tooBig = "larger than " + std::to_string(cap) + " bytes";
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) return {std::nullopt, reason(GetLastError())};
    if (static_cast<std::uint64_t>(size.QuadPart) > cap) return {std::nullopt, tooBig};

    std::string bytes;
    std::vector<char> piece(pieceSize);
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), piece.data(), pieceSize, &got, nullptr))
            return {std::nullopt, reason(GetLastError())};
        // Success with 0 bytes marks the end of the file.
        if (got == 0) break;
        // The file may have grown since its size was taken, so the cap is checked again before
        // each append. Exactly cap bytes are accepted.
        if (bytes.size() + got > cap) return {std::nullopt, tooBig};
        bytes.append(piece.data(), got);
    }
    return {std::move(bytes), ""};
}

std::string writeFileAtomically(const std::string& path, const std::string& bytes,
                                const AtomicWriteOptions& options) {
    const std::wstring target = finalTarget(path);
    const DWORD oldAttributes = GetFileAttributesW(target.c_str());
    const bool oldExists = oldAttributes != INVALID_FILE_ATTRIBUTES;

    // Must be declared before the Handle below: destructors run in reverse, so the file is closed
    // first. It is opened without sharing, and deleting it while open would fail.
    TemporaryName temporary;
    if (const int fault = injectedAtomicWriteFault(AtomicWriteStep::CreateTemporary))
        return injected("creating a temporary file beside it", fault);
    std::random_device seed;
    std::mt19937 random(seed());
    HANDLE created = INVALID_HANDLE_VALUE;
    // CREATE_NEW fails on a name that exists: the temporary file is this write's alone.
    for (int attempt = 0; attempt < 100 && created == INVALID_HANDLE_VALUE; ++attempt) {
        const std::wstring candidate = target + L".tmp-" + std::to_wstring(random() % 1000000000U);
        created = CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
        // The path is recorded only after this write created the file, so cleanup cannot delete
        // another's file of the same name. A name already taken gets another draw, up to 100 in
        // all; other errors end the loop at once.
        if (created != INVALID_HANDLE_VALUE)
            temporary.path = candidate;
        else if (GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (created == INVALID_HANDLE_VALUE) return failed("creating a temporary file beside it", GetLastError());
    Handle file(created);

    if (const int fault = injectedAtomicWriteFault(AtomicWriteStep::Write)) return injected("writing", fault);
    if (!writeAll(file.get(), bytes)) return failed("writing", GetLastError());
    if (const int fault = injectedAtomicWriteFault(AtomicWriteStep::Sync)) return injected("syncing", fault);
    if (!FlushFileBuffers(file.get())) return failed("syncing", GetLastError());
    if (const int fault = injectedAtomicWriteFault(AtomicWriteStep::Close)) return injected("closing", fault);
    // Closed explicitly, not by the destructor, for two reasons: a failure here can still stop the
    // replacement, and the move needs the unshared file closed.
    if (!file.close()) return failed("closing", GetLastError());

    if (options.keepBackup && oldExists) {
        if (const int fault = injectedAtomicWriteFault(AtomicWriteStep::Backup))
            return injected("keeping a backup", fault);
        // A hard link keeps the old version without copying it while the move below replaces
        // the name; a file system without links gets a copy.
        const std::wstring backup = target + L".bak";
        // CreateHardLinkW fails on an existing name, so the previous backup goes first. The result
        // is ignored because there may be none.
        DeleteFileW(backup.c_str());
        if (!CreateHardLinkW(backup.c_str(), target.c_str(), nullptr) &&
            !CopyFileW(target.c_str(), backup.c_str(), FALSE))
            return failed("keeping a backup", GetLastError());
    }

    if (const int fault = injectedAtomicWriteFault(AtomicWriteStep::Rename))
        return injected("replacing the file", fault);
    // Write-through: the move has reached the disk when the call returns.
    if (!MoveFileExW(temporary.path.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return failed("replacing the file", GetLastError());
    // The temporary name has become the target; clearing it leaves the destructor nothing to
    // delete.
    temporary.path.clear();
    return "";
}
