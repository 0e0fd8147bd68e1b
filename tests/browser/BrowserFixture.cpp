#include "browser/BrowserFixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <imgui.h>
#include <stdexcept>

#include "platform/Drives.h"

namespace fs = std::filesystem;

namespace {
fs::path makeTemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "drawlet-browser-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}
} // namespace

BrowserFixture::BrowserFixture()
    : root(makeTemporaryFolder()), cDrive(root / "c"), dDrive(root / "d"), ui([this] {
          ImGui::Begin("Editor");
          if (openRequested_) ImGui::OpenPopup("Select an image");
          openRequested_ = false;
          browse();
          ImGui::End();
      }) {
    fs::create_directory(cDrive);
    fs::create_directory(dDrive);
    platform::clearDrives();
    platform::mapDrive('c', cDrive);
    platform::mapDrive('d', dDrive);
    plugin.cvarManager = runtime.makeCVarManager();
    browse = [this] { plugin.renderTextureFileBrowser(texture); };
    testing::internal::CaptureStdout();
}

BrowserFixture::~BrowserFixture() {
    // Failure messages are printed to standard output too: hand them on with the rest.
    const std::string printed = testing::internal::GetCapturedStdout();
    if (HasFailure()) std::fputs(printed.c_str(), stdout);
    platform::resetDrives();
    fs::remove_all(root);
}

void BrowserFixture::openBrowser() {
    openRequested_ = true;
    ui.runFrame();
}

std::vector<std::string> BrowserFixture::rows() const {
    return ui.texts("Select an image/##directories");
}

const RecordedItem* BrowserFixture::highlightedRow() const {
    for (const RecordedItem& item : ui.lastFrame().items)
        if (item.selected) return &item;
    return nullptr;
}

// Rows are unlabelled selectables with the name drawn over them, one name per selectable.
std::vector<const RecordedItem*> BrowserFixture::rowItems() const {
    std::vector<const RecordedItem*> items;
    for (const RecordedItem& item : ui.lastFrame().items)
        if (item.window.rfind("Select an image/##directories", 0) == 0) items.push_back(&item);
    return items;
}

std::string BrowserFixture::highlightedName() const {
    const std::vector<const RecordedItem*> items = rowItems();
    const std::vector<std::string> names = rows();
    for (std::size_t i = 0; i < items.size() && i < names.size(); ++i)
        if (items[i]->selected) return names[i];
    return {};
}

void BrowserFixture::clickRow(const std::string& name) {
    const std::vector<std::string> names = rows();
    const auto found = std::find(names.begin(), names.end(), name);
    const std::vector<const RecordedItem*> items = rowItems();
    const auto index = static_cast<std::size_t>(found - names.begin());
    if (found == names.end() || index >= items.size()) throw std::runtime_error("no row shows " + name);
    const std::string label = items[index]->label; // the click's frames replace the record
    ui.click(label, "Select an image/##directories");
}

bool BrowserFixture::browserOpen() const {
    return ui.find("Select", "Select an image") != nullptr;
}

std::string BrowserFixture::takeStdout() {
    std::string printed = testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    return printed;
}

void BrowserFixture::makeFolder(const fs::path& relative) {
    fs::create_directories(cDrive / relative);
}

void BrowserFixture::makeFile(const fs::path& relative) {
    fs::create_directories((cDrive / relative).parent_path());
    std::ofstream(cDrive / relative) << "x";
}
