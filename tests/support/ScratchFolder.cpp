/*
 * Passes the prefix to the platform's helper and turns an empty path into an exception naming that
 * prefix.
 */
#include "support/ScratchFolder.h"

#include <stdexcept>

#include "platform/TemporaryFolder.h"

std::filesystem::path makeScratchFolder(const std::string& namePrefix) {
    std::filesystem::path folder = platform::makeTemporaryFolder(namePrefix);
    if (folder.empty()) throw std::runtime_error("no temporary folder for " + namePrefix);
    return folder;
}
