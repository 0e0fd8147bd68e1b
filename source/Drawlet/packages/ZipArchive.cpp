/*
 * Reads and writes zip archives held in memory, using libzip. Reading takes two passes: the first
 * checks what the archive declares about every entry and plans the files to extract, the second
 * uncompresses them and compares real sizes with declared ones. Writing adds the entries to an
 * archive backed by a memory buffer, closes it so that libzip produces the bytes, and copies them
 * out of the buffer. Much of the care goes into ownership: a libzip source belongs to the caller
 * until an archive accepts it, and each exit has to respect that.
 */
#include "Drawlet/packages/ZipArchive.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <zip.h>

namespace {
constexpr std::size_t readPiece = 64u * 1024u;
constexpr std::size_t shownNameLimit = 64;

// The unix file type bits a zip keeps in the upper half of an entry's external attributes.
constexpr zip_uint32_t unixTypeMask = 0170000;
constexpr zip_uint32_t unixRegularFile = 0100000;
constexpr zip_uint32_t unixFolder = 0040000;
constexpr zip_uint32_t dosReparsePoint = 0x400; // a Windows link or junction

// Discarding closes an archive without writing changes, which suits both a finished read and a
// write given up halfway.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

// An entry's name as a console line may show it: names come from strangers' archives.
std::string shown(std::string_view name) {
    // Control characters become "?" so that a name cannot break the line, and a name over 64 bytes
    // is cut and marked with dots.
    std::string text(name.substr(0, shownNameLimit));
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    return "\"" + text + (name.size() > shownNameLimit ? "...\"" : "\"");
}

// Rounds down: 33554432 bytes read "32 MiB".
std::string mebibytes(std::size_t bytes) {
    return std::to_string(bytes / (1024u * 1024u)) + " MiB";
}

// The text is copied before the error is released, so the error must not be used again without a
// new init.
std::string errorText(zip_error_t& error) {
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// Zip archives mark a folder by a slash at the end of its name.
bool isFolderName(std::string_view name) {
    return !name.empty() && name.back() == '/';
}

// Links, devices and the like are refused; a folder entry is allowed only with a folder's name.
bool isPlainEntry(zip_t* archive, zip_uint64_t index, bool folder) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
    if (system == ZIP_OPSYS_UNIX) {
        // The upper 16 bits hold the unix mode. A symbolic link has type 0120000 there and is
        // refused; type 0 means that no type was recorded and passes.
        const zip_uint32_t type = (attributes >> 16) & unixTypeMask;
        return type == 0 || type == (folder ? unixFolder : unixRegularFile);
    }
    if (system == ZIP_OPSYS_DOS) return (attributes & dosReparsePoint) == 0;
    return true;
}

// The entry's contents, read to at most cap + 1 bytes so that a larger entry shows without costing more.
std::string readEntry(zip_t* archive, zip_uint64_t index, std::size_t cap, std::string& failure) {
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive, index, 0));
    if (!file) {
        failure = zip_strerror(archive);
        return {};
    }
    std::string bytes;
    for (;;) {
        const std::size_t start = bytes.size();
        // Never 0, as the loop ends once the size exceeds cap: with cap = 100 the first request is
        // 101 bytes, and receiving all of them ends it.
        const std::size_t want = std::min(readPiece, cap + 1 - start);
        bytes.resize(start + want);
        const zip_int64_t got = zip_fread(file.get(), bytes.data() + start, want);
        if (got < 0) {
            failure = zip_file_strerror(file.get());
            return {};
        }
        // Cuts the string back to what really arrived; a read of 0 bytes marks the end of the
        // entry.
        bytes.resize(start + static_cast<std::size_t>(got));
        if (got == 0 || bytes.size() > cap) return bytes;
    }
}
} // namespace

