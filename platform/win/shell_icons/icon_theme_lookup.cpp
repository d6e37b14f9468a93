/*
 * Resolves icon names to PNG paths in two stages. The constructor reads the index files once and
 * flattens the inheritance chain into an ordered list of themes, each with its root folders and
 * sized subfolders. Find then walks that list, testing candidate paths on disk at each call, so an
 * icon added to a known folder is found but a changed index is not noticed.
 */
#include "icon_theme_lookup.h"

#include <sys/stat.h>

#include <algorithm>
#include <sstream>

#include "small_file.h"

namespace vexo::win::detail {
namespace {

// Counts the themes tried, including those without an index; the fallback theme comes on top.
constexpr size_t kMaxThemes = 8;
constexpr uint64_t kMaxIndexBytes = uint64_t{1} << 20;
constexpr char kFallbackTheme[] = "hicolor";
constexpr char kPixmaps[] = "/usr/share/pixmaps/";

// Theme and icon names come from settings and data files: never a path of their own.
bool IsPlainName(const std::string& Name) {
  return !Name.empty() && Name != "." && Name != ".." && Name.find('/') == std::string::npos;
}

bool IsRegularFile(const std::string& Path) {
  struct stat info {};
  // stat follows symbolic links, so a link to a regular file counts as one.
  return ::stat(Path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string Trim(const std::string& Text) {
  const size_t first = Text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  // Blanks inside the text stay. The second search cannot fail, as a character that is not blank
  // was found above.
  return Text.substr(first, Text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> CommaList(const std::string& Text) {
  std::vector<std::string> items;
  std::istringstream list(Text);
  for (std::string item; std::getline(list, item, ',');)
    if (!Trim(item).empty()) items.push_back(Trim(item));
  return items;
}

// The keys of each "[group]" of a desktop-entry style file.
struct TIndexGroup {
  std::string Name;
  std::vector<std::pair<std::string, std::string>> Keys;
  // The first of duplicate keys wins, and a missing key reads the same as an empty one.
  std::string Value(const std::string& Key) const {
    for (const auto& [key, value] : Keys)
      if (key == Key) return value;
    return {};
  }
};

std::vector<TIndexGroup> ReadGroups(const std::string& Text) {
  std::vector<TIndexGroup> groups;
  std::istringstream lines(Text);
  for (std::string line; std::getline(lines, line);) {
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      groups.push_back({line.substr(1, line.size() - 2), {}});
    } else if (const size_t equals = line.find('='); equals != std::string::npos && !groups.empty()) {
      groups.back().Keys.emplace_back(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
    }
  }
  return groups;
}

}  // namespace

TIconThemeLookup::TIconThemeLookup(const std::vector<std::string>& DataDirs, const std::string& Theme)
    : fDataDirs(DataDirs) {
  // Themes still to be read, next one first.
  std::vector<std::string> pending{Theme};
  std::vector<std::string> seen;
  while (!pending.empty() && seen.size() < kMaxThemes) {
    const std::string name = pending.front();
    pending.erase(pending.begin());
    // The fallback is skipped wherever it is inherited, because it must come last and once; it is
    // added after the loop.
    if (!IsPlainName(name) || std::find(seen.begin(), seen.end(), name) != seen.end() ||
        name == kFallbackTheme)
      continue;
    seen.push_back(name);
    std::vector<std::string> inherits;
    if (auto theme = ReadTheme(name, inherits)) fThemes.push_back(std::move(*theme));
    // Parents go to the front, so a parent's own ancestors come before its next sibling. If a
    // theme inherits A and B, and A inherits C, the order is theme, A, C, B.
    pending.insert(pending.begin(), inherits.begin(), inherits.end());
  }
  std::vector<std::string> none;
  if (auto hicolor = ReadTheme(kFallbackTheme, none)) fThemes.push_back(std::move(*hicolor));
}

std::optional<TIconThemeLookup::TTheme> TIconThemeLookup::ReadTheme(
    const std::string& Name, std::vector<std::string>& Inherits) const {
  TTheme theme;
  std::optional<std::string> index;
  for (const std::string& dir : fDataDirs) {
    const std::string root = dir + "/icons/" + Name + "/";
    // Once an index is found no other is read, but the loop goes on: later data folders may hold
    // more icons of the same theme.
    std::optional<std::string> text =
        index ? std::nullopt : ReadSmallFile(root + "index.theme", kMaxIndexBytes);
    if (text) index = std::move(text);
    struct stat info {};
    if (::stat(root.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) theme.Roots.push_back(root);
  }
  // Inherits is still empty here, so a theme without an index also ends its branch of the chain.
  if (!index) return std::nullopt;
  const std::vector<TIndexGroup> groups = ReadGroups(*index);
  std::vector<std::string> folders;
  for (const TIndexGroup& group : groups) {
    if (group.Name != "Icon Theme") continue;
    Inherits = CommaList(group.Value("Inherits"));
    folders = CommaList(group.Value("Directories"));
  }
  for (const TIndexGroup& group : groups) {
    // Only groups listed under Directories are icon folders; the "Icon Theme" group itself and
    // unlisted ones are passed over.
    if (std::find(folders.begin(), folders.end(), group.Name) == folders.end()) continue;
    // Folders for high-density screens hold larger files under the same nominal size.
    const std::string scale = group.Value("Scale");
    // A missing or non-numeric size gives 0, and the folder is left out below.
    const int size = std::atoi(group.Value("Size").c_str());
    if ((scale.empty() || scale == "1") && size > 0) theme.Folders.push_back({group.Name, size});
  }
  return theme;
}

std::optional<TIconFile> TIconThemeLookup::FindInTheme(const TTheme& Theme, const std::string& Name,
                                                       int Size) const {
  std::optional<TIconFile> larger;
  std::optional<TIconFile> largest;
  // One pass keeps both fallbacks. With folders of 16, 32 and 64, a request for 24 gives 32, and
  // one for 128 gives 64.
  for (const TSizeFolder& folder : Theme.Folders) {
    for (const std::string& root : Theme.Roots) {
      const std::string path = root + folder.Name + "/" + Name + ".png";
      if (!IsRegularFile(path)) continue;
      if (folder.Size == Size) return TIconFile{path, Size};
      if (folder.Size > Size && (!larger || folder.Size < larger->Size))
        larger = TIconFile{path, folder.Size};
      if (!largest || folder.Size > largest->Size) largest = TIconFile{path, folder.Size};
      // The same folder in later roots is not looked at, so the earlier data folder wins.
      break;
    }
  }
  return larger ? larger : largest;
}

// The theme outranks the name: the second name in the first theme is preferred to the first name
// in the next. Names that are not plain are skipped, since they become part of a path.
std::optional<TIconFile> TIconThemeLookup::Find(const std::vector<std::string>& Names, int Size) const {
  for (const TTheme& theme : fThemes)
    for (const std::string& name : Names)
      if (IsPlainName(name))
        if (auto file = FindInTheme(theme, name, Size)) return file;
  for (const std::string& name : Names)
    if (IsPlainName(name) && IsRegularFile(kPixmaps + name + ".png"))
      return TIconFile{kPixmaps + name + ".png", 0};
  return std::nullopt;
}

}  // namespace vexo::win::detail
