/*
 * Spawns a program with its output and error streams sent to two temporary files, waits for it to
 * end, then reads both files back. Waiting comes first, so the files hold all the program itself
 * wrote. The result's exit status keeps its default unless the program exits normally.
 */
#include "support/RunProcess.h"

#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    // Stops at the end of the file (0) and on an error (-1) alike, returning what was read so far.
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

// Both pipes go to temporary files: reading two pipes in turn could deadlock on a chatty child.
int tempFile() {
    FILE* file = std::tmpfile();
    return file ? dup(fileno(file)) : -1;
}
} // namespace

ProcessResult runProcess(const std::vector<std::string>& argv) {
    ProcessResult result;
    const int outFd = tempFile();
    const int errFd = tempFile();
    // These pointers lead into argv's own strings, so argv must stay unchanged until the spawn;
    // the list has to end in null.
    std::vector<char*> args;
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
    pid_t pid = 0;
    // args[0] is used as a path as it stands, with no PATH search. Failure comes back as the
    // return value.
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    } else {
        result.err = "spawn failed";
    }
    // The child wrote through duplicates that share this file offset, which now stands after its
    // last byte; without rewinding, the reads would find nothing.
    lseek(outFd, 0, SEEK_SET);
    lseek(errFd, 0, SEEK_SET);
    result.out = readAll(outFd);
    result.err += readAll(errFd);
    close(outFd);
    close(errFd);
    return result;
}
