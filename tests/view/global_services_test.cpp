// The process-wide services: one instance, replaced whole by the host, the global styles and the
// virtual image sources.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "parse_time_fixture.h"
#include "vexo/core/base/fast_string_list.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/view/document/document.h"
#include "vexo/view/resources/global_services.h"
#include "vexo/view/resources/virtual_images.h"

namespace vexo::tests {
namespace {

// Gives the same three bytes for any request and keeps each URL as it arrived, so a test can check
// which part of an image name reaches a source.
class TFixedSource : public THtVirtualImageSource {
 public:
  bool GetImage(const String& URL, rtl::TBytes& ImageData) override {
    Asked.push_back(URL);
    ImageData = {1, 2, 3};
    return true;
  }
  std::vector<String> Asked;
};

// Makes the process's services a fresh THtGlobal for the test; the start-up object comes back after.
class FreshServices : public ::testing::Test {
 protected:
  FreshServices() {
    // Clearing the installed object makes the next HtGlobal() call supply a new one. Saved already
    // holds the start-up object by now, because member initializers run before this body.
    InstallHtGlobal(nullptr);
    Fresh = HtGlobal();
  }
  // Runs after a failed assertion too, and does no harm where the test has already put Saved back.
  // Members outlive the destructor's body, so Saved is still valid here.
  ~FreshServices() override { InstallHtGlobal(Saved); }

  const rtl::TRefPtr<IHtGlobal> Saved = HtGlobal();
  rtl::TRefPtr<IHtGlobal> Fresh;
};

TEST(GlobalServicesTest, OneInstanceOnly) {
  try {
    const rtl::TRefPtr<IHtGlobal> second(new THtGlobal());
    FAIL() << "a second instance was made";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), u"Only single instance of THtGlobal is allowed");
  }
  // The refused construction must leave the installed object in place, with its "_resource" source
  // still answering.
  EXPECT_TRUE(HtGlobal()->IsVirtualImage(u"_resource/logo"));
}

TEST_F(FreshServices, AnInstalledObjectReplacesSourceStylesAndReaderTogether) {
  rtl::TStringList styles;
  styles.Add(u"p { color: red }");
  Fresh->SetStyles(styles);
  Fresh->SetOnGetUrl([](THtDocument*, const String& Url, TElement*) { return u"fresh:" + Url; });
  // The start-up object answers for this name, so a false here shows that the sources were swapped
  // along with the object.
  EXPECT_FALSE(Fresh->IsVirtualImage(u"_resource/logo"));

  THtDocument doc;
  doc.SetInnerHTML(u"<p id=p>x</p>");
  EXPECT_EQ(doc.GetURL(u"a.css", nullptr), u"fresh:a.css");
  EXPECT_EQ(MatchedDeclarations(*doc.Styles, doc, u"p"), std::vector<String>{u"color:red;"});

  // From here on documents meet the start-up object again: no URL handler, so the address comes
  // back empty, and no rule for p.
  InstallHtGlobal(Saved);
  THtDocument later;
  later.SetInnerHTML(u"<p id=p>x</p>");
  EXPECT_EQ(later.GetURL(u"a.css", nullptr), u"");
  EXPECT_TRUE(MatchedDeclarations(*later.Styles, later, u"p").empty());
  EXPECT_TRUE(HtGlobal()->IsVirtualImage(u"_resource/logo"));
}

TEST_F(FreshServices, StylesParseWholeThenTheLinesAddedSinceAsLines) {
  rtl::TStringList styles;
  styles.Add(u"p { color: red }");
  Fresh->SetStyles(styles);
  // Asking for the sheet now gets the first rule parsed, so the two lines added below count as
  // later additions.
  const std::shared_ptr<const TCSSStyleSheet> first = Fresh->StyleSheet();
  // Joined without a break these would read "0auto".
  Fresh->GetStyles().Add(u"p { margin: 0");
  Fresh->GetStyles().Add(u"auto }");
  THtDocument doc;
  doc.SetInnerHTML(u"<p id=p>x</p>");
  EXPECT_EQ(MatchedDeclarations(*doc.Styles, doc, u"p"),
            (std::vector<String>{u"color:red;", u"margin:0 auto;"}));

  // New styles replace the old ones whole: the old rule goes, every new line is read.
  rtl::TStringList replaced;
  replaced.Add(u"em { color: blue }");
  replaced.Add(u"p { color: green }");
  Fresh->SetStyles(replaced);
  THtDocument after;
  after.SetInnerHTML(u"<p id=p>x</p>");
  EXPECT_EQ(MatchedDeclarations(*after.Styles, after, u"p"), std::vector<String>{u"color:green;"});
  // The first document keeps the rules it took.
  EXPECT_EQ(MatchedDeclarations(*doc.Styles, doc, u"p").size(), 2u);
}

TEST_F(FreshServices, VirtualSourcesAnswerForTheRestAfterTheirName) {
  auto source = std::make_unique<TFixedSource>();
  // Taken before the move, since registration takes over the pointer; the reference holds as long
  // as the source stays registered in Fresh.
  TFixedSource& fixed = *source;
  Fresh->RegisterVirtualImageSource(u"Icons", std::move(source));
  EXPECT_TRUE(Fresh->IsVirtualImage(u"ICONS/a/b.png"));
  EXPECT_TRUE(Fresh->IsVirtualImage(u"icons"));
  // The name must match up to a slash or the end; a longer word that merely starts with it does
  // not count.
  EXPECT_FALSE(Fresh->IsVirtualImage(u"iconsx/a"));
  rtl::TBytes bytes;
  EXPECT_TRUE(Fresh->GetImage(u"icons/a/B.png", bytes));
  EXPECT_TRUE(Fresh->GetImage(u"Icons", bytes));
  EXPECT_FALSE(Fresh->GetImage(u"other/a.png", bytes));
  // The name is matched without regard to case, but the rest keeps its own: "icons/a/B.png" asks
  // for "a/B.png", and the bare name asks for an empty string. Neither the IsVirtualImage calls
  // nor "other/a.png" reached the source.
  EXPECT_EQ(fixed.Asked, (std::vector<String>{u"a/B.png", u""}));
}

TEST(GlobalServicesTest, ModuleResourcesByNameAndType) {
  HtRegisterModuleResource(u"Logo", u"PNG", {1});
  HtRegisterModuleResource(u"Logo", u"2", {2});
  HtRegisterModuleResource(u"Logo", u"png", {3});  // the same resource again
  struct TCase {
    const char16_t* Url;
    bool Found;
    rtl::TBytes Bytes;
  };
  // Types ignore case, so the third registration replaces the first and "logo:png" gives {3}, not
  // {1}. Without a type the lookup finds the one registered as "2".
  const TCase cases[] = {
      {u"_resource/logo:png", true, {3}}, {u"_RESOURCE/LOGO:Png", true, {3}},
      {u"_resource/logo", true, {2}},     {u"_resource/logo:2", true, {2}},
      {u"_resource/logo:gif", false, {}}, {u"_resource/nothing", false, {}},
      {u"_resource", false, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(rtl::UTF8Encode(c.Url));
    // Fresh for each case, so a failed lookup must leave it empty rather than show the bytes of
    // the case before.
    rtl::TBytes bytes;
    EXPECT_EQ(HtGlobal()->GetImage(c.Url, bytes), c.Found);
    EXPECT_EQ(bytes, c.Bytes);
  }
}

}  // namespace
}  // namespace vexo::tests
