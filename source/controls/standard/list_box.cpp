/*
 * Draws every list item as an HTML document of its own. While fActive is set, GetDoc builds an
 * item's document on first use, puts a plain pointer to it in the item's object slot and keeps
 * ownership in fDocs; otherwise it returns a temporary one that its TItemDoc handle deletes.
 * Measuring and painting work with either kind, but pointer input and links need the lasting ones.
 * Documents are laid out in unscaled units, and fScale converts to and from pixels. Before a
 * document is freed, its slot and LastMouseDoc must stop pointing to it.
 */
#include "vexo/controls/standard/list_box.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "vexo/controls/hints/balloon_hint.h"
#include "vexo/controls/standard/caption_images.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/font.h"
#include "vexo/vcl/screen.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"
#include "vexo/view/resources/global_services.h"
#include "vexo/view/surface/color_helpers.h"
#include "vexo/view/surface/surface.h"

namespace vexo {
namespace {

// Where the pointer is reported to the document it left, off every element.
constexpr int32_t kItemAwayPoint = -1000;
constexpr char16_t kSelectedClass[] = u"selected";
// Hints stand at least this far from the screen's left edge.
constexpr int32_t kLeastHintX = 100;

int32_t RoundedToPixels(double Value) {
  return static_cast<int32_t>(rtl::Round(Value));
}

}  // namespace

// One handle type serves both kinds of document: with Owned false the handle merely borrows a
// document that fDocs keeps.
void TItemDocDeleter::operator()(THtDocument* Doc) const {
  if (Owned) delete Doc;
}

VEXO_IMPLEMENT_CLASS(THtListBox, vcl::TListBox)

THtListBox::THtListBox(vcl::TComponent* AOwner)
    : vcl::TListBox(AOwner),
      HtHint(std::make_unique<THtBalloonHint>(nullptr)),
      fStyles(std::make_unique<rtl::TStringList>()) {
  SetStyle(vcl::lbOwnerDrawVariable);
  // A style change drops the documents and does not update them; GetDoc builds them again with the
  // new sheet when they are next needed.
  fStyles->OnChange = [this](rtl::TObject*) {
    ForgetDocs();
    Invalidate();
  };
  Items().OnChange = [this](rtl::TObject*) { ItemsChanged(); };
}

// The item list belongs to the base class and outlives this class's members, so its handler is
// removed first. A late change would otherwise reach destroyed members.
THtListBox::~THtListBox() {
  Items().OnChange = nullptr;
  fStyles->OnChange = nullptr;
  if (HtHint->Showing()) HtHint->HideHint();
  ForgetDocs();
}

// The width in document units: 300 client pixels at a scale of 1.5 give 200.
int32_t THtListBox::LayoutWidth() const {
  return RoundedToPixels(ClientWidth() / fScale);
}

void THtListBox::BindItemEvents(THtDocument& D) {
  D.OnGetUrl = [this](THtDocument* Sender, const String& Url, TElement* Element) {
    return DoGetUrl(Sender, Url, Element);
  };
  D.OnGetImage = [this](THtDocument* Sender, const String& Url, TElement* Element) {
    return DoGetImage(Sender, Url, Element);
  };
}

// For a selected item, clDefault leaves the document's present colour alone. The unselected path
// sets all three values, so a lasting document loses its selection colours once it is drawn
// unselected.
void THtListBox::ApplyItemColors(THtDocument& D, bool Selected) {
  if (Selected) {
    if (fSelectedBGColor != vcl::clDefault)
      D.DefaultBackgroundColor = ControlColortoARGB(this, fSelectedBGColor);
    if (fSelectedTextColor != vcl::clDefault) {
      D.DefaultTextColor = ControlColortoARGB(this, fSelectedTextColor);
      D.DefaultColorOnly = true;
    }
    return;
  }
  D.DefaultBackgroundColor = ControlColortoARGB(this, Color());
  D.DefaultTextColor = ControlColortoARGB(this, Font().Color());
  D.DefaultColorOnly = false;
}

// Index must be valid; GetDoc checks it. Cached tells the two kinds apart: a lasting document uses
// the font name taken in Loaded and gets its colours when drawn, while a temporary one takes the
// current font and the unselected colours here.
std::unique_ptr<THtDocument> THtListBox::NewItemDoc(int32_t Index, bool Cached) {
  auto doc = std::make_unique<THtDocument>(HtDefaultCanvasClass.load());
  THtDocument& D = *doc;
  D.DefaultFontSize = static_cast<float>(std::fabs(Font().Size() * 96.0 / 72.0));
  const String fontName = Cached ? fDefaultFontName : Font().Name();
  if (!fontName.empty()) D.DefaultFontName = fontName;
  D.SetControl(this);
  D.Surface->SetScale(fScale);
  if (Cached || fStyles->Count() > 0) D.Styles->Parse(fStyles->Text());
  if (!Cached) ApplyItemColors(D, false);
  D.Parse(Items()[Index], heDefault, 0);
  if (Index == ItemIndex()) D.AddClass(kSelectedClass);
  // Temporary documents get no pointer input, so just the lasting ones need the click, link and
  // repaint handlers.
  if (Cached) {
    D.OnClick = [this](rtl::TObject* Sender) { DoClick(Sender); };
    D.OnURLEnter = [this](TElement* E) { DoUrlEnter(E); };
    D.OnURLExit = [this](TElement* E) { DoUrlExit(E); };
    D.OnRepaint = [this](rtl::TObject*) { Invalidate(); };
  }
  BindItemEvents(D);
  D.ClientWidth = LayoutWidth();
  return doc;
}

// Returns an empty handle for an index outside the list. In the active state a later call for the
// same item finds the document in its slot, so its state is kept between paints and mouse events.
TItemDoc THtListBox::GetDoc(int32_t Index) {
  if (Index < 0 || Index >= Items().Count()) return TItemDoc(nullptr, {});
  if (!fActive) return TItemDoc(NewItemDoc(Index, false).release(), {true});
  if (auto* cached = dynamic_cast<THtDocument*>(Items().Objects(Index))) return TItemDoc(cached, {});
  std::unique_ptr<THtDocument> doc = NewItemDoc(Index, true);
  THtDocument* kept = doc.get();
  SetSlot(Index, kept);
  fDocs.push_back(std::move(doc));
  return TItemDoc(kept, {});
}

// The slot is cleared before the document is freed, so that the list does not hold a dangling
// pointer in between.
void THtListBox::DeleteDoc(int32_t Index) {
  if (Index < 0 || Index >= Items().Count()) return;
  auto* doc = dynamic_cast<THtDocument*>(Items().Objects(Index));
  if (!doc) return;
  if (LastMouseDoc == doc) LastMouseDoc = nullptr;
  SetSlot(Index, nullptr);
  std::erase_if(fDocs, [doc](const std::unique_ptr<THtDocument>& D) { return D.get() == doc; });
}

void THtListBox::DeleteString(int32_t Index) {
  // The document goes first, because after the deletion the same index means the next item.
  DeleteDoc(Index);
  Items().Delete(Index);
}

// Slots that hold objects of another type are left as they are. Erasing comes last, since the type
// test reads the objects in the slots.
void THtListBox::ForgetDocs() {
  LastMouseDoc = nullptr;
  for (int32_t i = 0; i < Items().Count(); ++i)
    if (dynamic_cast<THtDocument*>(Items().Objects(i))) SetSlot(i, nullptr);
  fDocs.clear();
}

void THtListBox::Clear() {
  ForgetDocs();
  Items().Clear();
  Invalidate();
}

// The flag makes ItemsChanged ignore the notification this causes. The earlier value is restored
// even if PutObject throws, which also lets calls nest.
void THtListBox::SetSlot(int32_t Index, THtDocument* Doc) {
  const bool was = std::exchange(fSettingSlot, true);
  const rtl::TScopeExit restored([this, was] { fSettingSlot = was; });
  Items().PutObject(Index, Doc);
}

void THtListBox::ItemsChanged() {
  // The box's own slot changes keep the documents in step; only the host's can orphan them.
  if (fSettingSlot || fDocs.empty()) return;
  // A document is kept if some slot still points to it. If the host deletes one of three items
  // that have documents, two pointers are found here and the third document is freed. The set
  // makes each check a single lookup instead of a walk through the items.
  std::unordered_set<const rtl::TObject*> held;
  for (int32_t i = 0; i < Items().Count(); ++i)
    held.insert(Items().Objects(i));
  std::erase_if(fDocs, [&](const std::unique_ptr<THtDocument>& D) {
    if (held.contains(D.get())) return false;
    if (LastMouseDoc == D.get()) LastMouseDoc = nullptr;
    return true;
  });
}

// Each item starts from the standard height, which remains if it cannot be measured. Heights are
// sent to the window only when it exists.
void THtListBox::RecalcHeights() {
  for (int32_t i = 0; i < Items().Count(); ++i) {
    int32_t height = ItemHeight();
    MeasureItem(i, height);
    if (HandleAllocated()) Perform(vcl::LB_SETITEMHEIGHT, i, height);
  }
  Invalidate();
}

void THtListBox::MeasureItem(int32_t Index, int32_t& Height) {
  try {
    const TItemDoc doc = GetDoc(Index);
    if (!doc) return;
    doc->CalcSize(LayoutWidth(), 0);
    // The height goes back to pixels with one to spare: 20 units at a scale of 1.5 give 31.
    Height = RoundedToPixels(doc->ContentHeight * fScale) + 1;
  } catch (...) {
    // An item that does not lay out keeps the proposed height.
  }
}

void THtListBox::DrawItem(int32_t Index, const rtl::TRect& Rect, vcl::TOwnerDrawState State) {
  try {
    const TItemDoc doc = GetDoc(Index);
    if (!doc || !Canvas() || Rect.Right <= Rect.Left || Rect.Bottom <= Rect.Top) return;
    THtDocument& D = *doc;
    const bool selected = State.Contains(vcl::odSelected);
    // A lasting document may still carry the colours of its last drawing, so it is recoloured for
    // each paint. A temporary one already has the unselected colours and needs this step just when
    // selected.
    if (selected || fActive) {
      ApplyItemColors(D, selected);
      D.RecalcStyles();
    }
    // The handler is taken off for the length of this paint. The guard is declared after doc, so
    // it puts the handler back before a temporary document is deleted, and also when drawing
    // throws.
    const rtl::TNotifyEvent beforePaint = std::exchange(D.BeforePaint, nullptr);
    const rtl::TScopeExit rebind([&D, &beforePaint] { D.BeforePaint = beforePaint; });
    // A layout made for another width, as after a resize, is marked to be computed again before
    // drawing.
    if (RoundedToPixels(D.CalcWidth() * fScale) != Rect.Right - Rect.Left) D.SetNeedRecalc(true);
    const int32_t width = Rect.Right - Rect.Left;
    const int32_t height = Rect.Bottom - Rect.Top;
    // Drawn at its own origin, so that the document's view and clip are the item's alone.
    gfx::TBitmap32 item(width, height);
    gfx::Fill(item, {0, 0, width, height}, ControlColortoARGB(this, Color()));
    D.Draw(&item, {0, 0, width, height});
    // The paint's canvas goes with its bitmap.
    D.Surface->SetCanvas(nullptr);
    if (gfx::TBitmap32* target = Canvas()->Target())
      gfx::CopyRect(*target, Rect, item, {0, 0, width, height});
  } catch (...) {
    // A failing item ends its own drawing only.
  }
}

bool THtListBox::EraseBackground(const rtl::TRect& Rect) {
  if (!Canvas()) return false;
  Canvas()->Brush().SetColor(Color());
  Canvas()->FillRect(Rect);
  return true;
}

// Runs a selection change between taking the class from the old document and giving it to the new
// one, since ItemIndex changes only inside Select. An item without a document yet gets the class
// in NewItemDoc. When inactive there are no lasting documents to update, so Select simply runs.
void THtListBox::MoveSelectedClass(const std::function<void()>& Select) {
  if (!fActive) {
    Select();
    return;
  }
  for (const std::unique_ptr<THtDocument>& doc : fDocs)
    if (doc->HasClass(kSelectedClass)) {
      doc->RemoveClass(kSelectedClass);
      doc->SetChanged(true);
    }
  Select();
  if (ItemIndex() >= 0 && ItemIndex() < Items().Count())
    if (auto* doc = dynamic_cast<THtDocument*>(Items().Objects(ItemIndex()))) {
      doc->AddClass(kSelectedClass);
      doc->SetChanged(true);
    }
  Invalidate();
}

void THtListBox::Click() {
  MoveSelectedClass([this] { vcl::TListBox::Click(); });
}

void THtListBox::WndProc(vcl::TMessage& Message) {
  switch (Message.Msg) {
    // A selection set by message goes the same way as a click, so the class follows both.
    case vcl::LB_SETCURSEL:
      MoveSelectedClass([this, &Message] { vcl::TListBox::WndProc(Message); });
      return;
    case vcl::CM_MOUSELEAVE:
      vcl::TListBox::WndProc(Message);
      LeaveLastMouseDoc();
      return;
    default:
      vcl::TListBox::WndProc(Message);
  }
}

// The move to a far point lets the document end its hover state before it is forgotten.
void THtListBox::LeaveLastMouseDoc() {
  if (LastMouseDoc) LastMouseDoc->OnMouseMove(kItemAwayPoint, kItemAwayPoint, {});
  LastMouseDoc = nullptr;
}

// Turns a client point into the item's document units: with the item's top at 60 and a scale of
// 1.5, a Y of 90 becomes 20.
rtl::TPoint THtListBox::ItemPoint(int32_t Index, int32_t X, int32_t Y) {
  const rtl::TRect r = ItemRect(Index);
  return {RoundedToPixels((X - r.Left) / fScale), RoundedToPixels((Y - r.Top) / fScale)};
}

// Serves both press and release, told apart by Down. Points below the last item give a negative
// index and are ignored.
void THtListBox::PressItem(int32_t X, int32_t Y, bool Down, rtl::TShiftState Shift) {
  if (!fActive) return;
  const int32_t index = ItemAtPos({X, Y}, true);
  if (index < 0) return;
  const rtl::TPoint at = ItemPoint(index, X, Y);
  GetDoc(index)->OnMouseDown(at.X, at.Y, Down, Shift);
}

void THtListBox::MouseDown(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) {
  vcl::TListBox::MouseDown(Button, Shift, X, Y);
  PressItem(X, Y, true, Shift);
}

void THtListBox::MouseUp(vcl::TMouseButton Button, rtl::TShiftState Shift, int32_t X, int32_t Y) {
  vcl::TListBox::MouseUp(Button, Shift, X, Y);
  PressItem(X, Y, false, Shift);
}

void THtListBox::MouseMove(rtl::TShiftState Shift, int32_t X, int32_t Y) {
  vcl::TListBox::MouseMove(Shift, X, Y);
  if (!Activated || !fActive) return;
  const int32_t index = ItemAtPos({X, Y}, true);
  if (index < 0) {
    LeaveLastMouseDoc();
    return;
  }
  // The plain pointer stays valid after the handle is gone because the box is active here, so the
  // document belongs to fDocs.
  THtDocument* doc = GetDoc(index).get();
  // The old document is left before the new one sees the pointer, so its exit events come before
  // the other's enter events.
  if (doc != LastMouseDoc) LeaveLastMouseDoc();
  const rtl::TPoint at = ItemPoint(index, X, Y);
  doc->OnMouseMove(at.X, at.Y, Shift);
  LastMouseDoc = doc;
}

void THtListBox::DoClick(rtl::TObject* Sender) {
  auto* element = dynamic_cast<TElement*>(Sender);
  if (element && element->Tag() == u"a" && OnUrlClick) OnUrlClick(element);
}

// A handler from the host replaces the built-in hint entirely; without one, the element's title is
// shown in a balloon.
void THtListBox::DoUrlEnter(TElement* E) {
  if (OnURLEnter) {
    OnURLEnter(E);
    return;
  }
  const String title = E ? E->GetAttribute(u"title") : String();
  if (title.empty()) return;
  const rtl::TPoint cursor = ScreenToClient(vcl::Mouse().CursorPos());
  const int32_t item = ItemAtPos(cursor, true);
  const rtl::TPoint at = E->AbsolutePosition();
  rtl::TPoint p = ClientToScreen({at.X, at.Y + (item >= 0 ? ItemRect(item).Top : 0)});
  const float scale = E->Document ? E->Document->Surface->ScaleFactor() : 1.0f;
  // In the upper half of the screen the hint goes below the element, otherwise at its top. On a
  // screen 1080 high, an element at 300 with height 20 and scale 1.5 passes the test (320 against
  // 540), and the hint moves to 330.
  if (p.Y + E->CalcHeight() <= vcl::Screen().Height() / 2.0f) p.Y += RoundedToPixels(E->CalcHeight() * scale);
  // The hint points at the element's middle, within the left limit: from 40, a width of 60 at
  // scale 1.5 gives 85, which is raised to 100.
  p.X = std::max(p.X + RoundedToPixels(E->CalcWidth() / 2 * scale), kLeastHintX);
  p.Y = std::max(p.Y, 0);
  HtHint->SetDescription(title);
  HtHint->ShowHint(p);
}

void THtListBox::DoUrlExit(TElement* E) {
  if (OnURLExit) {
    OnURLExit(E);
    return;
  }
  if (HtHint->Showing()) HtHint->HideHint();
}

String THtListBox::DoGetUrl(THtDocument* Sender, const String& Url, TElement* Element) {
  if (fOnGetURL) return fOnGetURL(Sender, Url, Element);
  return HtGlobal()->GetURL(Sender, Url, Element);
}

// An empty answer from the host's handler means it has no such image, and the default lookup goes
// on.
rtl::TBytes THtListBox::DoGetImage(THtDocument* Sender, const String& Url, TElement* Element) {
  if (OnGetImage) {
    rtl::TBytes bytes = OnGetImage(Sender, Url, Element);
    if (!bytes.empty()) return bytes;
  }
  return DefaultGetImage(Sender, Url, Element);
}

rtl::TBytes THtListBox::DefaultGetImage(THtDocument* Sender, const String& Url, TElement*) {
  return Sender ? HtListItemImage(*Sender, Owner(), fImageList, Url) : rtl::TBytes();
}

// The two modes build and own documents differently, so none is carried over from one to the
// other.
void THtListBox::SetActive(bool Value) {
  if (Value == fActive) return;
  fActive = Value;
  ForgetDocs();
  Invalidate();
}

void THtListBox::SetImages(vcl::TCustomImageList* Value) {
  if (!vcl::ReplaceWatched(*this, fImageList, Value)) return;
  ForgetDocs();
  Invalidate();
}

// The documents can stay, because DrawItem applies the selection colours at each paint.
void THtListBox::SetSelectedBGColor(vcl::TColor Value) {
  fSelectedBGColor = Value;
  Invalidate();
}

void THtListBox::SetSelectedTextColor(vcl::TColor Value) {
  fSelectedTextColor = Value;
  Invalidate();
}

void THtListBox::Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) {
  vcl::TListBox::Notification(AComponent, Operation);
  vcl::ForgetRemoved(fImageList, AComponent, Operation);
}

