#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "images/Screenshots.h"
#include "support/RunProcess.h"
#include "support/ScratchFolder.h"

namespace {
// Window pixels of the editor's and the settings page's widgets in the default 1920 x 1080
// layout (the host places its windows at fixed first positions).
constexpr const char* openEditor = "command togglemenu DrawletMenu\nframes 2\n";
constexpr const char* clickAddItem = "click 608 146\nframes 1\n";
constexpr const char* clickSetBind = "click 1429 136\nframes 2\n";
constexpr const char* clickBindSetOk = "click 228 236\nframes 1\n";

class HostRun : public ::testing::Test {
  protected:
    void SetUp() override { folder = makeScratchFolder("drawlet-e2e-").string(); }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string writeScript(const std::string& text) {
        const std::string path = folder + "/run.script";
        std::ofstream(path) << text;
        return path;
    }

    ProcessResult runInWindow(const std::string& script, const std::string& screenshot,
                              std::vector<std::string> extra = {}) {
        // Only matters in the sanitizer build: the GL driver leaves a few allocations behind
        // and is unloaded before the leak check, which then cannot tell whose they are. The
        // headless runs below keep the leak check.
        setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
        extra.insert(extra.begin(), {"--data", folder + "/data", "--window", "--script", writeScript(script),
                                     "--screenshot", screenshot});
        std::vector<std::string> args{
            "/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1920x1080x24", GANTRY_HOST_PATH, "--plugin",
            DRAWLET_PLUGIN_PATH};
        args.insert(args.end(), extra.begin(), extra.end());
        return runProcess(args);
    }

    ProcessResult runHeadless(const std::string& script, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{GANTRY_HOST_PATH, "--plugin", DRAWLET_PLUGIN_PATH, "--data",
                                      folder + "/data", "--script", writeScript(script)};
        args.insert(args.end(), extra.begin(), extra.end());
        return runProcess(args);
    }

    std::string folder;
};

int countPixels(const Picture& picture, int x0, int y0, int x1, int y1,
                bool (*matches)(const unsigned char*)) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += matches(picture.at(x, y)) ? 1 : 0;
    return count;
}

bool white(const unsigned char* p) {
    return p[0] > 240 && p[1] > 240 && p[2] > 240;
}
bool green(const unsigned char* p) {
    return p[0] < 30 && p[1] > 220 && p[2] < 30;
}

TEST_F(HostRun, ATextItemIsDrawnOutlinedAndDraggedInTheWindow) {
    // Add the default text item, then drag it from (0, 0) down to (0, 400) in 20-pixel steps.
    std::string script = std::string(openEditor) + clickAddItem + "mouse 150 60\ndown\nframes 1\n";
    for (int y = 80; y <= 460; y += 20)
        script += "mouse 150 " + std::to_string(y) + "\nframes 1\n";
    script += "up\nframes 1\n";
    const std::string shot = folder + "/shot.png";
    const ProcessResult run = runInWindow(script, shot);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.err.find("Added a string (Layer : 0)\n1\n"), std::string::npos) << run.err;

    const Picture picture = readScreenshot(shot);
    ASSERT_EQ(picture.width, 1920);
    ASSERT_EQ(picture.height, 1080);
    // The text "String" at eight times the font size now covers about (0..336, 400..504).
    EXPECT_GT(countPixels(picture, 0, 400, 340, 505, white), 500);
    EXPECT_EQ(countPixels(picture, 0, 30, 340, 390, white), 0) << "nothing left where it started";
    // The selection outline runs one pixel outside the text, in green, since the editor is open.
    EXPECT_GT(countPixels(picture, 0, 395, 345, 402, green), 200);
}

// Drags the text item's left edge to 3 pixels short of the canvas's centre line, where it snaps
// and shows the guide; the button is still held when the picture is taken (the run's own
// screenshot comes after the script, with the button up).
std::string dragToTheCentreLine() {
    std::string script = std::string(openEditor) + clickAddItem + "mouse 150 60\ndown\nframes 1\n";
    for (int x = 250; x <= 1050; x += 100)
        script += "mouse " + std::to_string(x) + " 60\nframes 1\n";
    return script + "mouse 1107 60\nframes 2\n";
}

