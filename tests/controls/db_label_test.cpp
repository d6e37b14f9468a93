// A data-aware label over an in-memory data set: what each kind of field gives, the caption
// following the current record, field pictures drawn, and field values kept from running code.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "panel_offscreen.h"
#include "standard_fixture.h"
#include "vexo/controls/data/data_registration.h"
#include "vexo/controls/data/db_label.h"
#include "vexo/controls/data/template_panel.h"
#include "vexo/controls/data/templated_doc.h"
#include "vexo/gfx/bmp.h"
#include "vexo/gfx/png.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/image.h"
#include "vexo/vcl/data_link.h"
#include "vexo/vcl/mem_data_set.h"
#include "vexo/vcl/registration.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/surface/color_helpers.h"

namespace vexo::tests {
namespace {

// Twelve pixels in all, few enough that the byte arithmetic in PhotoPng never wraps.
constexpr int32_t kPhotoWidth = 4;
constexpr int32_t kPhotoHeight = 3;

// An opaque 4 x 3 PNG, each pixel its own colour.
rtl::TBytes PhotoPng() {
  gfx::TBgraImage image;
  image.Width = kPhotoWidth;
  image.Height = kPhotoHeight;
  for (int32_t i = 0; i < kPhotoWidth * kPhotoHeight; ++i) {
    // The index runs from 0 to 11, so step runs from 0 to 220 and stays within a byte. Pixel 0
    // gets 0 and 255 in its first two channels, pixel 11 gets 220 and 35. From index 13 on (260)
    // the cast would wrap.
    const auto step = static_cast<uint8_t>(i * 20);
    image.Pixels.insert(image.Pixels.end(), {step, static_cast<uint8_t>(255 - step), 0x40, 0xFF});
  }
  return gfx::EncodePng(image);
}

// Reads the parsed body with its tags dropped, so a field's markup shows up here only as its text.
// Html below keeps the tags, for tests that care about the markup itself.
std::string Text(const THtDBLabel& Label) {
  return rtl::UTF8Encode(Label.Doc()->Body()->GetInnerText());
}

std::string Html(const THtDBLabel& Label) {
  return rtl::UTF8Encode(Label.Doc()->Body()->GetInnerHTML());
}

// The data set is filled but left closed, so each test picks the moment of data.Open() and can
// look at the label before it.
class DBLabelTest : public StandardControlsTest {
 protected:
  DBLabelTest() {
    data.AddField(u"Name", vcl::ftString);
    data.AddField(u"Notes", vcl::ftMemo);
    data.AddField(u"Count", vcl::ftInteger);
    data.AddField(u"Photo", vcl::ftGraphic);
    data.AddField(u"Broken", vcl::ftBlob);
    // The first record has a value for every field, with Broken holding four letters that no
    // picture decoder can read. The second stops after Count, which leaves its Photo and Broken
    // empty.
    data.AppendRecord({u"Ann", u"<b>bold</b> note", 3, PhotoPng(), rtl::TBytes{'n', 'o', 'p', 'e'}});
    data.AppendRecord({u"Bob", u"plain", 4});
    source.SetDataSet(&data);
  }

  THtDBLabel& MakeLabel(const String& Caption) {
    auto& label = Make<THtDBLabel>(10, 10, 200, 20);
    label.SetCaption(Caption);
    label.SetDataSource(&source);
    return label;
  }

