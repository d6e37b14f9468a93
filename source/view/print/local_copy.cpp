// Saving a document with local copies of its style sheets and images in a folder beside it.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"
#include "view/print/file_bytes.h"

namespace vexo {
namespace {

constexpr size_t kMaxLocalName = 200;

// The copies' folder, made on first use. A symbolic link in its place is refused: the copies
// could land anywhere.
class TCopyFolder {
 public:
  explicit TCopyFolder(const String& Path) : fPath(Path) {}

  // Writes Bytes under Name, made first; the file replaces any earlier one only once written
  // whole, and a link under Name is replaced, never followed.
  void Write(const String& Name, const std::string& Bytes) {
    Make();
    print::WriteFileBytes(fPath + u"/" + Name, Bytes);
  }

 private:
  void Make() {
    const std::string path = rtl::UTF8Encode(fPath);
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
      if (S_ISDIR(info.st_mode)) return;
      throw rtl::EFCreateError(u"Cannot create folder \"" + fPath + u"\": it is not a folder");
    }
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST)
      throw rtl::EFCreateError(u"Cannot create folder \"" + fPath + u"\". " +
                               rtl::UTF8Decode(std::strerror(errno)));
  }

  String fPath;
};

// The local name of an address: leading "/" dropped, cut one character after the first "?",
// the characters that would make a path or a query "_"; Index for a name that would be none, or
// "." or "..". Names already given get "_2", "_3", ... appended.
String LocalName(const String& Address, int32_t Index, std::unordered_set<String>& Given) {
  String name = Address.substr(std::min(Address.find_first_not_of(u'/'), Address.size()));
  if (const size_t query = name.find(u'?'); query != String::npos)
    name.resize(std::min(name.size(), query + 2));
  for (Char& c : name)
    if (std::u16string_view(u"*/\\?#%$").find(c) != std::u16string_view::npos) c = u'_';
  if (name.size() > kMaxLocalName) name.resize(kMaxLocalName);
  if (name.empty() || name == u"." || name == u"..") name = rtl::IntToStr(Index);
  String unique = name;
  for (int32_t n = 2; Given.contains(unique); ++n)
    unique = name + u"_" + rtl::IntToStr(n);
  Given.insert(unique);
  return unique;
}

std::vector<TElement*> ElementsTagged(TElement& Root, const String& Tag) {
  std::vector<TElement*> found;
  for (TElement* e = Root.NextElement(); e; e = e->NextElement())
    if (e->Tag() == Tag) found.push_back(e);
  return found;
}

bool StartsWith(const String& s, std::u16string_view Prefix) {
  return s.compare(0, Prefix.size(), Prefix) == 0;
}

}  // namespace

void THtDocument::SavetoLocalFile(const String& FileName, THtmlEncoding AEncoding) {
  TCopyFolder folder(FileName + u".files");
  const String reference = FileName.substr(FileName.find_last_of(u'/') + 1) + u".files/";
  std::unordered_set<String> given;

  // One copy that cannot be had or written is left out; the rest are made.
  const auto copy = [&](TElement& E, const String& Attribute, int32_t Index, const std::string& Bytes) {
    const String name = LocalName(E.GetAttribute(Attribute), Index, given);
    folder.Write(name, Bytes);
    E.SetAttribute(Attribute, reference + name);
  };
  const std::vector<TElement*> links = ElementsTagged(*this, u"link");
  for (size_t i = 0; i < links.size(); ++i) {
    TElement& link = *links[i];
    const String href = link.GetAttribute(u"href");
    if (href.empty() || StartsWith(link.GetAttribute(u"rel"), u"alternate")) continue;
    try {
      const String text = GetURL(href, &link);
      if (!text.empty())
        copy(link, u"href", static_cast<int32_t>(i), std::string(print::kUTF8Mark) + rtl::UTF8Encode(text));
    } catch (...) {
      // This sheet is left out.
    }
  }
  if (OnGetImage) {
    const std::vector<TElement*> images = ElementsTagged(*this, u"img");
    for (size_t i = 0; i < images.size(); ++i) {
      TElement& image = *images[i];
      const String src = image.GetAttribute(u"src");
      if (src.empty() || StartsWith(src, u"data")) continue;
      try {
        const rtl::TBytes bytes = OnGetImage(this, src, &image);
        if (!bytes.empty())
          copy(image, u"src", static_cast<int32_t>(i), std::string(bytes.begin(), bytes.end()));
      } catch (...) {
        // This image is left out.
      }
    }
  }
  SavetoFile(FileName, AEncoding);
}

}  // namespace vexo
