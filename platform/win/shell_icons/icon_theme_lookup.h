// Finds the PNG file of a named icon by the freedesktop icon theme rules: the theme, the themes it
// inherits, then "hicolor", in the icons folder of each data folder; then the shared pixmaps.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vexo::win::detail {

struct TIconFile {
  std::string Path;
  // The nominal size of the file's theme folder; 0 for a pixmap, whose size is its own.
  int Size = 0;
};

class TIconThemeLookup {
 public:
  // Reads the index.theme files of Theme's chain (at most 8 themes, cycles ignored) in DataDirs.
  TIconThemeLookup(const std::vector<std::string>& DataDirs, const std::string& Theme);

  // For each theme in order, the first of Names it has: in the folder of exactly Size, else the
  // nearest larger one, else the largest. Then the pixmaps folder.
  std::optional<TIconFile> Find(const std::vector<std::string>& Names, int Size) const;

 private:
  struct TSizeFolder {
    std::string Name;
    int Size = 0;
  };
  struct TTheme {
    // The theme's folder in each data folder that has it.
    std::vector<std::string> Roots;
    std::vector<TSizeFolder> Folders;
  };
  // The theme's index read from the first data folder that has one; none without an index.
  std::optional<TTheme> ReadTheme(const std::string& Name, std::vector<std::string>& Inherits) const;
  std::optional<TIconFile> FindInTheme(const TTheme& Theme, const std::string& Name, int Size) const;

  std::vector<std::string> fDataDirs;
  std::vector<TTheme> fThemes;
};

}  // namespace vexo::win::detail
