// Test support: runs a built program in a directory with its standard input
// taken from a text, and collects its exit status and output.
#ifndef RAF2SIF_TESTS_SUPPORT_RUN_H_
#define RAF2SIF_TESTS_SUPPORT_RUN_H_

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace testing_support {

struct RunResult {
  int status = -1;  // exit status, or 128 + signal number
  std::string out;
  std::string err;
};

// How the program's process is set up before it starts: limits (none by
// default), and where its standard output goes.
struct RunOptions {
  int64_t file_bytes = -1;        // RLIMIT_FSIZE: a longer write raises SIGXFSZ
  bool ignore_file_size = false;  // SIGXFSZ ignored: the write fails with EFBIG
  int64_t address_space = -1;     // RLIMIT_AS, in bytes
  unsigned alarm_seconds = 60;    // a program that hangs is ended by SIGALRM
  std::string stdout_file;        // standard output written there instead of collected
  std::vector<std::string> env;   // NAME=VALUE set in its environment
};

// Starts program with args in dir; input is fed to its standard input.
// finish_program collects it.
inline pid_t start_program(const std::string& program, const std::vector<std::string>& args,
                           const std::string& input, const std::filesystem::path& dir,
                           const RunOptions& limits = {}) {
  const std::filesystem::path in = dir / ".stdin", out = dir / ".stdout", err = dir / ".stderr";
  write_file(in, input);
  const pid_t pid = fork();
  if (pid == 0) {
    const auto limit = [](int resource, int64_t value) {
      const rlimit r{static_cast<rlim_t>(value), static_cast<rlim_t>(value)};
      if (value >= 0 && setrlimit(resource, &r) != 0) _exit(126);
    };
    limit(RLIMIT_CORE, 0);
    limit(RLIMIT_FSIZE, limits.file_bytes);
    limit(RLIMIT_AS, limits.address_space);
    if (limits.ignore_file_size) signal(SIGXFSZ, SIG_IGN);
    alarm(limits.alarm_seconds);
    for (const std::string& setting : limits.env) putenv(const_cast<char*>(setting.c_str()));
    const auto redirect = [](const std::filesystem::path& path, int flags, int fd) {
      const int f = open(path.c_str(), flags, 0644);
      if (f < 0 || dup2(f, fd) < 0) _exit(126);
      close(f);
    };
    if (chdir(dir.c_str()) != 0) _exit(126);
    redirect(in, O_RDONLY, 0);
    redirect(limits.stdout_file.empty() ? out : std::filesystem::path(limits.stdout_file),
             O_WRONLY | O_CREAT | O_TRUNC, 1);
    redirect(err, O_WRONLY | O_CREAT | O_TRUNC, 2);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

// Waits for the program started in dir and collects what it did.
inline RunResult finish_program(pid_t pid, const std::filesystem::path& dir) {
  const std::filesystem::path in = dir / ".stdin", out = dir / ".stdout", err = dir / ".stderr";
  RunResult r;
  int wstatus = 0;
  if (pid > 0 && waitpid(pid, &wstatus, 0) == pid) {
    r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  }
  r.out = read_file(out);
  r.err = read_file(err);
  std::filesystem::remove(in);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return r;
}

// Runs program with args in dir; input is fed to its standard input.
inline RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                             const std::string& input, const std::filesystem::path& dir,
                             const RunOptions& limits = {}) {
  return finish_program(start_program(program, args, input, dir, limits), dir);
}

}  // namespace testing_support

#endif  // RAF2SIF_TESTS_SUPPORT_RUN_H_
