#include "Drawlet/images/FolderWatch.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <system_error>
#include <utility>

#include "platform/Drives.h"

namespace {
namespace fs = std::filesystem;

// A change within one tick of a folder's clock leaves its time as it was: FAT counts in steps
// of 2 s, most others far finer. A reading taken while the time is younger than this may have
// missed such a change, so it is taken again until the time has settled.
constexpr std::chrono::seconds timeGranularity{2};
constexpr double safetyInterval = 1.0; // seconds between readings of an unchanged folder

template <typename Names> void appendMoved(Names& to, Names& from) {
    if (to.empty() && to.capacity() < from.size()) {
        to.swap(from);
        return;
    }
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

void appendMoved(DirectoryListing& to, DirectoryListing& from) {
    appendMoved(to.folderNames, from.folderNames);
    appendMoved(to.imageNames, from.imageNames);
    appendMoved(to.unreadableEntries, from.unreadableEntries);
}

template <typename Names> Names tailOf(const Names& names, std::size_t from) {
    return Names(names.begin() + static_cast<std::ptrdiff_t>(from), names.end());
}

// A copy with room for as many entries again, so that the batches after it are appended on the
// frame thread without moving what it holds.
template <typename Names> Names copyWithRoom(const Names& names) {
    Names copy;
    copy.reserve(std::max<std::size_t>(2 * names.size(), 4096));
    copy.insert(copy.end(), names.begin(), names.end());
    return copy;
}

bool fits(const DirectoryListing& read, const DirectoryListing& room) {
    return read.folderNames.size() <= room.folderNames.capacity() &&
           read.imageNames.size() <= room.imageNames.capacity() &&
           read.unreadableEntries.size() <= room.unreadableEntries.capacity();
}
} // namespace

FolderWatch::~FolderWatch() {
    stop();
}

// --- the frame thread

FolderWatch::View FolderWatch::look(std::string_view windowsDirectory, double seconds) {
    const fs::path hostFolder = platform::toHostPath(windowsDirectory);
    if (readAgain_ || windowsDirectory != directory_ || hostFolder != hostFolder_)
        startReading(windowsDirectory, hostFolder);
    Delivery delivery;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!thread_.joinable()) {
            stopping_ = false;
            thread_ = std::thread(&FolderWatch::run, this);
        }
        if (complete_) {
            seconds_ = seconds;
            lookWanted_ = true;
        }
        if (delivery_.reading == reading_) delivery = std::exchange(delivery_, Delivery{});
        wake_.notify_one();
    }
    take(std::move(delivery));
    return {&shown_, complete_, entriesRead_, reading_};
}

void FolderWatch::startReading(std::string_view windowsDirectory, const fs::path& hostFolder) {
    directory_ = windowsDirectory;
    hostFolder_ = hostFolder;
    readAgain_ = false;
    std::lock_guard<std::mutex> lock(mutex_);
    reading_ = ++wanted_;
    wantedFolder_ = hostFolder;
    lookWanted_ = false;
    discarded_.push_back(std::move(shown_));
    discarded_.push_back(std::move(delivery_.arrived));
    if (delivery_.whole) discarded_.push_back(std::move(*delivery_.whole));
    if (delivery_.sofar) discarded_.push_back(std::move(*delivery_.sofar));
    delivery_ = Delivery{};
    shown_ = DirectoryListing{};
    complete_ = false;
    entriesRead_ = 0;
}

void FolderWatch::take(Delivery&& delivery) {
    if (delivery.failure) {
        readAgain_ = true;
        std::rethrow_exception(delivery.failure);
    }
    if (delivery.reading != reading_) return;
    // A listing replaced may hold every name of the folder: freeing them is the reading thread's work.
    std::optional<DirectoryListing>& replacement = delivery.whole ? delivery.whole : delivery.sofar;
    if (!complete_) {
        if (delivery.sofar) std::swap(shown_, *delivery.sofar);
        appendMoved(shown_, delivery.arrived); // within the room the reading thread made
        entriesRead_ = std::max(entriesRead_, delivery.entriesRead);
    }
    if (delivery.whole) {
        std::swap(shown_, *delivery.whole);
        complete_ = true;
    }
    if (!replacement) return;
    std::lock_guard<std::mutex> lock(mutex_);
    discarded_.push_back(std::move(*replacement));
    if (delivery.whole && delivery.sofar) discarded_.push_back(std::move(*delivery.sofar));
    wake_.notify_one();
}

void FolderWatch::stop() {
    std::thread running;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        running = std::move(thread_);
        wake_.notify_one();
        idle_.notify_all(); // a wait for the thread ends with it
    }
    if (running.joinable()) running.join();
    // A reading cut short is not finished later: the next look begins the folder again.
    readAgain_ = true;
    haveReading_ = false;
}

void FolderWatch::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [&] { return !thread_.joinable() || (!busy_ && started_ == wanted_ && !lookWanted_); });
}

void FolderWatch::setBeforeBatch(std::function<void()> beforeBatch) {
    std::lock_guard<std::mutex> lock(mutex_);
    beforeBatch_ = std::move(beforeBatch);
}

// --- the reading thread

void FolderWatch::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock,
                   [&] { return stopping_ || started_ != wanted_ || lookWanted_ || !discarded_.empty(); });
        if (stopping_) break;
        std::vector<DirectoryListing> discarded = std::exchange(discarded_, {});
        const Job job{wanted_, wantedFolder_, seconds_, started_ != wanted_};
        const bool look = lookWanted_;
        const std::function<void()> beforeBatch = beforeBatch_;
        started_ = wanted_;
        lookWanted_ = false;
        busy_ = true;
        lock.unlock();
        discarded.clear();
        if (job.anew)
            readAnew(job, beforeBatch);
        else if (look)
            lookAgain(job);
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

