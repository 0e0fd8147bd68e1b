#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <vector>

#include "Drawlet/layouts/BackgroundWriter.h"

namespace {
// Writes that note what they wrote; the first can be held until the test lets it go.
struct Log {
    std::mutex mutex;
    std::vector<std::string> written;

    BackgroundWriter::Write write(std::string what, std::string failure = "") {
        return [this, what, failure] {
            std::lock_guard<std::mutex> lock(mutex);
            written.push_back(what);
            return failure;
        };
    }
};
} // namespace

TEST(BackgroundWriter, AWaitingWriteIsReplacedByANewerOneOfTheSameNameAndTheRestRunInOrder) {
    Log log;
    std::promise<void> started, release;
    std::shared_future<void> released = release.get_future().share();
    BackgroundWriter writer;
    writer.submit("A", [&, released] {
        started.set_value();
        released.wait();
        return log.write("A1")();
    });
    started.get_future().wait(); // A1 is running: what follows waits behind it
    writer.submit("B", log.write("B1"));
    writer.submit("A", log.write("A2"));
    writer.submit("B", log.write("B2", "disk full"));
    release.set_value();
    writer.finish();
    EXPECT_EQ(log.written, (std::vector<std::string>{"A1", "B2", "A2"}));

    const auto outcomes = writer.takeOutcomes();
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[0].name, "A");
    EXPECT_EQ(outcomes[0].failure, "");
    EXPECT_EQ(outcomes[1].name, "B");
    EXPECT_EQ(outcomes[1].failure, "disk full");
    EXPECT_TRUE(writer.takeOutcomes().empty()); // each outcome is handed over once
}

TEST(BackgroundWriter, WritesGivenAfterAFinishRunAndNoneIsLostAtTheEnd) {
    Log log;
    {
        BackgroundWriter writer;
        writer.submit("A", log.write("A1"));
        writer.finish();
        writer.submit("A", log.write("A2"));
        writer.submit("B", log.write("B1"));
    } // the writer's end waits for its writes
    EXPECT_EQ(log.written, (std::vector<std::string>{"A1", "A2", "B1"}));
}
