// vexo-controls: a small form of standard controls, a popup menu, a balloon hint and a timer, and
// beside them the HTML controls: a label, a list box, a check box and radio buttons, at the right a
// tab set, speed buttons, a combo list, category buttons, a status bar and an HTML popup menu, below
// them a tile panel whose tiles click and reorder by drag and drop, and beside the standard combo box
// a combo box whose drop-down is an HTML layout and a colour palette combo. At the right, above the
// tiles, a template panel fills its placeholders and a data-aware label shows the current record
// of an in-memory table, which a button moves on.
//   vexo-controls          shows the form on X11 until it is closed
//   vexo-controls --drive  builds the same form headless, works it with injected mouse and keys,
//                          and prints what each control did
// Every event of the form is printed as one line, in both modes.
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include <vexo/controls/bars/status_bar.h>
#include <vexo/controls/bars/tab_set.h>
#include <vexo/controls/combo/color_combo.h>
#include <vexo/controls/combo/combo_box.h>
#include <vexo/controls/data/db_label.h>
#include <vexo/controls/data/template_panel.h>
#include <vexo/controls/menus/popup_menu.h>
#include <vexo/controls/standard/category_buttons.h>
#include <vexo/controls/standard/check_box.h>
#include <vexo/controls/standard/combo_list.h>
#include <vexo/controls/standard/label.h>
#include <vexo/controls/standard/list_box.h>
#include <vexo/controls/standard/radio_button.h>
#include <vexo/controls/standard/speed_button.h>
#include <vexo/controls/tiles/metro_panel.h>
#include <vexo/core/html/color_text.h>
#include <vexo/gfx/bitmap32.h>
#include <vexo/gfx/pixels.h>
#include <vexo/gfx/png.h>
#include <vexo/rtl/unicode.h>
#include <vexo/vcl/application.h>
#include <vexo/vcl/buttons.h>
#include <vexo/vcl/combo_box.h>
#include <vexo/vcl/form.h>
#include <vexo/vcl/hints.h>
#include <vexo/vcl/image_list.h>
#include <vexo/vcl/label.h>
#include <vexo/vcl/mem_data_set.h>
#include <vexo/vcl/messages.h>
#include <vexo/vcl/popup_menu.h>
#include <vexo/vcl/timer.h>
#include <vexo/view/document/document.h>
#include <vexo/view/element/element.h>
#include <vexo/view/element/element_style.h>
#include <vexo/view/initialization.h>
#include <vexo/win/backend.h>
#include <vexo/win/headless.h>
#include <vexo/win/input.h>
#include <vexo/win/messages.h>
#include <vexo/win/window.h>

namespace {

using namespace vexo;

// Flushes after the line, so that output read through a pipe shows up at once and in order, not
// when the buffer fills or the program ends.
void Say(const std::string& Line) {
  std::printf("%s\n", Line.c_str());
  std::fflush(stdout);
}

std::string Utf8(const String& Text) {
  return rtl::UTF8Encode(Text);
}

// The demonstration form; the application owns it and its controls are its components.
class TDemoForm : public vcl::TForm {
 public:
  // The order of the creating calls matters: a control joins the form's list when it gets its
  // parent, and Drive finds most controls by their place in that list. A new control put in
  // between shifts the indices after it.
  TDemoForm() : vcl::TForm(&vcl::Application()) {
    SetCaption(u"vexo controls");
    SetBounds(100, 100, 640, 600);
    SetPopupMenu(MakeMenu());
    OnClose = [](rtl::TObject*, vcl::TCloseAction&) { Say("closed"); };

    fTicks = Make<vcl::TLabel>(10, 10, 200, 17);
    fTicks->SetCaption(u"Ticks: 0");
    auto* greet = Make<vcl::TButton>(10, 40, 75, 25);
    greet->SetCaption(u"&Greet");
    greet->OnClick = [this, greet](rtl::TObject*) {
      // fHint is still unset when this handler is attached. It is read through the form at the
      // click, by which time the constructor has assigned it.
      fHint->ShowHint(greet);
      Say(std::string("hint: ") + (fHint->Showing() ? Utf8(fHint->Title()) : "hidden"));
    };
    auto* remember = Make<vcl::TCheckBox>(100, 44, 100, 17);
    remember->SetCaption(u"&Remember");
    remember->OnClick = [remember](rtl::TObject*) {
      Say(remember->Checked() ? "remember: on" : "remember: off");
    };
    auto* fruit = Make<vcl::TComboBox>(10, 80, 145, 21);
    fruit->SetStyle(vcl::csDropDownList);
    for (const char16_t* name : {u"Apple", u"Pear", u"Plum"})
      fruit->Items().Add(name);
    fruit->OnChange = [fruit](rtl::TObject*) { Say("fruit: " + Utf8(fruit->Text())); };
    auto* close = Make<vcl::TBitBtn>(10, 160, 75, 25);
    close->SetKind(vcl::bkClose);

    MakeHtmlControls();
    MakeHtmlBars();
    MakeTiles();
    MakeCombos();
    MakeDataControls();

    fHint = new vcl::TBalloonHint(this);
    fHint->SetTitle(u"Hello");
    fHint->SetDescription(u"from a balloon hint");
    fTimer = new vcl::TTimer(this);
    // The count lives in the form, so the label and the printed line show the same number: the
    // first tick gives 1 in both.
    fTimer->OnTimer = [this](rtl::TObject*) {
      ++fTickCount;
      fTicks->SetCaption(u"Ticks: " + rtl::UTF8Decode(std::to_string(fTickCount)));
      Say("ticks: " + std::to_string(fTickCount));
    };
  }

