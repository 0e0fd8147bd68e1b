#pragma once
// A new, empty folder for a test, a benchmark or a fuzz run, made by the platform's one
// temporary-folder helper; none to be had is an exception, since nothing can go on without it.

#include <filesystem>
#include <string>

std::filesystem::path makeScratchFolder(const std::string& namePrefix); // "<temp>/<namePrefix>XXXXXX"
