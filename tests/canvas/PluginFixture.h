#pragma once
// A loaded plugin object on a fresh host runtime, drawn frame by frame on a recording canvas.

#include <gtest/gtest.h>
#include <imgui.h>
#include <ostream>
#include <string>
#include <vector>

#include "Drawlet/Drawlet.h"
#include "pluginsdk/HostRuntime.h"
#include "pluginsdk/RecordingCanvas.h"
#include "support/PluginHost.h"

class PluginFixture : public PluginFixtureBase {
  protected:
    ImGuiContext* imgui = nullptr; // made by holdAlt
    HostRuntime runtime;
    RecordingCanvas canvas;
    Drawlet* plugin = nullptr;

    void SetUp() override;    // getPlugin, handles filled, onLoad
    void TearDown() override; // drawable dropped, deleteMe

    const std::vector<std::string>& frame();   // one drawCanvas; the calls it made
    void input(int x, int y, bool buttonDown); // the cursor and left button for the next frame
    void holdAlt(bool held); // Alt (drags without snapping), on a Dear ImGui context made for it
    void showDisplay(Vector2 size); // the host's display, which the canvas covers, on that context

    // Adds an item of that kind through addItem and returns it.
    template <class Kind> Kind& add() {
        plugin->addItem(Kind::kindName);
        return dynamic_cast<Kind&>(*plugin->canvasItems.back());
    }
};

// Readable failures: "(105, 103)" rather than the bytes.
inline void PrintTo(const Vector2& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}

// The calls after the first occurrence of `marker`; none when it does not occur.
std::vector<std::string> callsAfter(const std::vector<std::string>& calls, const std::string& marker);
bool contains(const std::vector<std::string>& calls, const std::string& call);
// The calls before the selected item's grips, which a frame draws last, over every item.
std::vector<std::string> withoutGrips(const std::vector<std::string>& calls);
inline const std::string gripsColor = "SetColor(20, 20, 20, 255)"; // the grips' first call
