// Find and replace through the dialogs: each Find Next in either direction, with case and whole-word
// options, and Replace All, on small pages with hand-counted positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel_fixture.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/vcl/dialogs.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/text/selection.h"
#include "vexo/view/text/text_element.h"

namespace vexo::tests {
namespace {

using PanelFindTest = PanelTest;

// Each hit as "element text@position", up to the first miss (which clears the selection).
std::vector<std::string> FindAll(THtPanel& Panel, const String& Text, vcl::TFindOptions Options) {
  vcl::TFindDialog dialog;
  dialog.SetFindText(Text);
  dialog.SetOptions(Options);
  // The table's cases share one panel, so the last hit of one case would otherwise be the starting
  // point of the next. From an empty selection a downward search starts at the page's beginning
  // and an upward one at its end.
  Panel.Doc()->Selection->Clear();
  std::vector<std::string> hits;
  // The longest expected list has four hits, so eight steps are enough. A search that wraps round
  // or stays in place runs into the cap and gets the "..." entry, which fails the comparison
  // instead of looping forever.
  for (int step = 0; step < 8; ++step) {
    Panel.FindDialogFind(&dialog);
    const TDocSelection& selection = *Panel.Doc()->Selection;
    if (selection.Empty()) return hits;
    // StartPos counts from 1: in "a cat cathedral" the first "cat" is at 3 and the one inside
    // "cathedral" at 7.
    hits.push_back(rtl::UTF8Encode(static_cast<TTextElement*>(selection.StartElement())->Text()) + "@" +
                   std::to_string(selection.StartPos));
    // EndPos is exclusive: "cat" at 3 ends at 6, and 6 - 3 is the length of the text.
    EXPECT_EQ(selection.EndPos - selection.StartPos, static_cast<int32_t>(Text.size()));
  }
  hits.push_back("...");
  return hits;
}

TEST_F(PanelFindTest, FindNextWalksTheHitsInTheDialogsDirection) {
  using vcl::frDown, vcl::frMatchCase, vcl::frWholeWord;
  THtPanel& panel = MakePanel(400, 100, hsbNone, u"<p>a cat cathedral</p><p>Cat cat</p>");
  panel.SetEnableSelection(true);
  const std::string first = "a cat cathedral";
  // Without frDown the same hits come in reverse order. frMatchCase drops only the capital "Cat"
  // at 1, and frWholeWord only the hit inside "cathedral". Searching "a" as a whole word skips the
  // letters inside "cat" and "cathedral".
  const struct {
    const char16_t* Text;
    vcl::TFindOptions Options;
    std::vector<std::string> Hits;
  } cases[] = {
      {u"cat", {frDown}, {first + "@3", first + "@7", "Cat cat@1", "Cat cat@5"}},
      {u"cat", {frDown, frMatchCase}, {first + "@3", first + "@7", "Cat cat@5"}},
      {u"cat", {frDown, frWholeWord}, {first + "@3", "Cat cat@1", "Cat cat@5"}},
      {u"cat", {}, {"Cat cat@5", "Cat cat@1", first + "@7", first + "@3"}},
      {u"cat", {frWholeWord}, {"Cat cat@5", "Cat cat@1", first + "@3"}},
      {u"a", {frWholeWord}, {first + "@1"}},
      {u"a", {frDown, frWholeWord}, {first + "@1"}},
      {u"dog", {frDown}, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FindAll(panel, c.Text, c.Options), c.Hits) << rtl::UTF8Encode(c.Text);
}

TEST_F(PanelFindTest, StepsBetweenTwoPaintsPaintOnceAndScrollToTheLastHit) {
  String page;
  for (int i = 0; i < 60; ++i)
    page += u"<p>line " + rtl::IntToStr(i) + (i % 20 == 19 ? u" cat" : u"") + u"</p>";
  THtPanel& panel = MakePanel(300, 100, hsbAuto, page);
  panel.SetEnableSelection(true);
  int paints = 0;
  // MakePanel has already run the message queue, so the page's first paint is over and is not
  // counted.
  panel.AfterPaint = [&paints](rtl::TObject*) { ++paints; };
  vcl::TFindDialog dialog;
  dialog.SetFindText(u"cat");
  dialog.SetOptions({vcl::frDown});
  for (int step = 0; step < 3; ++step)
    panel.FindDialogFind(&dialog);
  EXPECT_EQ(paints, 0) << "no paint inside a step";
  // The paint waits in the queue until here, and the three steps share it.
  vcl::ProcessMessages();
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(rtl::UTF8Encode(static_cast<TTextElement*>(panel.Doc()->Selection->StartElement())->Text()),
            "line 59 cat");
  EXPECT_GT(panel.OffsetY, 0) << "the last hit is in view";
}

TEST_F(PanelFindTest, ReplaceAllReplacesEachHitOnce) {
  using vcl::frDown, vcl::frReplaceAll, vcl::frWholeWord;
  // "a cat" contains the searched text, so a search that looked again inside its own replacement
  // would never finish. Both directions must give the same text.
  const struct {
    const char16_t* Replacement;
    vcl::TFindOptions Options;
    const char16_t* Result;
  } cases[] = {
      {u"a cat", {frDown, frReplaceAll}, u"a cat a cathedral a cat"},
      {u"a cat", {frReplaceAll}, u"a cat a cathedral a cat"},
      {u"dog", {frDown, frReplaceAll, frWholeWord}, u"dog cathedral dog"},
      {u"dog", {frReplaceAll, frWholeWord}, u"dog cathedral dog"},
  };
  for (const auto& c : cases) {
    THtPanel& panel = MakePanel(400, 100, hsbNone, u"<p>cat cathedral cat</p>");
    panel.SetEnableSelection(true);
    vcl::TReplaceDialog dialog;
    dialog.SetFindText(u"cat");
    dialog.SetReplaceText(c.Replacement);
    dialog.SetOptions(c.Options);
    panel.FindDialogReplace(&dialog);
    EXPECT_EQ(panel.Doc()->GetInnerText(), c.Result) << rtl::UTF8Encode(c.Replacement);
    // Every case edits its page and needs a new panel. Without the delete the old ones would pile
    // up on the form at the same bounds until the fixture ends.
    delete &panel;
  }
}

// Hits in several elements, more than one per element, a replacement longer than the hit: each
// later hit is found where the earlier replacements moved it, and the page is laid out once, over
// the new text.
TEST_F(PanelFindTest, ReplaceAllLaysThePageOutOnce) {
  THtPanel& panel = MakePanel(400, 100, hsbNone, u"<p>cat cat cat</p><p>cat</p>");
  panel.SetEnableSelection(true);
  THtDocument& doc = *panel.Doc();
  int32_t refreshes = 0;
  // The handler already in place is copied and called from the counting one, so the refresh still
  // does its work while it is counted.
  const TNotifyEvent repaint = doc.OnRepaint;
  doc.OnRepaint = [&refreshes, repaint](rtl::TObject* Sender) {
    ++refreshes;
    repaint(Sender);
  };
  vcl::TReplaceDialog dialog;
  dialog.SetFindText(u"cat");
  dialog.SetReplaceText(u"tiger");
  dialog.SetOptions({vcl::frDown, vcl::frReplaceAll});
  panel.FindDialogReplace(&dialog);
  EXPECT_EQ(doc.GetInnerText(), u"tiger tiger tiger\r\ntiger");
  EXPECT_EQ(refreshes, 1);
  // FindText takes the start position by reference and leaves the hit's position in it, so it
  // needs a variable, set to 1 for the start of the text.
  int32_t pos = 1;
  auto* first = static_cast<TTextElement*>(doc.FindText(u"tiger", pos, &doc, true, false));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->LastRun(), nullptr);
  // "tiger tiger tiger" has 3 x 5 + 2 = 17 characters. A run left from "cat cat cat" would end at
  // 11.
  EXPECT_EQ(first->LastRun()->LastChar(), 17) << "the line blocks are the new text's";

  refreshes = 0;
  dialog.SetFindText(u"lion");
  panel.FindDialogReplace(&dialog);
  EXPECT_EQ(refreshes, 0) << "nothing replaced, nothing laid out";
}

// A replacement at the start of a block whose rules style its first letter shows the new letter,
// from the block's own rule or from an outer block's; a page without such rules is not restyled
// for the edit.
TEST_F(PanelFindTest, ReplaceAllShowsTheNewFirstLetter) {
  // A null Letter means that the text must have no first-letter element. The first-line case shows
  // that another pseudo-element's rule does not bring one.
  const struct {
    const char16_t* Page;
    const char16_t* Letter;
  } cases[] = {
      {u"<style>p::first-letter { color: red }</style><p>cat sat</p>", u"b"},
      {u"<style>div::first-letter { font-size: 30px }</style><div><p>cat sat</p></div>", u"b"},
      {u"<style>p::first-line { color: red }</style><p>cat sat</p>", nullptr},
      {u"<p>cat sat</p>", nullptr},
  };
  for (const auto& c : cases) {
    THtPanel& panel = MakePanel(400, 100, hsbNone, c.Page);
    panel.SetEnableSelection(true);
    vcl::TReplaceDialog dialog;
    dialog.SetFindText(u"cat");
    dialog.SetReplaceText(u"bat");
    dialog.SetOptions({vcl::frDown, vcl::frReplaceAll});
    panel.FindDialogReplace(&dialog);
    int32_t pos = 1;
    // The whole word is found in one text element even where its first letter is styled apart. The
    // letter's own copy hangs below FirstLetter(), and that copy would still read "c" if it were
    // not rebuilt.
    auto* text = static_cast<TTextElement*>(panel.Doc()->FindText(u"bat", pos, panel.Doc(), true, false));
    ASSERT_NE(text, nullptr) << rtl::UTF8Encode(c.Page);
    TElement* letter = text->FirstLetter();
    if (!c.Letter) {
      EXPECT_EQ(letter, nullptr) << rtl::UTF8Encode(c.Page);
    } else {
      ASSERT_NE(letter, nullptr) << rtl::UTF8Encode(c.Page);
      EXPECT_EQ(static_cast<TTextElement*>(letter->E_(0))->Content(), c.Letter);
    }
    delete &panel;
  }
}

// Without Replace All the selection is replaced, whatever it holds.
TEST_F(PanelFindTest, ReplaceReplacesTheSelection) {
  THtPanel& panel = MakePanel(400, 100, hsbNone, u"<p>cat cathedral</p>");
  panel.SetEnableSelection(true);
  vcl::TReplaceDialog dialog;
  // The options stay at their defaults, without frReplaceAll. The search text plays no part in the
  // result: "cat" occurs twice and neither is touched.
  dialog.SetFindText(u"cat");
  dialog.SetReplaceText(u"X");
  panel.FindDialogReplace(&dialog);
  EXPECT_EQ(panel.Doc()->GetInnerText(), u"cat cathedral") << "an empty selection changes nothing";
  TDocSelection& selection = *panel.Doc()->Selection;
  int32_t pos = 1;
  // In "cat cathedral" the hit starts at 8, so the selection set below runs from 8 to 14, the end
  // being exclusive.
  TElement* text = panel.Doc()->FindText(u"hedral", pos, panel.Doc(), true, false);
  selection.SetStartElement(text);
  selection.SetEndElement(text);
  selection.StartPos = pos;
  selection.EndPos = pos + 6;
  panel.FindDialogReplace(&dialog);
  EXPECT_EQ(panel.Doc()->GetInnerText(), u"cat catX");
}

// The panel's own dialogs are made once, owned by the form, bound and run; freed by the form they
// are forgotten.
TEST_F(PanelFindTest, ThePanelsOwnDialogsAreBoundToItsHandlers) {
  THtPanel& panel = MakePanel(400, 100, hsbNone, u"<p>a cat</p>");
  panel.SetEnableSelection(true);
  vcl::TReplaceDialog dialog;
  int32_t runs = 0;
  // This plays the user's part while the dialog runs. OnReplace must already be bound when
  // OnExecute is called, or the replacement could not happen from inside it.
  dialog.OnExecute = [&runs](vcl::TFindDialog& Dialog) {
    ++runs;
    Dialog.SetFindText(u"cat");
    auto& replace = dynamic_cast<vcl::TReplaceDialog&>(Dialog);
    replace.SetReplaceText(u"dog");
    replace.SetOptions({vcl::frDown, vcl::frReplaceAll});
    replace.OnReplace(&replace);
    return true;
  };
  panel.ReplaceDialog(&dialog);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(panel.Doc()->GetInnerText(), u"a dog");
  ASSERT_TRUE(dialog.OnFind);
  panel.FindDialog(nullptr);
  // Looks only among the form's components, so the local dialog, which was given no owner, cannot
  // be mistaken for the panel's own.
  const auto own = [this] {
    for (int32_t i = 0; i < form.ComponentCount(); ++i)
      if (auto* found = dynamic_cast<vcl::TFindDialog*>(form.Components(i))) return found;
    return static_cast<vcl::TFindDialog*>(nullptr);
  };
  vcl::TFindDialog* made = own();
  ASSERT_NE(made, nullptr);
  panel.FindDialog(nullptr);
  // Deleting the dialog directly has the effect of the form freeing it. If the panel kept its
  // pointer, the next FindDialog call would use a destroyed object.
  delete made;
  panel.FindDialog(nullptr);
  EXPECT_NE(own(), nullptr) << "made again after the form freed it";
  // The copy keeps the handler callable whatever the panel's destructor does to the dialog's
  // events.
  const rtl::TNotifyEvent find = dialog.OnFind;
  delete &panel;
  dialog.SetFindText(u"dog");
  // No expectation follows: the handler has outlived its panel, and the call must return without
  // touching it.
  find(&dialog);
}

}  // namespace
}  // namespace vexo::tests
