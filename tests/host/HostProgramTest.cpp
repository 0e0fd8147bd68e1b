#include <fstream>
#include <gtest/gtest.h>

#include "support/RunProcess.h"

namespace {
TEST(HostProgram, RefusesWhatItCannotLoadWithStatusTwoAndOneLine) {
    struct Case {
        const char* path;
        const char* reason;
    };
    for (const Case& c : {Case{"/nonexistent/Plugin.so", "cannot open shared object file"},
                          Case{THROWING_ONLOAD_PATH, "it failed while loading: onLoad broke"},
                          Case{NO_EXPORTS_PATH, "exports no \"exports\" record"},
                          Case{WRONG_VERSION_PATH, "built for SDK version 94, this host loads version 95"}}) {
        const ProcessResult run = runProcess({GANTRY_HOST_PATH, "--plugin", c.path});
        EXPECT_EQ(run.exitStatus, 2) << c.path << "\n" << run.err;
        EXPECT_NE(run.err.find(std::string("gantry-host: cannot load ") + c.path), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

TEST(HostProgram, RefusesABadCommandLine) {
    for (auto args :
         {std::vector<std::string>{GANTRY_HOST_PATH},
          std::vector<std::string>{GANTRY_HOST_PATH, "--plugin", DRAWLET_PLUGIN_PATH, "--frames", "x"},
          std::vector<std::string>{GANTRY_HOST_PATH, "--plugin", DRAWLET_PLUGIN_PATH, "--bogus", "1"}}) {
        const ProcessResult run = runProcess(args);
        EXPECT_EQ(run.exitStatus, 2) << run.err;
        EXPECT_NE(run.err.find("usage: gantry-host"), std::string::npos) << run.err;
    }
}

TEST(HostProgram, LoadsRunsAndUnloadsThePlugin) {
    const ProcessResult run =
        runProcess({GANTRY_HOST_PATH, "--plugin", DRAWLET_PLUGIN_PATH, "--frames", "3", "--command",
                    "drawlet_carposx", "--command", "togglemenu DrawletMenu"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.err.find("loaded Drawlet 1.1"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("drawlet_carposx = \"0\""), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("togglemenu: no window"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("unloaded cleanly"), std::string::npos) << run.err;
}
// A plugin whose window and settings page throw with windows, children, ids and colours still
// open costs one console line per call; the frames and the unload go on.
TEST(HostProgram, APluginThatThrowsFromItsUiDoesNotTakeTheHostDown) {
    const std::string script = std::string(::testing::TempDir()) + "throwing.script";
    std::ofstream(script) << "command togglemenu ThrowerMenu\nframes 3\ncommand togglesettings\nframes 2\n";
    const ProcessResult run =
        runProcess({GANTRY_HOST_PATH, "--plugin", THROWING_WINDOW_PATH, "--script", script});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    const auto count = [&](const std::string& line) {
        std::size_t found = 0;
        for (auto at = run.err.find(line); at != std::string::npos; at = run.err.find(line, at + 1))
            ++found;
        return found;
    };
    EXPECT_EQ(count("Thrower's window failed: renderWindow broke\n"), 5u) << run.err;
    EXPECT_EQ(count("Thrower's settings failed: renderSettings broke\n"), 2u) << run.err;
    EXPECT_NE(run.err.find("unloaded cleanly"), std::string::npos) << run.err;
}
} // namespace