  // Gives Drive the palette combo without an index; it is null until MakeCombos has run.
  THtColorCombo* Colors() const { return fColors; }

 private:
  // Creates a control with the form as both owner and parent. The owner frees it, so callers may
  // keep or capture the plain pointer while the form lives; the parent shows it and fixes its
  // index. T needs a constructor that takes the owner.
  template <class T>
  T* Make(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
    auto* control = new T(this);
    control->SetParent(this);
    control->SetBounds(Left, Top, Width, Height);
    return control;
  }

  // Below the standard controls: their captions and items are HTML.
  void MakeHtmlControls() {
    auto* title = Make<THtLabel>(10, 200, 300, 20);
    title->SetCaption(u"<b>HTML</b> controls, <span style=\"color:#c00000\">styled</span> by CSS");
    auto* list = Make<THtListBox>(10, 225, 200, 110);
    list->Styles().SetText(u"body { margin: 2px } .selected i { color: #ffff80 }");
    for (const char16_t* item :
         {u"<b>Item 1</b> <i>of 3</i>", u"<a href=\"#two\"><b>Item 2</b></a> <i>links</i>",
          u"<b>Item 3</b> <i>of 3</i>"})
      list->Items().Add(item);
    // ItemIndex counts from 0 and the printed number from 1, so the link item that Drive clicks,
    // index 1, is reported as item 2.
    list->OnClick = [list](rtl::TObject*) { Say("html item: " + std::to_string(list->ItemIndex() + 1)); };
    // Sender is the clicked element here, not the list box, so the cast holds only for this event.
    // The second item prints "#two".
    list->OnUrlClick = [](rtl::TObject* Sender) {
      Say("html link: " + Utf8(static_cast<TElement*>(Sender)->GetAttribute(u"href")));
    };
    auto* check = Make<THtCheckBox>(220, 225, 95, 20);
    check->Styles().SetText(u".checkbox:checked { color: #008000; font-weight: bold }");
    check->SetCaption(u"<i>Bold</i> when on");
    check->OnClick = [check](rtl::TObject*) { Say(check->Checked() ? "html check: on" : "html check: off"); };
    // The two buttons stand 25 pixels apart, at y 255 and 280, and become the form's controls 8
    // and 9.
    for (int32_t i = 0; i < 2; ++i) {
      auto* radio = Make<THtRadioButton>(220, 255 + i * 25, 95, 20);
      radio->Styles().SetText(u".radio:checked { color: #0000c0 }");
      radio->SetCaption(i == 0 ? u"Choice <b>A</b>" : u"Choice <b>B</b>");
      // Takes i by value, since the handler runs long after the loop variable is gone.
      radio->OnClick = [i](rtl::TObject*) { Say(std::string("html radio: ") + (i == 0 ? "A" : "B")); };
    }
  }

