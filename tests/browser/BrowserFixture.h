#pragma once
// A plugin with a host console, two temporary folders mapped as drives c and d, and the UI
// driver drawing an "Editor" window that calls one of the three image browsers every frame.

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "Drawlet/Drawlet.h"
#include "Drawlet/images/FileBrowser.h"
#include "pluginsdk/HostRuntime.h"
#include "support/UiDriver.h"

class BrowserFixture : public ::testing::Test {
  public:
    BrowserFixture();
    ~BrowserFixture() override;

    void openBrowser();                         // as the "Open file explorer" button does, then one frame
    std::vector<std::string> rows() const;      // labels shown in the listing area last frame
    const RecordedItem* highlightedRow() const; // the listing row drawn selected, if any
    std::string highlightedName() const;        // the name shown on that row; empty when none
    void clickRow(const std::string& name);     // the listing row showing that name
    bool browserOpen() const;                   // the popup was drawn last frame
    std::string takeStdout();                   // printed since the last call

    void makeFolder(const std::filesystem::path& relative); // under drive c's folder
    void makeFile(const std::filesystem::path& relative);

    std::filesystem::path root; // holds c/ and d/
    std::filesystem::path cDrive;
    std::filesystem::path dDrive;
    HostRuntime runtime;
    Drawlet plugin;
    std::shared_ptr<CanvasDrawTexture> texture = std::make_shared<CanvasDrawTexture>();
    std::function<void()> browse; // the browser call made every frame; the texture browser at first
    UiDriver ui;

  private:
    std::vector<const RecordedItem*> rowItems() const; // the listing's selectables, in row order
    bool openRequested_ = false;
};