bool magenta(const unsigned char* p) {
    return p[0] > 150 && p[1] < 100 && p[2] > 150;
}

TEST_F(HostRun, ADraggedItemSnapsToTheCentreLineAndShowsItsGuide) {
    const std::string shot = folder + "/snap.png";
    const ProcessResult run =
        runInWindow(dragToTheCentreLine() + "screenshot " + shot + "\nup\nframes 1\n", folder + "/after.png");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const Picture picture = readScreenshot(shot);
    ASSERT_EQ(picture.width, 1920);
    // The text now starts at x 960: its white covers 960..1290, nothing of it left of 955 (looked
    // for above the editor window, whose menu bar's "View" lies at x 900 below y 60).
    EXPECT_GT(countPixels(picture, 960, 10, 1290, 100, white), 500);
    EXPECT_EQ(countPixels(picture, 900, 10, 955, 58, white), 0);
    // The guide runs down the whole canvas at x 960, below the editor window as well.
    EXPECT_GT(countPixels(picture, 958, 700, 962, 1080, magenta), 350);
    EXPECT_EQ(countPixels(picture, 900, 700, 950, 1080, magenta), 0);

    const ProcessResult traced = runHeadless(dragToTheCentreLine(), {"--trace"});
    ASSERT_EQ(traced.exitStatus, 0) << traced.err;
    EXPECT_NE(traced.out.find("DrawLine((960, 0), (960, 1080), 1)"), std::string::npos);
}