  // At the right: more controls whose texts are HTML.
  void MakeHtmlBars() {
    auto* tabs = Make<THtTabSet>(330, 10, 290, 24);
    tabs->Styles().SetText(u"span:hover { color: #c00000 }");
    for (const char16_t* tab :
         {u"<b>Home</b>", u"<span title=\"The <b>view</b> tab\">View</span>", u"<i>Help</i>"})
      tabs->Tabs().Add(tab);
    tabs->SetTabIndex(0);
    // Attached after SetTabIndex(0), so choosing the first tab during construction prints nothing.
    // The same order is kept for the combo list below.
    tabs->OnChange = [](rtl::TObject*, int32_t NewTab, bool&) {
      Say("html tab: " + std::to_string(NewTab + 1));
    };

    auto* bold = Make<THtSpeedButton>(330, 45, 90, 26);
    bold->SetCaption(u"<b>Bold</b> <i>on</i>");
    // A group other than 0 lets the button stay down after a click, and AllowAllUp lets a second
    // click release it even though it is alone in its group. Without both it could not serve as an
    // on/off switch.
    bold->SetGroupIndex(1);
    bold->SetAllowAllUp(true);
    bold->OnClick = [bold](rtl::TObject*) { Say(bold->Down() ? "html speed: down" : "html speed: up"); };
    auto* opener = Make<THtSpeedButton>(425, 45, 110, 26);
    opener->SetFlat(true);
    opener->Glyph().SetSize(12, 12);
    // Paints the 12 x 12 glyph in two steps: the whole area first, then an 8 x 8 square from 2 to
    // 10 over it, which leaves a frame 2 pixels wide. The caption places the picture through its
    // img element.
    opener->Glyph().Canvas().Brush().SetColor(0x00FF00FF);
    opener->Glyph().Canvas().FillRect({0, 0, 12, 12});
    opener->Glyph().Canvas().Brush().SetColor(0x00C06000);
    opener->Glyph().Canvas().FillRect({2, 2, 10, 10});
    opener->SetCaption(u"<img src=\"glyph\"> <u>Menu</u>");
    // The menu is built once and captured, so repeated clicks open the same object.
    THtPopupMenu* menu = MakeHtmlMenu();
    opener->OnClick = [opener, menu](rtl::TObject*) {
      // A y equal to the button's height is the first row below it, so the menu opens under the
      // lower left corner. Popup gets screen coordinates, hence the conversion.
      const rtl::TPoint at = opener->ClientToScreen({0, opener->Height()});
      menu->Popup(at.X, at.Y);
    };

    auto* combo = Make<THtComboList>(330, 80, 200, 24);
    combo->Styles().SetText(u"body { margin: 1px 3px } .selected b { color: #c00000 }");
    for (const char16_t* item : {u"<b>Red</b> <i>apples</i>", u"<b>Green</b> <i>pears</i>",
                                 u"<b>Blue</b> <i>plums</i><br><small>two lines</small>"})
      combo->Items().Add(item);
    combo->SetItemIndex(0);
    combo->OnChange = [combo](rtl::TObject*) {
      Say("html combo: " + std::to_string(combo->ItemIndex() + 1));
    };

    auto* categories = Make<THtCategoryButtons>(330, 115, 200, 150);
    vcl::TButtonCategory* files = categories->AddCategory();
    files->SetCaption(u"Files");
    for (const char16_t* caption : {u"<b>Open</b> a file", u"<b>Save</b> it", u"<i>Close</i>"}) {
      vcl::TButtonItem* button = files->Add();
      button->SetCaption(caption);
    }
    categories->OnButtonClicked = [](rtl::TObject*, vcl::TButtonItem* Button) {
      // The caption is printed with its markup, as in "html category: <b>Open</b> a file".
      Say("html category: " + Utf8(Button->Caption()));
    };

    auto* status = new THtStatusBar(this);
    status->Styles().SetText(u"body { margin: 2px 4px } a:hover { color: #c00000 }");
    // The first entry spells out the pair type so that the list's type can be deduced; the plain
    // braced entries after it are converted to that type. The tuple list in MakeTiles relies on
    // the same rule.
    for (const auto& [text, width] : {std::pair<const char16_t*, int32_t>{u"<b>Ready</b>", 120},
                                      {u"<a href=\"#details\">details</a>", 120},
                                      {u"<span title=\"An <i>HTML</i> hint\">hover me</span>", 200}}) {
      vcl::TStatusPanel* panel = status->Panels().Add();
      panel->SetText(text);
      panel->SetWidth(width);
    }
    status->OnUrlClick = [](rtl::TObject* Sender) {
      // Unlike the list box's handler, this one checks the sender's type and tag, so that anything
      // but an "a" element is passed over without a line.
      auto* element = dynamic_cast<TElement*>(Sender);
      if (element && element->Tag() == u"a") Say("html status link: " + Utf8(element->GetAttribute(u"href")));
    };
    status->SetParent(this);
  }

