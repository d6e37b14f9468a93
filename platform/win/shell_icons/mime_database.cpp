/*
 * Maps a file name to a MIME type, and a MIME type to icon names, from tables filled once in the
 * constructor. Each glob lands in one of three containers by the shape of its pattern, so TypeOf
 * finds whole names and extensions by hash key and scans only the remaining patterns one by one.
 * The glob pointers it compares point into those containers, which no method changes after
 * construction. IconNames works from a separate table and lists candidates from the most specific
 * to the most general.
 */
#include "mime_database.h"

#include <fnmatch.h>

#include <algorithm>
#include <sstream>

#include "small_file.h"

namespace vexo::win::detail {
namespace {

constexpr uint64_t kMaxGlobsBytes = uint64_t{4} << 20;
constexpr char kUnknownType[] = "application/octet-stream";

// Changes ASCII letters only, whatever the locale, so the bytes of UTF-8 sequences pass through as
// they are.
std::string Lower(std::string Text) {
  std::transform(Text.begin(), Text.end(), Text.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return Text;
}

// Empty fields are kept so that positions hold: "50:text/plain:*.txt" gives three fields, and a
// trailing colon adds an empty fourth.
std::vector<std::string> Fields(const std::string& Line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t colon; (colon = Line.find(':', start)) != std::string::npos; start = colon + 1)
    fields.push_back(Line.substr(start, colon - start));
  fields.push_back(Line.substr(start));
  return fields;
}

bool IsWildcard(char c) {
  return c == '*' || c == '?' || c == '[';
}

std::string LastSegment(const std::string& FileName) {
  const size_t slash = FileName.find_last_of("/\\");
  return slash == std::string::npos ? FileName : FileName.substr(slash + 1);
}

}  // namespace

TMimeDatabase::TMimeDatabase(const std::vector<std::string>& DataDirs) {
  for (const std::string& dir : DataDirs) {
    // An unreadable file adds nothing and the next is still tried. Folder order matters, because
    // globs of later folders are appended and so lose full ties.
    if (const auto globs = ReadSmallFile(dir + "/mime/globs2", kMaxGlobsBytes)) ReadGlobs(*globs);
    if (const auto icons = ReadSmallFile(dir + "/mime/generic-icons", kMaxGlobsBytes))
      ReadGenericIcons(*icons);
  }
}

void TMimeDatabase::ReadGlobs(const std::string& Text) {
  std::istringstream lines(Text);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fields = Fields(line);
    if (fields.size() < 3 || fields[2].empty()) continue;
    TGlob glob{std::atoi(fields[0].c_str()), fields[1], fields[2],
               fields.size() > 3 && fields[3].find("cs") != std::string::npos};
    const std::string& pattern = glob.Pattern;
    // "*.tar.gz" is keyed by "tar.gz", while "*.[ch]" has a second wildcard and goes to fPatterns.
    // The search starts after the leading star.
    const bool simpleExtension = pattern.size() > 2 && pattern.starts_with("*.") &&
                                 std::none_of(pattern.begin() + 1, pattern.end(), IsWildcard);
    if (simpleExtension)
      fByExtension[Lower(pattern.substr(2))].push_back(std::move(glob));
    else if (std::none_of(pattern.begin(), pattern.end(), IsWildcard))
      fByName[Lower(pattern)].push_back(std::move(glob));
    else
      fPatterns.push_back(std::move(glob));
  }
}

void TMimeDatabase::ReadGenericIcons(const std::string& Text) {
  std::istringstream lines(Text);
  for (std::string line; std::getline(lines, line);) {
    const size_t colon = line.find(':');
    if (line.empty() || line[0] == '#' || colon == std::string::npos) continue;
    // The first data folder's entry stands.
    fGenericIcons.emplace(line.substr(0, colon), line.substr(colon + 1));
  }
}

// Higher weight wins, then the longer pattern; on a full tie the glob seen first stays.
void TMimeDatabase::Prefer(const TGlob*& Best, const TGlob& Candidate) {
  // For "a.tar.gz" at equal weights, "*.tar.gz" beats "*.gz" with 8 characters against 4.
  if (!Best || Candidate.Weight > Best->Weight ||
      (Candidate.Weight == Best->Weight && Candidate.Pattern.size() > Best->Pattern.size()))
    Best = &Candidate;
}

// Whole names first, then extensions, then other patterns. Each kind matches the name as written
// first; only without such a match does it match ignoring case, where case-sensitive globs stay out.
std::string TMimeDatabase::TypeOf(const std::string& FileName) const {
  const std::string name = LastSegment(FileName);
  const std::string lower = Lower(name);
  const auto best = [&](auto&& EachCandidate) -> const TGlob* {
    const TGlob* exact = nullptr;
    const TGlob* folded = nullptr;
    EachCandidate([&](const TGlob& glob) {
      // Buckets are keyed by lower-cased text, so the pattern still has to be checked against the
      // name as written. With a case-sensitive "*.C" and a plain "*.c" both under "c", "main.C"
      // takes the first and "main.c" the second.
      if (::fnmatch(glob.Pattern.c_str(), name.c_str(), 0) == 0) Prefer(exact, glob);
      if (!glob.CaseSensitive && ::fnmatch(Lower(glob.Pattern).c_str(), lower.c_str(), 0) == 0)
        Prefer(folded, glob);
    });
    return exact ? exact : folded;
  };
  const auto inList = [](const auto* Globs) {
    return [Globs](auto&& Visit) {
      if (Globs)
        for (const TGlob& glob : *Globs)
          Visit(glob);
    };
  };
  const auto found = [](const auto& Map, const std::string& Key) {
    const auto entry = Map.find(Key);
    return entry == Map.end() ? nullptr : &entry->second;
  };
  const TGlob* match = best(inList(found(fByName, lower)));
  // Every suffix after a dot is a candidate extension: "a.tar.gz" tries "tar.gz" and "gz".
  if (!match)
    match = best([&](auto&& Visit) {
      // All suffixes feed one selection, so a heavier "*.gz" beats a lighter "*.tar.gz".
      for (size_t dot = lower.find('.'); dot != std::string::npos; dot = lower.find('.', dot + 1))
        inList(found(fByExtension, lower.substr(dot + 1)))(Visit);
    });
  if (!match) match = best(inList(&fPatterns));
  return match ? match->Type : kUnknownType;
}

std::vector<std::string> TMimeDatabase::IconNames(const std::string& MimeType) const {
  std::string own = MimeType;
  std::replace(own.begin(), own.end(), '/', '-');
  std::vector<std::string> names{own};
  if (const auto generic = fGenericIcons.find(MimeType); generic != fGenericIcons.end())
    names.push_back(generic->second);
  names.push_back(MimeType.substr(0, MimeType.find('/')) + "-x-generic");
  names.push_back("application-x-generic");
  // An application type yields "application-x-generic" twice in a row; unique removes such
  // neighbours.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace vexo::win::detail