ZipReading readZip(std::string_view bytes, const ZipRules& rules) {
    ZipReading reading;
    // Clears the files already extracted, so a refused reading carries only its reason.
    const auto refuse = [&reading](std::string why) {
        reading.files.clear();
        reading.refusal = std::move(why);
        return std::move(reading);
    };
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to take over the memory. The bytes are not copied, so the caller's
    // view must stay valid until the archive is closed.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) return refuse(errorText(error));
    Archive archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        // A failed open leaves the source with the caller; after a successful one the archive
        // frees it, and freeing it here as well would be a double free.
        zip_source_free(source);
        return refuse("not a zip archive, or a damaged one (" + errorText(error) + ")");
    }
    zip_error_fini(&error);

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    // The sign is tested first, because a negative count would turn into a huge number in the
    // cast.
    if (count < 0 || static_cast<std::size_t>(count) > rules.entryLimit)
        return refuse("it holds more than " + std::to_string(rules.entryLimit) + " entries");

    // Everything the archive declares is checked before a byte of it is uncompressed.
    struct Planned {
        zip_uint64_t index;
        std::string name;
        std::size_t declared, cap;
    };
    std::vector<Planned> planned;
    std::size_t declaredTotal = 0;
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), index, 0, &stat) != 0 || stat.name == nullptr)
            return refuse(std::string("an entry cannot be read: ") + zip_strerror(archive.get()));
        const std::string name = stat.name;
        // Stays 0 unless checkName sets it, so a file whose name is admitted without a limit
        // passes only when empty.
        std::size_t cap = 0;
        if (std::string why = rules.checkName(name, cap); !why.empty())
            return refuse(shown(name) + " " + why);
        const bool folder = isFolderName(name);
        if (!isPlainEntry(archive.get(), index, folder))
            return refuse(shown(name) + " is a link or a special file");
        if (stat.encryption_method != ZIP_EM_NONE) return refuse(shown(name) + " is encrypted");
        if (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE)
            return refuse(shown(name) + " is compressed in a way packages never are");
        // Folders are skipped only here, after their name, type, encryption and method have passed
        // the same checks as files.
        if (folder) continue;
        // Compared in its full 64 bits before the casts below narrow it.
        if (stat.size > cap) return refuse(shown(name) + " is larger than " + mebibytes(cap));
        declaredTotal += static_cast<std::size_t>(stat.size);
        // Tested after each addition, so the sum stops within one entry's cap above the limit.
        if (declaredTotal > rules.totalLimit)
            return refuse("its files are larger than " + mebibytes(rules.totalLimit));
        planned.push_back({index, name, static_cast<std::size_t>(stat.size), cap});
    }

    std::size_t total = 0;
    for (const Planned& entry : planned) {
        std::string failure;
        std::string contents = readEntry(archive.get(), entry.index, entry.cap, failure);
        if (!failure.empty()) return refuse(shown(entry.name) + " is damaged (" + failure + ")");
        // readEntry returns cap + 1 bytes for an entry that is too large, whatever size it
        // declared.
        if (contents.size() > entry.cap)
            return refuse(shown(entry.name) + " is larger than " + mebibytes(entry.cap));
        if (contents.size() != entry.declared)
            return refuse(shown(entry.name) + " is not the size the archive says");
        total += contents.size();
        if (total > rules.totalLimit)
            return refuse("its files are larger than " + mebibytes(rules.totalLimit));
        reading.files.push_back({entry.name, std::move(contents)});
    }
    return reading;
}

// On failure returns an empty string and sets failure; on success failure is left untouched, so
// callers pass it in empty.
std::string writeZip(const std::vector<ZipEntry>& entries, std::string& failure) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (buffer == nullptr) {
        failure = errorText(error);
        return {};
    }
    // The archive writes itself into the buffer as it closes; the buffer must outlive it.
    zip_source_keep(buffer);
    // Declared before the archive and therefore destroyed after it, on early returns too.
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keptBuffer(buffer, &zip_source_free);
    Archive archive(zip_open_from_source(buffer, ZIP_TRUNCATE, &error));
    if (!archive) {
        zip_source_free(buffer); // the reference the archive would have taken
        failure = errorText(error);
        return {};
    }
    zip_error_fini(&error);
    for (const ZipEntry& entry : entries) {
        // The entry's bytes are not copied; libzip reads them during zip_close, so the entries
        // must stay unchanged until then.
        zip_source_t* data = zip_source_buffer(archive.get(), entry.bytes.data(), entry.bytes.size(), 0);
        const zip_int64_t index =
            data == nullptr ? -1 : zip_file_add(archive.get(), entry.name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0 || zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index),
                                                  entry.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) != 0) {
            // Once zip_file_add succeeds, the archive owns the data, so it is freed here only if
            // adding failed and not if setting the compression did.
            if (data != nullptr && index < 0) zip_source_free(data);
            failure = zip_strerror(archive.get());
            return {};
        }
    }
    // A failed close leaves the archive open, and the unique_ptr then discards it.
    if (zip_close(archive.get()) != 0) {
        failure = zip_strerror(archive.get());
        return {};
    }
    archive.release(); // closed, and freed by the close

    std::string bytes;
    // The close dropped the archive's reference; the buffer can still be read through the one kept
    // above. Its end position gives the size.
    if (zip_source_open(buffer) != 0 || zip_source_seek(buffer, 0, SEEK_END) != 0) {
        failure = zip_error_strerror(zip_source_error(buffer));
        return {};
    }
    const zip_int64_t size = zip_source_tell(buffer);
    bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    // The position is still at the end, so it must go back to the start before reading. A read
    // that returns fewer bytes than the size counts as a failure.
    const bool read = size >= 0 && zip_source_seek(buffer, 0, SEEK_SET) == 0 &&
                      zip_source_read(buffer, bytes.data(), bytes.size()) == size;
    // The error is fetched before the source is closed, while it still describes the failed step.
    if (!read) failure = zip_error_strerror(zip_source_error(buffer));
    zip_source_close(buffer);
    return read ? bytes : std::string();
}
