#include "SoakScripts.h"

#include <array>
#include <random>
#include <sstream>

namespace {
// Where the windows of a default 1920 x 1080 headless run sit once the script opened them;
// most input lands there, the rest anywhere on the screen.
struct Region {
    int left, top, right, bottom;
};
constexpr std::array<Region, 6> windows{{
    {0, 0, 1919, 20},      // the host's menu bar
    {560, 59, 1378, 666},  // the editor
    {400, 150, 1500, 900}, // the editor's popups: file browser, layout dialogs
    {10, 29, 528, 448},    // the settings page
    {10, 560, 369, 738},   // the game panel
    {10, 771, 710, 1068},  // the console
}};

// The editor's widgets in a 1920 x 1080 run, where the window first opens.
constexpr int kindComboX = 646, kindComboY = 123;     // the "Items" kind list
constexpr int addItemX = 608, addItemY = 146;         // "Add Item"
constexpr int textureKindX = 604, textureKindY = 249; // its "Texture" entry
constexpr int pathFieldX = 1009, pathFieldY = 196;    // the texture item's path field
constexpr int applyX = 1025, applyY = 220;            // "Apply Texture"
constexpr int browseX = 899, browseY = 220;           // "Open file explorer"

// Commands that open, close and reopen the windows, and the plugin's own variables.
constexpr std::array<const char*, 8> commands{
    "togglesettings",  "togglegame",  "toggleconsole",   "togglesettings",
    "drawlet_carposx", "plugin list", "drawlet_carposy", "drawlet_autosave_layout 0"};

// The game panel's states, as the game would change them under the plugin.
constexpr std::array<const char*, 5> gameSteps{"game none", "game freeplay", "game training",
                                               "car 100 200 300", "nocar"};

constexpr std::array<const char*, 34> keys{
    "enter",    "backspace", "escape", "Delete", "Tab",    "Space",  "Home", "End", "PageUp",
    "PageDown", "Up",        "Down",   "Left",   "Right",  "Insert", "a",    "c",   "v",
    "x",        "z",         "y",      "s",      "n",      "0",      "9",    "F1",  "F2",
    "F5",       "F12",       "Up",     "Down",   "Delete", "Tab",    "enter"};

// Paths into the scratch drive and the usual nonsense a user types.
constexpr std::array<const char*, 10> texts{"D:/",
                                            "D:/real.png",
                                            "D:/many/",
                                            "D:/many/loop/loop/",
                                            "D:/folder.png/",
                                            "C:/nowhere/",
                                            "..",
                                            "\"quoted\" \\ text",
                                            "\xc3\xa9t\xc3\xa9 \xe2\x82\xac",
                                            "12345.678e9"};

class Writer {
  public:
    explicit Writer(std::uint32_t seed) : random_(seed) {}

    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    template <class T, std::size_t N> const T& pick(const std::array<T, N>& items) {
        return items[static_cast<std::size_t>(number(0, static_cast<int>(N) - 1))];
    }

    void point(int& x, int& y) {
        const Region region = number(0, 4) == 0 ? Region{0, 0, 1919, 1079} : pick(windows);
        x = number(region.left, region.right);
        y = number(region.top, region.bottom);
    }

    void line(const std::string& text, std::uint64_t frames = 0) {
        out << text << '\n';
        frames_ += frames;
    }

