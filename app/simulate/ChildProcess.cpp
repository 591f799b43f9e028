/*
 * Starts child processes and reaps them, for a caller that may have several going at once.
 * StartChild returns as soon as the child is launched; WaitChild later takes whichever ends first,
 * so the caller has to match pids to its own records.
 */
#include "app/simulate/ChildProcess.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace Corvans::App::Simulate {

std::string SelfExecutable() {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.string();
}

pid_t StartChild(const std::string& program, const std::vector<std::string>& args, const std::string& logFile,
                 std::string& error) {
  std::vector<std::string> all;
  all.reserve(args.size() + 1);
  all.push_back(program);
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of `all`, so `all` must stay unchanged until posix_spawn has
  // returned.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Comes after the log is opened on 1, since 2 becomes a copy of what 1 is then.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    error = "cannot start " + program + ": " + std::strerror(rc);
    return -1;
  }
  return pid;
}

pid_t WaitChild(int& exitCode, std::string& how) {
  int status = 0;
  pid_t pid;
  // A wait interrupted by a signal handler has lost no child, so it is repeated.
  do {
    pid = waitpid(-1, &status, 0);
  } while (pid < 0 && errno == EINTR);
  if (pid < 0) return -1;
  how.clear();
  if (WIFEXITED(status)) {
    exitCode = WEXITSTATUS(status);
    if (exitCode != 0) how = "the game exited with " + std::to_string(exitCode);
  } else if (WIFSIGNALED(status)) {
    // Signal 9 gives 137.
    exitCode = 128 + WTERMSIG(status);
    how = std::string("the game was ended by signal ") + strsignal(WTERMSIG(status));
  }
  return pid;
}

}  // namespace Corvans::App::Simulate