// The font and styles are final once loading ends, so documents made earlier are brought up to
// date here. Activated is set last, and until then MouseMove passes nothing on to the documents.
void THtListBox::Loaded() {
  vcl::TListBox::Loaded();
  if (vcl::IsTrueTypeFont(Font().Name())) fDefaultFontName = Font().Name();
  for (const std::unique_ptr<THtDocument>& doc : fDocs) {
    doc->Styles->Parse(fStyles->Text());
    doc->DefaultFontName = fDefaultFontName;
    doc->DefaultFontSize = static_cast<float>(std::fabs(Font().Size() * 96.0 / 72.0));
    doc->RecalcStyles();
  }
  // Every item is measured again; the slots it drops free their documents.
  Items().SetText(Items().Text());
  Activated = true;
}

// A box created in code is not streamed and so gets no Loaded call; receiving a parent outside
// loading activates it instead.
void THtListBox::SetParent(vcl::TWinControl* Value) {
  vcl::TListBox::SetParent(Value);
  if (Value && !ComponentState().Contains(vcl::csLoading)) Activated = true;
}

// Text wraps to the client width, so a new width can change the heights. Just the variable
// owner-draw style has a height for each item.
void THtListBox::Resize() {
  vcl::TListBox::Resize();
  if (ComponentState().Contains(vcl::csLoading) || Items().Count() == 0 ||
      Style() != vcl::lbOwnerDrawVariable)
    return;
  RecalcHeights();
}

void THtListBox::ChangeScale(int32_t M, int32_t D, bool isDpiChange) {
  vcl::TListBox::ChangeScale(M, D, isDpiChange);
  // The factor builds up over calls: 1.0 becomes 1.5 with 144 / 96 and returns to 1.0 with 96 /
  // 144. The casts keep this from being an integer division. Later documents take the factor in
  // NewItemDoc.
  fScale = static_cast<float>(M) * fScale / static_cast<float>(D);
  for (const std::unique_ptr<THtDocument>& doc : fDocs)
    doc->Surface->SetScale(fScale);
}

}  // namespace vexo
