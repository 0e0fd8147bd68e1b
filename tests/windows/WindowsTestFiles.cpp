/*
 * Locates files beside the running executable and gives each test a folder that lives as long as
 * its ScratchFolder object.
 */
#include "WindowsTestFiles.h"

#include <fstream>
#include <stdexcept>
#include <windows.h>

#include "platform/TemporaryFolder.h"

std::filesystem::path besideThisProgram(const std::string& name) {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    return std::filesystem::path(program).parent_path() / std::filesystem::u8path(name);
}

ScratchFolder::ScratchFolder(const std::string& namePrefix)
    : path_(platform::makeTemporaryFolder(namePrefix)) {
    if (path_.empty()) throw std::runtime_error("no temporary folder");
    path_ = std::filesystem::canonical(path_).make_preferred();
}

ScratchFolder::~ScratchFolder() {
    // With an error code remove_all reports failure instead of throwing, which would end the
    // program from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchFolder::write(const std::string& utf8Name, const std::string& bytes) const {
    const std::filesystem::path file = path_ / std::filesystem::u8path(utf8Name);
    // The unnamed stream closes at the semicolon, so the bytes are written out before the path is
    // returned.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}
