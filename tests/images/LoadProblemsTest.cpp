/*
 * Checks how LoadProblems explains a failed load. Each test reports an image with made, lets
 * finish complete the work, then asks problem for the reason, giving both the image and the
 * current path.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ImageWriters.h"
#include "TempFolder.h"
#include "Drawlet/images/LoadProblems.h"
#include "imagefiles/ImageDecoding.h"
#include "pluginsdk/ImageWrapper.h"

namespace {

class LoadProblemsTest : public ::testing::Test {
  protected:
    LoadProblemsTest() {
        writePng(folder.hostPath("good.png"), 1, 1, PngLayout{}, {1, 2, 3, 4});
        const std::vector<unsigned char> png = readFile(folder.hostPath("good.png"));
        // Signature and IHDR chunk take 8 + 25 = 33 bytes, so 40 keeps a whole header but breaks
        // off inside the next chunk.
        folder.write("cut.png", std::vector<unsigned char>(png.begin(), png.begin() + 40));
    }

    std::shared_ptr<ImageWrapper> image(const std::string& path) {
        return std::make_shared<ImageWrapper>(path);
    }

    TempFolder folder;
    LoadProblems problems;
};

TEST_F(LoadProblemsTest, TellsWhyAnAppliedFileDidNotLoad) {
    struct Case {
        const char* path;
        const char* problem; // null: nothing to tell
    };
    const std::vector<Case> cases = {
        {"D:/cut.png", truncatedFileError},
        {"D:/good.png", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Held for the whole case, since problem is asked with the raw pointer.
        const auto made = image(c.path);
        problems.made(made, c.path, true);
        problems.finish();
        const std::string* problem = problems.problem(made.get(), c.path);
        if (c.problem == nullptr) {
            EXPECT_EQ(problem, nullptr);
        } else {
            ASSERT_NE(problem, nullptr);
            EXPECT_EQ(*problem, c.problem);
        }
    }
}

TEST_F(LoadProblemsTest, SaysNothingOnceTheFieldHoldsAnotherPathOrForAnImageItDidNotMake) {
    const auto made = image("D:/cut.png");
    problems.made(made, "D:/cut.png", true);
    problems.finish();
    EXPECT_EQ(problems.problem(made.get(), "D:/good.png"), nullptr);
    // Same path but a different object, never passed to made: the path alone must not be enough.
    const auto other = image("D:/cut.png");
    EXPECT_EQ(problems.problem(other.get(), "D:/cut.png"), nullptr);
}

TEST_F(LoadProblemsTest, LooksAtALayoutsImageOnlyWhenAsked) {
    const auto made = image("D:/cut.png");
    problems.made(made, "D:/cut.png", false);
    problems.finish();
    EXPECT_EQ(problems.problem(made.get(), "D:/cut.png"), nullptr) << "not looked at before being asked";
    // The query above returned null but also counts as the request, so only this second finish
    // does the look. Without that query there would be no answer below.
    problems.finish();
    const std::string* problem = problems.problem(made.get(), "D:/cut.png");
    ASSERT_NE(problem, nullptr);
    EXPECT_EQ(*problem, truncatedFileError);
}

} // namespace
