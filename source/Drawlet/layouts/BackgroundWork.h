#pragma once
// What the plugin runs off the frame thread, and how each result comes back to it. A frame
// never waits for the disk or for a long parse; it looks at the start of each overlay frame
// (LayoutSession::tick) for results that are ready and puts them in place there:
//
//   reading a layout    LayoutSession::open: read, parsed and its undo records made by a
//                       BackgroundTask; the layout takes the list's place on the frame after
//   importing           LayoutSession::import: the clipboard's text parsed, its undo records,
//                       image list and size check made by a BackgroundTask; the items are moved
//                       in, with the one-line result, on the frame after
//   writing layouts     autosave, the menu's Save and Save As, the last-open record: in order on
//                       the session's BackgroundWriter; failures and "Layout saved" lines come
//                       with the first frame after the write
//   decoding images     the images of an opened or imported layout: ImageLoads, one file after
//                       another; each item gets its image (or its console lines) on the frame
//                       after its file decoded
//   reading folders     the image browser (images/FolderWatch): a thread of the browser's own
//                       reads the folder; each frame shows the entries read so far
//
// Waiting is left to the moments a user's choice must see the one before it (a second open
// while one is read) and to unload.

#include <chrono>
#include <future>
#include <utility>

// One piece of work on a thread of its own, whose result the frame thread takes when ready.
template <class Result> class BackgroundTask {
  public:
    template <class Work> void start(Work work) { future_ = std::async(std::launch::async, std::move(work)); }
    bool started() const { return future_.valid(); } // started and not yet taken
    bool ready() const {
        return future_.valid() && future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    Result take() { return future_.get(); } // waits when it is not ready
    void drop() {                           // waits for the work and forgets its result
        if (future_.valid()) future_.wait();
        future_ = {};
    }

  private:
    std::future<Result> future_;
};
