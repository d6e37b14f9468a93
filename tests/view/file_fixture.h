// Files for the save and PDF tests: a fresh folder per test and whole files read back.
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
