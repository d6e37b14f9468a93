/*
 * Checks which files a template's include function may read and how their bytes become text. Each
 * test gets a fresh folder tree under /tmp, with the global include folder pointed at its inc part
 * and put back afterwards. Names are tried both through a rendered section and by calling the
 * reader directly.
 */
#include "vexo/core/template/template_include.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "vexo/core/template/templates.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

namespace fs = std::filesystem;

void TemplateIncludeWrite(const fs::path& Path, const std::string& Bytes) {
  std::ofstream(Path, std::ios::binary) << Bytes;
}

class TemplateInclude : public testing::Test {
 protected:
  void SetUp() override {
    char Pattern[] = "/tmp/vexo-template-include-XXXXXX";
    ASSERT_NE(mkdtemp(Pattern), nullptr);
    fRoot = Pattern;
    fs::create_directories(fRoot / "inc" / "sub");
    // The byte 0x80 must come out as U+20AC. The z also ends the hex escape: a letter from a to f
    // in its place would be read as part of the number.
    TemplateIncludeWrite(fRoot / "inc" / "euro.txt", "a\x80z");
    TemplateIncludeWrite(fRoot / "inc" / "sub" / "b.txt", "below");
    TemplateIncludeWrite(fRoot / "secret.txt", "secret");
    fs::create_symlink(fRoot / "secret.txt", fRoot / "inc" / "out");
    fs::create_symlink("euro.txt", fRoot / "inc" / "in");
    // Opening a FIFO for reading normally blocks until a writer comes, so a reader that simply
    // opened it would hang the test.
    ASSERT_EQ(mkfifo((fRoot / "inc" / "fifo").c_str(), 0600), 0);
    fSavedFolder = HtTemplateIncludeFolder;
    HtTemplateIncludeFolder = rtl::UTF8Decode((fRoot / "inc").string());
  }
  void TearDown() override {
    HtTemplateIncludeFolder = fSavedFolder;
    fs::remove_all(fRoot);
  }

  fs::path fRoot;
  String fSavedFolder;
};

TEST_F(TemplateInclude, ReadsFilesInsideTheFolderFromTheAnsiCodePage) {
  EXPECT_EQ(THtTemplate(u"{{#include}}euro.txt{{/include}}").Render(), u"a\u20acz");
  EXPECT_EQ(ReadHtTemplateInclude(u"sub/b.txt"), u"below");
  EXPECT_EQ(ReadHtTemplateInclude(u"in"), u"a\u20acz");
}

TEST_F(TemplateInclude, RefusesNamesOutsideTheFolderAndSpecialFiles) {
  const String Secret = rtl::UTF8Decode((fRoot / "secret.txt").string());
  // sub/../euro.txt leads back to a file inside the folder and is still refused, so resolving to a
  // permitted file is not enough. Secret is an absolute path.
  for (const String& Name : {String(u"out"), String(u"../secret.txt"), String(u"sub/../euro.txt"), Secret,
                             String(u"fifo"), String(u"sub"), String(u"missing.txt"), String()}) {
    try {
      THtTemplate(u"{{#include}}" + Name + u"{{/include}}").Render();
      ADD_FAILURE() << "read " << rtl::UTF8Encode(Name);
    } catch (const rtl::EFOpenError& E) {
      EXPECT_NE(E.Message().find(u"\"" + Name + u"\""), String::npos) << rtl::UTF8Encode(E.Message());
    }
  }
}

TEST_F(TemplateInclude, EmptyFolderMeansTheProgramFolder) {
  const fs::path Program = fs::read_symlink("/proc/self/exe");
  // The process id keeps the probes of parallel runs apart.
  const fs::path Probe =
      Program.parent_path() / ("template-include-probe-" + std::to_string(getpid()) + ".txt");
  TemplateIncludeWrite(Probe, "beside the program");
  HtTemplateIncludeFolder.clear();
  const String Read = ReadHtTemplateInclude(rtl::UTF8Decode(Probe.filename().string()));
  fs::remove(Probe);
  EXPECT_EQ(Read, u"beside the program");
}

}  // namespace
}  // namespace vexo
