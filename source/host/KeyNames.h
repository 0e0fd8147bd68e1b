#pragma once
// The host's key names ("F5", "A", "1", "Space", "Up", ...) and the key codes behind them. The
// codes are GLFW's, in the window and headless alike, so Dear ImGui sees the same keys in both.

#include <string>

std::string keyName(int glfwKey);            // empty for a key the host has no name for
int keyCode(const std::string& name);        // any letter case ("pageup"); -1 for an unknown name
bool isBindableKey(const std::string& name); // exactly a host key name: a bind to it can fire
void mapImGuiKeysToHostCodes();              // io.KeyMap of the current context, as the GLFW backend sets it