  // Declared before the source that points at it: members are destroyed in reverse order, so the
  // source goes first.
  vcl::TMemDataSet data{nullptr};
  vcl::TDataSource source{nullptr};
};

TEST_F(DBLabelTest, EachKindOfFieldGivesItsValue) {
  auto& label = MakeLabel(u"<p>x</p>");
  // Has to run before data.Open(), as it is the only check here of a closed data set.
  EXPECT_EQ(label.GetFieldValue(u"Name"), u"") << "nothing from a closed data set";
  data.Open();
  const struct {
    const char16_t* Field;
    const char16_t* Value;
  } cases[] = {
      {u"Name", u"Ann"}, {u"name", u"Ann"}, {u"Notes", u"<b>bold</b> note"},
      {u"Count", u"3"},  {u"Missing", u""}, {u"Broken", u""},  // no picture in these bytes
  };
  // Field names match whatever their case, and an unknown name gives an empty string instead of
  // raising an error.
  for (const auto& c : cases)
    EXPECT_EQ(label.GetFieldValue(c.Field), c.Value) << rtl::UTF8Encode(c.Field);

  // The picture comes back as an opaque 32-bit BMP of the same pixels.
  const rtl::TBytes bmp = HtStringToImageBytes(label.GetFieldValue(u"Photo"));
  // The decoder's result is a pointer that the comparison dereferences, so a failed decode has to
  // end the test at the assertion.
  const std::unique_ptr<gfx::TBitmap32> decoded = gfx::DecodeBmp(bmp);
  ASSERT_NE(decoded, nullptr);
  const std::unique_ptr<gfx::TBitmap32> original = gfx::DecodePngBitmap(PhotoPng());
  EXPECT_EQ(PixelDifferences(*decoded, *original), "");

  data.Next();
  EXPECT_EQ(label.GetFieldValue(u"Photo"), u"") << "an empty blob";
}

// The label is never told to refresh: every step acts on the data set alone, and the new text has
// to arrive through the data link.
TEST_F(DBLabelTest, TheCaptionFollowsEveryRecordChange) {
  auto& label = MakeLabel(u"Name: <!--#Name--> (<!--#Count-->) <!--#Notes-->");
  EXPECT_EQ(Text(label), "Name:  () ") << "a closed data set leaves every placeholder empty";
  data.Open();
  EXPECT_EQ(Text(label), "Name: Ann (3) bold note");
  EXPECT_NE(Html(label).find("<b>bold</b>"), std::string::npos) << "a field's markup stays markup";
  data.Next();
  EXPECT_EQ(Text(label), "Name: Bob (4) plain");
  // Changes the current record in place, without moving the cursor, and the caption has to follow
  // that too.
  data.FieldByName(u"Name").SetAsString(u"Bo");
  EXPECT_EQ(Text(label), "Name: Bo (4) plain");
  data.Prior();
  EXPECT_EQ(Text(label), "Name: Ann (3) bold note");
  // Taken while Notes is still a single line, so that the three paragraphs set next must make the
  // label higher.
  const int32_t oneLine = label.Height();
  data.FieldByName(u"Notes").SetAsString(u"<p>one</p><p>two</p><p>three</p>");
  EXPECT_GT(label.Height(), oneLine) << "the label measures the new document";
  data.Close();
  EXPECT_EQ(Text(label), "Name:  () ");
}

// Field values are outside data: what they show stays, what would run goes.
TEST_F(DBLabelTest, FieldValuesLoseScriptsAndEventAttributes) {
  data.Open();
  data.FieldByName(u"Notes").SetAsString(
      u"<b onclick=\"form.DeleteAll\" ONMOUSEOVER=\"x\" title=\"kept\">bold</b><script>DeleteAll()</script>"
      u"<i>after</i>");
  auto& label = MakeLabel(u"<p>n</p><!--#Notes-->");
  // A script element goes together with its content, so DeleteAll() doesn't remain as text. Event
  // attributes go whatever their case, while title stays.
  EXPECT_EQ(label.GetParam(nullptr, u"Notes"), u"<b title=\"kept\">bold</b><i>after</i>");
  // The same value once it has been parsed into the caption, not just as GetParam returns it.
  const std::string html = Html(label);
  EXPECT_EQ(html.find("onclick"), std::string::npos);
  EXPECT_EQ(html.find("script"), std::string::npos);
  EXPECT_NE(html.find("<b title=\"kept\">bold</b>"), std::string::npos);
}

TEST_F(DBLabelTest, FieldUrlsGiveFieldsAndOtherUrlsGoToTheHandler) {
  data.Open();
  auto& label = MakeLabel(u"<p>x</p>");
  // The prefix shows who answered: "host:" can only come from this handler, so /db/Missing giving
  // an empty string proves that the handler was not asked.
  label.SetOnGetUrl([](THtDocument*, const String& Url, TElement*) { return u"host:" + Url; });
  EXPECT_EQ(label.GetUrl(nullptr, u"/db/Count", nullptr), u"3");
  EXPECT_EQ(label.GetUrl(nullptr, u"/db/Missing", nullptr), u"");
  EXPECT_EQ(label.GetUrl(nullptr, u"a.css", nullptr), u"host:a.css");
  ASSERT_TRUE(label.Doc()->OnGetUrl);
  // Setting the label's handler must not replace the one on the document, or /db/ addresses in a
  // caption would reach the handler and come back as "host:/db/Name".
  EXPECT_EQ(label.Doc()->OnGetUrl(label.Doc(), u"/db/Name", nullptr), u"Ann")
      << "the document keeps the label's own answer";
  label.SetOnGetUrl(nullptr);
  EXPECT_EQ(label.GetUrl(nullptr, u"a.css", nullptr), u"");
}

// The shown picture against the same picture given to an off-screen document directly.
TEST_F(DBLabelTest, AFieldPictureIsDrawnWhereItsImageStands) {
  data.Open();
  // The second image can't be decoded. Its counterpart below, none.png, gets empty bytes, so both
  // documents lay out one picture and one failed image.
  auto& label = MakeLabel(u"<img src=\"/db/Photo\" style=\"display:block\"><img src=\"/db/Broken\">");
  label.SetTransparent(false);
  label.SetColor(0x00FFFFFF);
  label.Repaint();
  const std::unique_ptr<gfx::TBitmap32> shown = Shot(label);

  THtDocument doc;
  doc.DefaultFontName = u"Arial";
  // A font height may be negative, as in {-11, 96, 15, 21} of the combo tests, while the document
  // wants a positive size.
  doc.DefaultFontSize = static_cast<float>(std::abs(label.Font().Height()));
  doc.DefaultBackgroundColor = 0xFFFFFFFF;
  const rtl::TBytes png = PhotoPng();
  doc.OnGetImage = [&png](THtDocument*, const String& Url, TElement*) {
    return Url == u"photo.png" ? png : rtl::TBytes();
  };
  doc.Parse(u"<img src=\"photo.png\" style=\"display:block\"><img src=\"none.png\">");
  doc.CalcSize(label.Width(), 0);
  gfx::TBitmap32 expected(label.Width(), label.Height());
  // The bitmap needs the label's white before the document is drawn over it.
  gfx::Fill(expected, {0, 0, label.Width(), label.Height()}, 0xFFFFFFFF);
  doc.Draw(&expected, {0, 0, label.Width(), label.Height()});
  EXPECT_EQ(PixelDifferences(*shown, expected), "");
  // The comparison above would also pass if both pictures were absent; this ties the result to the
  // PNG's own first pixel. The OR sets the alpha byte, so only the colour counts.
  EXPECT_EQ(shown->Pixel(0, 0) | 0xFF000000u, gfx::DecodePngBitmap(png)->Pixel(0, 0)) << "the picture shows";
}

// As the plain label: the form shows around the caption's text, never a black box.
TEST_F(DBLabelTest, ATransparentLabelShowsTheFormThrough) {
  data.Open();
  auto& label = MakeLabel(u"Name: <b><!--#Name--></b>");
  ASSERT_TRUE(label.Transparent());
  const std::unique_ptr<gfx::TBitmap32> shown = Shot(label);

  THtDocument doc;
  doc.DefaultFontName = u"Arial";
  doc.DefaultFontSize = static_cast<float>(std::abs(label.Font().Height()));
  doc.DefaultBackgroundColor = 0;
  doc.SetTransparent(true);
  doc.Parse(u"Name: <b>Ann</b>");
  doc.CalcSize(label.Width(), 0);
  gfx::TBitmap32 expected(label.Width(), label.Height());
  // Stands for the form behind the label, so it has to stay equal to the form's colour.
  gfx::Fill(expected, {0, 0, label.Width(), label.Height()}, 0xFFF0E0D0);
  doc.Draw(&expected, {0, 0, label.Width(), label.Height()});
  EXPECT_EQ(PixelDifferences(*shown, expected), "");
  // The bottom right corner lies clear of the short text, so the form's colour must be there
  // unchanged.
  EXPECT_EQ(shown->Pixel(label.Width() - 1, label.Height() - 1), 0xFFF0E0D0u);
}

TEST_F(DBLabelTest, TheLabelAnswersItsLinkAndLetsAFreedSourceGo) {
  auto& label = MakeLabel(u"<p>x</p>");
  // The inner cast converts to the base class before the pointer becomes a number, since a base
  // part may have a different address from the whole object.
  EXPECT_EQ(label.Perform(vcl::CM_GETDATALINK, 0, 0),
            reinterpret_cast<intptr_t>(static_cast<vcl::TDataLink*>(&label.DataLink())));
  // A source of its own, because the fixture's can't be freed in the middle of a test.
  auto other = std::make_unique<vcl::TDataSource>(nullptr);
  label.SetDataSource(other.get());
  EXPECT_EQ(label.DataSource(), other.get());
  other.reset();
  EXPECT_EQ(label.DataSource(), nullptr);
  data.Open();  // nothing reaches the label through the freed source
  delete &label;
  data.Next();  // nor a freed label through this source
}

TEST(DataControlsRegistration, BothControlsAreOnTheHtmlPage) {
  InitializeView();
  RegisterDataControls();
  const auto& palette = vcl::ComponentPalette();
  const auto page = std::find_if(palette.begin(), palette.end(),
                                 [](const vcl::TPalettePage& P) { return P.Name == u"HTML Controls"; });
  // Stops the test before the end iterator is dereferenced in the loop.
  ASSERT_NE(page, palette.end());
  // Exactly one entry for each class: a missing registration gives 0 and a repeated one 2.
  for (const rtl::TClass expected : {&THtDBLabel::StaticClass(), &THtTemplatePanel::StaticClass()})
    EXPECT_EQ(std::count(page->Classes.begin(), page->Classes.end(), expected), 1)
        << rtl::UTF8Encode(expected->ClassName());
}

}  // namespace
}  // namespace vexo::tests