TEST_F(HostRun, SetBindBindsTheKeyThatThenOpensTheEditorAndTheBindIsSaved) {
    const std::string config = folder + "/host.cfg";
    const ProcessResult run =
        runHeadless(std::string("command togglesettings\nframes 2\n") + clickSetBind + clickBindSetOk +
                        "key F5\nframes 2\n" + clickAddItem + "frames 1\n",
                    {"--trace", "--config", config});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.err.find("New key bind set : F5 -> togglemenu DrawletMenu"), std::string::npos) << run.err;
    // F5 opened the editor, so "Add Item" was there to be clicked and the item is drawn.
    EXPECT_NE(run.err.find("Added a string (Layer : 0)"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("DrawString(\"String\", 8, 8, false, false)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("SetColor(0, 255, 0, 255)"), std::string::npos)
        << "outlined while the editor is open";

    std::ifstream saved(config);
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("bind \"F5\" \"togglemenu DrawletMenu\""), std::string::npos) << text;
    EXPECT_NE(text.find("set drawlet_carposx \"0\""), std::string::npos) << text;
}

// The window is resized while the editor is open: the next frames are drawn on a canvas of the
// new size, and a drag snaps to the new canvas's centre line.
TEST_F(HostRun, AResizedWindowIsTheCanvasTheItemsSnapTo) {
    std::string script = std::string(openEditor) + clickAddItem + "resize 1280 720\nframes 2\n" +
                         "mouse 150 60\ndown\nframes 1\n";
    for (int x = 250; x <= 750; x += 100)
        script += "mouse " + std::to_string(x) + " 60\nframes 1\n";
    const std::string shot = folder + "/resized.png";
    script += "mouse 787 60\nframes 2\nscreenshot " + shot + "\nup\nframes 1\n";
    const ProcessResult run = runInWindow(script, folder + "/after.png");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const Picture picture = readScreenshot(shot);
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    // Above the editor window: the text starts at the new centre, x 640 (it would stop at 637 on a
    // wider canvas), and the top edge's guide runs across the new width.
    EXPECT_GT(countPixels(picture, 640, 10, 960, 58, white), 300) << "the text snapped to x 640";
    EXPECT_EQ(countPixels(picture, 600, 10, 639, 58, white), 0);
    EXPECT_GT(countPixels(picture, 1000, 0, 1280, 2, magenta), 250) << "the guide across the new width";
}

TEST_F(HostRun, TheCarPositionIsPublishedInFreeplay) {
    const ProcessResult run = runHeadless(
        "game freeplay\ncar 1200 -340.5 17\nframes 1\ncommand drawlet_carposy\ncommand drawlet_carposz\n"
        "game none\ncar 1 1 1\nframes 1\ncommand drawlet_carposx\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.err.find("drawlet_carposy = \"-340.5\""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("drawlet_carposz = \"17\""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("drawlet_carposx = \"1200\""), std::string::npos)
        << "not written outside freeplay";
}
} // namespace

TEST_F(HostRun, ALayoutMadeInOneRunIsBackInTheNext) {
    // First run: add the text item and drag it 400 pixels down; the unload saves it.
    std::string script = std::string(openEditor) + clickAddItem + "mouse 150 60\ndown\nframes 1\n";
    for (int y = 80; y <= 460; y += 20)
        script += "mouse 150 " + std::to_string(y) + "\nframes 1\n";
    script += "up\nframes 1\n";
    const ProcessResult first = runHeadless(script);
    ASSERT_EQ(first.exitStatus, 0) << first.err;

    // Second run: nothing but frames, and the item is drawn where it was left.
    const ProcessResult second = runHeadless("frames 3\n", {"--trace"});
    ASSERT_EQ(second.exitStatus, 0) << second.err;
    EXPECT_EQ(second.err.find("Added a string"), std::string::npos) << second.err;
    EXPECT_NE(second.out.find("SetPosition(0, 400)"), std::string::npos) << second.out.substr(0, 2000);
    EXPECT_NE(second.out.find("DrawString(\"String\""), std::string::npos);
}

namespace {
// The text's strokes, blended at their edges: clearly light, or clearly red.
bool light(const unsigned char* p) {
    return p[0] > 160 && p[1] > 160 && p[2] > 160;
}
bool red(const unsigned char* p) {
    return p[0] > 160 && p[1] < 90 && p[2] < 90;
}

// A live HUD saved as the last layout: a boost text, white until the boost drops below 20, then
// red, played from a recorded game. The screenshots are taken while the editor is closed, so the
// overlay is drawn exactly as in game.
TEST_F(HostRun, AFedValueCrossingItsThresholdTurnsALiveTextRed) {
    std::system(("mkdir -p '" + folder + "/data/layouts'").c_str());
    std::ofstream(folder + "/data/last-layout.txt") << "HUD";
    std::ofstream(folder + "/data/layouts/HUD.json")
        << R"({"version":1,"canvas":{"width":1920,"height":1080},"items":[)"
           R"({"kind":"String","position":[40,40],"xScale":4,"yScale":4,"text":"Boost {game_boost:.0f}",)"
           R"("color":[1,1,1],"opacity":255,"live":{"template":true,"colorRules":[)"
           R"({"variable":"game_boost","compare":"<","number":20,"color":[1,0,0],"opacity":255}],)"
           R"("showWhen":{"state":"freeplay","combine":"all","tests":[]}}}]})";
    std::ofstream(folder + "/feed.csv") << "frame,game_boost\n0,55\n10,12\n";
    const std::string before = folder + "/before.png";
    const std::string after = folder + "/after.png";
    const std::string outside = folder + "/outside.png";
    const std::string script = "frames 5\nscreenshot " + before + "\nframes 10\nscreenshot " + after +
                               "\ngame none\nframes 3\nscreenshot " + outside + "\n";
    setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
    const ProcessResult run =
        runProcess({"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1920x1080x24", GANTRY_HOST_PATH, "--plugin",
                    DRAWLET_PLUGIN_PATH, "--data", folder + "/data", "--window", "--game", "freeplay",
                    "--feed", folder + "/feed.csv", "--script", writeScript(script)});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // "Boost 55" at four times the font size covers about (40..265, 40..92).
    const Picture white55 = readScreenshot(before);
    ASSERT_EQ(white55.width, 1920);
    EXPECT_GT(countPixels(white55, 40, 40, 300, 100, light), 300);
    EXPECT_EQ(countPixels(white55, 40, 40, 300, 100, red), 0);
    const Picture red12 = readScreenshot(after);
    ASSERT_EQ(red12.width, 1920);
    EXPECT_GT(countPixels(red12, 40, 40, 300, 100, red), 300);
    EXPECT_EQ(countPixels(red12, 40, 40, 300, 100, light), 0);
    // Outside freeplay its condition hides it.
    const Picture hidden = readScreenshot(outside);
    ASSERT_EQ(hidden.width, 1920);
    EXPECT_EQ(countPixels(hidden, 40, 40, 300, 100, red) + countPixels(hidden, 40, 40, 300, 100, light), 0);
}
} // namespace
// A line's end grip (40, 40) pulled on the canvas moves that end; pulled again where the host's
// console window lies over it (from y 770 down), the press is the console's: the line stays and
// the console's title bar moves instead.
TEST_F(HostRun, AGripIsPulledOnTheCanvasButNotThroughAHostWindowOverIt) {
    const std::string chooseLine = "click 653 123\nframes 1\nclick 607 164\nframes 1\n";
    const std::string pull =
        "mouse 40 40\ndown\nframes 1\nmouse 170 400\nframes 1\nmouse 300 800\nframes 1\n"
        "up\nframes 1\n"
        "mouse 300 800\ndown\nframes 1\nmouse 350 850\nframes 1\nmouse 400 900\nframes 1\n"
        "up\nframes 1\n";
    const ProcessResult run =
        runHeadless(std::string(openEditor) + chooseLine + clickAddItem + pull, {"--trace"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    ASSERT_NE(run.err.find("Added a line (Layer : 0)"), std::string::npos) << run.err;
    const std::string drawn = "DrawLine((0, 0), (300, 800), 1)";
    EXPECT_NE(run.out.find(drawn), std::string::npos) << "the end followed the grip";
    EXPECT_EQ(run.out.find("DrawLine((0, 0), (400, 900), 1)"), std::string::npos)
        << "the console took the press";
    EXPECT_NE(run.out.rfind(drawn), run.out.find(drawn)) << "still drawn there at the end";
}

// The README's grips picture: scripts/handles.script adds an image tile, drags it to (300, 620)
// and pulls its bottom-right grip from (500, 770) to (540, 800).
TEST_F(HostRun, TheHandlesScriptResizesTheTileByItsCornerGrip) {
    const std::string scripts = DRAWLET_SCRIPTS_DIR;
    std::ifstream file(scripts + "/handles.script");
    const std::string script((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(script.empty());
    const std::string shot = folder + "/handles.png";
    const ProcessResult run = runInWindow(script, shot, {"--drive", "d=" + scripts});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const Picture picture = readScreenshot(shot);
    ASSERT_EQ(picture.width, 1920);
    // The picture now reaches past the old corner, and the grips stand on the new corners.
    const auto drawn = [](const unsigned char* p) { return !(p[0] < 60 && p[1] < 70 && p[2] < 80); };
    EXPECT_GT(countPixels(picture, 505, 775, 535, 795, drawn), 500) << "the tile grew to 240 x 180";
    EXPECT_EQ(countPixels(picture, 546, 620, 556, 806, drawn), 0) << "and no further";
    EXPECT_GT(countPixels(picture, 537, 797, 544, 804, white), 20) << "the bottom-right grip";
    EXPECT_GT(countPixels(picture, 537, 617, 544, 624, white), 20) << "the top-right grip";

    const ProcessResult traced = runHeadless(script, {"--drive", "d=" + scripts, "--trace"});
    ASSERT_EQ(traced.exitStatus, 0) << traced.err;
    EXPECT_NE(traced.out.find("DrawTile(D:/demo-image.png, 240, 180,"), std::string::npos);
}

// The README's anchors picture: scripts/anchors.script drops a box near the bottom-right corner,
// which anchors it there, then previews a 2560 x 1080 screen. Without the preview, a smaller
// window keeps the box at its offset from the corner.
TEST_F(HostRun, TheAnchorsScriptPreviewsTheAnchoredBoxOnAWiderScreen) {
    const std::string scripts = DRAWLET_SCRIPTS_DIR;
    std::ifstream file(scripts + "/anchors.script");
    const std::string script((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t preview = script.find("# View > Preview");
    ASSERT_NE(preview, std::string::npos);
    const std::string shot = folder + "/anchors.png";
    const ProcessResult run = runInWindow(script, shot);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const Picture picture = readScreenshot(shot);
    // The frame of 1728 x 729 at (96, 175); the box at (2400, 940) of the wider screen, 0.675 times.
    EXPECT_GT(countPixels(picture, 200, 175, 500, 176, white), 250) << "the frame's top edge";
    EXPECT_GT(countPixels(picture, 1718, 812, 1741, 835, white), 400) << "the box in the frame";
    EXPECT_EQ(countPixels(picture, 1762, 942, 1798, 978, white), 0) << "not where the canvas has it";
    const auto cyan = [](const unsigned char* p) { return p[0] < 30 && p[1] > 180 && p[2] > 230; };
    EXPECT_GT(countPixels(picture, 1815, 895, 1824, 904, cyan), 40)
        << "its anchor's mark at the frame's corner";

    // The editor window, moved inside the smaller screen, lies over the box: the trace shows it.
    const ProcessResult resized =
        runHeadless(script.substr(0, preview) + "resize 1280 720\nframes 2\n", {"--trace"});
    ASSERT_EQ(resized.exitStatus, 0) << resized.err;
    const std::size_t box = resized.out.rfind("FillBox(40, 40)");
    ASSERT_NE(box, std::string::npos);
    const std::size_t placed = resized.out.rfind("SetPosition(", box);
    ASSERT_NE(placed, std::string::npos);
    EXPECT_EQ(resized.out.substr(placed, 22), "SetPosition(1120, 580)") << "120 x 100 in from the new corner";
}

namespace {
// The canvas calls of the run's last frame, from its --trace output.
std::vector<std::string> lastFrameCalls(const std::string& trace) {
    std::vector<std::string> lines;
    std::string lastFrame;
    std::size_t start = 0;
    while (start < trace.size()) {
        const std::size_t end = std::min(trace.find('\n', start), trace.size());
        const std::string line = trace.substr(start, end - start);
        start = end + 1;
        const std::size_t colon = line.find(": ");
        if (line.rfind("frame ", 0) != 0 || colon == std::string::npos) continue;
        if (line.substr(0, colon) != lastFrame) lines.clear();
        lastFrame = line.substr(0, colon);
        lines.push_back(line.substr(colon + 2));
    }
    return lines;
}

// A saved layout whose car (two wheels and a body) is one group, and a ball beside it. A click on
// the body selects the whole car, so the wheels are outlined with it; a double-click reaches the
// body alone.
TEST_F(HostRun, AClickSelectsTheWholeGroupAndADoubleClickTheItemInside) {
    std::filesystem::create_directories(folder + "/data/layouts");
    std::ofstream(folder + "/data/layouts/Garage.json")
        << R"({"version": 1, "canvas": {"width": 1920, "height": 1080},
      "items": [
        {"kind": "Fill Box", "position": [120, 620], "size": [80, 80], "name": "Left wheel", "group": "Car"},
        {"kind": "Fill Box", "position": [320, 620], "size": [80, 80], "name": "Right wheel", "group": "Car"},
        {"kind": "Box", "position": [100, 560], "size": [320, 90], "name": "Body", "group": "Car"},
        {"kind": "Fill Box", "position": [600, 600], "size": [60, 60], "name": "Ball"}]})";
    std::ofstream(folder + "/data/last-layout.txt") << "Garage";
    const std::string leftWheelOutline = "SetPosition(119, 619)";

    const ProcessResult clicked =
        runHeadless(std::string(openEditor) + "frames 3\nclick 350 650\nframes 2\n", {"--trace"});
    ASSERT_EQ(clicked.exitStatus, 0) << clicked.err;
    EXPECT_NE(clicked.err.find("Selected :   Type : Box    Index : 2"), std::string::npos) << clicked.err;
    const std::vector<std::string> group = lastFrameCalls(clicked.out);
    EXPECT_NE(std::find(group.begin(), group.end(), leftWheelOutline), group.end());

    const ProcessResult doubled = runHeadless(
        std::string(openEditor) + "frames 3\nclick 350 650\nclick 350 650\nframes 2\n", {"--trace"});
    ASSERT_EQ(doubled.exitStatus, 0) << doubled.err;
    const std::vector<std::string> alone = lastFrameCalls(doubled.out);
    ASSERT_FALSE(alone.empty());
    EXPECT_EQ(std::find(alone.begin(), alone.end(), leftWheelOutline), alone.end());
}
} // namespace
