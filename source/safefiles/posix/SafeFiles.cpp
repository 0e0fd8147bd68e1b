/*
 * Reads size-capped regular files and replaces files whole through POSIX calls. A write resolves
 * the target, fills a temporary file in the same folder, syncs and closes it, optionally links the
 * old version as a backup, then renames over the target and syncs the folder. That order matters:
 * the name may switch only once the bytes are synced. Early returns leave cleanup to
 * TemporaryFile, whose destructor acts on whatever its two fields still hold.
 */
#include "safefiles/SafeFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "safefiles/SafeFileFaults.h"

namespace {
constexpr std::size_t pieceSize = 64 * 1024;

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

std::string failed(const char* what, int error) {
    return std::string(what) + ": " + std::strerror(error);
}

// Closes and removes the temporary file of a write that did not finish.
class TemporaryFile {
  public:
    // Runs on each return of writeFileAtomically once it is constructed. The error text is built
    // earlier, so an errno changed here cannot spoil the message.
    ~TemporaryFile() {
        if (fd >= 0) ::close(fd);
        if (!path.empty()) ::unlink(path.c_str());
    }
    int fd = -1;
    std::string path; // cleared once it became the real file
};

bool writeAll(int fd, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const std::size_t piece = std::min(pieceSize, bytes.size() - written);
        const ssize_t result = ::write(fd, bytes.data() + written, piece);
        // A signal came before anything was written; the same piece is tried again.
        if (result < 0 && errno == EINTR) continue;
        if (result <= 0) {
            // A write of 0 bytes sets no errno, yet the caller reports errno, so one is supplied.
            if (result == 0) errno = EIO;
            return false;
        }
        written += static_cast<std::size_t>(result);
    }
    return true;
}

// Where the bytes must go: a symbolic link keeps pointing at the file it names.
std::string finalTarget(const std::string& path) {
    std::error_code error;
    // Renaming over a link would replace the link itself, so it is resolved first; if that fails,
    // the path is used as given.
    if (std::filesystem::is_symlink(path, error)) {
        const auto resolved = std::filesystem::weakly_canonical(path, error);
        if (!error) return resolved.string();
    }
    return path;
}
} // namespace

FileRead readRegularFile(const std::string& path, std::size_t cap) {
    // Non-blocking, so that opening a FIFO without a writer returns at once; fstat then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return {std::nullopt, std::strerror(errno), errno == ENOENT};
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat info {};
    if (::fstat(fd, &info) != 0) return {std::nullopt, std::strerror(errno)};
    if (!S_ISREG(info.st_mode)) return {std::nullopt, "not a regular file (" + kindOf(info.st_mode) + ")"};
    const std::string tooBig = "larger than " + std::to_string(cap) + " bytes";
    if (static_cast<std::uint64_t>(info.st_size) > cap) return {std::nullopt, tooBig};

    std::string bytes;
    std::vector<char> piece(pieceSize);
    for (;;) {
        const ssize_t got = ::read(fd, piece.data(), piece.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return {std::nullopt, std::strerror(errno)};
        if (got == 0) break;
        // The size from fstat is only a snapshot, so the cap is checked again before each append.
        // With a cap of 100000, a file that grew from 90000 to 105536 bytes passes fstat, gives
        // 65536, then 40000 more, and is refused.
        if (bytes.size() + static_cast<std::size_t>(got) > cap) return {std::nullopt, tooBig};
        bytes.append(piece.data(), static_cast<std::size_t>(got));
    }
    return {std::move(bytes), ""};
}

std::string writeFileAtomically(const std::string& path, const std::string& bytes,
                                const AtomicWriteOptions& options) {
    const std::string target = finalTarget(path);
    struct stat old {};
    // Decides two later things: whether the old permission bits are carried over (a new file gets
    // 0644), and whether there is anything to back up.
    const bool oldExists = ::stat(target.c_str(), &old) == 0;

    TemporaryFile temporary;
    // Sharing the target's folder keeps the rename within one file system. mkostemp overwrites the
    // X's in place, so pattern holds the real name afterwards.
    std::string pattern = target + ".tmp-XXXXXX";
    if (const int fault = injectedAtomicWriteFault(AtomicWriteStep::CreateTemporary))
        return failed("creating a temporary file beside it", fault);
    temporary.fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (temporary.fd < 0) return failed("creating a temporary file beside it", errno);
    temporary.path = pattern;
    ::fchmod(temporary.fd, oldExists ? (old.st_mode & 07777) : 0644);

    if (const int fault = injectedAtomicWriteFault(AtomicWriteStep::Write)) return failed("writing", fault);
    if (!writeAll(temporary.fd, bytes)) return failed("writing", errno);
    if (const int fault = injectedAtomicWriteFault(AtomicWriteStep::Sync)) return failed("syncing", fault);
    if (::fsync(temporary.fd) != 0) return failed("syncing", errno);
    if (const int fault = injectedAtomicWriteFault(AtomicWriteStep::Close)) return failed("closing", fault);
    const int fd = temporary.fd;
    // Given up before the close, even if that fails: a second close in the destructor could hit a
    // number already reused. The path stays set, so the file is still removed.
    temporary.fd = -1;
    if (::close(fd) != 0) return failed("closing", errno);

    if (options.keepBackup && oldExists) {
        if (const int fault = injectedAtomicWriteFault(AtomicWriteStep::Backup))
            return failed("keeping a backup", fault);
        // A hard link keeps the old version without copying it while the rename below replaces
        // the name; a file system without links gets a copy.
        const std::string backup = target + ".bak";
        std::error_code error;
        // Creating a link fails on an existing name, so the previous backup goes first. Its result
        // is overwritten by the link's, so a missing backup is no failure.
        std::filesystem::remove(backup, error);
        std::filesystem::create_hard_link(target, backup, error);
        if (error)
            std::filesystem::copy_file(target, backup, std::filesystem::copy_options::overwrite_existing,
                                       error);
        if (error) return "keeping a backup: " + error.message();
    }

    if (const int fault = injectedAtomicWriteFault(AtomicWriteStep::Rename))
        return failed("replacing the file", fault);
    if (::rename(temporary.path.c_str(), target.c_str()) != 0) return failed("replacing the file", errno);
    temporary.path.clear();

    // The rename itself reaches the disk with the folder; a failure here loses nothing.
    const auto folder = std::filesystem::path(target).parent_path();
    const int folderFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return "";
}
