// PDF bytes in a temporary file, for the PDF readers (poppler, qpdf) to read back.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "run_tool.h"
#include "vexo/rtl/types.h"

namespace vexo::tests {

// Whether poppler's pdfinfo, pdftotext and pdftoppm and qpdf are installed.
inline bool HavePdfTools() {
  return !RunTool("command -v pdfinfo && command -v pdftotext && command -v pdftoppm && command -v qpdf")
              .empty();
}

class PdfFile {
 public:
  explicit PdfFile(const rtl::TBytes& Bytes)
      : fPath(std::filesystem::temp_directory_path() / "vexo-pdf-XXXXXX") {
    std::string pattern = fPath.string();
    const int fd = ::mkstemp(pattern.data());
    ::close(fd);
    fPath = pattern;
    std::ofstream(fPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
  }
  ~PdfFile() { std::filesystem::remove(fPath); }
  PdfFile(const PdfFile&) = delete;
  PdfFile& operator=(const PdfFile&) = delete;

  std::string Info() const { return RunTool("pdfinfo " + fPath.string()); }
  // The text of the 1-based page.
  std::string Text(int Page) const {
    const std::string n = std::to_string(Page);
    return RunTool("pdftotext -f " + n + " -l " + n + " " + fPath.string() + " -");
  }
  // qpdf --check's exit status.
  int Check() const {
    int status = -1;
    RunTool("qpdf --check " + fPath.string(), &status);
    return status;
  }
  const std::filesystem::path& Path() const { return fPath; }

 private:
  std::filesystem::path fPath;
};

// The page count pdfinfo printed; -1 without one.
inline int PdfPageCount(const std::string& Info) {
  const size_t at = Info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(Info.substr(at + 6));
}

}  // namespace vexo::tests
