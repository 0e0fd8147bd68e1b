/*
 * Reads and writes whole files through POSIX descriptors and reports failure as text. A read opens
 * the path first and then checks the type and size of the open descriptor, so what was checked is
 * what gets read. A write goes through its steps in order, asking the fault hook at each; a step
 * told to fail takes the same error path as a real failure. Until the final rename, path itself is
 * not touched, so giving up only has to drop the temporary file.
 */
#include "Drawlet/layouts/SafeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::function<bool(WriteStep)> faultHook;

bool faulted(WriteStep step) {
    return faultHook && faultHook(step);
}

// Reads errno, so it must run before any other call can overwrite it. In abandon(systemError(...))
// the text is built first, and only then do the close and the remove run.
std::string systemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Closes the descriptor whatever way the scope is left.
struct Descriptor {
    // Negative means nothing is open. Code that closes it early stores -1, or the destructor would
    // close a number the system may have given to another file by then.
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Syncs the folder so the rename itself survives a power cut.
void syncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    Descriptor dir{::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY)};
    if (dir.fd >= 0) ::fsync(dir.fd);
}
} // namespace

void setWriteFaultHook(std::function<bool(WriteStep)> hook) {
    faultHook = std::move(hook);
}

FileReading readRegularFile(const fs::path& path, std::uintmax_t limit) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; the type check below refuses it.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) return {std::nullopt, errno == ENOENT ? "no such file" : systemError("cannot open")};
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return {std::nullopt, systemError("cannot read")};
    if (!S_ISREG(info.st_mode)) return {std::nullopt, "not a regular file"};
    if (static_cast<std::uintmax_t>(info.st_size) > limit)
        return {std::nullopt, "too large (" + std::to_string(info.st_size) + " bytes, at most " +
                                  std::to_string(limit) + ")"};
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return {std::nullopt, systemError("cannot read")};
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
        // The size was checked once at the start, but a file can grow meanwhile, so the total is
        // checked after each chunk and exceeds the limit by at most one buffer.
        if (bytes.size() > limit) return {std::nullopt, "too large (grew while read)"};
    }
    return {std::move(bytes), ""};
}

std::string writeFileSafely(const fs::path& path, std::string_view bytes, bool keepBackup) {
    // Appends to the full name, so "a.json" becomes "a.json.tmp" beside it; a rename within one
    // folder replaces the old file in one step.
    const fs::path temporary = fs::path(path).concat(".tmp");
    Descriptor file{faulted(WriteStep::Create)
                        ? (errno = EACCES, -1)
                        : ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (file.fd < 0) return systemError("cannot create");

    auto abandon = [&](std::string why) {
        if (file.fd >= 0) ::close(file.fd);
        file.fd = -1;
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return why;
    };
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t put = faulted(WriteStep::Write)
                                ? (errno = ENOSPC, -1)
                                : ::write(file.fd, bytes.data() + written, bytes.size() - written);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return abandon(systemError("cannot write"));
        // A write may take fewer bytes than asked: if 6 of 10 are accepted, the next round starts
        // at offset 6 with 4 left.
        written += static_cast<std::size_t>(put);
    }
    // The contents must reach the disk before the rename, or a power cut could leave the final
    // name on incomplete data.
    if (faulted(WriteStep::Sync) ? (errno = EIO, true) : ::fsync(file.fd) != 0)
        return abandon(systemError("cannot sync"));
    ::close(file.fd);
    file.fd = -1;

    std::error_code error;
    if (keepBackup && fs::is_regular_file(path, error)) {
        const fs::path backup = fs::path(path).concat(".bak");
        // A hard link keeps the old version while the rename below replaces the name.
        fs::remove(backup, error);
        if (faulted(WriteStep::Backup))
            return abandon(std::string("cannot keep a backup: ") + std::strerror(EIO));
        fs::create_hard_link(path, backup, error);
        // Some file systems have no hard links, so a plain copy is the second try; it clears error
        // when it succeeds.
        if (error) fs::copy_file(path, backup, fs::copy_options::overwrite_existing, error);
        if (error) return abandon("cannot keep a backup: " + error.message());
    }
    if (faulted(WriteStep::Rename))
        error = std::make_error_code(std::errc::io_error);
    else
        fs::rename(temporary, path, error);
    // A successful rename clears error, so a code left by the backup check when there was no old
    // file does not count as a failure.
    if (error) return abandon("cannot replace the file: " + error.message());
    syncFolder(path.parent_path());
    return "";
}