    void step() {
        int x = 0, y = 0;
        point(x, y);
        const std::string at = std::to_string(x) + " " + std::to_string(y);
        switch (number(0, 12)) {
        case 0:
        case 1:
        case 2:
            return line("click " + at, 3);
        case 3:
            return line("rightclick " + at, 3);
        case 4: { // a drag in a few moves
            line("mouse " + at);
            line("down");
            line("frames 1", 1);
            for (int moves = number(1, 6); moves > 0; --moves) {
                point(x, y);
                line("mouse " + std::to_string(x) + " " + std::to_string(y));
                line("frames 1", 1);
            }
            line("up");
            return line("frames 1", 1);
        }
        case 5:
        case 6: {
            std::string modifiers;
            if (number(0, 2) == 0) modifiers += "ctrl+";
            if (number(0, 3) == 0) modifiers += "shift+";
            if (number(0, 5) == 0) modifiers += "alt+";
            const std::string key = pick(keys);
            // enter, backspace and escape take no modifiers as steps of their own
            if (modifiers.empty() && (key == "enter" || key == "backspace" || key == "escape"))
                line(key);
            else
                line("key " + modifiers + key);
            return line("frames 1", 1);
        }
        case 7:
            line("wheel " + std::to_string(number(-5, 5)));
            return line("frames 1", 1);
        case 8:
        case 9: {
            std::string text = pick(texts);
            if (number(0, 1) == 0) {
                text.clear();
                for (int letters = number(1, 24); letters > 0; --letters)
                    text += static_cast<char>(number(32, 126));
                // A script line loses its outer blanks, and "type" needs a text.
                if (text.front() == ' ') text.front() = '_';
                if (text.back() == ' ') text.back() = '_';
            }
            line("type " + text);
            return line("frames 1", 1);
        }
        case 10:
            if (number(0, 3) == 0) return line(pick(gameSteps));
            return line("command " + std::string(pick(commands)));
        case 11:            // a texture item with its file browser open, for the input that follows
            line("escape"); // out of an open popup first
            line("frames 1", 1);
            line("click " + std::to_string(kindComboX) + " " + std::to_string(kindComboY), 3);
            line("click " + std::to_string(textureKindX) + " " + std::to_string(textureKindY), 3);
            line("click " + std::to_string(addItemX) + " " + std::to_string(addItemY), 3);
            return line("click " + std::to_string(browseX) + " " + std::to_string(browseY), 3);
        default: {
            const int count = number(1, 4);
            return line("frames " + std::to_string(count), static_cast<std::uint64_t>(count));
        }
        }
    }

    std::uint64_t frames() const { return frames_; }
    std::ostringstream out;

  private:
    std::mt19937 random_;
    std::uint64_t frames_ = 0;
};
} // namespace

UiSoak uiSoakScript(std::uint64_t frames, std::uint32_t seed) {
    Writer writer(seed);
    writer.line("# soak, seed " + std::to_string(seed));
    for (const char* open : {"togglemenu DrawletMenu", "togglesettings", "togglegame"})
        writer.line("command " + std::string(open));
    writer.line("game freeplay");
    writer.line("car 100 200 300");
    writer.line("frames 2", 2);
    while (writer.frames() < frames) {
        writer.step();
        // The editor closes by chance (its cross, Escape, the host's menu); a reload closes it
        // for certain, so the toggle after it always opens it again.
        if (writer.number(0, 100) == 0) {
            writer.line("command plugin reload Drawlet");
            writer.line("command togglemenu DrawletMenu");
            writer.line("frames 1", 1);
        }
    }
    return {writer.out.str(), writer.frames()};
}

std::string pluginCycleScript(int cycles, const std::string& pluginPath) {
    std::ostringstream out;
    // The plugin given on the command line goes first, so every cycle starts from nothing.
    out << "command plugin unload Drawlet\n";
    for (int cycle = 0; cycle < cycles; ++cycle) {
        out << "command plugin load " << pluginPath
            << "\n"
            // no restore of the last layout: each cycle starts empty and leaves no file behind
            << "command drawlet_autosave_layout 0\n"
            << "command togglemenu DrawletMenu\n"
            << "frames 2\n"
            << "click " << addItemX << " " << addItemY << "\n" // two texts
            << "click " << addItemX << " " << addItemY << "\n"
            << "click " << kindComboX << " " << kindComboY << "\n" // the kind list
            << "click " << textureKindX << " " << textureKindY << "\n"
            << "click " << addItemX << " " << addItemY << "\n" // a texture, selected
            << "click " << pathFieldX << " " << pathFieldY << "\n"
            << "type D:/real.png\n"
            << "frames 1\n"
            << "click " << applyX << " " << applyY << "\n"
            << "frames 2\n"
            << "command plugin unload Drawlet\n"
            << "command plugin list\n";
    }
    return out.str();
}
