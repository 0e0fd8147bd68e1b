#include "EditorFixture.h"

#include <algorithm>
#include <set>

#include "Drawlet/layouts/LayoutSession.h"

namespace {
// The editor with its layouts kept in a fresh data folder, as a loaded plugin has them.
class LayoutsMenuTest : public EditorFixture {
  protected:
    LayoutsMenuTest() {
        runtime.dataOverride = (folder / "data").string();
        plugin.layouts->clock = [this] { return now; };
        plugin.layouts->start();
        runtime.runDeferred();
    }
    ~LayoutsMenuTest() override { plugin.layouts->stop(); }

    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "data" / "layouts"))
            names.insert(entry.path().filename().string());
        return names;
    }

    double now = 100.0;
};

// The name field takes the keyboard as the popup opens: a name typed at once is the name saved,
// and the autosaved file of the plugin's own name is not left beside it.
TEST_F(LayoutsMenuTest, ANameTypedAtOnceIsTheNameSavedUnderAndNoAutosavedCopyStays) {
    for (const char* entry : {"Save As...", "Rename..."}) {
        plugin.layouts->newLayout();
        plugin.addItem("Box");
        const std::string given = plugin.layouts->name();
        now += autosaveDelay;
        plugin.layouts->tick();
        plugin.layouts->finishWrites();
        ASSERT_EQ(files().count(given + ".json"), 1u) << entry;

        const std::string chosen = std::string("HUD ") + entry[0];
        ui.click("Layouts");
        ui.click(entry);
        ui.runFrame(); // the popup is shown: no click in it, and the name is typed straight away
        ui.type(chosen);
        ui.pressKey(ImGuiKey_Enter);
        plugin.layouts->finishWrites();
        EXPECT_EQ(plugin.layouts->name(), chosen) << entry;
        EXPECT_EQ(files().count(chosen + ".json"), 1u) << entry;
        EXPECT_EQ(files().count(given + ".json"), 0u) << entry;
    }
}

// Layouts > Open lists the layouts by name, the open one marked, and a save moves no row.
TEST_F(LayoutsMenuTest, OpenListsByNameWithTheOpenOneMarked) {
    for (const char* name : {"b", "Layout 10", "a", "Layout 2"}) {
        plugin.layouts->saveAs(name);
        plugin.layouts->finishWrites();
    }
    const auto rows = [&] {
        ui.click("Layouts");
        ui.click("Open");
        std::vector<const RecordedItem*> entries;
        for (const RecordedItem& item : ui.lastFrame().items)
            if (item.window.find("##Menu_01") != std::string::npos) entries.push_back(&item);
        std::sort(entries.begin(), entries.end(), [](auto a, auto b) { return a->min.y < b->min.y; });
        // Each entry is an unlabelled selectable with its name drawn over it, in the same order.
        std::vector<std::string> names;
        for (const ShownText& text : ui.lastFrame().texts)
            if (text.window.find("##Menu_01") != std::string::npos) names.push_back(text.text);
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < entries.size() && i < names.size(); ++i)
            shown.push_back(names[i] + (entries[i]->selected ? " (open)" : ""));
        ui.click("Layouts"); // closes the menu again
        return shown;
    };
    EXPECT_EQ(rows(), (std::vector<std::string>{"a", "b", "Layout 2 (open)", "Layout 10"}));
    plugin.addItem("Box");
    plugin.layouts->save();
    plugin.layouts->finishWrites();
    plugin.layouts->open("b");
    plugin.layouts->finishOpen();
    EXPECT_EQ(rows(), (std::vector<std::string>{"a", "b (open)", "Layout 2", "Layout 10"}));
}
} // namespace