  // At the bottom: tiles that click and that the user reorders by dragging.
  void MakeTiles() {
    auto* images = new vcl::TImageList(24, 24, this);
    // Makes three icons, each a 16 x 16 square centred in 24 x 24 pixels. Their order counts,
    // because the tiles refer to them by index.
    for (const uint32_t color : {0xFFFFFFFFu, 0xFFFFE080u, 0xFF80E0FFu}) {
      gfx::TBitmap32 icon(24, 24);
      gfx::Fill(icon, {4, 4, 20, 20}, color);
      images->Add(icon);
    }
    auto* tiles = Make<THtMetroPanel>(10, 345, 610, 200);
    tiles->SetImages(images);
    tiles->SetCaption(u"Tiles");
    // Counts up as the tiles are added, so mail gets icon 0, notes 1 and photos 2. A fourth tile
    // would need a fourth icon in the list above.
    int32_t image = 0;
    for (const auto& [id, caption, description] :
         {std::tuple<const char16_t*, const char16_t*, const char16_t*>{u"mail", u"Mail", u"<b>3</b> new"},
          {u"notes", u"Notes", u"drag me"},
          {u"photos", u"Photos from the summer trip", u"a wide tile"}})
      tiles->Items().AddItem(std::make_unique<THtMetroItem>(id, caption, description, u"", image++, 0));
    tiles->SetItemHeight(70);
    tiles->SetItemWidth(110);
    // The sender is the tile's item, not the panel; its Id is printed because the caption is only
    // display text.
    tiles->OnItemClick = [](rtl::TObject* Sender) {
      Say("tile: " + Utf8(static_cast<THtMetroItem*>(Sender)->Id));
    };
    tiles->OnItemMoved = [](THtMetroPanel*, THtMetroItem* Item, int32_t From, int32_t To) {
      Say("tile moved: " + Utf8(Item->Id) + " " + std::to_string(From) + " -> " + std::to_string(To));
    };
  }

  // Above the tiles at the right: placeholders filled by a handler, and by the current record.
  void MakeDataControls() {
    auto* greeting = Make<THtTemplatePanel>(330, 272, 140, 66);
    greeting->SetBevelOuter(vcl::bvNone);
    greeting->Styles().SetText(u"body { margin: 2px; font: 12px 'Liberation Sans' }");
    // Answers by placeholder name, and the answer may hold markup. An unknown name such as
    // "nothing" gives an empty string, so only the text around that placeholder remains.
    greeting->OnGetParam = [](TElement*, const String& Name) {
      return Name == u"who" ? String(u"<b style=\"color:#0060c0\">template</b>") : String();
    };
    greeting->HTML().SetText(u"<p>Hello, <!--#who--> panel!</p><p><!--#nothing-->No value, no trace.</p>");

    // Fields come first, since the values of AppendRecord are given in field order: Name, Note,
    // Swatch. The label reaches the records through the data source, so moving the data set is
    // enough to change what it shows.
    auto* fruits = new vcl::TMemDataSet(this);
    fruits->AddField(u"Name", vcl::ftString);
    fruits->AddField(u"Note", vcl::ftMemo);
    fruits->AddField(u"Swatch", vcl::ftGraphic);
    fruits->AppendRecord({u"Apple", u"<i>crisp</i> and <b>red</b>", Swatch(0xC02020)});
    fruits->AppendRecord({u"Pear", u"<i>soft</i> and <b>green</b>", Swatch(0x40A040)});
    fruits->AppendRecord({u"Plum", u"<i>sweet</i> and <b>blue</b>", Swatch(0x4040C0)});
    fruits->Open();
    auto* source = new vcl::TDataSource(this);
    source->SetDataSet(fruits);
    auto* record = Make<THtDBLabel>(480, 272, 140, 36);
    // Draws on all three fields of the current record: Swatch as an image address, Name and Note
    // as placeholders. These names must match those given to AddField.
    record->SetCaption(
        u"<img src=\"/db/Swatch\" style=\"vertical-align:middle\"> <b>Fruit:</b> "
        u"<span><!--#Name--></span><br><!--#Note-->");
    record->SetDataSource(source);
    auto* next = Make<vcl::TButton>(480, 312, 75, 25);
    next->SetCaption(u"&Next");
    next->OnClick = [fruits](rtl::TObject*) {
      fruits->Next();
      // Wraps around: a click on the last record, Plum, moves past the end, and First brings back
      // Apple as record 1.
      if (fruits->Eof()) fruits->First();
      Say("db record: " + std::to_string(fruits->RecNo()) + " " +
          Utf8(fruits->FieldByName(u"Name").AsString()));
    };
  }

