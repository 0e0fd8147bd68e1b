#pragma once

#include <string>

// The host's name for a GLFW key ("F5", "A", "1", "Space", ...); empty for keys it does not bind.
std::string keyName(int glfwKey);
