// Running a command-line tool (the PDF readers) and reading what it prints.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace vexo::tests {

// A command's standard output (its errors dropped); its exit status in Status.
inline std::string RunTool(const std::string& Command, int* Status = nullptr) {
  std::string out;
  FILE* pipe = ::popen((Command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    out.append(buffer, n);
  const int status = ::pclose(pipe);
  if (Status) *Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

}  // namespace vexo::tests
