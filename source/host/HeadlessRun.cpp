/*
 * Runs frames one after another without a window, from a script if it has steps and otherwise for
 * a set number of empty inputs. Both ways go through runFrame, which applies the input, lets the
 * host begin, draw and end the frame, and then prints the recorded calls if tracing is on.
 */
#include "host/HeadlessRun.h"

#include <imgui.h>
#include <iostream>

#include "host/FrameInput.h"
#include "host/Host.h"
#include "host/HostOptions.h"
#include "host/ScriptPlayer.h"
#include "pluginsdk/ImDrawListCanvas.h"
#include "pluginsdk/RecordingCanvas.h"

int runHeadless(Host& host, const HostOptions& options, const std::vector<ScriptStep>& script) {
    // Nothing renders the draw lists here, so they may grow past 16-bit indices like a
    // renderer with vertex offsets allows.
    ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    RecordingCanvas trace({options.width, options.height});
    int frameNumber = 0;
    auto runFrame = [&](const FrameInput& input, const std::string& screenshotPath) {
        if (!screenshotPath.empty())
            host.runtime.log("screenshot " + screenshotPath + " needs --window; skipped");
        // Done before beginFrame, because ImGui::NewFrame takes the display size from here; the
        // trace canvas must agree with it.
        if (input.resizeWidth > 0) {
            ImGui::GetIO().DisplaySize =
                ImVec2(static_cast<float>(input.resizeWidth), static_cast<float>(input.resizeHeight));
            trace.setSize({input.resizeWidth, input.resizeHeight});
        }
        applyToImGui(input);
        applyToPlatform(input);
        host.beginFrame();
        if (options.trace) {
            // Drops the calls of the frame before, which would otherwise be printed again under
            // this frame's number.
            trace.clear();
            host.drawFrame(trace);
        } else {
            ImDrawListCanvas canvas(ImGui::GetBackgroundDrawList());
            host.drawFrame(canvas);
        }
        host.endFrame();
        if (options.trace)
            for (const auto& call : trace.calls())
                std::cout << "frame " << frameNumber << ": " << call << '\n';
        ++frameNumber;
        return true;
    };

    if (!script.empty()) {
        ScriptPlayer(host.runtime, script).play(runFrame);
    } else {
        // A negative count means one frame; 0 runs none.
        const int frames = options.frames < 0 ? 1 : options.frames;
        for (int i = 0; i < frames; ++i)
            runFrame(FrameInput{}, "");
    }
    return 0;
}
