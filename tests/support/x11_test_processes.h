// The processes of the X11 clipboard tests: an Xvfb of the test's own and xclip as the other
// program. Each is ended by its process id.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace vexo::x11test {

inline bool X11TestToolExists(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0) return true;
  }
  return false;
}

class TX11TestProcess {
 public:
  // Starts `argv` with DISPLAY set to `display` (unless empty), its input from /dev/null, its output
  // into `outputFd` (or /dev/null) and `extraFd` as descriptor 3.
  TX11TestProcess(const std::vector<std::string>& argv, const std::string& display, int outputFd = -1,
                  int extraFd = -1) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
      if (std::strncmp(*entry, "DISPLAY=", 8) != 0) environment.emplace_back(*entry);
    }
    if (!display.empty()) environment.push_back("DISPLAY=" + display);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (outputFd >= 0) {
      posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
    } else {
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (extraFd >= 0) posix_spawn_file_actions_adddup2(&actions, extraFd, 3);

    std::vector<char*> args;
    for (const std::string& arg : argv)
      args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    for (std::string& entry : environment)
      env.push_back(entry.data());
    env.push_back(nullptr);
    if (posix_spawnp(&fPid, args[0], &actions, nullptr, args.data(), env.data()) != 0) fPid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~TX11TestProcess() { End(SIGKILL); }
  TX11TestProcess(const TX11TestProcess&) = delete;
  TX11TestProcess& operator=(const TX11TestProcess&) = delete;

  bool Started() const { return fPid > 0; }
  void Signal(int signal) const {
    if (fPid > 0) kill(fPid, signal);
  }
  // Exit status, or -1 when it did not exit normally.
  int End(int signal) {
    if (fPid <= 0) return -1;
    if (signal != 0) kill(fPid, signal);
    kill(fPid, SIGCONT);
    int status = 0;
    waitpid(fPid, &status, 0);
    fPid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t fPid = -1;
};

// Reads a pipe to its end; false when that takes longer than `seconds`.
inline bool X11TestReadAll(int fd, std::string& output, int seconds) {
  char buffer[65536];
  pollfd input{fd, POLLIN, 0};
  for (;;) {
    if (poll(&input, 1, seconds * 1000) <= 0) return false;
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count <= 0) return count == 0;
    output.append(buffer, static_cast<size_t>(count));
  }
}

// An Xvfb that picks a free display number itself and tells it through -displayfd.
class TX11TestServer {
 public:
  explicit TX11TestServer(const std::string& screen = "320x240x24") {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return;
    fProcess = std::make_unique<TX11TestProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", screen}, "",
        -1, ready[1]);
    close(ready[1]);
    std::string number;
    pollfd input{ready[0], POLLIN, 0};
    char c = 0;
    while (poll(&input, 1, 20000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n')
      number.push_back(c);
    close(ready[0]);
    if (fProcess->Started() && !number.empty()) fDisplay = ":" + number;
  }
  ~TX11TestServer() {
    if (fProcess) fProcess->End(SIGTERM);
  }

  const std::string& DisplayName() const { return fDisplay; }
  void Pause() const { fProcess->Signal(SIGSTOP); }
  void Resume() const { fProcess->Signal(SIGCONT); }

 private:
  std::unique_ptr<TX11TestProcess> fProcess;
  std::string fDisplay;
};

// The display X11 tests use: $DISPLAY when set, else an Xvfb of their own started into Server;
// empty when there is neither.
inline std::string X11TestDisplay(std::unique_ptr<TX11TestServer>& Server) {
  const char* display = std::getenv("DISPLAY");
  if (display && *display) return display;
  if (!X11TestToolExists("Xvfb")) return {};
  Server = std::make_unique<TX11TestServer>();
  return Server->DisplayName();
}

// `xclip -o` of a target of the CLIPBOARD selection; empty when xclip fails.
inline std::optional<std::string> X11TestXclipOutput(const std::string& display, const std::string& target) {
  int output[2];
  if (pipe2(output, O_CLOEXEC) != 0) return std::nullopt;
  TX11TestProcess xclip({"xclip", "-selection", "clipboard", "-t", target, "-o"}, display, output[1]);
  close(output[1]);
  std::string text;
  const bool complete = X11TestReadAll(output[0], text, 30);
  close(output[0]);
  const int status = xclip.End(complete ? 0 : SIGKILL);
  if (!complete || status != 0) return std::nullopt;
  return text;
}

// An xclip that owns the CLIPBOARD selection with the file's bytes as `target`, in the foreground.
inline std::unique_ptr<TX11TestProcess> X11TestXclipOwner(const std::string& display,
                                                          const std::string& target,
                                                          const std::string& path) {
  return std::make_unique<TX11TestProcess>(
      std::vector<std::string>{"xclip", "-quiet", "-selection", "clipboard", "-t", target, "-i", path},
      display);
}

}  // namespace vexo::x11test
