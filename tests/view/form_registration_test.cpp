// The form and frame tags reach their classes; comments are never laid out; a fieldset's legend slot
// takes the nearest background before it is drawn.
#include <gtest/gtest.h>

#include <string>

#include "input_page.h"
#include "vexo/controls/data/templated_comment.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/values/background.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_registry.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/forms/comment_element.h"
#include "vexo/view/forms/field_set_element.h"
#include "vexo/view/forms/frame_elements.h"
#include "vexo/view/forms/input_element.h"
#include "vexo/view/forms/label_element.h"
#include "vexo/view/forms/select_element.h"
#include "vexo/view/forms/text_area_element.h"
#include "vexo/view/initialization.h"

namespace vexo::tests {
namespace {

// The controls' start-up registers "!" after the form elements: the templated comment, a comment
// element too, is the one that stands.
TEST(FormRegistration, TagsReachTheirClassesAndALaterCommentClassWins) {
  InitializeView();
  const struct {
    const char16_t* Tag;
    const TElementClass* Class;
  } tags[] = {
      {u"frameset", &TFrameSetElement::StaticClass()}, {u"frame", &TFrameElement::StaticClass()},
      {u"label", &THtLabelElement::StaticClass()},     {u"!", &TTemplatedComment::StaticClass()},
      {u"fieldset", &TFieldSetElement::StaticClass()}, {u"input", &TInputElement::StaticClass()},
      {u"select", &TSelectElement::StaticClass()},     {u"textarea", &TTextAreaElement::StaticClass()},
  };
  for (const auto& t : tags)
    EXPECT_EQ(HtGetElementClass(t.Tag), t.Class) << rtl::UTF8Encode(t.Tag);
  HtRegisterElementClass(u"!", &TFieldSetElement::StaticClass());
  EXPECT_EQ(HtGetElementClass(u"!"), &TFieldSetElement::StaticClass());
  HtRegisterElementClass(u"!", &TTemplatedComment::StaticClass());
}

TEST(FormRegistration, CommentsAreNeverLaidOut) {
  TInputPage page(u"<div id=d>a<!-- hidden -->b</div>");
  TElement& div = page.ById(u"d");
  auto* comment = dynamic_cast<THtCommentElement*>(div.E_(1));
  ASSERT_NE(comment, nullptr);
  EXPECT_EQ(comment->Style()->Display(), dsNone);
  EXPECT_FALSE(comment->LineBlocks.Count() > 0);
  // One made outside the parser starts hidden too.
  auto* made = static_cast<TElement*>(div.AddChild(&THtCommentElement::StaticClass()));
  EXPECT_EQ(made->Style()->Display(), dsNone);
}

TEST(FormRegistration, TheLegendTakesTheNearestBackground) {
  TInputPage page(
      u"<div style='background:#336699'><fieldset id=f><legend id=l>Title</legend>x</fieldset></div>");
  auto& fieldset = dynamic_cast<TFieldSetElement&>(page.ById(u"f"));
  EXPECT_EQ(fieldset.Legend, nullptr);  // nothing fills the slot from the tree
  fieldset.Legend = &page.ById(u"l");
  page.Paint();
  ASSERT_TRUE(fieldset.Legend->Style()->fBackground);
  EXPECT_EQ(fieldset.Legend->Style()->fBackground->Color, 0xFF336699U);
}

}  // namespace
}  // namespace vexo::tests
