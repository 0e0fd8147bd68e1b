/*
 * Brings the plugin up before a test and takes it down after, and draws its frames on a canvas
 * that records calls. SetUp connects the plugin to the runtime before calling onLoad. A test sets
 * the pointer with input, then calls frame, which clears the canvas first so that its result
 * covers one draw.
 */
#include "PluginFixture.h"

#include <algorithm>

#include "platform/Input.h"

void PluginFixture::SetUp() {
    plugin = &singletonPlugin();
    connectToHost(*plugin, runtime);
    plugin->onLoad();
}

// Drawables go before deleteMe ends the plugin. The ImGui context exists only if holdAlt or
// showDisplay made it.
void PluginFixture::TearDown() {
    runtime.dropDrawables(testPluginId);
    deleteMe();
    if (imgui) ImGui::DestroyContext(imgui);
}

void PluginFixture::holdAlt(bool held) {
    if (!imgui) imgui = ImGui::CreateContext();
    ImGui::GetIO().KeyAlt = held;
}

void PluginFixture::showDisplay(Vector2 size) {
    if (!imgui) imgui = ImGui::CreateContext();
    ImGui::GetIO().DisplaySize = ImVec2(static_cast<float>(size.x), static_cast<float>(size.y));
    canvas.setSize(size);
}

const std::vector<std::string>& PluginFixture::frame() {
    canvas.clear();
    plugin->drawCanvas(CanvasWrapper(&canvas));
    return canvas.calls();
}

void PluginFixture::input(int x, int y, bool buttonDown) {
    platform::setCursorPosition(x, y);
    platform::setMouseButtonDown(buttonDown);
}

std::vector<std::string> callsAfter(const std::vector<std::string>& calls, const std::string& marker) {
    const auto found = std::find(calls.begin(), calls.end(), marker);
    return found == calls.end() ? std::vector<std::string>{}
                                : std::vector<std::string>(found + 1, calls.end());
}

bool contains(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Without grips the search ends at end(), so every call is kept.
std::vector<std::string> withoutGrips(const std::vector<std::string>& calls) {
    return std::vector<std::string>(calls.begin(), std::find(calls.begin(), calls.end(), gripsColor));
}
