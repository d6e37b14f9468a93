// The paged exporter contract: page counting, the file format class function and writing a file.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/display_list.h"
#include "vexo/style/draw/paged_exporter.h"

namespace vexo::paged_exporter_test {
namespace {

// Overrides the class function that raises EAbstractError on the base, so the format can be asked
// of the class without creating an exporter.
class TTextExporterClass : public THtPagedExporterClass {
 public:
  using THtPagedExporterClass::THtPagedExporterClass;
  String FileFormat() const override { return u"text"; }
};

// Writes one line per call; stops after StopAfter pages and raises on save when asked.
class TTextExporter : public THtPagedExporter {
  VEXO_CLASS_META(TTextExporter, TTextExporterClass)

 public:
  void BeginDocument() override { Log += "begin\n"; }
  void EndDocument() override { Log += "end\n"; }
  // The base call comes first because it advances Page(), which starts at -1, so the log line
  // carries the index of the page just rendered. With StopAfter 2, page 0 returns true (1 < 2) and
  // page 1 returns false (2 < 2).
  bool RenderPage(const THtMetaList& AMeta, int32_t APageWidthPixels, int32_t APageHeightPixels) override {
    const bool More = THtPagedExporter::RenderPage(AMeta, APageWidthPixels, APageHeightPixels);
    Log += "page " + std::to_string(Page()) + " " + std::to_string(AMeta.Count()) + "\n";
    return More && Page() + 1 < StopAfter;
  }
  // Writes before it raises, so a failing save has already put bytes in the stream; this is how
  // the file test produces a half-finished save.
  void SavetoStream(rtl::TStream& AStream) override {
    AStream.Write(Log.data(), static_cast<int64_t>(Log.size()));
    if (FailSave) throw rtl::Exception(u"disk full");
  }

  std::string Log;
  int32_t StopAfter = 1000;
  bool FailSave = false;
};

VEXO_IMPLEMENT_CLASS_OF(TTextExporter, THtPagedExporter, TTextExporterClass)

std::string FileText(const std::string& Name) {
  // Binary mode keeps line ends as written. A file that cannot be opened reads as an empty string.
  std::ifstream in(Name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Counts the file itself as well as siblings whose names extend it; rfind from position 0 matches
// only at the start of the name.
int FilesStartingWith(const std::string& Path) {
  const std::filesystem::path Target(Path);
  int Count = 0;
  for (const auto& Entry : std::filesystem::directory_iterator(Target.parent_path()))
    if (Entry.path().filename().string().rfind(Target.filename().string(), 0) == 0) ++Count;
  return Count;
}

TEST(DrawPagedExporter, ClassFunctionsAndTheVirtualConstructor) {
  EXPECT_THROW(THtPagedExporter::StaticClass().Create(), rtl::EAbstractError);
  EXPECT_THROW(THtPagedExporter::StaticClass().FileFormat(), rtl::EAbstractError);
  const THtPagedExporterClass& Class = TTextExporter::StaticClass();
  EXPECT_EQ(Class.FileFormat(), u"text");
  // Create is called through the base class reference yet yields a TTextExporter; the caller owns
  // the result.
  std::unique_ptr<THtPagedExporter> Exporter(Class.Create());
  EXPECT_EQ(Exporter->ClassType(), &TTextExporter::StaticClass());
  EXPECT_EQ(Exporter->Page(), -1);
}

TEST(DrawPagedExporter, RenderPageCountsAndKeepsTheSize) {
  TTextExporter Exporter;
  const rtl::TRefPtr<THtMetaList> List(new THtMetaList);
  // The qualified call bypasses the override, so the count, size and result checked here are the
  // base's own.
  EXPECT_TRUE(Exporter.THtPagedExporter::RenderPage(*List, 794, 1123));
  EXPECT_EQ(Exporter.Page(), 0);
  EXPECT_EQ(Exporter.PageWidthPixels(), 794);
  EXPECT_EQ(Exporter.PageHeightPixels(), 1123);
  EXPECT_TRUE(Exporter.THtPagedExporter::RenderPage(*List, 1123, 794));
  EXPECT_EQ(Exporter.Page(), 1);
  EXPECT_EQ(Exporter.PageWidthPixels(), 1123);
}

TEST(DrawPagedExporter, SavetoFileReplacesOnlyWhenWritingSucceeds) {
  const std::string Name = ::testing::TempDir() + "vexo-exporter-" + std::to_string(getpid()) + ".txt";
  TTextExporter Exporter;
  Exporter.Log = "a longer first text\n";
  Exporter.SavetoFile(rtl::UTF8Decode(Name));
  EXPECT_EQ(FileText(Name), "a longer first text\n");
  // Shorter than the first text on purpose: overwriting in place without truncating would leave
  // the old tail behind.
  Exporter.Log = "short\n";
  Exporter.SavetoFile(rtl::UTF8Decode(Name));
  EXPECT_EQ(FileText(Name), "short\n");

  // The exception goes on; the earlier file stays whole and no temporary is left beside it.
  Exporter.FailSave = true;
  Exporter.Log = "partial\n";
  EXPECT_THROW(Exporter.SavetoFile(rtl::UTF8Decode(Name)), rtl::Exception);
  EXPECT_EQ(FileText(Name), "short\n");
  // The target must go first, since it matches its own prefix; after that, a count of 0 means no
  // sibling was left.
  std::remove(Name.c_str());
  EXPECT_EQ(FilesStartingWith(Name), 0);

  // A file that cannot be created raises before anything is written.
  EXPECT_THROW(Exporter.SavetoFile(u"/nonexistent-folder/out.txt"), rtl::Exception);
}

}  // namespace
}  // namespace vexo::paged_exporter_test
