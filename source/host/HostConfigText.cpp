#include <nlohmann/json.hpp>

#include "host/HostConfig.h"

std::string configTextFault(const std::string& bytes) {
    const auto nul = bytes.find('\0');
    if (nul != std::string::npos) return "not a text file (a NUL byte at offset " + std::to_string(nul) + ")";
    try {
        // The JSON library checks UTF-8 strictly when it writes a string out.
        (void)nlohmann::json(bytes).dump();
    } catch (const nlohmann::json::type_error&) {
        return "not UTF-8 text";
    }
    return "";
}
