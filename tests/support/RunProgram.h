#pragma once
// Runs a program through the shell, as a player or an operator would, and keeps what it printed.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace longshot::test {

struct ProgramResult {
    int status = -1;     // the exit status; -1 when it did not exit (a signal ended it)
    std::string output;  // stdout and stderr together
};

// command is trusted test text, quoted by the caller where it needs to be.
inline ProgramResult RunProgram(const std::string& command) {
    ProgramResult result;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> chunk;
    while (std::size_t got = std::fread(chunk.data(), 1, chunk.size(), pipe))
        result.output.append(chunk.data(), got);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace longshot::test