  // A 12 x 12 PNG of one colour (0xRRGGBB) in a dark frame.
  static rtl::TBytes Swatch(uint32_t Color) {
    // Pixels are appended row by row from the top, four bytes each in the order blue, green, red,
    // alpha. Plum's 0x4040C0 becomes C0 40 40 FF. The outermost pixels, where x or y is 0 or 11,
    // take the frame colour instead.
    gfx::TBgraImage image;
    image.Width = 12;
    image.Height = 12;
    for (uint32_t y = 0; y < 12; ++y)
      for (uint32_t x = 0; x < 12; ++x) {
        const bool frame = x == 0 || y == 0 || x == 11 || y == 11;
        const uint32_t c = frame ? 0x202020 : Color;
        image.Pixels.insert(image.Pixels.end(), {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8),
                                                 static_cast<uint8_t>(c >> 16), 0xFF});
      }
    return gfx::EncodePng(image);
  }

  // Beside the standard combo box: a drop-down laid out in HTML, and the colour palette.
  void MakeCombos() {
    auto* shapes = new THtComboBox(this);
    shapes->SetBounds(170, 80, 140, 24);
    shapes->SetDropDownWidth(220);
    shapes->SetParent(this);
    shapes->HTML().SetText(
        u"<style>body { margin: 0; font: 13px Arial } .head { background: #dde7ee; color: navy; padding: 3px "
        u"}"
        u" .shape { float: left; width: 56px; margin: 6px; padding: 6px 0; border: solid 1px #ccc;"
        u" text-align: center } .shape:hover { border-color: orange } .foot { clear: both; padding: 3px;"
        u" color: gray }</style><div class=\"head\">Pick a shape</div><div class=\"shape\" id=\"circle\">"
        u"&#9679; Circle</div><div class=\"shape\" id=\"square\">&#9632; Square</div><div class=\"shape\""
        u" id=\"star\">&#9733; Star</div><div class=\"foot\">Titles keep the list open</div>");
    // Writes the closed box's content. Name goes into the markup unescaped, so it must be valid
    // HTML text; here it is "none" or an id from the list above. OnChange keeps its own copy of
    // this lambda, because the local one ends with the method.
    const auto show = [shapes](const String& Name) {
      shapes->ComboHTML().SetText(u"<div style=\"font: 13px Arial; padding: 1px 4px\">Shape: <b>" + Name +
                                  u"</b></div>");
    };
    show(u"none");
    shapes->OnChange = [shapes, show](rtl::TObject*) {
      // With no element selected, the box keeps its last content and nothing is printed.
      if (!shapes->Selected()) return;
      // The id of the chosen div is the value: a click on Circle shows and prints "circle".
      const String id = shapes->Selected()->GetId();
      show(id);
      Say("html combo box: " + Utf8(id));
    };

    fColors = new THtColorCombo(this);
    // Moves the combo but keeps the size it was created with, which Make would have overwritten.
    fColors->SetBounds(170, 115, fColors->Width(), fColors->Height());
    fColors->SetParent(this);
    fColors->OnChange = [this](rtl::TObject*) {
      Say("color combo: " + Utf8(htmlColortoStr(fColors->SelectedColor())));
    };
  }

