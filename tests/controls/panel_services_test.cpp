// The panel's answers to URL and image requests, in their order of steps, confined to the page's
// folder, fetching only with WebLoading; their background form; and the four page loads.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "loopback_http_server.h"
#include "panel_fixture.h"
#include "vexo/gfx/png.h"
#include "vexo/net/host_settings.h"
#include "vexo/rtl/codepages.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/threads.h"
#include "vexo/vcl/application.h"
#include "vexo/vcl/form.h"
#include "vexo/vcl/image_list.h"
#include "vexo/vcl/picture.h"
#include "vexo/vcl/popup_menu.h"
#include "vexo/view/resources/global_services.h"
#include "vexo/view/resources/image_loader.h"
#include "vexo/view/resources/virtual_images.h"

namespace vexo::tests {
namespace {

namespace fs = std::filesystem;

using nettest::HttpResponse;
using nettest::LoopbackHttpServer;

// Asks a panel for URL text and image bytes against a throwaway site folder, a loopback HTTP
// server and the host's events, then loads whole pages from files, addresses, strings and
// resources. Many tests start from a panel that has loaded page.html, because that load gives the
// page the folder its relative names are read from. An empty answer stands for a refusal
// throughout. The global URL event, default time-outs, system code page and image loader thread
// are shared by the whole process, so a test that touches them puts them back or ends them.
constexpr char kPng[] = "\x89PNG fake";

// Paths are held as UTF-8 bytes here, while the panel takes its names as wide strings.
String Name(const fs::path& Path) {
  return rtl::UTF8Decode(Path.string());
}

// Copies the characters without a terminator, so kPng gives 9 bytes and an empty text gives the
// empty array that the tests compare with a refused image.
rtl::TBytes Bytes(std::string_view Text) {
  return rtl::TBytes(Text.begin(), Text.end());
}

// A site folder "site" holding a page and its files, beside an "outside" folder it must not reach.
class PanelServicesTest : public PanelTest {
 protected:
  // Each test gets a folder of its own: mkdtemp overwrites the X's in place, which is why the
  // pattern is a writable array and not a pointer to a literal.
  PanelServicesTest() {
    char pattern[] = "/tmp/vexo_services_XXXXXX";
    root = fs::path(::mkdtemp(pattern));
    site = root / "site";
    fs::create_directories(site / "sub");
    fs::create_directories(root / "outside");
    Write(site / "page.html", "<p>page</p>");
    Write(site / "style.css", "local");
    // A file whose name is also a valid image list index, so a test can tell from the answer
    // whether the list or the folder was read.
    Write(site / "0", "file zero");
    Write(site / "sub" / "in.css", "inner");
    Write(site / "img.png", kPng);
    Write(root / "outside" / "secret.css", "secret");
    // The link's own path lies inside the site and only its target lies outside, so a check of the
    // written path alone would let it through.
    fs::create_symlink(root / "outside" / "secret.css", site / "link.css");
  }
  // remove_all deletes the link itself and does not follow it.
  ~PanelServicesTest() override { fs::remove_all(root); }

  // The temporary stream is closed at the end of the statement, so the file is complete when a
  // panel reads it next. Binary mode and the view's length keep zero bytes, which the UTF-16 page
  // needs.
  static void Write(const fs::path& Path, std::string_view Content) {
    std::ofstream(Path, std::ios::binary) << Content;
  }

  // A 2 x 2 white PNG.
  static std::string PngFile() {
    // Two by two pixels of four bytes make the 16 bytes of 0xFF.
    const rtl::TBytes bytes = gfx::EncodePng({2, 2, rtl::TBytes(16, 0xFF)});
    return std::string(bytes.begin(), bytes.end());
  }

