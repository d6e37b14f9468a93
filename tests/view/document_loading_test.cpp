// Loading documents from files and streams, against the texts Python's codecs read from the same
// bytes (tests/view_tools/encoding_oracle.py wrote the fixture).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "fixtures_dir.h"
#include "vexo/rtl/streams.h"

namespace vexo::tests {
namespace {

// Loads byte sequences from a table through the document's file and stream loaders, then compares
// the detected encoding and the text of the element with id "t" with the expected values. Each
// usable fixture row becomes one case, its bytes and text decoded from hex. A further test checks
// where stream reading starts.
struct TEncodingCase {
  std::string Name;
  std::string Loader;
  // This and the code page reach the stream loader only; the file loader takes just a path.
  THtmlEncoding StreamEncoding;
  int32_t CodePage;
  THtmlEncoding Encoding;
  std::string Bytes;
  std::string Text;  // UTF-8
};

// Any other name gives heDefault.
THtmlEncoding EncodingNamed(const std::string& Name) {
  if (Name == "heUTF8") return heUTF8;
  if (Name == "heUTF16") return heUTF16;
  if (Name == "heANSI") return heANSI;
  return heDefault;
}

// Two digits make one byte, so "3c70" gives "<p"; an odd last digit is dropped.
std::string FromHex(const std::string& Hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < Hex.size(); i += 2)
    bytes.push_back(static_cast<char>(std::stoi(Hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

std::vector<TEncodingCase> EncodingCases() {
  std::ifstream in(vexo::tests::FixturesDir() + "/view/document/encodings.tsv");
  std::vector<TEncodingCase> cases;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');)
      f.push_back(field);
    // Also skips a row with an empty last field, since getline yields nothing after a closing tab.
    if (f.size() != 7) continue;
    cases.push_back({f[0], f[1], EncodingNamed(f[2]), std::stoi(f[3]), EncodingNamed(f[4]), FromHex(f[5]),
                     FromHex(f[6])});
  }
  return cases;
}

TEST(DocumentLoading, BothLoadersDecodeAsPythonDoes) {
  const std::vector<TEncodingCase> cases = EncodingCases();
  // An unreadable fixture gives an empty list, with which the loop would pass untested.
  ASSERT_GE(cases.size(), 16u);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("vexo-loading-" + std::to_string(::getpid()) + ".html");
  for (const TEncodingCase& c : cases) {
    SCOPED_TRACE(c.Name + " through the " + c.Loader);
    THtDocument doc;
    if (c.Loader == "file") {
      // The temporary stream closes at the end of this statement, so the bytes are written before
      // loading.
      std::ofstream(file, std::ios::binary) << c.Bytes;
      doc.LoadfromFile(rtl::UTF8Decode(file.string()));
    } else {
      rtl::TMemoryStream stream;
      stream.WriteBuffer(c.Bytes.data(), static_cast<int64_t>(c.Bytes.size()));
      // Writing leaves the position at the end, and the loader reads from the current position.
      stream.SetPosition(0);
      doc.LoadfromStream(stream, c.StreamEncoding, c.CodePage);
    }
    EXPECT_EQ(doc.Encoding, c.Encoding);
    TElement* t = doc.GetElementbyId(u"t");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Utf8(t->GetInnerText()), c.Text);
  }
  std::filesystem::remove(file);
}

TEST(DocumentLoading, AStreamIsReadFromWhereItStands) {
  rtl::TMemoryStream stream;
  const std::string bytes = "skip<p id=t>x</p>";
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  // Four bytes pass over "skip", which would otherwise show as text in the outline.
  stream.SetPosition(4);
  THtDocument doc;
  doc.LoadfromStream(stream, heDefault, 0);
  EXPECT_EQ(Outline(doc), "html(body(p(#)))");
  EXPECT_EQ(doc.CurrentFile(), u"");
}

}  // namespace
}  // namespace vexo::tests
