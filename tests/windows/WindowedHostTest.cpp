// gantry-host.exe in a real window (Win32, OpenGL 3, under Xvfb when run by Wine): a PNG and a
// JPEG picked through the editor are decoded, uploaded and drawn, as its screenshots show.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>
#include <windows.h>

#include <png.h>

#include "ImageWriters.h"
#include "Screenshots.h"
#include "WindowsTestFiles.h"
#include "platform/UserFolders.h"

namespace {
// Runs the program to its end; its exit status, or -1 when it could not start.
int run(const std::wstring& commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring line = commandLine; // CreateProcessW may write into it
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}

std::wstring quoted(const std::filesystem::path& path) {
    return L"\"" + path.wstring() + L"\"";
}

// Solid pictures: the colour survives JPEG's compression closely enough to tell them apart.
std::vector<unsigned char> solid(int width, int height, std::vector<unsigned char> pixel) {
    std::vector<unsigned char> pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), pixel.begin(), pixel.end());
    return pixels;
}

TEST(WindowedHost, APngAndAJpegPickedInTheEditorAreDrawnOnTheCanvas) {
    ScratchFolder folder("drawlet-window-");
    writePng(folder.path() / "red.png", 200, 120, PngLayout{}, solid(200, 120, {230, 20, 20, 255}));
    writeJpeg(folder.path() / "blue.jpg", 200, 120, JpegLayout{}, solid(200, 120, {20, 20, 230}));
    const std::filesystem::path shotPng = folder.path() / "png.png";
    const std::filesystem::path shotJpeg = folder.path() / "jpeg.png";
    // Each texture is a new Texture item at (0, 0), its path typed in and applied; the second
    // lies over the first.
    const std::string addTexture = "click 608 146\nframes 1\nclick 1010 196\nframes 1\ntype ";
    const std::string apply = "\nframes 1\nclick 1025 220\nframes 2\nscreenshot ";
    const std::string script = "command togglemenu DrawletMenu\nframes 2\n"
                               "click 653 123\nframes 1\nclick 607 249\nframes 1\n" +
                               addTexture + folder.windowsPath() + "\\red.png" + apply + shotPng.u8string() +
                               "\nframes 1\n" + addTexture + folder.windowsPath() + "\\blue.jpg" + apply +
                               shotJpeg.u8string() + "\nframes 1\n";
    const std::filesystem::path scriptFile = folder.write("pictures.script", script);

    const int status = run(quoted(besideThisProgram("gantry-host.exe")) + L" --window --plugin " +
                           quoted(besideThisProgram("Drawlet.dll")) + L" --script " + quoted(scriptFile) +
                           L" --data " + quoted(folder.path() / "data"));
    ASSERT_EQ(status, 0);

    struct Shot {
        std::filesystem::path path;
        int red, green, blue;
    };
    for (const Shot& shot : {Shot{shotPng, 230, 20, 20}, Shot{shotJpeg, 20, 20, 230}}) {
        SCOPED_TRACE(shot.path.u8string());
        const Picture picture = readScreenshot(shot.path);
        ASSERT_EQ(picture.width, 1920);
        ASSERT_EQ(picture.height, 1080);
        // Inside the picture, clear of the menu bar above and the selection outline at its edges.
        for (const auto& [x, y] : {std::pair{40, 40}, std::pair{100, 60}, std::pair{190, 110}}) {
            const unsigned char* pixel = picture.at(x, y);
            EXPECT_NEAR(pixel[0], shot.red, 12) << x << ", " << y;
            EXPECT_NEAR(pixel[1], shot.green, 12) << x << ", " << y;
            EXPECT_NEAR(pixel[2], shot.blue, 12) << x << ", " << y;
        }
        // Beyond it, the host's background.
        const unsigned char* outside = picture.at(300, 300);
        EXPECT_NEAR(outside[2], 66, 3) << "background blue";
    }
}
} // namespace
