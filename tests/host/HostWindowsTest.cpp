#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "host/CursorShapes.h"
#include "host/FrameInput.h"
#include "host/Host.h"
#include "pluginsdk/ImDrawListCanvas.h"
#include "pluginsdk/RecordingCanvas.h"
#include "support/HostFrames.h"

namespace {
const char* const hostWindows[] = {"Console", "Plugin settings", "Game", HostOverlay::hostMenuWindow};

ImRect rectOf(const ImGuiWindow* window) {
    return ImRect(window->Pos, ImVec2(window->Pos.x + window->Size.x, window->Pos.y + window->Size.y));
}

// A plugin's new items appear at the canvas's top-left corner; the largest new one, a text at
// eight times the font size or the triangle, spans about 340 x 180 pixels. None of the host's own
// windows may cover it, and each is whole on the screen.
TEST(HostWindows, TheHostsWindowsKeepClearOfTheCornerWhereNewItemsAppear) {
    const ImRect corner(0, 0, 340, 180);
    for (const ImVec2 display :
         {ImVec2(1024, 700), ImVec2(1366, 768), ImVec2(1920, 1080), ImVec2(3840, 2160)}) {
        Host host(display.x, display.y);
        host.load(DRAWLET_PLUGIN_PATH);
        host.runtime.executeCommand("togglesettings");
        host.runtime.executeCommand("togglegame");
        runFrames(host, 3, FrameInput{});
        for (const char* title : hostWindows) {
            const ImGuiWindow* window = ImGui::FindWindowByName(title);
            ASSERT_TRUE(window != nullptr && window->Active) << title;
            EXPECT_FALSE(rectOf(window).Overlaps(corner))
                << title << " at " << display.x << " x " << display.y;
            EXPECT_TRUE(ImRect(ImVec2(0, 0), display).Contains(rectOf(window))) << title;
        }
        const ImGuiWindow* menu = ImGui::FindWindowByName(HostOverlay::hostMenuWindow);
        EXPECT_EQ(rectOf(menu).Max.x, display.x) << "the menu keeps to the bottom-right corner";
        EXPECT_EQ(rectOf(menu).Max.y, display.y);
    }
}

// The menu at the bottom still opens: its menus open upwards, inside the screen.
TEST(HostWindows, TheMenuAtTheBottomOpensUpwards) {
    Host host(1920, 1080);
    host.load(DRAWLET_PLUGIN_PATH);
    runFrames(host, 2, FrameInput{});
    const ImRect bar = rectOf(ImGui::FindWindowByName(HostOverlay::hostMenuWindow));
    FrameInput input;
    input.cursorX = bar.Max.x - 20; // on "Host", the last menu
    input.cursorY = bar.GetCenter().y;
    runFrames(host, 1, input);
    input.buttonDown = true;
    runFrames(host, 1, input);
    input.buttonDown = false;
    runFrames(host, 2, input);
    const ImGuiWindow* popup = ImGui::FindWindowByName("##Menu_00");
    ASSERT_TRUE(popup != nullptr && popup->Active) << "the Host menu is open";
    EXPECT_LE(rectOf(popup).Max.y, bar.Min.y + 1.0f) << "above the bar";
    EXPECT_GE(rectOf(popup).Min.y, 0.0f);
}

// The display is the canvas: after a resize the next frame's canvas has the new size, and every
// window, the host's and the plugin's, is moved back within it.
TEST(HostWindows, AResizedDisplayIsTheNextFramesCanvasAndTheWindowsFollow) {
    Host host(1920, 1080);
    host.load(DRAWLET_PLUGIN_PATH);
    host.runtime.executeCommand("togglemenu DrawletMenu");
    host.runtime.executeCommand("togglesettings");
    runFrames(host, 2, FrameInput{});
    const ImVec2 smaller(1024, 700);
    ImGui::GetIO().DisplaySize = smaller;
    runFrames(host, 2, FrameInput{});
    host.beginFrame();
    const Vector2 canvasSize = ImDrawListCanvas(ImGui::GetBackgroundDrawList()).GetSize();
    RecordingCanvas canvas;
    host.drawFrame(canvas);
    host.endFrame();
    EXPECT_EQ(canvasSize.x, 1024);
    EXPECT_EQ(canvasSize.y, 700);
    for (const char* title : {"Console", "Plugin settings", "Drawlet v1.1", HostOverlay::hostMenuWindow}) {
        const ImGuiWindow* window = ImGui::FindWindowByName(title);
        ASSERT_NE(window, nullptr) << title;
        EXPECT_GE(window->Pos.x, 0.0f) << title;
        EXPECT_LE(window->Pos.x + window->Size.x, smaller.x) << title << ": the close cross within reach";
        EXPECT_LE(window->Pos.y + window->Size.y, smaller.y) << title;
    }
}

// A reload is a new build of the same plugin: an open window stays open (onOpen told again), a
// closed one stays closed.
TEST(HostWindows, APluginReloadKeepsItsWindowAsItWas) {
    for (const bool open : {true, false}) {
        Host host(1920, 1080);
        host.load(DRAWLET_PLUGIN_PATH);
        if (open) host.runtime.executeCommand("togglemenu DrawletMenu");
        runFrames(host, 2, FrameInput{});
        host.runtime.executeCommand("plugin reload Drawlet");
        runFrames(host, 2, FrameInput{});
        ASSERT_EQ(host.plugins().size(), 1u);
        EXPECT_EQ(host.plugins().front()->windowOpen, open);
        const ImGuiWindow* window = ImGui::FindWindowByName("Drawlet v1.1");
        EXPECT_EQ(window != nullptr && window->Active, open);
    }
}

// Each shape Dear ImGui asks for is GLFW's own where GLFW has it, and a drawn one where it has not.
TEST(CursorShapes, EachImGuiCursorHasItsGlfwShapeOrADrawnOne) {
    struct Case {
        ImGuiMouseCursor cursor;
        int standard;
    };
#ifdef GLFW_RESIZE_ALL_CURSOR
    const int resizeAll = GLFW_RESIZE_ALL_CURSOR, nesw = GLFW_RESIZE_NESW_CURSOR,
              nwse = GLFW_RESIZE_NWSE_CURSOR, notAllowed = GLFW_NOT_ALLOWED_CURSOR;
#else
    const int resizeAll = 0, nesw = 0, nwse = 0, notAllowed = 0;
#endif
    for (const Case& c :
         {Case{ImGuiMouseCursor_None, -1}, Case{ImGuiMouseCursor_Arrow, GLFW_ARROW_CURSOR},
          Case{ImGuiMouseCursor_TextInput, GLFW_IBEAM_CURSOR}, Case{ImGuiMouseCursor_ResizeAll, resizeAll},
          Case{ImGuiMouseCursor_ResizeNS, GLFW_VRESIZE_CURSOR},
          Case{ImGuiMouseCursor_ResizeEW, GLFW_HRESIZE_CURSOR}, Case{ImGuiMouseCursor_ResizeNESW, nesw},
          Case{ImGuiMouseCursor_ResizeNWSE, nwse}, Case{ImGuiMouseCursor_Hand, GLFW_HAND_CURSOR},
          Case{ImGuiMouseCursor_NotAllowed, notAllowed}}) {
        EXPECT_EQ(glfwStandardCursor(c.cursor), c.standard) << "ImGuiMouseCursor " << c.cursor;
        if (c.standard == 0) {
            EXPECT_EQ(drawnCursor(c.cursor).rgba.size(),
                      std::size_t(DrawnCursor::size * DrawnCursor::size * 4))
                << "ImGuiMouseCursor " << c.cursor;
        }
    }
}

// The drawn shapes point where their names say: white along their arrows, with a black rim.
TEST(CursorShapes, DrawnShapesPointTheirWay) {
    constexpr int size = DrawnCursor::size, centre = DrawnCursor::hotSpot, reach = 6;
    const auto shade = [](const DrawnCursor& cursor, int x, int y) {
        const unsigned char* pixel = &cursor.rgba[static_cast<std::size_t>((y * size + x) * 4)];
        return pixel[3] == 0 ? 't' : pixel[0] == 255 ? 'w' : 'b';
    };
    struct Case {
        ImGuiMouseCursor cursor;
        std::vector<std::pair<int, int>> white, clear; // offsets from the centre
    };
    const int r = reach, d = reach - 1; // the diagonals' ends, a little nearer on each axis
    for (const Case& c : {
             Case{ImGuiMouseCursor_ResizeNWSE, {{-d, -d}, {d, d}, {0, 0}}, {{d, -d}, {-d, d}}},
             Case{ImGuiMouseCursor_ResizeNESW, {{d, -d}, {-d, d}, {0, 0}}, {{-d, -d}, {d, d}}},
             Case{
                 ImGuiMouseCursor_ResizeAll, {{-r, 0}, {r, 0}, {0, -r}, {0, r}}, {{-r, -r}, {r, r}, {r, -r}}},
             Case{ImGuiMouseCursor_NotAllowed,
                  {{-r, 0}, {r, 0}, {0, -r}, {0, r}, {0, 0}, {-3, -3}},
                  {{3, -3}}},
         }) {
        const DrawnCursor cursor = drawnCursor(c.cursor);
        ASSERT_FALSE(cursor.rgba.empty());
        for (const auto& [x, y] : c.white)
            EXPECT_EQ(shade(cursor, centre + x, centre + y), 'w') << c.cursor << " at " << x << ", " << y;
        for (const auto& [x, y] : c.clear)
            EXPECT_NE(shade(cursor, centre + x, centre + y), 'w') << c.cursor << " at " << x << ", " << y;
        EXPECT_EQ(shade(cursor, 0, 0), 't');
        int rim = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                rim += shade(cursor, x, y) == 'b' ? 1 : 0;
        EXPECT_GT(rim, 20) << "outlined, to show on a white background";
    }
}
} // namespace
