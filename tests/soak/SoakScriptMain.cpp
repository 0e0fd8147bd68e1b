// Writes what the soak runs need:
//   soak_script ui FRAMES SEED SCRIPT     the random UI script; prints the frames it runs
//   soak_script cycles N PLUGIN SCRIPT    the load-unload script
//   soak_script drive FOLDER SEED         fills the scratch drive

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "SoakDrive.h"
#include "SoakScripts.h"

namespace {
int usage() {
    std::cerr << "usage: soak_script ui FRAMES SEED SCRIPT | cycles N PLUGIN SCRIPT | drive FOLDER SEED\n";
    return 2;
}

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) std::cerr << "soak_script: cannot write " << path << "\n";
    return static_cast<bool>(out);
}
} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "ui" && argc == 5) {
            const UiSoak soak =
                uiSoakScript(std::stoull(argv[2]), static_cast<std::uint32_t>(std::stoul(argv[3])));
            if (!writeText(argv[4], soak.script)) return 1;
            std::cout << soak.frames << "\n";
            return 0;
        }
        if (mode == "cycles" && argc == 5)
            return writeText(argv[4], pluginCycleScript(std::stoi(argv[2]), argv[3])) ? 0 : 1;
        if (mode == "drive" && argc == 4) {
            makeSoakDrive(argv[2], static_cast<std::uint32_t>(std::stoul(argv[3])));
            return 0;
        }
    } catch (const std::exception& error) {
        std::cerr << "soak_script: " << error.what() << "\n";
        return 1;
    }
    return usage();
}
