#pragma once
// Runs a program to its end and hands back what it printed and how it ended.

#include <string>
#include <vector>

struct ProcessResult {
    int exitStatus = -1; // -1 when it did not exit normally (a signal, a crash)
    std::string out;
    std::string err;
};

ProcessResult runProcess(const std::vector<std::string>& argv);