  THtPopupMenu* MakeHtmlMenu() {
    auto* menu = new THtPopupMenu(this);
    // The menu owns the item even when Parent is a submenu, so all items go with the menu.
    // Returning the item lets the caller hang further items below it, as "More" does.
    const auto add = [menu](vcl::TMenuItem& Parent, const char16_t* Caption) {
      auto* item = new vcl::TMenuItem(menu);
      item->SetCaption(Caption);
      item->OnClick = [item](rtl::TObject*) { Say("html menu: " + Utf8(item->Caption())); };
      Parent.Add(item);
      return item;
    };
    add(menu->Items(), u"<b>Open</b> <i>file 17</i>");
    add(menu->Items(), u"-");
    add(menu->Items(), u"Save <span style=\"color:#008000\">as HTML</span>");
    vcl::TMenuItem* more = add(menu->Items(), u"<u>More</u>");
    add(*more, u"<i>First</i> inner item");
    add(*more, u"<b>Second</b> inner item");
    return menu;
  }

  vcl::TPopupMenu* MakeMenu() {
    auto* menu = new vcl::TPopupMenu(this);
    const auto add = [menu](vcl::TMenuItem& Parent, const char16_t* Caption) {
      auto* item = new vcl::TMenuItem(menu);
      item->SetCaption(Caption);
      // Reads the check state when the click arrives, not when the menu is built, so the line can
      // tell on from off for the items that check themselves.
      item->OnClick = [item](rtl::TObject*) {
        Say("menu: " + Utf8(item->Caption()) + (item->Checked() ? " checked" : ""));
      };
      Parent.Add(item);
      return item;
    };
    add(menu->Items(), u"&Copy");
    add(menu->Items(), u"-");
    add(menu->Items(), u"Word &wrap")->SetAutoCheck(true);
    vcl::TMenuItem* size = add(menu->Items(), u"&Size");
    // The two sizes are radio items of one submenu, so checking one clears the other. Their access
    // keys are M and L; Drive types S to open Size and then L to choose Large.
    for (const char16_t* caption : {u"S&mall", u"&Large"}) {
      vcl::TMenuItem* choice = add(*size, caption);
      choice->SetRadioItem(true);
      choice->SetAutoCheck(true);
    }
    return menu;
  }

  // These pointers own nothing, as the form frees its components. The ones without an initial
  // value are set in the constructor.
  vcl::TLabel* fTicks;
  THtColorCombo* fColors = nullptr;
  vcl::TBalloonHint* fHint;
  vcl::TTimer* fTimer;
  int32_t fTickCount = 0;
};

// Injected input on the headless back-end, each step's messages handled before the next.
void ClickAt(rtl::TPoint Point, win::headless::TMouseButton Button = win::headless::TMouseButton::Left) {
  // Point is in screen coordinates. The move is handled before the press, so the control under the
  // mouse has seen it arrive before it gets the button.
  win::headless::MoveMouse(Point.X, Point.Y);
  vcl::ProcessMessages();
  win::headless::Press(Button);
  win::headless::Release(Button);
  vcl::ProcessMessages();
}

// Key is a virtual key code, so letters must be given in upper case: 'W' is 0x57, the W key, while
// 'w' is 0x77, the code of F8.
void Type(int32_t Key) {
  win::headless::KeyDown(Key);
  win::headless::KeyUp(Key);
  vcl::ProcessMessages();
}

// Index must lie between 0 and ControlCount() - 1, as the result is dereferenced without a check.
vcl::TControl& Child(vcl::TForm& Form, int32_t Index) {
  return *Form.Controls(Index);
}

// The screen point of the open palette's swatch of Color: 6 pixels into its margin box, inside its
// border.
rtl::TPoint SwatchOf(THtColorCombo& Combo, uint32_t Color) {
  constexpr int32_t kIntoSwatch = 6;
  // Scans row by row and stops at the first pixel whose element has the id "c" and the wanted
  // background, alpha included. Going 6 pixels right and down from that edge point lands inside
  // the swatch: a hit at (10, 4) gives (16, 10). The palette must be open, since its window
  // converts the point.
  for (int32_t y = 0; y < 300; ++y)
    for (int32_t x = 0; x < Combo.DropDownWidth(); ++x)
      if (TElement* element = Combo.Doc()->GetElementAt(x, y, u"*", u"");
          element && element->GetId() == u"c" && element->Style()->Background().Color == Color) {
        rtl::TPoint at{x + kIntoSwatch, y + kIntoSwatch};
        win::ClientToScreen(Combo.ListHandle(), at);
        return at;
      }
  // Not found: a point off the form, so that a click there chooses no colour.
  return {-100, -100};
}

