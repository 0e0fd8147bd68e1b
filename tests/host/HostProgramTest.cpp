/*
 * Runs the built host as a child process and judges it by exit status, standard error and the
 * files it leaves. The tests write the scripts, configurations and feeds they need under the
 * test's temporary folder and pass their paths as options. Status 0 means the run ended well, 1
 * that something could not be saved at the end, and 2 that input was refused up front. Messages
 * are often counted and not just searched for, so that a repeated or additional line fails too.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/RunProcess.h"

namespace {
namespace fs = std::filesystem;

// Binary mode keeps carriage returns and NUL bytes as they are, which the byte-for-byte
// comparisons rely on. A file that cannot be opened reads as an empty string.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The search goes on one character after the last hit, so overlapping hits count as well: "aa" is
// found twice in "aaa".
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
    // Cleared at the start too, because a failed ASSERT returns before the cleanup at the end, and
    // mkfifo fails on a name that exists.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string fifo = (folder / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = (folder / "big").string();
    std::ofstream(big) << "# more than 16 MiB\n";
    // Grows the file to 16777217 bytes, one past the limit. The added bytes are zeros, so with
    // --config this also shows that the size is judged before the search for NUL bytes, as the
    // expected line names the size.
    fs::resize_file(big, 16 * 1024 * 1024 + 1);
    const std::string junk = (folder / "junk.cfg").string();
    // Gathers kinds of lines the host does not take: plain words, blank lines, a carriage return,
    // a control byte, a refused bind and a last line without its end. All of it is valid UTF-8
    // without NUL bytes; otherwise the file would be refused as a whole, like the next two.
    const std::string junkBytes =
        "hello world\n\n  \t\r\n\x01 caf\xc3\xa9 \xe2\x82\xac\r\n\nbind \"Ctrl+Q\" \"quit\"\n"
        "# last line without its end";
    std::ofstream(junk, std::ios::binary) << junkBytes;
    // Files that are not a configuration at all: 64 KiB of binary with NUL bytes, and text
    // that is not UTF-8.
    const std::string binary = (folder / "binary.cfg").string();
    std::string binaryBytes(64 * 1024, '\0');
    // Byte 0 is 0, which gives the "offset 0" of the expected message; byte 1 is 7919 % 256 = 239.
    // As the factor is odd, any 256 bytes in a row hold all 256 values.
    for (std::size_t i = 0; i < binaryBytes.size(); ++i)
        binaryBytes[i] = static_cast<char>((i * 7919) % 256);
    std::ofstream(binary, std::ios::binary) << binaryBytes;
    const std::string latin1 = (folder / "latin1.cfg").string();
    // In UTF-8 the byte E9 opens a three-byte character, but a quote follows it, so the sequence
    // is broken.
    std::ofstream(latin1, std::ios::binary) << "\n\nset drawlet_carposx \"caf\xe9\"\n\n";

    struct Case {
        const char* option;
        std::string path;
        std::string line;
        int status;
    };
    const std::string script = "gantry-host: cannot read script ";
    const std::string config = "gantry-host: cannot read configuration ";
    // /proc/version is the odd one out: it reads as a regular file, so the host runs and fails
    // only when it comes to save, since no temporary file can be created in /proc. Hence status 1
    // and not 2.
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
             Case{"--config", binary, config + binary + ": not a text file (a NUL byte at offset 0)\n", 2},
             Case{"--config", latin1, config + latin1 + ": not UTF-8 text\n", 2},
             Case{"--config", "/proc/version",
                  "gantry-host: configuration /proc/version not saved (creating a temporary file beside it: "
                  "No such "
                  "file or directory); the file is as it was\n",
                  1},
         }) {
        // Reading these here would hang or make no sense: /dev/zero has no end, a FIFO blocks
        // until a writer comes, and a folder has no bytes. The empty string then skips the
        // comparison after the run.
        const std::string before =
            c.path == "/dev/zero" || fs::is_directory(c.path) || c.path == fifo ? "" : bytesOf(c.path);
        const ProcessResult run =
            runProcess({GANTRY_HOST_PATH, "--plugin", DRAWLET_PLUGIN_PATH, c.option, c.path});
        EXPECT_EQ(run.exitStatus, c.status) << c.option << ' ' << c.path << '\n' << run.err;
        EXPECT_EQ(countOf(run.err, c.line), 1u) << run.err;
        // This prefix is shared by "cannot read" and "configuration ... not saved", so a count of
        // one rules out a second message of either sort.
        EXPECT_EQ(countOf(run.err, "gantry-host: c"), 1u) << "one line about it:\n" << run.err;
        if (!before.empty()) {
            EXPECT_EQ(bytesOf(c.path), before) << c.path;
        }
    }

    // Lines the host cannot read, blank ones, and a bind it refuses, are kept byte for byte.
    const ProcessResult run =
        runProcess({GANTRY_HOST_PATH, "--plugin", DRAWLET_PLUGIN_PATH, "--config", junk});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    // The save puts its header first, then the plugin's variables by name with their values, then
    // the untaken lines in their old order. A saved variable added to or dropped from the plugin
    // changes this text.
    EXPECT_EQ(bytesOf(junk), "# gantry-host configuration\nset drawlet_anchor_on_drop \"1\"\nset "
                             "drawlet_autosave_layout \"1\"\nset "
                             "drawlet_carposx \"0\"\nset drawlet_carposy \"0\"\n"
                             "set drawlet_carposz \"0\"\nset drawlet_live_exact_preview \"0\"\n"
                             "set drawlet_snap_grid \"0\"\n" +
                                 junkBytes);
    EXPECT_EQ(countOf(run.err, "Cannot bind \"Ctrl+Q\": there is no key of that name\n"), 1u) << run.err;
    fs::remove_all(folder);
}

TEST(HostProgram, TheSamePluginGivenTwiceIsRefused) {
    const ProcessResult run =
        runProcess({GANTRY_HOST_PATH, "--plugin", DRAWLET_PLUGIN_PATH, "--plugin", DRAWLET_PLUGIN_PATH});
    EXPECT_EQ(run.exitStatus, 2) << run.err;
    // The first copy is loaded and reported before the second is refused, so both lines appear
    // once, and the refusal decides the exit status.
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
    // The cases fail in different ways: the file is missing, the plugin throws while loading, the
    // library lacks the record the host looks for, or the record names another SDK version. The
    // last text holds both version numbers, so a new SDK version has to be followed here.
    for (const Case& c : {Case{"/nonexistent/Plugin.so", "cannot open shared object file"},
                          Case{THROWING_ONLOAD_PATH, "it failed while loading: onLoad broke"},
                          Case{NO_EXPORTS_PATH, "exports no \"exports\" record"},
                          Case{WRONG_VERSION_PATH, "built for SDK version 94, this host loads version 95"}}) {
        const ProcessResult run = runProcess({GANTRY_HOST_PATH, "--plugin", c.path});
        EXPECT_EQ(run.exitStatus, 2) << c.path << "\n" << run.err;
        EXPECT_NE(run.err.find(std::string("gantry-host: cannot load ") + c.path), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        // One line end in all of standard error means that neither a usage text nor a later
        // message followed the refusal.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

TEST(HostProgram, RefusesABadCommandLine) {
    // In turn: no plugin given, a value that is not a number, and an option the host does not
    // have.
    for (auto args :
         {std::vector<std::string>{GANTRY_HOST_PATH},
          std::vector<std::string>{GANTRY_HOST_PATH, "--plugin", DRAWLET_PLUGIN_PATH, "--frames", "x"},
          std::vector<std::string>{GANTRY_HOST_PATH, "--plugin", DRAWLET_PLUGIN_PATH, "--bogus", "1"}}) {
        const ProcessResult run = runProcess(args);
        EXPECT_EQ(run.exitStatus, 2) << run.err;
        EXPECT_NE(run.err.find("usage: gantry-host"), std::string::npos) << run.err;
    }
}

// A number the option cannot take is told with the range it can.
TEST(HostProgram, ABadNumberOptionSaysItsRange) {
    struct Case {
        const char* option;
        const char* value;
        const char* line;
    };
    // The size cases lie one step outside the range: 8193 over 8192 and 319 under 320. 2000000000
    // still fits a 32-bit int, so it is the range that refuses it and not an overflow while
    // reading.
    for (const Case& c : {
             Case{"--frames", "2000000000",
                  "--frames needs a whole number from 0 to 1000000, not \"2000000000\""},
             Case{"--frames", "-1", "--frames needs a whole number from 0 to 1000000, not \"-1\""},
             Case{"--size", "8193x1000",
                  "--size needs WIDTHxHEIGHT (320x240 to 8192x8192), not \"8193x1000\""},
             Case{"--size", "319x240", "--size needs WIDTHxHEIGHT (320x240 to 8192x8192), not \"319x240\""},
         }) {
        const ProcessResult run =
            runProcess({GANTRY_HOST_PATH, "--plugin", DRAWLET_PLUGIN_PATH, c.option, c.value});
        EXPECT_EQ(run.exitStatus, 2) << run.err;
        EXPECT_EQ(countOf(run.err, std::string("gantry-host: ") + c.line + "\n"), 1u) << run.err;
    }
    // The limits themselves are allowed, so the ranges in the messages are inclusive. A single
    // frame keeps the run short.
    for (const char* edge : {"320x240", "8192x8192"}) {
        const ProcessResult run =
            runProcess({GANTRY_HOST_PATH, "--plugin", DRAWLET_PLUGIN_PATH, "--size", edge, "--frames", "1"});
        EXPECT_EQ(run.exitStatus, 0) << edge << '\n' << run.err;
    }
}

TEST(HostProgram, LoadsRunsAndUnloadsThePlugin) {
    const ProcessResult run =
        runProcess({GANTRY_HOST_PATH, "--plugin", DRAWLET_PLUGIN_PATH, "--frames", "3", "--command",
                    "drawlet_carposx", "--command", "togglemenu DrawletMenu"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.err.find("loaded Drawlet 1.1"), std::string::npos) << run.err;
    // A variable's name typed as a command prints its value; this proves that the plugin
    // registered the variable before the commands ran.
    EXPECT_NE(run.err.find("drawlet_carposx = \"0\""), std::string::npos) << run.err;
    // togglemenu logs this line when it does not know the name, so its absence shows that the
    // plugin's window was registered.
    EXPECT_EQ(run.err.find("togglemenu: no window"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("unloaded cleanly"), std::string::npos) << run.err;
}
// A plugin whose window and settings page throw with windows, children, ids and colours still
// open costs one console line per call; the frames and the unload go on.
TEST(HostProgram, APluginThatThrowsFromItsUiDoesNotTakeTheHostDown) {
    const std::string script = std::string(::testing::TempDir()) + "throwing.script";
    // The window is opened before the first frames and stays open, so it fails in 3 + 2 = 5
    // frames; the settings are opened between the two and fail in the last 2. Were the window
    // closed after its first failure, the count of 5 would not be met.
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

// In a game the host publishes its game variables, the demo game's or a --feed file's, the same
// in every run; a feed that cannot be played is refused before anything runs.
TEST(HostProgram, TheGameVariablesComeFromTheDemoGameOrTheFeed) {
    const fs::path folder = fs::path(::testing::TempDir()) / "feeds";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string script = (folder / "ask.script").string();
    // Asks at three moments: before a game, during freeplay and after it. The variables exist only
    // in the middle, so the first and last questions are answered with "Unknown command".
    std::ofstream(script) << "command game_speed\ngame freeplay\nframes 91\ncommand game_boost\n"
                             "command game_speed\ngame none\nframes 1\ncommand game_boost\n";
    const std::string feed = (folder / "match.csv").string();
    // The expected answers 12 and 1410.25 are those of the row at time 1.5, so the script's 91
    // frames have to carry the game that far; stopping short would give the first row's 33 and 0.
    std::ofstream(feed) << "time,game_boost,game_speed\n0,33,0\n1.5,12,1410.25\n";
    const std::string bad = (folder / "bad.csv").string();
    std::ofstream(bad) << "frame,game_boost\n0,33\n10,full\n";

    struct Case {
        std::vector<std::string> options;
        std::vector<std::string> lines; // in this order
    };
    const std::vector<std::string> host{GANTRY_HOST_PATH, "--plugin", DRAWLET_PLUGIN_PATH, "--script",
                                        script};
    for (const Case& c : {
             Case{{},
                  {"Unknown command: game_speed\n", "game_boost = \"50\"\n", "game_speed = \"336.8\"\n",
                   "Unknown command: game_boost\n"}},
             Case{{"--feed", feed},
                  {"Unknown command: game_speed\n", "game_boost = \"12\"\n", "game_speed = \"1410.25\"\n",
                   "Unknown command: game_boost\n"}},
         }) {
        std::vector<std::string> arguments = host;
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const ProcessResult run = runProcess(arguments);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        std::size_t at = 0;
        for (const std::string& line : c.lines) {
            // The search starts from the previous hit, which checks the order as well as the
            // presence. After a miss `at` is npos, and the lines that follow fail too.
            at = run.err.find(line, at);
            EXPECT_NE(at, std::string::npos) << line << " in\n" << run.err;
        }
    }

    // For the missing file the expected text stops before the reason, which comes from the system.
    for (const auto& [path, line] : std::vector<std::pair<std::string, std::string>>{
             {bad,
              "gantry-host: feed " + bad + ": line 3: column 2 (game_boost): \"full\" is not a number\n"},
             {folder.string(),
              "gantry-host: cannot read feed " + folder.string() + ": not a regular file (a folder)\n"},
             {(folder / "none.csv").string(),
              "gantry-host: cannot read feed " + (folder / "none.csv").string()},
         }) {
        const ProcessResult run =
            runProcess({GANTRY_HOST_PATH, "--plugin", DRAWLET_PLUGIN_PATH, "--feed", path});
        EXPECT_EQ(run.exitStatus, 2) << run.err;
        // rfind with position 0 can match only at the very start, so nothing was printed before
        // this line.
        EXPECT_EQ(run.err.rfind(line, 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one line, before any plugin loads";
    }
    fs::remove_all(folder);
}
} // namespace

// A layout the plugin cannot save at its unload is the one failure left to report when the host
// ends: its line starts "error : " and the exit status is 1.
TEST(HostProgram, AnUnloadSaveThatFailsEndsTheHostWithStatusOne) {
    const std::string script = std::string(::testing::TempDir()) + "add-item.script";
    // The click finds its button by screen position, so moving the plugin's window or its contents
    // breaks this script. Adding an item is what gives the unload something to save.
    std::ofstream(script) << "command togglemenu DrawletMenu\nframes 1\nclick 608 146\nframes 1\n";
    // The free round is the control: the same script saves there, so in the other round the
    // blocked folder is the cause of the failure.
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "layouts folder blocked" : "layouts folder free");
        const fs::path data = fs::path(::testing::TempDir()) / "unload-save-data";
        fs::remove_all(data);
        fs::create_directories(data);
        // A plain file under that name can neither become a folder nor hold files. Unlike taking
        // away write permission, this also stops a test run as root.
        if (blocked) std::ofstream(data / "layouts") << "a file where the folder goes";
        const ProcessResult run = runProcess(
            {GANTRY_HOST_PATH, "--plugin", DRAWLET_PLUGIN_PATH, "--data", data.string(), "--script", script});
        // Without the added item the save checks below would mean nothing, so a click that missed
        // ends the test here with its own message.
        ASSERT_NE(run.err.find("Added a "), std::string::npos) << run.err;
        // Stops at the open bracket, as the reason inside it depends on the system.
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
            // bytesOf gives an empty string for a missing file, so this one check fails both when
            // no layout was written and when it was written without content.
            EXPECT_NE(bytesOf((data / "layouts" / "Layout 1.json").string()).find("\"kind\""),
                      std::string::npos);
        }
        fs::remove_all(data);
    }
}
