#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/RunProcess.h"

namespace {
namespace fs = std::filesystem;

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

// Scripts and configurations come from outside: anything but a plain file of sane size is refused
// at once with one line and status 2 (a FIFO without a writer must not hang the host), and a
// configuration the host cannot save stays exactly as it was.
TEST(HostProgram, BadScriptAndConfigurationFilesAreRefusedAndNeverDamaged) {
    const fs::path folder = fs::path(::testing::TempDir()) / "bad-files";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string fifo = (folder / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = (folder / "big").string();
    std::ofstream(big) << "# more than 16 MiB\n";
    fs::resize_file(big, 16 * 1024 * 1024 + 1);
    const std::string junk = (folder / "junk.cfg").string();
    const std::string junkBytes =
        std::string("hello world\n\x01\xfe\x00 bytes\n", 22) + "bind \"Ctrl+Q\" \"quit\"\n";
    std::ofstream(junk, std::ios::binary) << junkBytes;

    struct Case {
        const char* option;
        std::string path;
        std::string line;
        int status;
    };
    const std::string script = "gantry-host: cannot read script ";
    const std::string config = "gantry-host: cannot read configuration ";
    for (const Case& c : {
             Case{"--script", fifo, script + fifo + ": not a regular file (a FIFO)\n", 2},
             Case{"--script", folder.string(), script + folder.string() + ": not a regular file (a folder)\n",
                  2},
             Case{"--script", "/dev/zero", script + "/dev/zero: not a regular file (a device)\n", 2},
             Case{"--script", big, script + big + ": larger than 16777216 bytes\n", 2},
             Case{"--config", fifo, config + fifo + ": not a regular file (a FIFO)\n", 2},
             Case{"--config", folder.string(), config + folder.string() + ": not a regular file (a folder)\n",
                  2},
             Case{"--config", "/dev/zero", config + "/dev/zero: not a regular file (a device)\n", 2},
             Case{"--config", big, config + big + ": larger than 16777216 bytes\n", 2},
             Case{"--config", "/proc/version",
                  "gantry-host: configuration /proc/version not saved (creating a temporary file beside it: "
                  "No such "
                  "file or directory); the file is as it was\n",
                  1},
         }) {
        const std::string before =
            c.path == "/dev/zero" || fs::is_directory(c.path) || c.path == fifo ? "" : bytesOf(c.path);
        const ProcessResult run =
            runProcess({GANTRY_HOST_PATH, "--plugin", DRAWLET_PLUGIN_PATH, c.option, c.path});
        EXPECT_EQ(run.exitStatus, c.status) << c.option << ' ' << c.path << '\n' << run.err;
        EXPECT_EQ(countOf(run.err, c.line), 1u) << run.err;
        EXPECT_EQ(countOf(run.err, "gantry-host: c"), 1u) << "one line about it:\n" << run.err;
        if (!before.empty()) EXPECT_EQ(bytesOf(c.path), before) << c.path;
    }

    // Lines the host cannot read, and a bind it refuses, are kept through a save.
    const ProcessResult run =
        runProcess({GANTRY_HOST_PATH, "--plugin", DRAWLET_PLUGIN_PATH, "--config", junk});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(bytesOf(junk), "# gantry-host configuration\nset drawlet_autosave_layout \"1\"\nset "
                             "drawlet_carposx \"0\"\nset drawlet_carposy \"0\"\n"
                             "set drawlet_carposz \"0\"\nset drawlet_snap_grid \"0\"\n" +
                                 junkBytes);
    EXPECT_EQ(countOf(run.err, "Cannot bind \"Ctrl+Q\": there is no key of that name\n"), 1u) << run.err;
    fs::remove_all(folder);
}

TEST(HostProgram, TheSamePluginGivenTwiceIsRefused) {
    const ProcessResult run =
        runProcess({GANTRY_HOST_PATH, "--plugin", DRAWLET_PLUGIN_PATH, "--plugin", DRAWLET_PLUGIN_PATH});
    EXPECT_EQ(run.exitStatus, 2) << run.err;
    EXPECT_EQ(countOf(run.err, "gantry-host: loaded Drawlet 1.1"), 1u) << run.err;
    EXPECT_EQ(countOf(run.err, std::string("gantry-host: cannot load ") + DRAWLET_PLUGIN_PATH +
                                   ": already loaded as Drawlet\n"),
              1u)
        << run.err;
}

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

// A layout the plugin cannot save at its unload is the one failure left to report when the host
// ends: its line starts "error : " and the exit status is 1.
TEST(HostProgram, AnUnloadSaveThatFailsEndsTheHostWithStatusOne) {
    const std::string script = std::string(::testing::TempDir()) + "add-item.script";
    std::ofstream(script) << "command togglemenu DrawletMenu\nframes 1\nclick 608 146\nframes 1\n";
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "layouts folder blocked" : "layouts folder free");
        const fs::path data = fs::path(::testing::TempDir()) / "unload-save-data";
        fs::remove_all(data);
        fs::create_directories(data);
        if (blocked) std::ofstream(data / "layouts") << "a file where the folder goes";
        const ProcessResult run = runProcess(
            {GANTRY_HOST_PATH, "--plugin", DRAWLET_PLUGIN_PATH, "--data", data.string(), "--script", script});
        ASSERT_NE(run.err.find("Added a "), std::string::npos) << run.err;
        const std::string unloadLine =
            "error : Layout " + (data / "layouts" / "Layout 1.json").string() + " not saved at unload (";
        if (blocked) {
            EXPECT_EQ(run.exitStatus, 1) << run.err;
            EXPECT_EQ(countOf(run.err, unloadLine), 1u) << run.err;
            EXPECT_NE(run.err.find("gantry-host: 1 error(s) reported while unloading"), std::string::npos)
                << run.err;
            EXPECT_EQ(run.err.find("unloaded cleanly"), std::string::npos) << run.err;
        } else {
            EXPECT_EQ(run.exitStatus, 0) << run.err;
            EXPECT_EQ(run.err.find("error : "), std::string::npos) << run.err;
            EXPECT_NE(bytesOf((data / "layouts" / "Layout 1.json").string()).find("\"kind\""),
                      std::string::npos);
        }
        fs::remove_all(data);
    }
}
