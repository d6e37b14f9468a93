/*
 * Runs each work item in a forked child that sends its result text back through a pipe, with the
 * exit status telling a normal return from an exception. RunForked keeps a table of running
 * children, polls their pipes, gathers output piece by piece and has Reap turn an ended or overdue
 * child into a result. Results are stored by item index, so the order in which children finish
 * does not matter.
 */
#include "forked_runs.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <system_error>

namespace vexo::tests {
namespace {

using TClock = std::chrono::steady_clock;

// Exit status of a child whose work raised; its message is what it wrote.
constexpr int kWorkRaised = 3;

struct TRunning {
  size_t Index = 0;
  pid_t Pid = -1;
  int Fd = -1;
  TClock::time_point Started;
  std::string Output;
};

void WriteAll(int Fd, const std::string& Text) {
  for (size_t done = 0; done < Text.size();) {
    const ssize_t n = write(Fd, Text.data() + done, Text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

[[noreturn]] void RunChild(int Fd, size_t Index, const std::function<std::string(size_t)>& Work) {
  int status = 0;
  std::string output;
  // No exception may leave this function: the child holds a copy of the parent's stack and would
  // go on unwinding into the parent's callers.
  try {
    output = Work(Index);
  } catch (const std::exception& e) {
    output = e.what();
    status = kWorkRaised;
  } catch (...) {
    output = "unknown exception";
    status = kWorkRaised;
  }
  WriteAll(Fd, output);
  close(Fd);
  // No destructors or exit handlers: they belong to the parent.
  _exit(status);
}

TRunning Start(size_t Index, const std::function<std::string(size_t)>& Work) {
  int fds[2];
  if (pipe(fds) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  const pid_t pid = fork();
  if (pid < 0) throw std::system_error(errno, std::generic_category(), "fork");
  if (pid == 0) {
    close(fds[0]);
    RunChild(fds[1], Index, Work);
  }
  // While the parent holds a write end, reading never reports end of file. Closing it before the
  // next fork also keeps later children from inheriting it.
  close(fds[1]);
  return {Index, pid, fds[0], TClock::now(), {}};
}

TForkedRun Reap(TRunning& Run, bool Killed) {
  close(Run.Fd);
  int status = 0;
  while (waitpid(Run.Pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (Killed) return {TForkedRun::TEnd::TimedOut, "timed out"};
  if (WIFSIGNALED(status)) return {TForkedRun::TEnd::Crashed, strsignal(WTERMSIG(status))};
  const int code = WEXITSTATUS(status);
  if (code == 0) return {TForkedRun::TEnd::Done, std::move(Run.Output)};
  if (code == kWorkRaised) return {TForkedRun::TEnd::Failed, std::move(Run.Output)};
  return {TForkedRun::TEnd::Failed, "exit " + std::to_string(code)};
}

// Reads what Run's child wrote; true once the child closed its end.
bool ReadOutput(TRunning& Run) {
  char buffer[4096];
  const ssize_t n = read(Run.Fd, buffer, sizeof buffer);
  // An interrupted read is tried again in a later round; a real error counts as the end, so the
  // run is reaped instead of polled forever.
  if (n < 0) return errno != EINTR && errno != EAGAIN;
  if (n == 0) return true;
  Run.Output.append(buffer, static_cast<size_t>(n));
  return false;
}

}  // namespace

std::vector<TForkedRun> RunForked(size_t Count, int Jobs, std::chrono::seconds Timeout,
                                  const std::function<std::string(size_t)>& Work) {
  std::vector<TForkedRun> results(Count);
  std::vector<TRunning> running;
  size_t next = 0;
  while (next < Count || !running.empty()) {
    while (next < Count && static_cast<int>(running.size()) < Jobs)
      running.push_back(Start(next++, Work));
    std::vector<pollfd> fds;
    for (const TRunning& run : running)
      fds.push_back({run.Fd, POLLIN, 0});
    poll(fds.data(), fds.size(), 200);
    const TClock::time_point now = TClock::now();
    // Goes backwards because erase shifts only later entries, which are already handled, so fds[i]
    // still describes running[i].
    for (size_t i = running.size(); i-- > 0;) {
      TRunning& run = running[i];
      // A hang-up can arrive with data still in the pipe, so only an empty read ends the run:
      // 10000 bytes need several rounds of at most 4096 each.
      const bool finished = (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0 && ReadOutput(run);
      const bool late = !finished && now - run.Started > Timeout;
      if (!finished && !late) continue;
      if (late) kill(run.Pid, SIGKILL);
      results[run.Index] = Reap(run, late);
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return results;
}

}  // namespace vexo::tests
