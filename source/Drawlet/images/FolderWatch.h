#pragma once
// The folder an image browser shows, read on a thread of its own so that no frame waits for a
// disk: a folder of a hundred thousand entries, a cold disk or a network drive costs the frame
// only the hand-over of what has arrived since the last one.
//
// The frame thread calls look() once a frame. A new folder (another path, or its drive mapped to
// another host folder) starts a new reading and drops the one under way; its entries arrive a
// batch at a time, in the file system's order, and the whole folder replaces them in Explorer's
// order once it is read. Afterwards every frame asks the reading thread to look at the folder
// again: it is read anew when its modification time moved or is too recent to be trusted, and
// once a second for what a modification time does not show; a changed folder replaces the
// listing whole, in order. Nothing but look(), stop() and waitUntilIdle() is called from the
// frame thread; the two threads meet only under the mutex, and every listing handed over is
// moved, never shared.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Drawlet/images/DirectoryListing.h"

class FolderWatch {
  public:
    // Entries read between two hand-overs: a frame appends at most a few of these batches.
    static constexpr std::size_t defaultEntriesPerBatch = 512;
    explicit FolderWatch(std::size_t entriesPerBatch = defaultEntriesPerBatch)
        : entriesPerBatch_(entriesPerBatch) {}
    ~FolderWatch(); // stop()
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    struct View {
        const DirectoryListing* listing; // what has arrived; valid until the next look()
        bool complete;                   // the whole folder, in Explorer's order
        std::size_t entriesRead;         // entries of the folder read so far, listed or not
        std::uint64_t reading;           // tells one reading of a folder from the next
    };
    // The Windows-style folder as far as it has been read, in seconds of the UI clock. Rethrows,
    // once, the std::filesystem::filesystem_error of a folder that could not be read; the next
    // call reads it again.
    View look(std::string_view windowsDirectory, double seconds);
    // Ends the reading thread, which stops between two entries (a single entry on a hung drive
    // may hold it that long); the next look() starts it again. Must run before the library is
    // unmapped: a thread still in its code would crash the host.
    void stop();
    // Returns once every reading and look asked for so far is done, or the thread is told to end.
    void waitUntilIdle();
    // Called on the reading thread before each batch of a new folder's reading (tests pace it).
    void setBeforeBatch(std::function<void()> beforeBatch);

  private:
    struct Delivery {
        std::uint64_t reading = 0;
        std::optional<DirectoryListing> sofar; // all read so far, with room for the batches after it
        DirectoryListing arrived;              // batches after it not yet taken by the frame
        std::size_t entriesRead = 0;
        std::optional<DirectoryListing> whole; // the complete folder, in Explorer's order
        std::exception_ptr failure;
    };
    struct FolderTime {
        std::filesystem::file_time_type modified{};
        std::filesystem::file_time_type takenAt{};
        bool read = false;
    };
    struct Job {
        std::uint64_t reading;
        std::filesystem::path folder;
        double seconds;
        bool anew;
    };

    // --- the reading thread
    void run();
    void readAnew(const Job& job, const std::function<void()>& beforeBatch);
    void lookAgain(const Job& job);
    bool superseded(std::uint64_t reading);
    static FolderTime folderTime(const std::filesystem::path& folder);
    void keepAsRead(DirectoryListing&& unordered, const FolderTime& time, double seconds);
    // A batch, or (sofar) everything read so far in a listing with room for more.
    void hand(std::uint64_t reading, DirectoryListing&& part, std::size_t entriesRead, bool sofar);
    void handWhole(std::uint64_t reading); // the last reading, put in Explorer's order
    void handFailure(std::uint64_t reading);
    Delivery& deliveryFor(std::uint64_t reading); // under the lock

    // --- the frame thread
    void startReading(std::string_view windowsDirectory, const std::filesystem::path& hostFolder);
    void take(Delivery&& delivery);

    const std::size_t entriesPerBatch_;

    // Shared, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_; // the reading thread waits for work
    std::condition_variable idle_; // waitUntilIdle waits for the reading thread
    std::thread thread_;
    bool stopping_ = false;
    bool busy_ = false;
    std::uint64_t wanted_ = 0;  // the reading the frame wants
    std::uint64_t started_ = 0; // the reading the thread last began
    std::filesystem::path wantedFolder_;
    double seconds_ = 0;
    bool lookWanted_ = false;
    Delivery delivery_;
    std::vector<DirectoryListing> discarded_; // freed on the reading thread, not in a frame
    std::function<void()> beforeBatch_;

    // The frame thread's own.
    std::string directory_;
    std::filesystem::path hostFolder_;
    bool readAgain_ = true; // the next look starts a new reading whatever the folder
    std::uint64_t reading_ = 0;
    DirectoryListing shown_;
    bool complete_ = false;
    std::size_t entriesRead_ = 0;

    // The reading thread's own: the last complete reading of the folder.
    bool haveReading_ = false;
    DirectoryListing unordered_; // as the file system gave it
    std::filesystem::file_time_type modified_{};
    bool modifiedSettled_ = false;
    double listedAt_ = 0;
};
