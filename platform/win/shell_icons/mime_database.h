// The MIME type of a file name by the shared MIME-info globs of the data folders, and the icon names
// that show that type.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace vexo::win::detail {

class TMimeDatabase {
 public:
  // Reads mime/globs2 and mime/generic-icons of each data folder; the first folder wins a tie.
  explicit TMimeDatabase(const std::vector<std::string>& DataDirs);

  // The type of the name's last path segment: the matching glob of the highest weight, then the
  // longest; "application/octet-stream" when none matches. The name is a key, never opened.
  std::string TypeOf(const std::string& FileName) const;
  // The type's own icon, its generic icon, the media's generic icon, then the generic file's.
  std::vector<std::string> IconNames(const std::string& MimeType) const;

 private:
  struct TGlob {
    int Weight = 0;
    std::string Type;
    std::string Pattern;
    bool CaseSensitive = false;
  };
  void ReadGlobs(const std::string& Text);
  void ReadGenericIcons(const std::string& Text);
  static void Prefer(const TGlob*& Best, const TGlob& Candidate);

  // "*.ext" globs by their lower-cased extension, plain names by their lower-cased text, and the
  // rest matched as patterns.
  std::unordered_map<std::string, std::vector<TGlob>> fByExtension;
  std::unordered_map<std::string, std::vector<TGlob>> fByName;
  std::vector<TGlob> fPatterns;
  std::unordered_map<std::string, std::string> fGenericIcons;
};

}  // namespace vexo::win::detail