// The label, the button, the check box, the combo box and the close button, in that order; then
// the HTML label, list box, check box and the two radio buttons.
int Drive(TDemoForm& Form) {
  // Parks the mouse away from the form, so that no control starts out hovered.
  win::headless::MoveMouse(-100, -100);
  vcl::ProcessMessages();
  ClickAt(Child(Form, 1).ClientToScreen({10, 10}));                              // Greet
  ClickAt(Form.ClientToScreen({250, 120}), win::headless::TMouseButton::Right);  // the menu
  Type('W');                                                                     // Word wrap
  ClickAt(Form.ClientToScreen({250, 120}), win::headless::TMouseButton::Right);
  // Type handles its messages before returning, so the submenu is open when the next key arrives.
  Type('S');                                       // Size >
  Type('L');                                       // Large
  ClickAt(Child(Form, 2).ClientToScreen({5, 5}));  // Remember
  // Injected keys go to the focused control, so the combo box needs the focus before the arrow
  // key.
  static_cast<vcl::TWinControl&>(Child(Form, 3)).SetFocus();
  Type(win::VK_DOWN);  // Apple
  // The cast is unchecked and holds only while the HTML list box is control 6.
  auto& list = static_cast<THtListBox&>(Child(Form, 6));
  // Takes the rectangle from the list itself, so the click hits the second item whatever height
  // its HTML was laid out with.
  const rtl::TRect second = list.ItemRect(1);
  ClickAt(list.ClientToScreen({second.Left + 10, (second.Top + second.Bottom) / 2}));  // the link
  ClickAt(Child(Form, 7).ClientToScreen({5, 10}));                                     // the HTML check box
  ClickAt(Child(Form, 9).ClientToScreen({5, 10}));                                     // choice B
  // Found from the end: MakeDataControls runs last and creates this button last. The two clicks
  // move from Apple to Pear and then to Plum.
  vcl::TControl& next = Child(Form, Form.ControlCount() - 1);
  ClickAt(next.ClientToScreen({10, 10}));  // the data-aware label's next record
  ClickAt(next.ClientToScreen({10, 10}));
  THtColorCombo& colors = *Form.Colors();
  // Aims 5 pixels inside the right edge, at the drop-down button. The palette has to be open
  // before SwatchOf searches it in the next statement.
  ClickAt(colors.ClientToScreen({colors.Width() - 5, colors.Height() / 2}));  // the palette
  ClickAt(SwatchOf(colors, 0xFFFF0000));                                      // red
  // Moves the back-end's clock by one second instead of waiting, so that the timer falls due and
  // its tick is handled before the form closes.
  win::headless::AdvanceTime(1000);
  vcl::ProcessMessages();
  ClickAt(Child(Form, 4).ClientToScreen({10, 10}));  // Close
  // Success means that Close really ended the application; if it is still running, the exit code
  // is 1. The printed lines are not checked here.
  return vcl::Application().Terminated() ? 0 : 1;
}

}  // namespace

// Exit codes: 0 for a normal end, 1 when the driven form did not close, 2 for wrong arguments or
// no display.
int main(int argc, char** argv) {
  const bool drive = argc == 2 && std::string(argv[1]) == "--drive";
  if (argc > 2 || (argc == 2 && !drive)) {
    std::fprintf(stderr, "usage: vexo-controls [--drive]\n");
    return 2;
  }
  if (!drive) {
    // Tested before the back-end is chosen, so a missing display ends in a message. With --drive
    // this block is skipped, and the headless back-end that Drive injects into stays in use.
    if (!win::CanOpenDisplay()) {
      std::printf("vexo-controls: cannot open display\n");
      return 2;
    }
    win::SelectBackend(win::TBackendKind::X11);
  }
  InitializeView();
  // Not deleted here, because the application is the form's owner.
  auto* form = new TDemoForm();
  form->Show();
  // Drive handles messages itself after its steps, so the message loop of Run is not entered.
  if (drive) return Drive(*form);
  vcl::Application().Run();
  return 0;
}
