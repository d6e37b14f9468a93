// The palette page of the HTML controls, the published defaults of the standard controls, and the
// button's caption document.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "published_member.h"
#include "standard_fixture.h"
#include "vexo/controls/bars/status_bar.h"
#include "vexo/controls/bars/tab_set.h"
#include "vexo/controls/combo/color_combo.h"
#include "vexo/controls/combo/combo_box.h"
#include "vexo/controls/menus/popup_menu.h"
#include "vexo/controls/panel/panel.h"
#include "vexo/controls/registration.h"
#include "vexo/controls/standard/button.h"
#include "vexo/controls/standard/category_buttons.h"
#include "vexo/controls/standard/check_box.h"
#include "vexo/controls/standard/combo_list.h"
#include "vexo/controls/standard/label.h"
#include "vexo/controls/standard/list_box.h"
#include "vexo/controls/standard/radio_button.h"
#include "vexo/controls/standard/speed_button.h"
#include "vexo/controls/tiles/metro_panel.h"
#include "vexo/rtl/typinfo.h"
#include "vexo/vcl/registration.h"
#include "vexo/view/document/document.h"

namespace vexo::tests {
namespace {

// The classes of this part of the palette in their order; whatever later controls add stands among them.
TEST(HtmlControlsRegistration, ThePageListsTheControlsInOrder) {
  InitializeView();
  RegisterHtmlControls();
  RegisterHtmlControls();  // a second call changes nothing
  const auto& palette = vcl::ComponentPalette();
  const auto page = std::find_if(palette.begin(), palette.end(),
                                 [](const vcl::TPalettePage& P) { return P.Name == u"HTML Controls"; });
  // Stops the test here when the page is missing, because every check below reads through this
  // iterator.
  ASSERT_NE(page, palette.end());
  // The list serves twice: as the order the page must have and as the filter that picks these
  // classes out of whatever else is registered there.
  const std::vector<rtl::TClass> expected = {
      &THtLabel::StaticClass(),       &THtPanel::StaticClass(),      &THtListBox::StaticClass(),
      &THtComboBox::StaticClass(),    &THtColorCombo::StaticClass(), &THtComboList::StaticClass(),
      &THtSpeedButton::StaticClass(), &THtPopupMenu::StaticClass(),  &THtCheckBox::StaticClass(),
      &THtRadioButton::StaticClass(), &THtTabSet::StaticClass(),     &THtStatusBar::StaticClass(),
      &THtMetroPanel::StaticClass()};
  std::vector<rtl::TClass> ours;
  // Copying keeps the page's own order and its duplicates. A class that the second registration
  // call added again would come out twice and fail the comparison.
  std::copy_if(page->Classes.begin(), page->Classes.end(), std::back_inserter(ours), [&](rtl::TClass C) {
    return std::find(expected.begin(), expected.end(), C) != expected.end();
  });
  EXPECT_EQ(ours, expected);
  // The filter above drops any class not in the expected list, so the plain button's absence has
  // to be counted on the whole page.
  EXPECT_EQ(std::count(page->Classes.begin(), page->Classes.end(), &THtButton::StaticClass()), 0);
  // The iterator found earlier is still used after this call, so the check relies on the class
  // joining the existing page without the palette's pages being moved.
  RegisterCategoryButtons();
  EXPECT_EQ(std::count(page->Classes.begin(), page->Classes.end(), &THtCategoryButtons::StaticClass()), 1)
      << "its own registration puts it on the page";
}

class StandardPropertiesTest : public StandardControlsTest {};

// Values are read by published name through type information, the way a property inspector would,
// so a case fails if either the publication or the default changes.
TEST_F(StandardPropertiesTest, PublishedPropertiesReadTheirDefaults) {
  auto& box = Make<THtListBox>(0, 0, 100, 100);
  const rtl::TTypeInfo* boxInfo = rtl::TypeInfoOf<THtListBox>();
  // The type information is dereferenced in the next lines, so a null must end the test.
  ASSERT_NE(boxInfo, nullptr);
  EXPECT_TRUE(Member(*boxInfo, u"Active")->GetValue(&box).AsOrdinal());
  // The expected value is the symbolic system colour constant, not the RGB value it stands for on
  // screen.
  EXPECT_EQ(Member(*boxInfo, u"SelectedBGColor")->GetValue(&box).AsOrdinal(), vcl::clHighlight);
  EXPECT_EQ(Member(*boxInfo, u"SelectedTextColor")->GetValue(&box).AsOrdinal(), vcl::clHighlightText);
  auto& check = Make<THtCheckBox>(0, 0, 100, 20);
  auto& radio = Make<THtRadioButton>(0, 0, 100, 20);
  EXPECT_FALSE(Member(*rtl::TypeInfoOf<THtCheckBox>(), u"Transparent")->GetValue(&check).AsOrdinal());
  EXPECT_FALSE(Member(*rtl::TypeInfoOf<THtRadioButton>(), u"Transparent")->GetValue(&radio).AsOrdinal());
  auto& label = Make<THtLabel>(0, 0, 100, 20);
  // The label starts out transparent, unlike the check box and radio button above.
  EXPECT_TRUE(label.Transparent());
  // With no owner and no parent, this combo lives on the stack and is read without ever being
  // placed on the form.
  THtComboBox combo(nullptr);
  EXPECT_EQ(Member(*rtl::TypeInfoOf<THtComboBox>(), u"DropDownWidth")->GetValue(&combo).AsOrdinal(), 0);
  THtColorCombo colors(nullptr);
  EXPECT_EQ(Member(*rtl::TypeInfoOf<THtColorCombo>(), u"SelectedColor")->GetValue(&colors).AsOrdinal(), 0);
}

// The button keeps a document of its caption, rebuilt only when the caption changes, and paints
// nothing of it.
TEST_F(StandardPropertiesTest, TheButtonKeepsItsCaptionsDocument) {
  auto& button = Make<THtButton>(10, 10, 80, 30);
  button.SetCaption(u"<b>Go</b>");
  button.Repaint();
  ASSERT_NE(button.Doc(), nullptr);
  // The marker's address identifies one particular document. Comparing document pointers would be
  // weaker, since a new document could be allocated where the old one stood.
  rtl::TObject marker;
  button.Doc()->SetTagObject(&marker);
  // Moving the pointer over the button and pumping messages gives it a chance to react. The tag
  // must survive, which shows that the document was not replaced.
  MoveTo(button, 5, 5);
  EXPECT_EQ(button.Doc()->TagObject(), &marker);
  button.SetCaption(u"<i>Stop</i>");
  button.Repaint();
  // A null tag means this is a new document, as nothing here cleared the old one's tag.
  EXPECT_EQ(button.Doc()->TagObject(), nullptr);
  EXPECT_EQ(button.Doc()->Body()->FirstChildTag()->Tag(), u"i");
}

}  // namespace
}  // namespace vexo::tests