bool FolderWatch::superseded(std::uint64_t reading) {
    std::lock_guard<std::mutex> lock(mutex_);
    return stopping_ || wanted_ != reading;
}

void FolderWatch::readAnew(const Job& job, const std::function<void()>& beforeBatch) {
    haveReading_ = false;
    const FolderTime time = folderTime(job.folder);
    try {
        DirectoryReading reading(job.folder);
        // The frame's listing holds what was handed so far; `room` has its capacities.
        DirectoryListing room;
        std::size_t foldersHanded = 0;
        std::size_t imagesHanded = 0;
        std::size_t unreadableHanded = 0;
        for (bool more = true; more;) {
            if (beforeBatch) beforeBatch();
            if (superseded(job.reading)) return;
            more = reading.readMore(entriesPerBatch_);
            const DirectoryListing& read = reading.listing();
            if (fits(read, room)) {
                hand(job.reading,
                     {tailOf(read.folderNames, foldersHanded), tailOf(read.imageNames, imagesHanded),
                      tailOf(read.unreadableEntries, unreadableHanded)},
                     reading.entriesRead(), false);
            } else {
                DirectoryListing sofar{copyWithRoom(read.folderNames), copyWithRoom(read.imageNames),
                                       copyWithRoom(read.unreadableEntries)};
                room.folderNames.reserve(sofar.folderNames.capacity());
                room.imageNames.reserve(sofar.imageNames.capacity());
                room.unreadableEntries.reserve(sofar.unreadableEntries.capacity());
                hand(job.reading, std::move(sofar), reading.entriesRead(), true);
            }
            foldersHanded = read.folderNames.size();
            imagesHanded = read.imageNames.size();
            unreadableHanded = read.unreadableEntries.size();
        }
        keepAsRead(std::move(reading.listing()), time, job.seconds);
        handWhole(job.reading);
    } catch (const std::exception&) {
        // Whatever failed is the frame's to report; nothing may leave this thread.
        handFailure(job.reading);
    }
}

// A folder read again and found as it was (the once-a-second look, mostly) is not handed over:
// sorting a large folder costs several times its reading.
void FolderWatch::lookAgain(const Job& job) {
    if (!haveReading_) return;
    const FolderTime time = folderTime(job.folder);
    const bool timeTrusted = time.read && modifiedSettled_ && time.modified == modified_;
    if (timeTrusted && job.seconds >= listedAt_ && job.seconds - listedAt_ < safetyInterval) return;
    try {
        DirectoryReading reading(job.folder);
        while (reading.readMore(entriesPerBatch_))
            if (superseded(job.reading)) return;
        const bool changed = !(reading.listing() == unordered_);
        keepAsRead(std::move(reading.listing()), time, job.seconds);
        if (changed) handWhole(job.reading);
    } catch (const std::exception&) {
        haveReading_ = false;
        handFailure(job.reading);
    }
}

// The folder's time is taken before the reading: a change made while it runs moves the time past
// the one kept, or, within the same tick of the folder's clock, leaves it too young to be trusted.
FolderWatch::FolderTime FolderWatch::folderTime(const fs::path& folder) {
    FolderTime time;
    std::error_code error;
    time.takenAt = fs::file_time_type::clock::now();
    time.modified = fs::last_write_time(folder, error);
    time.read = !error;
    return time;
}

void FolderWatch::keepAsRead(DirectoryListing&& unordered, const FolderTime& time, double seconds) {
    modified_ = time.modified;
    modifiedSettled_ = time.read && time.takenAt - time.modified > timeGranularity;
    unordered_ = std::move(unordered);
    listedAt_ = seconds;
    haveReading_ = true;
}

FolderWatch::Delivery& FolderWatch::deliveryFor(std::uint64_t reading) {
    if (delivery_.reading != reading) {
        discarded_.push_back(std::move(delivery_.arrived));
        delivery_ = Delivery{};
        delivery_.reading = reading;
    }
    return delivery_;
}

void FolderWatch::hand(std::uint64_t reading, DirectoryListing&& part, std::size_t entriesRead, bool sofar) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (wanted_ != reading) return;
    Delivery& delivery = deliveryFor(reading);
    delivery.entriesRead = entriesRead;
    if (!sofar) {
        appendMoved(delivery.arrived, part);
        return;
    }
    // Everything read so far: the batches waiting are in it.
    discarded_.push_back(std::move(delivery.arrived));
    delivery.arrived = DirectoryListing{};
    if (delivery.sofar) discarded_.push_back(std::move(*delivery.sofar));
    delivery.sofar = std::move(part);
}

void FolderWatch::handWhole(std::uint64_t reading) {
    DirectoryListing whole = unordered_;
    putInExplorerOrder(whole);
    std::lock_guard<std::mutex> lock(mutex_);
    if (wanted_ != reading) return;
    Delivery& delivery = deliveryFor(reading);
    if (delivery.whole) discarded_.push_back(std::move(*delivery.whole));
    delivery.whole = std::move(whole);
}

void FolderWatch::handFailure(std::uint64_t reading) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (wanted_ != reading) return;
    deliveryFor(reading).failure = std::current_exception();
}
