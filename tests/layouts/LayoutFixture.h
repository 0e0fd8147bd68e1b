#pragma once
// A plugin loaded on a fresh host runtime whose data folder is a new temporary folder, with
// host time under the test's control.

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "Drawlet/Drawlet.h"
#include "Drawlet/layouts/LayoutSession.h"
#include "pluginsdk/HostRuntime.h"
#include "pluginsdk/RecordingCanvas.h"
#include "support/PluginHost.h"
#include "support/ScratchFolder.h"

std::string readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::string& bytes);

class LayoutFixture : public PluginFixtureBase {
  protected:
    LayoutFixture();
    ~LayoutFixture() override;

    void load();  // a plugin object on the runtime, loaded and its first frame run
    void frame(); // one overlay frame through the host's drawables, and the autosave it began written
    std::vector<std::string> newLines(); // console lines since the last call
    std::filesystem::path layoutPath(const std::string& name) const;

    std::filesystem::path data = makeScratchFolder("drawlet-layouts-");
    double now = 100.0;
    std::unique_ptr<HostRuntime> runtime;
    std::shared_ptr<Drawlet> plugin;
    RecordingCanvas canvas;
    std::size_t linesSeen = 0;
};
