#pragma once
// Child processes for simulated runs: the same binary, started with an argv array (never a
// shell, so no argument is ever read as a command), its stdout and stderr sent to a file.
#include <string>
#include <sys/types.h>
#include <vector>

namespace Corvans::App::Simulate {

// This process's own executable.
std::string SelfExecutable();

// Starts `program` with `args` (without the program name), output to `logFile`. -1, with the
// reason, when it could not start.
pid_t StartChild(const std::string& program, const std::vector<std::string>& args, const std::string& logFile,
                 std::string& error);

// Waits for any child; its pid (or -1 when none is left) and how it ended, in words ("" for a
// clean exit 0) and as an exit code (128 + signal for a signal).
pid_t WaitChild(int& exitCode, std::string& how);

}  // namespace Corvans::App::Simulate
