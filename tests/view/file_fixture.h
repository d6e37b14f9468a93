// Files and texts for the save, PDF and preview tests: a fresh folder per test, whole files read
// back, and counts of a text in another.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "vexo/rtl/types.h"
#include "vexo/rtl/unicode.h"

namespace vexo::tests {

inline std::string ReadFile(const std::filesystem::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// How often Part stands in Text, overlaps counted.
inline size_t Occurrences(const std::string& Text, const std::string& Part) {
  size_t n = 0;
  for (size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1))
    ++n;
  return n;
}

// A fresh folder, removed with everything in it afterwards.
class TTempFolder {
 public:
  TTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vexo-test-XXXXXX").string();
    fPath = ::mkdtemp(pattern.data());
  }
  ~TTempFolder() { std::filesystem::remove_all(fPath); }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::filesystem::path& Path() const { return fPath; }
  String File(const std::string& Name) const { return rtl::UTF8Decode((fPath / Name).string()); }

 private:
  std::filesystem::path fPath;
};

}  // namespace vexo::tests
