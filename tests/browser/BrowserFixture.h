#pragma once
// A plugin with a host console, two temporary folders mapped as drives c and d, a user with no
// pictures folder, and the UI driver drawing an "Editor" window that calls one of the three image
// browsers every frame. The browsers read folders on threads of their own: settle() waits for them.

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "Drawlet/Drawlet.h"
#include "Drawlet/images/FileBrowser.h"
#include "pluginsdk/HostRuntime.h"
#include "support/PluginHost.h"
#include "support/UiDriver.h"

class BrowserFixture : public PluginFixtureBase {
  public:
    BrowserFixture();
    ~BrowserFixture() override;

    void startBrowser();    // as the "Open file explorer" button does, then one frame
    void openBrowser();     // startBrowser, then the frame that shows the folder read
    void settle();          // a frame, every reading it asked for done, and the frame that shows them
    void waitForReadings(); // every browser's reading asked for so far done
    std::vector<std::string> rows() const;      // names shown in the listing area last frame
    std::string readingLine() const;            // the listing's "Reading..." line last frame; empty when none
    const RecordedItem* highlightedRow() const; // the listing row drawn selected, if any
    std::string highlightedName() const;        // the name shown on that row; empty when none
    void clickRow(const std::string& name);     // the listing row showing that name, whole or cut
    // The row's text is the name, or the name cut with "..." after it.
    static bool showsName(const std::string& shown, const std::string& name);
    bool browserOpen() const; // the popup was drawn last frame
    std::string takeStdout(); // printed since the last call

    void makeFolder(const std::filesystem::path& relative); // under drive c's folder
    void makeFile(const std::filesystem::path& relative);
    // The user's XDG pictures directory, as user-dirs.dirs names it ("$HOME/Pictures").
    void setPicturesFolder(const std::string& userDirsValue);

    std::filesystem::path root; // holds c/ and d/
    std::filesystem::path cDrive;
    std::filesystem::path dDrive;
    std::filesystem::path home; // $HOME, outside both drives
    HostRuntime runtime;
    Drawlet plugin;
    std::shared_ptr<CanvasDrawTexture> texture = std::make_shared<CanvasDrawTexture>();
    std::function<void()> browse; // the browser call made every frame; the texture browser at first
    UiDriver ui;

    std::vector<const RecordedItem*> rowItems() const; // the listing's selectables, in row order

  private:
    bool openRequested_ = false;
};
