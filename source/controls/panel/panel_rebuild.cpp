// The rebuild: a new document from the HTML and Styles text, laid out to the client; and the
// relayouts that follow the document's and the control's size.
#include <cmath>

#include "controls/panel/web_names.h"
#include "controls/panel/while_alive.h"
#include "vexo/controls/hints/balloon_hint.h"
#include "vexo/controls/panel/panel.h"
#include "vexo/core/base/colors.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/vcl/font.h"
#include "vexo/vcl/popup_menu.h"
#include "vexo/vcl/screen.h"
#include "vexo/view/resources/script_adapter.h"
#include "vexo/view/surface/color_helpers.h"
#include "vexo/view/surface/surface.h"
#include "vexo/win/messages.h"
#include "vexo/win/paint.h"

namespace vexo {
namespace {

rtl::TRectF ToRectF(const rtl::TRect& R) {
  return {static_cast<float>(R.Left), static_cast<float>(R.Top), static_cast<float>(R.Right),
          static_cast<float>(R.Bottom)};
}

// The encoding the string list declares wins over the forced one: a UTF8 or Unicode list is parsed
// as such whatever Forced says, and Forced counts only for any other list.
THtmlEncoding ParseEncoding(const rtl::TStrings& HTML, THtmlEncoding Forced) {
  switch (HTML.Encoding()) {
    case rtl::TStringsEncoding::UTF8:
      return heUTF8;
    case rtl::TStringsEncoding::Unicode:
      return heUTF16;
    default:
      return Forced;
  }
}

}  // namespace

// Replaces the document as a whole. What must survive the old one is read first, references into
// it are dropped, and the new one gets its handlers and settings before Parse, so that a request
// made while the markup is read already meets the panel's answers and limits. Without a parent it
// stops after dropping the old document, and FDoc stays null.
void THtPanel::HTMLChange(rtl::TObject* Sender) {
  // AdaptiveZoom is kept on the document alone, so it is read before the reset below and handed to
  // the new document by CopySettings.
  const bool adaptiveZoom = FDoc && FDoc->AdaptiveZoom;
  const auto scale = static_cast<float>(ScaleFactor());
  // While a document event is being handled its document has to stay, so the change is only noted
  // here, and the caller returns with the old page still in place.
  if (fInDocEvent) {
    // The handler's loader resets the forced encoding before the rebuild runs: it goes with it.
    fHTMLChanged = true;
    fDeferredEncoding = fForcedEncoding;
    fDeferredCodePage = fForcedCodePage;
    return;
  }
  fHTMLChanged = false;
  fUrlClickList.clear();
  if (HtHint->Showing()) HtHint->HideHint();
  // HintElement and fPopupMenuOrigin point at elements of the old document, so both are cleared
  // before the reset destroys it. A menu item clicked afterwards finds no origin, and
  // MenuItemClick does nothing.
  HintElement = nullptr;
  fPopupMenuOrigin = nullptr;
  FDoc.reset();
  // Publishes a fresh snapshot for background image loads, with the OnGetImage handler and design
  // state of this moment. It comes before the parent test, so the snapshot is renewed even when no
  // document is built.
  RefreshOrigin();
  if (!Parent()) return;

  THtDocument& D = *CreateDocument();
  BindDocumentEvents(D);
  CopySettings(D, scale, adaptiveZoom);
  if (fScriptAdapter) {
    fScriptAdapter->Clear();
    D.SetScriptAdapter(fScriptAdapter);
  }
  ApplyDefaultFont(D, true);
  D.DefaultBackgroundColor = ControlColortoARGB(this, Color());
  // A negative colour value is a symbolic system colour and has to be resolved through the
  // control; any other is a plain colour value and is converted directly.
  D.DefaultTextColor =
      Font().Color() < 0 ? ControlColortoARGB(this, Font().Color()) : Win2Color(Font().Color());
  D.Styles->Parse(fStyles->Text());
  D.SetControl(this);
  D.EnablePrintedTextMap = PrintedTextMap;
  D.ClientWidth = Width();
  // A string list's Text ends its last line with a line break too, which is trimmed so that it
  // does not become text of the page.
  D.Parse(rtl::TrimRight(fHTML->Text()), ParseEncoding(*fHTML, fForcedEncoding), fForcedCodePage);
  LayOutAfterParse(D);
  UpdateScrollBars();
  // Attached only after the first layout and the scroll bar update, so that neither of them calls
  // DocSizeChanged on a page that is still being set up.
  D.OnSizeChanged =
      detail::WhileAlive(AliveToken(), [this](rtl::TObject* Sender) { DocSizeChanged(Sender); });
  TakePopupMenu();
}

THtDocument* THtPanel::CreateDocument() {
  // FDoc owns the new document; callers get a plain pointer that is good until the next reset.
  // fDocumentClass must create a THtDocument or a descendant, since the cast is not checked at run
  // time.
  FDoc.reset(static_cast<THtDocument*>(fDocumentClass->CreateElement()));
  if (fCanvasClass) FDoc->SetCanvasClass(fCanvasClass);
  return FDoc.get();
}

// Each handler holds the panel's token: a copy the host hands on (a float window's panel takes the
// image answer) does nothing once the panel is gone.
void THtPanel::BindDocumentEvents(THtDocument& D) {
  const auto guarded = [this](auto Handler) { return detail::WhileAlive(AliveToken(), std::move(Handler)); };
  D.OnGetUrl = guarded([this](THtDocument* Sender, const String& Url, TElement* Element) {
    return DoGetUrl(Sender, Url, Element);
  });
  // The one handler not wrapped by guarded: image requests may arrive on a loader's thread, where
  // the panel must not be touched. The answer checks the thread first and the token only on the UI
  // thread.
  D.OnGetImage = ThreadAwareImageAnswer();
  D.OnGetImageObject = guarded([this](THtDocument* Sender, const String& Url, TElement* Element) {
    return DoGetImageObject(Sender, Url, Element);
  });
  D.OnRepaint = guarded([this](rtl::TObject* Sender) { DoRepaint(Sender); });
  D.OnURLEnter = guarded([this](TElement* E) { DoUrlEnter(E); });
  D.OnURLExit = guarded([this](TElement* E) { DoUrlExit(E); });
  D.OnElementEnter = guarded([this](TElement* E) { DoElementEnter(E); });
  D.OnElementExit = guarded([this](TElement* E) { DoElementExit(E); });
  D.OnClick = guarded([this](rtl::TObject* Sender) { DoClick(Sender); });
  D.OnElementDragEnd = guarded([this](TElement* E, const rtl::TPoint& P) { DoElementDragEnd(E, P); });
  D.OnElementResizeEnd = guarded([this](TElement* E) { DoElementResizeEnd(E); });
  D.AfterTableColumnMoved = guarded([this](TElement* Table, int32_t OldIndex, int32_t NewIndex) {
    DoTableColumnMoved(Table, OldIndex, NewIndex);
  });
  D.OnGetParam = guarded([this](TElement* Element, const String& Name) { return DoGetParam(Element, Name); });
  D.OnAnimationEnd =
      guarded([this](THtDocument* Sender, rtl::TObject* Animation) { DoAnimationEnd(Sender, Animation); });
  D.AfterImageLoaded = guarded([this](THtImage* Image) { AfterImageLoaded(Image); });
  D.OnImageLoadedFailed = guarded([this](THtImage* Image) { DoImageLoadFailed(Image); });
  D.OnElementDeleted = guarded([this](TElement* E) { OnElementDeleted(E); });
  D.AfterControlCreated = fAfterControlCreated;
  D.OnCreateControl = fOnCreateControl;
}

// The panel's settings, the highlight colour among them: the published property would otherwise be
// lost at the first build, since properties are set before it.
void THtPanel::CopySettings(THtDocument& D, float Scale, bool AdaptiveZoom) {
  D.SetCurrentFile(fCurrentFile);
  // A remote page reads no local file, whatever root the host set.
  if (!detail::IsWebName(fCurrentFile)) D.SetLocalFileRoot(fLocalFileRoot);
  D.LazyImageLoading = fLazyImageLoading;
  D.BackgroundImageLoading = fBackgroundImageLoading;
  D.Surface->fClearType = fCleartype;
  D.SetTouchEnabled(FTouchEnabled);
  D.Surface->DPI = CurrentDPI;
  D.SetSelectHandleStyle(fSelectHandleStyle);
  D.SetTagObject(TagObject);
  D.SetEditorMode(fEditorMode);
  D.EnableSelection = fEnableSelection;
  D.HighlightTextColor = fHighlightTextColor;
  D.DeviceWidth = vcl::Screen().Width();
  D.Surface->SetScale(Scale);
  D.AdaptiveZoom = AdaptiveZoom;
}

// With TrueTypeOnly a font that is not TrueType leaves the document's default name in place; the
// size is taken over either way.
void THtPanel::ApplyDefaultFont(THtDocument& D, bool TrueTypeOnly) {
  if (!TrueTypeOnly || vcl::IsTrueTypeFont(Font().Name())) D.DefaultFontName = Font().Name();
  const double points = Font().Size();
  const int32_t pixelsPerInch = Font().PixelsPerInch();
  // Points become pixels at 4/3, after a font measured at another resolution is brought to
  // CurrentDPI. At equal resolutions 9 points give 12; a 96 per inch font with CurrentDPI 192
  // gives 9 * 0.5 * 4 / 3 = 6.
  const double size = pixelsPerInch == CurrentDPI
                          ? points * 4 / 3
                          : points * (static_cast<double>(pixelsPerInch) / CurrentDPI) * 4 / 3;
  D.DefaultFontSize = static_cast<float>(std::abs(size));
}

void THtPanel::LayOutAfterParse(THtDocument& D) {
  // Asking for Handle would create the window, so every window call here depends on this test.
  const bool windowed = HandleAllocated();
  if (windowed) win::SendMessage(Handle(), win::WM_SETREDRAW, 0, 0);
  // Runs on every way out, an exception included; otherwise the window would stay with drawing
  // switched off. Switching it on again paints nothing by itself, hence the explicit redraw, which
  // takes in the child windows when there are any.
  const rtl::TScopeExit redraw([this, windowed] {
    if (windowed) win::SendMessage(Handle(), win::WM_SETREDRAW, 1, 0);
    if (windowed && HasChildWindows())
      win::RedrawWindow(Handle(), nullptr, win::RDW_ALLCHILDREN | win::RDW_INVALIDATE);
    else
      Repaint();
  });
  const rtl::TRect client = ClientRect();
  D.ViewPort = ToRectF(client);
  LayOutToClient(D, DPIClientHeight());
  D.CanvasViewPort = client;
  if (windowed) D.DestCanvas = Canvas().Target();
  if (fTransparent) D.Opacity = 0.5f;
  if (!FPreservePositionOnHTMLChange) OffsetX = OffsetY = 0;
}

// With AutoHeight the control takes its height from the layout just made: a ContentHeight of 300
// at a DPIScale of 1.5 makes it 450 high. The width is never changed here.
void THtPanel::LayOutToClient(THtDocument& D, int32_t FixedHeight) {
  D.CalcSize(DPIClientWidth(), FixedHeight);
  if (fAutoHeight)
    SetBounds(Left(), Top(), Width(), static_cast<int32_t>(rtl::Round(DPIScale() * D.ContentHeight)));
}

// Takes over only a menu without an OnPopup handler. A handler of the host stays untouched, and on
// a later rebuild the panel's own handler is found there and not wrapped a second time.
// ReleasePopupMenu undoes this for the menu remembered in fBoundPopupMenu.
void THtPanel::TakePopupMenu() {
  vcl::TPopupMenu* menu = PopupMenu();
  if (!menu || menu->OnPopup) return;
  fPopupMenuSave = menu->OnPopup;
  fBoundPopupMenu = menu;
  // The menu is the host's and may outlive the panel.
  menu->OnPopup = detail::WhileAlive(AliveToken(), [this](rtl::TObject* Sender) { PopupMenuPopup(Sender); });
}

void THtPanel::DocSizeChanged(rtl::TObject* Sender) {
  const int32_t clientWidth = ClientWidth();
  UpdateScrollBars();
  // A bar that came or went changes the width the lines were broken at: if a 17 pixel bar cuts the
  // client from 800 to 783, the layout is marked as out of date.
  if (FDoc && ClientWidth() != clientWidth) FDoc->SetNeedRecalc(true);
  if (fAutoHeight) AdjustSize();
}

void THtPanel::AdjustSize() {
  vcl::TPanel::AdjustSize();
  // A paint or layout under way must not start another one: the layout can resize the control, and
  // a resize leads back here.
  if (ComponentState().Contains(vcl::csLoading) || !Visible() || !FDoc || FDoc->Painting || FDoc->Calculating)
    return;
  FDoc->ViewPort = {0, 0, static_cast<float>(ClientWidth()), static_cast<float>(ClientHeight())};
  if (fAutoHeight) {
    // The height is what this branch works out, so 0 is passed in place of the client's height.
    LayOutToClient(*FDoc, 0);
  } else {
    FDoc->CalcSize(DPIClientWidth(), DPIClientHeight());
    const int32_t clientWidth = ClientWidth();
    UpdateScrollBars();
    // A bar that appeared or went changed the width: a second layout at the new one.
    if (ClientWidth() != clientWidth) {
      FDoc->CalcSize(DPIClientWidth(), 0);
      UpdateScrollBars();
    }
  }
  Paint();
}

void THtPanel::Resize() {
  vcl::TPanel::Resize();
  AdjustSize();
}

}  // namespace vexo
