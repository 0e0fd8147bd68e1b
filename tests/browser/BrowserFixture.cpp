/*
 * Sets up a throwaway folder tree on the host, maps two of its folders as drives and draws an
 * image browser in each frame, so that tests can click through the popup and read back what it
 * showed. A test puts its files in place, opens the browser and then alternates clicks with waits,
 * because a folder asked for in one frame is read on another thread and drawn in a later frame.
 * The queries look at the last frame the UI driver recorded, so their answers change when another
 * frame runs. Standard output is captured from construction until destruction.
 */
#include "browser/BrowserFixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <imgui.h>
#include <stdexcept>
#include <string_view>

#include "platform/Drives.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

BrowserFixture::BrowserFixture()
    : root(makeScratchFolder("drawlet-browser-")), cDrive(root / "c"), dDrive(root / "d"),
      home(root / "home"), ui([this] {
          // The callback looks up browse at the time of the call, so a test may swap the browser
          // later. No frame may run before browse is set below, as calling an empty std::function
          // throws.
          ImGui::Begin("Editor");
          // OpenPopup runs in the same window as the browser call, since Dear ImGui derives popup
          // ids from the id stack. Clearing the flag keeps later frames from reopening a popup
          // that was closed.
          if (openRequested_) ImGui::OpenPopup("Select an image");
          openRequested_ = false;
          browse();
          ImGui::End();
      }) {
    fs::create_directory(cDrive);
    fs::create_directory(dDrive);
    fs::create_directories(home / ".config");
    // The user's folders are read once per process, at the first opening: each test is a process.
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    platform::clearDrives();
    platform::mapDrive('c', cDrive);
    platform::mapDrive('d', dDrive);
    plugin.cvarManager = runtime.makeCVarManager();
    browse = [this] { plugin.renderTextureFileBrowser(texture); };
    testing::internal::CaptureStdout();
}

BrowserFixture::~BrowserFixture() {
    // Comes first, because the reading threads depend on the drive map and the folders undone
    // below.
    stopFolderReadings();
    // Failure messages are printed to standard output too: hand them on with the rest.
    const std::string printed = testing::internal::GetCapturedStdout();
    if (HasFailure()) std::fputs(printed.c_str(), stdout);
    platform::resetDrives();
    fs::remove_all(root);
}

void BrowserFixture::startBrowser() {
    openRequested_ = true;
    ui.runFrame();
}

void BrowserFixture::openBrowser() {
    startBrowser();
    waitForReadings();
    ui.runFrame();
}

void BrowserFixture::settle() {
    ui.runFrame();
    waitForReadings();
    ui.runFrame();
}

void BrowserFixture::waitForReadings() {
    for (FileBrowserState* state : {&textureBrowserState, &tileBrowserState, &rotatedTileBrowserState})
        state->folder.waitUntilIdle();
}

namespace {
constexpr std::string_view readingPrefix = "Reading... ";

// The listing area's texts: a "Reading..." line while the folder is read, then one name per row.
std::vector<std::string> listingTexts(const UiDriver& ui) {
    return ui.texts("Select an image/##directories");
}
} // namespace

std::vector<std::string> BrowserFixture::rows() const {
    std::vector<std::string> names = listingTexts(ui);
    // Erasing is in range: readingLine() is non-empty just when a first text exists and has the
    // prefix.
    if (!readingLine().empty()) names.erase(names.begin());
    return names;
}

std::string BrowserFixture::readingLine() const {
    const std::vector<std::string> texts = listingTexts(ui);
    if (texts.empty() || texts.front().rfind(readingPrefix, 0) != 0) return {};
    return texts.front();
}

// The pointer leads into the last frame's record, so don't keep it across another frame.
const RecordedItem* BrowserFixture::highlightedRow() const {
    for (const RecordedItem& item : ui.lastFrame().items)
        if (item.selected) return &item;
    return nullptr;
}

// Rows are unlabelled selectables with the name drawn over them, one name per selectable.
std::vector<const RecordedItem*> BrowserFixture::rowItems() const {
    std::vector<const RecordedItem*> items;
    // Matched by prefix, since Dear ImGui adds an id to the end of a child window's name.
    for (const RecordedItem& item : ui.lastFrame().items)
        if (item.window.rfind("Select an image/##directories", 0) == 0) items.push_back(&item);
    return items;
}

std::string BrowserFixture::highlightedName() const {
    const std::vector<const RecordedItem*> items = rowItems();
    const std::vector<std::string> names = rows();
    // Names and selectables are paired by position; both bounds are checked in case the counts
    // differ.
    for (std::size_t i = 0; i < items.size() && i < names.size(); ++i)
        if (items[i]->selected) return names[i];
    return {};
}

void BrowserFixture::clickRow(const std::string& name) {
    const std::vector<std::string> names = rows();
    const auto found = std::find_if(names.begin(), names.end(),
                                    [&](const std::string& shown) { return showsName(shown, name); });
    const std::vector<const RecordedItem*> items = rowItems();
    const auto index = static_cast<std::size_t>(found - names.begin());
    if (found == names.end() || index >= items.size()) throw std::runtime_error("no row shows " + name);
    const std::string label = items[index]->label; // the click's frames replace the record
    ui.click(label, "Select an image/##directories");
}

bool BrowserFixture::showsName(const std::string& shown, const std::string& name) {
    const std::string_view ellipsis = "...";
    if (shown == name) return true;
    if (shown.size() < ellipsis.size() ||
        shown.compare(shown.size() - ellipsis.size(), ellipsis.size(), ellipsis) != 0)
        return false;
    // "abcd..." shows "abcdef": kept is 4, below 6, and the four characters agree. "abc..." does
    // not show "abc", as nothing would have been cut.
    const std::size_t kept = shown.size() - ellipsis.size();
    return kept < name.size() && name.compare(0, kept, shown, 0, kept) == 0;
}

bool BrowserFixture::browserOpen() const {
    return ui.find("Select", "Select an image") != nullptr;
}

std::string BrowserFixture::takeStdout() {
    // Reading the capture also ends it, so a new one has to start for the next call and for the
    // destructor.
    std::string printed = testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    return printed;
}

void BrowserFixture::makeFolder(const fs::path& relative) {
    fs::create_directories(cDrive / relative);
}

// Has to be called before the first opening, which is when the user's folders are read.
void BrowserFixture::setPicturesFolder(const std::string& userDirsValue) {
    std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"" << userDirsValue << "\"\n";
}

void BrowserFixture::makeFile(const fs::path& relative) {
    // Missing parents are made too, so "Users/a.png" needs no makeFolder first.
    fs::create_directories((cDrive / relative).parent_path());
    std::ofstream(cDrive / relative) << "x";
}
