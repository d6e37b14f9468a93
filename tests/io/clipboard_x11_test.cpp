/*
 * Runs this process's clipboard against a real X server, with xclip as the second program in a
 * transfer. The fixture starts the server, points the X11 back-end at its display and takes both
 * down afterwards. In one direction a test calls SetHTML and asks xclip for a target by name; in
 * the other, xclip owns the clipboard and the test reads it through THtClipboard once polling
 * shows that the offer has arrived. The last tests cover a missing owner, a stopped owner and a
 * paused server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <thread>

#include "fixtures_dir.h"
#include "vexo/core/io/clipboard.h"
#include "vexo/core/io/html_clipboard.h"
#include "vexo/gfx/bmp.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"
#include "vexo/win/backend.h"
#include "vexo/win/clipboard.h"
#include "x11_test_processes.h"

namespace vexo {
namespace {

using x11test::TX11TestProcess;

// Each test runs against an Xvfb of its own, with xclip as the other program.
class HtClipboardX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip or a failed ASSERT in here keeps the test body from running, but TearDown still runs,
    // so it has to cope with a null fServer.
    if (!x11test::X11TestToolExists("Xvfb") || !x11test::X11TestToolExists("xclip")) {
      GTEST_SKIP() << "Xvfb or xclip is not installed (scripts/install-deps.sh installs both)";
    }
    fServer = std::make_unique<x11test::TX11TestServer>();
    ASSERT_FALSE(fServer->DisplayName().empty()) << "Xvfb did not start";
    win::SelectBackend(win::TBackendKind::X11, fServer->DisplayName());
  }

  void TearDown() override {
    // The clipboard lets go of its connections before the server goes away.
    win::SelectBackend(win::TBackendKind::Headless);
    // xclip is a client of the server, so it goes first; the files it was given are removed after
    // both.
    fOwner.reset();
    fServer.reset();
    for (const std::string& path : fFiles)
      std::remove(path.c_str());
  }

  std::string WriteFile(const std::string& bytes) {
    // The process id keeps parallel runs apart, and the count keeps apart the files of one test.
    const std::string path = ::testing::TempDir() + "clipboard-x11-" + std::to_string(getpid()) + "-" +
                             std::to_string(fFiles.size());
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // xclip is given the path.
    std::ofstream(path, std::ios::binary) << bytes;
    fFiles.push_back(path);
    return path;
  }

  // Another program takes the clipboard with `bytes` as `target`; true once this process sees it.
  bool OfferFromXclip(const std::string& target, const std::string& bytes, bool (*visible)()) {
    // The last owner must be gone first, or its offer can pass for the new one.
    if (fOwner) {
      fOwner.reset();
      if (!WaitFor(+[] {
            return !THtClipboard::HasHTML() && !THtClipboard::HasText() && !THtClipboard::HasImage();
          }))
        return false;
    }
    fOwner = x11test::X11TestXclipOwner(fServer->DisplayName(), target, WriteFile(bytes));
    return WaitFor(visible);
  }

  // An empty optional compares unequal to any string, so an EXPECT_EQ on the result fails without
  // a separate check.
  std::optional<std::string> XclipOutput(const std::string& target) const {
    return x11test::X11TestXclipOutput(fServer->DisplayName(), target);
  }

  // Takes a plain function pointer, so conditions cannot capture. The deadline is checked only
  // between polls: a condition that itself blocks can run past the 15 seconds.
  static bool WaitFor(bool (*condition)()) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  std::unique_ptr<x11test::TX11TestServer> fServer;
  std::unique_ptr<TX11TestProcess> fOwner;
  std::vector<std::string> fFiles;
};

std::string X11Fixture(const std::string& name) {
  std::ifstream file(vexo::tests::FixturesDir() + "/io/clipboard/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST_F(HtClipboardX11, OffersWhatSetHtmlWrote) {
  THtClipboard::SetHTML(u"<p>é</p>", u"line 1\r\nline 2");
  EXPECT_EQ(XclipOutput("text/html"), "<p>\xC3\xA9</p>");
  EXPECT_EQ(XclipOutput("UTF8_STRING"), "line 1\r\nline 2\r\n");
  EXPECT_EQ(XclipOutput("text/plain;charset=utf-8"), "line 1\r\nline 2\r\n");
  const std::optional<std::string> targets = XclipOutput("TARGETS");
  ASSERT_TRUE(targets);
  for (const char* target :
       {"TARGETS", "TIMESTAMP", "text/html", "UTF8_STRING", "text/plain;charset=utf-8"}) {
    // The added line feed makes the name match only at the end of a line, so a longer target that
    // merely starts with it does not count.
    EXPECT_NE(targets->find(std::string(target) + "\n"), std::string::npos) << target;
  }
  // Read back from the process's own store, the same as on the headless back-end.
  EXPECT_EQ(THtClipboard::GetHTML(), rtl::UTF8Decode(HTMLClipboardHeader("<p>\xC3\xA9</p>")));
  EXPECT_EQ(THtClipboard::GetText(), u"line 1\r\nline 2\r\n");
}

TEST_F(HtClipboardX11, ReadsHtmlAndTextOfAnotherProgram) {
  // The four HTML cases differ in encoding and byte order mark but must all read back as this one
  // string.
  const std::string header = HTMLClipboardHeader("<b>\xC3\xBC</b>");
  struct Case {
    const char* name;
    const char* target;
    std::string bytes;
    bool (*visible)();
    String html;
    String text;
  };
  // The UTF-16 cases pass their length because their zero bytes would otherwise end the string: a
  // 2-byte mark and 8 characters of 2 bytes make 18.
  const Case cases[] = {
      {"UTF-8 HTML", "text/html", "<b>\xC3\xBC</b>", THtClipboard::HasHTML, rtl::UTF8Decode(header), u""},
      {"UTF-8 HTML with its mark", "text/html", "\xEF\xBB\xBF<b>\xC3\xBC</b>", THtClipboard::HasHTML,
       rtl::UTF8Decode(header), u""},
      {"UTF-16 LE HTML", "text/html", std::string("\xFF\xFE<\0b\0>\0\xFC\0<\0/\0b\0>\0", 18),
       THtClipboard::HasHTML, rtl::UTF8Decode(header), u""},
      {"UTF-16 BE HTML", "text/html", std::string("\xFE\xFF\0<\0b\0>\0\xFC\0<\0/\0b\0>", 18),
       THtClipboard::HasHTML, rtl::UTF8Decode(header), u""},
      {"text", "UTF8_STRING", "na\xC3\xAFve\r\n", THtClipboard::HasText, u"", u"naïve\r\n"},
      {"text by MIME type", "text/plain;charset=utf-8", "\xE2\x82\xAC", THtClipboard::HasText, u"", u"€"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(OfferFromXclip(c.target, c.bytes, c.visible)) << c.name;
    EXPECT_EQ(THtClipboard::GetHTML(), c.html) << c.name;
    // An HTML offer alone yields no text, and a text offer no HTML.
    EXPECT_EQ(THtClipboard::GetText(), c.text) << c.name;
    EXPECT_FALSE(THtClipboard::HasImage()) << c.name;
  }
}

TEST_F(HtClipboardX11, ReadsPicturesOfAnotherProgram) {
  const std::string png = X11Fixture("pixels-3x2.png");
  ASSERT_TRUE(OfferFromXclip("image/png", png, THtClipboard::HasImage));
  win::OpenClipboard();
  const win::TClipboardData served = win::GetClipboardData(win::RegisterClipboardFormat(u"PNG"));
  win::CloseClipboard();
  ASSERT_TRUE(served);
  // The PNG bytes must arrive unchanged; the bitmap below is the same picture converted to BMP.
  EXPECT_EQ(std::string(served->begin(), served->end()), png);

  const std::unique_ptr<gfx::TBitmap32> bmp = gfx::DecodeBmp(THtClipboard::GetBitmap());
  ASSERT_TRUE(bmp);
  ASSERT_EQ(bmp->Width(), 3);
  ASSERT_EQ(bmp->Height(), 2);
  // Colours as they are before premultiplication. A channel of 0x10 under alpha 0x80 is stored as
  // about 8, which scales back to 16, again 0x10.
  const uint32_t expected[2][3] = {{0xFFFF0000, 0xFF00FF00, 0xFF0000FF},
                                   {0xFFFFFFFF, 0x80102030, 0x00000000}};
  for (int32_t y = 0; y < 2; ++y) {
    for (int32_t x = 0; x < 3; ++x)
      EXPECT_EQ(gfx::UnpremultiplyPixel(bmp->ScanLine(y)[x]), expected[y][x]) << x << "," << y;
  }

  // Rich text is recognised, for the rule that rich text with pictures counts as text.
  ASSERT_TRUE(OfferFromXclip("text/rtf", "{\\rtf1 x}", [] {
    return win::IsClipboardFormatAvailable(win::RegisterClipboardFormat(u"Rich Text Format"));
  }));
  EXPECT_FALSE(THtClipboard::HasImage());
}

TEST_F(HtClipboardX11, MovesSeveralMegabytesEachWay) {
  std::string html;
  // Both payloads are far beyond the 262,140 bytes that a core X11 request can hold.
  for (int i = 0; html.size() < 3'000'000; ++i)
    html += "<p>paragraph " + std::to_string(i) + "</p>\n";
  THtClipboard::SetHTML(rtl::UTF8Decode(html), u"");
  const std::optional<std::string> served = XclipOutput("text/html");
  ASSERT_TRUE(served);
  EXPECT_EQ(served->size(), html.size());
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing megabytes of text.
  EXPECT_TRUE(*served == html);

  std::string text;
  for (int i = 0; text.size() < 4'000'000; ++i)
    text += "line " + std::to_string(i) + " \xC3\xA4\n";
  ASSERT_TRUE(OfferFromXclip("UTF8_STRING", text, THtClipboard::HasText));
  const String received = THtClipboard::GetText();
  // Sizes are compared after decoding, since each "ä" is two bytes in UTF-8 but one UTF-16 unit.
  EXPECT_EQ(received.size(), rtl::UTF8Decode(text).size());
  EXPECT_TRUE(received == rtl::UTF8Decode(text));
}

TEST_F(HtClipboardX11, WithoutAnOwnerNothingIsAvailable) {
  EXPECT_FALSE(THtClipboard::HasHTML());
  EXPECT_FALSE(THtClipboard::HasText());
  EXPECT_FALSE(THtClipboard::HasImage());
  EXPECT_EQ(THtClipboard::GetHTML(), u"");
  EXPECT_EQ(THtClipboard::GetText(), u"");
  EXPECT_TRUE(THtClipboard::GetBitmap().empty());
}

TEST_F(HtClipboardX11, AnOwnerThatNeverAnswersCostsABoundedWait) {
  ASSERT_TRUE(OfferFromXclip("UTF8_STRING", "x", THtClipboard::HasText));
  // A stopped process keeps its connection, so the server still names it as owner while requests
  // to it go unanswered.
  fOwner->Signal(SIGSTOP);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(THtClipboard::GetText(), u"");
  EXPECT_FALSE(THtClipboard::HasText());
  EXPECT_EQ(THtClipboard::GetHTML(), u"");
  EXPECT_FALSE(THtClipboard::HasImage());
  // A generous bound: the waits are a few seconds at most, never a hang.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

TEST_F(HtClipboardX11, ClosesTheClipboardWhenTakingOwnershipFails) {
  EXPECT_FALSE(THtClipboard::HasText());  // connects while the server still answers
  fServer->Pause();
  EXPECT_THROW(THtClipboard::SetHTML(u"<b>lost</b>", u"lost"), rtl::EOSError);
  fServer->Resume();
  // Opening a session on another thread shows that the failed SetHTML did not leave the clipboard
  // open. get() waits for that thread and rethrows here whatever it threw.
  EXPECT_NO_THROW(std::async(std::launch::async, [] {
                    win::TClipboardSession session;
                    session.Close();
                  }).get());
  // The failure must not be lasting: the same process can take ownership again and serve the new
  // content.
  THtClipboard::SetHTML(u"<b>again</b>", u"again");
  EXPECT_EQ(XclipOutput("text/html"), "<b>again</b>");
}

}  // namespace
}  // namespace vexo