  // Runs the main thread's queue until Done, for at most ten seconds.
  template <class TDone>
  static void WaitUntil(TDone Done) {
    // A steady clock keeps the limit at ten seconds even if the system time is changed meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Done is asked again on each round and once more after the loop, so it must be a plain
    // question without side effects.
    while (!Done() && std::chrono::steady_clock::now() < deadline) {
      rtl::CheckSynchronize();
      vcl::ProcessMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A time-out ends as a failed expectation and not as a hang; the caller still goes on, so its
    // own clean-up runs.
    EXPECT_TRUE(Done());
  }

  THtPanel& SitePanel() {
    THtPanel& panel = MakePanel(200, 100);
    panel.LoadFromFile(Name(site / "page.html"));
    return panel;
  }

  // Everything a test writes lies below root, so removing root clears it all; site is the part
  // that pages may read.
  fs::path root;
  fs::path site;
};

// Sources are added one at a time to show which one wins. The panel's own event ends the search
// whatever it returns, the global event ends it only with a non-empty answer, and the page's
// folder is read after that.
TEST_F(PanelServicesTest, UrlTextFollowsTheStepsInOrder) {
  THtPanel& panel = SitePanel();
  THtDocument* doc = panel.Doc();
  EXPECT_EQ(panel.DoGetUrl(doc, u"style.css", nullptr), u"local");
  EXPECT_EQ(panel.DoGetUrl(doc, u"0", nullptr), u"file zero") << "without Images a number is a file name";

  vcl::TImageList images(4, 4, nullptr);
  images.Add(gfx::TBitmap32(4, 4));
  panel.SetImages(&images);
  const String item = panel.DoGetUrl(doc, u"0", nullptr);
  EXPECT_FALSE(item.empty());
  EXPECT_NE(item, u"file zero");
  // The list is a local variable, so the panel must let go of it before the test returns.
  panel.SetImages(nullptr);

  String globalAsked;
  HtGlobal()->SetOnGetUrl([&](THtDocument*, const String& Url, TElement*) {
    globalAsked = Url;
    return Url == u"global.css" ? String(u"global") : String();
  });
  EXPECT_EQ(panel.DoGetUrl(doc, u"global.css", nullptr), u"global");
  EXPECT_EQ(panel.DoGetUrl(doc, u"sub/in.css", nullptr), u"inner") << "an empty global answer goes on";
  // Shows that the global event really was asked for this name before the folder answered.
  EXPECT_EQ(globalAsked, u"sub/in.css");

  panel.OnGetURL = [](THtDocument*, const String&, TElement*) { return String(); };
  EXPECT_EQ(panel.DoGetUrl(doc, u"style.css", nullptr), u"") << "the host's answer stands, even empty";
  // Cleared so that the check after the throwing handler proves something: the exception becomes
  // an empty answer, and the search does not fall through to the global event.
  globalAsked.clear();
  panel.OnGetURL = [](THtDocument*, const String&, TElement*) -> String { throw rtl::Exception(u"host"); };
  EXPECT_EQ(panel.DoGetUrl(doc, u"style.css", nullptr), u"");
  EXPECT_TRUE(globalAsked.empty());
  // The handler refers to a local string and the global object outlives the test, so it has to be
  // removed here.
  HtGlobal()->SetOnGetUrl(nullptr);
}

// Each name in a table read both as text and as image bytes: inside the folder or refused.
TEST_F(PanelServicesTest, LocalReadsStayInsideThePagesFolder) {
  THtPanel& panel = SitePanel();
  THtDocument* doc = panel.Doc();
  const std::string outside = (root / "outside" / "secret.css").string();
  const std::string inside = (site / "sub" / "in.css").string();
  const struct {
    std::string Url;
    std::string Text;
  } cases[] = {
      {"sub/in.css", "inner"},
      {inside, "inner"},
      {"file://" + inside, "inner"},
      {"file:" + inside, "inner"},
      {"sub%2Fin.css", "inner"},
      {"../outside/secret.css", ""},
      {outside, ""},
      {"file://" + outside, ""},
      {"link.css", ""},
      {"//localhost" + inside, ""},
      {"\\\\server\\share\\in.css", ""},
      {"missing.css", ""},
  };
  for (const auto& c : cases) {
    const String url = rtl::UTF8Decode(c.Url);
    EXPECT_EQ(panel.DoGetUrl(doc, url, nullptr), rtl::UTF8Decode(c.Text)) << c.Url;
    EXPECT_EQ(panel.DefaultGetImage(doc, url, nullptr), Bytes(c.Text)) << c.Url;
  }
}

TEST_F(PanelServicesTest, TheConfiningOriginIsTheDocumentsOrThePanels) {
  THtPanel& panel = MakePanel(200, 100);
  panel.LoadFromString(u"<p>s</p>", heDefault, 0);
  EXPECT_EQ(panel.DoGetUrl(panel.Doc(), u"style.css", nullptr), u"") << "a string page reads no file";
  panel.SetLocalFileRoot(Name(site));
  panel.LoadFromString(u"<p>s</p>", heDefault, 0);
  EXPECT_EQ(panel.DoGetUrl(panel.Doc(), u"style.css", nullptr), u"local");
  EXPECT_EQ(panel.DefaultGetImage(panel.Doc(), u"img.png", nullptr), Bytes(kPng));

  // A document of its own without an origin (a hint's) reads through the panel's.
  THtDocument hintDoc;
  EXPECT_EQ(panel.DoGetUrl(&hintDoc, u"style.css", nullptr), u"local");
  // Without any document the panel's own origin is used as well.
  EXPECT_EQ(panel.DoGetUrl(nullptr, u"sub/in.css", nullptr), u"inner");

  // A remote page reads no local file, whatever root the host set.
  panel.SetWebLoading(false);
  // The name alone makes the page remote; no server is needed, as web loading is off and nothing
  // is fetched.
  panel.SetCurrentFile(u"http://127.0.0.1:1/page.html");
  panel.HTML().SetText(u"<p>remote</p>");
  // The root given to the panel earlier is not handed to a document with a remote name.
  EXPECT_TRUE(panel.Doc()->LocalFileRoot().empty());
  EXPECT_EQ(panel.DoGetUrl(panel.Doc(), u"style.css", nullptr), u"");
  EXPECT_EQ(panel.DefaultGetImage(panel.Doc(), u"img.png", nullptr), rtl::TBytes());
  // The same hint document read this file a moment ago. It has no origin of its own, so it follows
  // the panel's, which is now remote.
  EXPECT_EQ(panel.DoGetUrl(&hintDoc, u"style.css", nullptr), u"");
}

TEST_F(PanelServicesTest, WebRequestsNeedWebLoadingAndNoDesigning) {
  LoopbackHttpServer server;
  server.Answer("/site/style.css", HttpResponse(200, "Content-Type: text/css\r\n", "remote"));
  server.Answer("/site/img.png", HttpResponse(200, "Content-Type: image/png\r\n", kPng));
  // The server knows the file only by its escaped name, so the control character has to be sent as
  // %10.
  server.Answer("/site/a%10b.css", HttpResponse(200, "", "escaped"));
  THtPanel& panel = MakePanel(200, 100);
  panel.SetCurrentFile(rtl::UTF8Decode(server.Url("/site/page.html")));
  panel.HTML().SetText(u"<p>web</p>");
  THtDocument* doc = panel.Doc();
  EXPECT_EQ(panel.DoGetUrl(doc, u"style.css", nullptr), u"remote") << "joined to the page's folder";
  EXPECT_EQ(panel.DefaultGetImage(doc, u"img.png", nullptr), Bytes(kPng));
  // The literal is split because \x10 followed directly by b would be read as the single escape
  // \x10b.
  EXPECT_EQ(panel.DoGetUrl(doc, String(u"a\x10") + u"b.css", nullptr), u"escaped");
  EXPECT_EQ(panel.DefaultGetImage(doc, rtl::UTF8Decode(server.Url("/site/img.png")), nullptr), Bytes(kPng));
  // An empty answer could also come from a request that failed. Comparing this count at the end
  // shows that with web loading off, or while designing, no request was sent at all.
  const size_t asked = server.Requests().size();

  panel.SetWebLoading(false);
  EXPECT_EQ(panel.DoGetUrl(doc, u"style.css", nullptr), u"");
  EXPECT_EQ(panel.DefaultGetImage(doc, u"img.png", nullptr), rtl::TBytes());
  panel.SetWebLoading(true);
  panel.SetDesigning(true);
  panel.SetCurrentFile(panel.CurrentFile());
  EXPECT_EQ(panel.DoGetUrl(doc, u"style.css", nullptr), u"");
  EXPECT_EQ(panel.DefaultGetImage(doc, u"img.png", nullptr), rtl::TBytes());
  EXPECT_EQ(server.Requests().size(), asked);
}

// Walks through the image sources: components of the panel's owner by name, then the panel's image
// list by number, then the host's event, which goes before both when it is set.
TEST_F(PanelServicesTest, ImageBytesFollowTheStepsInOrder) {
  THtPanel& panel = SitePanel();
  THtDocument* doc = panel.Doc();
  // Owned by the form that also owns the panel; the path /form/icons/0 finds it there by its
  // component name.
  auto* list = new vcl::TImageList(4, 4, &form);
  list->SetName(u"icons");
  list->Add(gfx::TBitmap32(4, 4));
  const rtl::TBytes item = doc->ImageListItemtoBytes(list, 0);
  // Must hold before going on: with an empty item, the comparisons below could not tell an answer
  // from a refusal.
  ASSERT_FALSE(item.empty());
  EXPECT_EQ(panel.DefaultGetImage(doc, u"/form/icons/0", nullptr), item) << "a component of the owner";
  EXPECT_EQ(panel.DefaultGetImage(doc, u"/form/icons/x", nullptr), rtl::TBytes());
  EXPECT_EQ(panel.DefaultGetImage(doc, u"/form/none/0", nullptr), rtl::TBytes());
  auto* image = new vcl::TImage(&form);
  image->SetName(u"logo");
  EXPECT_EQ(panel.DefaultGetImage(doc, u"/form/logo", nullptr), rtl::TBytes()) << "no graphic yet";
  const rtl::TBytes png = gfx::EncodePng({2, 2, rtl::TBytes(16, 0xFF)});
  // The answer afterwards equals these very bytes, so the graphic is handed out as it was loaded.
  image->Picture().LoadFromBytes(png);
  EXPECT_EQ(panel.DefaultGetImage(doc, u"/form/logo", nullptr), png) << "in its own format";
  panel.SetImages(list);
  // The site folder also holds a file named "0"; with an image list set, the number means the
  // item.
  EXPECT_EQ(panel.DefaultGetImage(doc, u"0", nullptr), item);
  // Without a host event DoGetImage gives the same answer as DefaultGetImage.
  EXPECT_EQ(panel.DoGetImage(doc, u"0", nullptr), item);
  panel.OnGetImage = [](THtDocument*, const String&, TElement*) { return Bytes("host"); };
  EXPECT_EQ(panel.DoGetImage(doc, u"0", nullptr), Bytes("host"));
  // The folder does hold img.png, so getting the host's bytes shows that the document's event goes
  // through the panel's handler and not straight to the file.
  EXPECT_EQ(doc->OnGetImage(doc, u"img.png", nullptr), Bytes("host"))
      << "the document's answer is the panel's";
}

// Handlers kept by others (a copied document event, the host's popup menu) do nothing once the
// panel is gone; under ASan a handler that reached the freed panel fails here.
// While designing, "/form/<form>/<list>/<index>" names an item of an application form's image list.
TEST_F(PanelServicesTest, DesigningNamesImageListsOfForms) {
  THtPanel& panel = SitePanel();
  THtDocument* doc = panel.Doc();
  // This form is owned by the application and not by the panel's form, so its list can be reached
  // only by naming the form first.
  vcl::TForm designed(&vcl::Application());
  designed.SetName(u"Designed");
  auto* list = new vcl::TImageList(4, 4, &designed);
  list->SetName(u"icons");
  list->Add(gfx::TBitmap32(4, 4));
  const String item = doc->ImageListItem(list, 0);
  // The refusals below are empty strings, so an empty item would make the comparison with it
  // meaningless.
  ASSERT_FALSE(item.empty());
  EXPECT_EQ(panel.DoGetUrl(doc, u"/form/Designed/icons/0", nullptr), u"") << "only while designing";
  panel.SetDesigning(true);
  EXPECT_EQ(panel.DoGetUrl(doc, u"/form/Designed/icons/0", nullptr), item);
  EXPECT_EQ(panel.DoGetUrl(doc, u"/form/Designed/none/0", nullptr), u"");
  EXPECT_EQ(panel.DoGetUrl(doc, u"/form/Missing/icons/0", nullptr), u"");
  panel.SetDesigning(false);
}

TEST_F(PanelServicesTest, TheDocumentsAnswersExpireWithThePanel) {
  // Declared before the panel and without an owner, so that it is still there when its handler is
  // called after the panel's end.
  vcl::TPopupMenu menu(nullptr);
  THtPanel* panel = new THtPanel(&form);
  panel->SetPopupMenu(&menu);
  panel->SetParent(&form);
  panel->LoadFromFile(Name(site / "page.html"));
  // The document goes away with the panel, so its events are copied by value below and the
  // reference is not used after the delete.
  const THtDocument& doc = *panel->Doc();
  const TGetUrlEvent text = doc.OnGetUrl;
  const TGetImageEvent image = doc.OnGetImage;
  const auto param = doc.OnGetParam;
  const auto repaint = doc.OnRepaint;
  const auto click = doc.OnClick;
  const std::weak_ptr<void> alive = panel->AliveToken();
  int32_t hostParams = 0;
  panel->OnGetParam = [&hostParams](TElement*, const String&) {
    ++hostParams;
    return String(u"v");
  };
  // The handlers answer while the panel lives, so the empty answers further down come from its end
  // and not from a handler that never worked.
  EXPECT_EQ(image(nullptr, u"img.png", nullptr), Bytes(kPng));
  EXPECT_EQ(param(nullptr, u"p"), u"v");
  // Setting the popup menu put a handler of the panel's into it; the copy stands for a caller that
  // still holds that handler.
  const rtl::TNotifyEvent popup = menu.OnPopup;
  ASSERT_TRUE(popup);
  delete panel;
  EXPECT_TRUE(alive.expired());
  EXPECT_EQ(text(nullptr, u"style.css", nullptr), u"");
  EXPECT_EQ(image(nullptr, u"img.png", nullptr), rtl::TBytes());
  EXPECT_EQ(param(nullptr, u"p"), u"");
  // Still the one call made before the delete: the host's event is not reached through a dead
  // panel.
  EXPECT_EQ(hostParams, 1);
  // These three have no result to compare; they pass by returning without touching the freed
  // panel.
  repaint(nullptr);
  click(nullptr);
  popup(&menu);
}

// Off the UI thread the answer reads only the snapshot taken at the rebuild: the host's event, else
// the page's folder; image lists and the owner's components answer nothing there.
TEST_F(PanelServicesTest, BackgroundAnswersReadOnlyTheOriginSnapshot) {
  THtPanel* panel = &SitePanel();
  auto* list = new vcl::TImageList(4, 4, &form);
  list->SetName(u"icons");
  list->Add(gfx::TBitmap32(4, 4));
  panel->SetImages(list);
  TGetImageEvent image = panel->Doc()->OnGetImage;
  // The event is captured by reference, so assigning a new one to image below changes what later
  // calls run.
  auto onWorker = [&image](const String& Url) {
    rtl::TBytes answer;
    // Joined at once, so the answer is complete before it is returned and the references into this
    // frame stay valid.
    std::thread([&] { answer = image(nullptr, Url, nullptr); }).join();
    return answer;
  };
  EXPECT_EQ(onWorker(u"img.png"), Bytes(kPng));
  EXPECT_EQ(onWorker(u"0"), rtl::TBytes()) << "an item number, never the file \"0\"";
  EXPECT_EQ(onWorker(u"/form/icons/0"), rtl::TBytes());
  EXPECT_EQ(onWorker(u"../outside/secret.css"), rtl::TBytes());

  // Uses nothing but its arguments, so it can run on another thread and after the panel is gone.
  panel->OnGetImage = [](THtDocument*, const String& Url, TElement*) {
    return Bytes("host " + rtl::UTF8Encode(Url));
  };
  // The new event reaches other threads only through a fresh snapshot, so the page is rebuilt and
  // the event is copied again from the resulting document.
  panel->HTML().SetText(u"<p>again</p>");
  image = panel->Doc()->OnGetImage;
  EXPECT_EQ(onWorker(u"x.png"), Bytes("host x.png"));
  delete panel;
  EXPECT_EQ(onWorker(u"x.png"), Bytes("host x.png")) << "the snapshot outlives the panel";
}

// Through the document's own loader thread: a page's local and web images arrive, and a panel
// freed while its loads run leaves nothing behind that reaches it.
TEST_F(PanelServicesTest, BackgroundLoadsReachThePage) {
  // A PNG that can be decoded; the few bytes of kPng would do only where answers are compared byte
  // by byte.
  const std::string png = PngFile();
  Write(site / "real.png", png);
  LoopbackHttpServer server;
  server.Answer("/web.png", HttpResponse(200, "Content-Type: image/png\r\n", png));
  const String webImage = rtl::UTF8Decode(server.Url("/web.png"));
  Write(site / "images.html", "<img src=\"real.png\"><img src=\"" + server.Url("/web.png") + "\">");
  THtPanel& panel = MakePanel(200, 100);
  // Set before the load, so that this page's images already go to the loader thread.
  panel.SetBackgroundImageLoading(true);
  panel.LoadFromFile(Name(site / "images.html"));
  THtDocument& doc = *panel.Doc();
  WaitUntil([&] { return doc.AllImagesLoaded(); });
  EXPECT_EQ(doc.GetImage(u"real.png", nullptr)->State, hisLoaded);
  EXPECT_EQ(doc.GetImage(webImage, nullptr)->State, hisLoaded);
  // Ends the loader thread while the server and the site folder still exist.
  HtDestroyImageThread();
}

TEST_F(PanelServicesTest, BackgroundLoadsOutliveAFreedPanel) {
  const net::TTimeouts saved = net::DefaultTimeouts();
  // Keeps the wait for the stalled loads short, since ending the loader thread has to wait for the
  // one that is running.
  net::SetDefaultTimeouts({60000, 1500, 3000});
  LoopbackHttpServer server;
  // Promises 100 bytes and sends four, so the load stays open when the panel is deleted.
  server.Answer("/stall.png", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n\x89PNG",
                nettest::ReplyMode::Stall);
  std::string page;
  // The query makes four different addresses, ?0 to ?3, so the images do not share one load and
  // some still wait while the first one runs.
  for (int i = 0; i < 4; ++i)
    page += "<img src=\"" + server.Url("/stall.png?" + std::to_string(i)) + "\">";
  Write(site / "stalled.html", page);
  auto* panel = new THtPanel(&form);
  panel->SetBackgroundImageLoading(true);
  panel->SetParent(&form);
  panel->LoadFromFile(Name(site / "stalled.html"));
  // The first load has reached the stalling server: the panel goes while it runs (each stalls for
  // the idle time-out).
  WaitUntil([&] { return !server.Requests().empty(); });
  delete panel;
  // The loader's last answer and the results it queued meet no panel and no page.
  HtDestroyImageThread();
  // Run after the loader thread has ended, so nothing new can be queued; a queued result that
  // still pointed to the panel or its page would be used here.
  rtl::CheckSynchronize();
  vcl::ProcessMessages();
  net::SetDefaultTimeouts(saved);
}

// ---- Loads.

TEST_F(PanelServicesTest, AFilesByteOrderMarkSetsTheEncoding) {
  // The UTF-16 text needs its length given, as it is full of zero bytes: 2 for the mark and 2 for
  // each of the 11 characters of the markup make 24.
  const struct {
    std::string Bytes;
    THtmlEncoding Encoding;
  } cases[] = {
      {"\xEF\xBB\xBF<p>caf\xC3\xA9</p>", heUTF8},
      {std::string("\xFF\xFE<\0p\0>\0c\0a\0f\0\xE9\0<\0/\0p\0>\0", 24), heUTF16},
  };
  THtPanel& panel = MakePanel(200, 100);
  for (const auto& c : cases) {
    Write(site / "marked.html", c.Bytes);
    panel.LoadFromFile(Name(site / "marked.html"));
    EXPECT_EQ(panel.Doc()->GetInnerText(), u"caf\u00E9");
    EXPECT_EQ(panel.Doc()->Encoding, c.Encoding);
  }
}

TEST_F(PanelServicesTest, AFailedLoadKeepsThePageAndItsName) {
  THtPanel& panel = SitePanel();
  const String page = panel.CurrentFile();
  // Opening a pipe that has no writer would normally block, so the load has to refuse it without
  // waiting.
  ASSERT_EQ(::mkfifo((site / "fifo.html").c_str(), 0600), 0);
  // A missing file, a pipe and a folder all raise the same exception, and the name and the text
  // are checked after each, so a load must fail before it replaces anything.
  for (const fs::path& name : {site / "missing.html", site / "fifo.html", site / "sub"}) {
    EXPECT_THROW(panel.LoadFromFile(Name(name)), rtl::EFOpenError) << name;
    EXPECT_EQ(panel.CurrentFile(), page);
    EXPECT_EQ(panel.Doc()->GetInnerText(), u"page");
  }
  // Relies on nothing listening on port 1 of the loopback address, so the connection is refused.
  EXPECT_THROW(panel.LoadFromURL(u"http://127.0.0.1:1/x.html"), rtl::Exception);
  EXPECT_EQ(panel.CurrentFile(), page);
  EXPECT_EQ(panel.Doc()->GetInnerText(), u"page");
}

// The host's shorter defaults hold for the panel's requests: a stalled page fails, and the page
// shown stays.
TEST_F(PanelServicesTest, AStalledDownloadTimesOut) {
  const net::TTimeouts saved = net::DefaultTimeouts();
  net::SetDefaultTimeouts({60000, 300, 600});
  LoopbackHttpServer server;
  // Seven bytes of the promised 100 arrive and then nothing more, so without a time-out the load
  // would wait for the rest.
  server.Answer("/stall.html", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n<p>half",
                nettest::ReplyMode::Stall);
  server.Answer("/drip.html", HttpResponse(200, "", std::string(1200, 'x')), nettest::ReplyMode::Drip);
  THtPanel& panel = SitePanel();
  const String page = panel.CurrentFile();
  EXPECT_THROW(panel.LoadFromURL(rtl::UTF8Decode(server.Url("/stall.html"))), rtl::EOSError);
  EXPECT_THROW(panel.LoadFromURL(rtl::UTF8Decode(server.Url("/drip.html"))), rtl::EOSError);
  EXPECT_EQ(panel.CurrentFile(), page);
  EXPECT_EQ(panel.Doc()->GetInnerText(), u"page");
  net::SetDefaultTimeouts(saved);
}

TEST_F(PanelServicesTest, LoadFromUrlShowsTheBodyEvenWithoutWebLoading) {
  LoopbackHttpServer server;
  server.Answer("/page.html", HttpResponse(200, "Content-Type: text/html; charset=utf-8\r\n", "<p>web</p>"));
  THtPanel& panel = MakePanel(200, 100);
  // The switch governs what a page requests, not a page the host asks for itself.
  panel.SetWebLoading(false);
  const String url = rtl::UTF8Decode(server.Url("/page.html"));
  // Given a web address, LoadFromFile loads from the web and keeps the address as the current
  // name.
  panel.LoadFromFile(url);
  EXPECT_EQ(panel.Doc()->GetInnerText(), u"web");
  EXPECT_EQ(panel.CurrentFile(), url);
  // The server has no answer for this path and replies with its own text. Unlike a connection that
  // fails, such a reply raises nothing and replaces the page.
  panel.LoadFromURL(rtl::UTF8Decode(server.Url("/gone.html")));
  EXPECT_EQ(panel.Doc()->GetInnerText(), u"not found") << "a status page is a page";
}

TEST_F(PanelServicesTest, ResourcesDecodeByTheirEncoding) {
  const uint32_t systemPage = rtl::DefaultSystemCodePage();
  // The ANSI page is decoded by the system code page, so it is fixed for the test: in 1252 the
  // byte E9 is é, elsewhere it may be another character.
  rtl::SetDefaultSystemCodePage(1252);
  HtRegisterModuleResource(u"page8", u"23", Bytes("\xEF\xBB\xBF<p>caf\xC3\xA9</p>"));
  // Four UTF-16 characters, low byte first, make 8 bytes. There is no byte order mark, so only the
  // encoding passed to the load says how to read them.
  HtRegisterModuleResource(u"page16", u"23", Bytes(std::string("<\0p\0>\0\xE9\0", 8)));
  HtRegisterModuleResource(u"pageansi", u"23", Bytes("<p>\xE9</p>"));
  THtPanel& panel = MakePanel(200, 100);
  panel.LoadfromResource(u"page8", heUTF8);
  EXPECT_EQ(panel.Doc()->GetInnerText(), u"caf\u00E9");
  // Registered in lower case and asked for in upper case: resource names are matched without
  // regard to case.
  panel.LoadfromResource(u"PAGE16", heUTF16);
  EXPECT_EQ(panel.Doc()->GetInnerText(), u"\u00E9");
  panel.LoadfromResource(u"pageansi", heANSI);
  EXPECT_EQ(panel.Doc()->GetInnerText(), u"\u00E9");
  rtl::SetDefaultSystemCodePage(systemPage);
  // Caught by hand, because the message is checked as well as the type.
  try {
    panel.LoadfromResource(u"nothere", heUTF8);
    ADD_FAILURE() << "a missing resource raises";
  } catch (const rtl::EResNotFound& e) {
    EXPECT_EQ(e.Message(), u"Resource nothere not found");
  }
  // Still the text of the ANSI page, so a missing resource leaves the shown page alone.
  EXPECT_EQ(panel.Doc()->GetInnerText(), u"\u00E9");
}

// The encoding passed to a load belongs to that load; setting the text afterwards builds the page
// with heDefault again.
TEST_F(PanelServicesTest, AForcedEncodingHoldsForOneRebuild) {
  THtPanel& panel = MakePanel(200, 100);
  panel.LoadFromString(u"<p>s</p>", heUTF8, 0);
  EXPECT_EQ(panel.Doc()->Encoding, heUTF8);
  panel.HTML().SetText(u"<p>t</p>");
  EXPECT_EQ(panel.Doc()->Encoding, heDefault);
}

}  // namespace
}  // namespace vexo::tests
