#pragma once
// The plugin as a host shows it: one object wired to a fresh HostRuntime, its editor window
// (and, when asked, its settings page) drawn by real Dear ImGui through the UI driver.

#include <filesystem>
#include <gtest/gtest.h>
#include <imgui.h>
#include <memory>
#include <string>
#include <vector>

#include "Drawlet/Drawlet.h"
#include "pluginsdk/HostRuntime.h"
#include "support/PluginHost.h"
#include "support/UiDriver.h"

class EditorFixture : public PluginFixtureBase {
  public:
    EditorFixture();
    ~EditorFixture() override;

    // Appends an item as the list operations would (layer = index) and returns it.
    template <class Kind> std::shared_ptr<Kind> addDirectly() {
        auto item = std::make_shared<Kind>();
        item->layer = static_cast<std::int32_t>(plugin.canvasItems.size());
        item->typeName = Kind::kindName;
        plugin.canvasItems.push_back(item);
        return item;
    }

    void clickAt(ImVec2 point); // hover, press, release at a screen point
    void hoverAt(ImVec2 point); // the mouse rests there for two frames
    void chooseKind(int entry); // opens the "Items" combo and picks that entry
    const RecordedItem& item(const std::string& label, const std::string& scope = details) const;
    bool drawn(const std::string& label, const std::string& scope = details) const;
    bool shows(const std::string& text, const std::string& scope = details) const;
    const ShownText* shownText(const std::string& text) const; // drawn last frame, anywhere
    ImVec2 titleBarButton(bool closeButton) const; // centre of the editor's close or collapse button
    std::filesystem::path writeFile(const std::string& name, const std::vector<unsigned char>& bytes) const;

    static inline const std::string list = "Drawlet v1.1/##ItemsList";
    static inline const std::string details = "Drawlet v1.1/##ItemDetails";

    std::filesystem::path folder; // mapped as drive e:, so "E:/name" names folder/name
    HostRuntime runtime;
    Drawlet plugin;
    bool windowShown = true;                 // the host draws the editor only while it shows it
    bool settingsShown = false;              // the host draws the settings page
    std::vector<std::string> toggleRequests; // menu names the host's "togglemenu" received
    UiDriver ui;
};
