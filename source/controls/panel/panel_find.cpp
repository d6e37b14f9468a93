// Find and replace through the standard dialogs: the next hit from the selection in the dialog's
// direction, with its case and whole-word options; Replace All from there on.
#include <vector>

#include "controls/panel/while_alive.h"
#include "vexo/controls/panel/panel.h"
#include "vexo/core/base/char_classes.h"
#include "vexo/vcl/dialogs.h"
#include "vexo/view/text/selection.h"
#include "vexo/view/text/text_element.h"

namespace vexo {
namespace {

// Where a search starts: an element and a 1-based position in its text.
struct TSearchPoint {
  TElement* Element = nullptr;
  int32_t Pos = 1;
};

struct TSearch {
  String Text;
  bool Down = true;
  bool MatchCase = false;
  bool WholeWord = false;
};

TSearch SearchOf(const vcl::TFindDialog& Dialog) {
  const vcl::TFindOptions options = Dialog.Options();
  return {Dialog.FindText(), options.Contains(vcl::frDown), options.Contains(vcl::frMatchCase),
          options.Contains(vcl::frWholeWord)};
}

int32_t TextLength(const TElement* E) {
  return static_cast<int32_t>(static_cast<const TTextElement*>(E)->Text().size());
}

// A letter just before or just after the N characters at P (1-based) of E's text.
bool InsideWord(const TElement* E, int32_t P, int32_t N) {
  const String& text = static_cast<const TTextElement*>(E)->Text();
  const auto length = static_cast<int32_t>(text.size());
  return (P > 1 && IsLetter(text[P - 2])) || (P + N - 1 < length && IsLetter(text[P + N - 1]));
}

TElement* LastTextElement(THtDocument& D) {
  TElement* last = nullptr;
  for (TElement* e = &D; e; e = e->NextElement())
    if (e->IsText()) last = e;
  return last;
}

// Down after the selection, up before it (a hit ending before its start: a one-letter hit is not
// found again); without one the whole page, from its end when up.
TSearchPoint StartOf(THtDocument& D, bool Down) {
  const TDocSelection& selection = *D.Selection;
  if (!selection.Empty())
    return Down ? TSearchPoint{selection.RealEndElement(), selection.RealEndPos()}
                : TSearchPoint{selection.RealStartElement(), selection.RealStartPos() - 1};
  if (Down) return {&D, 1};
  TElement* last = LastTextElement(D);
  return last ? TSearchPoint{last, TextLength(last)} : TSearchPoint{&D, 1};
}

// The next hit from At, which moves onto it; null when there is none. A hit inside a longer word is
// skipped when whole words are asked: the search goes on past it, so no hit is found twice.
TElement* NextHit(THtDocument& D, const TSearch& Search, TSearchPoint& At) {
  const auto length = static_cast<int32_t>(Search.Text.size());
  for (;;) {
    int32_t pos = At.Pos;
    TElement* hit = D.FindText(Search.Text, pos, At.Element, Search.Down, Search.MatchCase);
    if (!hit) return nullptr;
    At = {hit, pos};
    if (!Search.WholeWord || !InsideWord(hit, pos, length)) return hit;
    // Up finds the last hit ending at or before the position: one before this hit's end.
    At.Pos = Search.Down ? pos + 1 : pos + length - 2;
  }
}

void Select(THtDocument& D, const TSearchPoint& Hit, int32_t Length) {
  D.Selection->SetStartElement(Hit.Element);
  D.Selection->SetEndElement(Hit.Element);
  D.Selection->StartPos = Hit.Pos;
  D.Selection->EndPos = Hit.Pos + Length;
}

// Given, else the panel's own dialog, made on first use with the panel's owner; the panel hears when
// either is freed.
template <class TDialog>
TDialog& DialogToRun(TDialog* Given, TDialog*& Own, vcl::TComponent& Panel) {
  if (!Given) {
    if (!Own) Own = new TDialog(Panel.Owner() ? Panel.Owner() : &Panel);
    Given = Own;
  }
  Given->FreeNotification(&Panel);
  return *Given;
}

// Shown by the next paint: a run of steps between two paints paints once.
void PaintLater(THtPanel& Panel, THtDocument& Doc) {
  Doc.ResetCache();
  Panel.Invalidate();
}

}  // namespace

void THtPanel::FindDialog(vcl::TFindDialog* ADialog) {
  vcl::TFindDialog& dialog = DialogToRun(ADialog, fFindDialog, *this);
  dialog.OnFind = detail::WhileAlive(AliveToken(), [this](rtl::TObject* Sender) { FindDialogFind(Sender); });
  dialog.Execute();
}

void THtPanel::ReplaceDialog(vcl::TReplaceDialog* ADialog) {
  vcl::TReplaceDialog& dialog = DialogToRun(ADialog, fReplaceDialog, *this);
  dialog.OnFind = detail::WhileAlive(AliveToken(), [this](rtl::TObject* Sender) { FindDialogFind(Sender); });
  dialog.OnReplace =
      detail::WhileAlive(AliveToken(), [this](rtl::TObject* Sender) { FindDialogReplace(Sender); });
  dialog.Execute();
}

void THtPanel::FindDialogFind(rtl::TObject* Sender) {
  const auto* dialog = dynamic_cast<const vcl::TFindDialog*>(Sender);
  THtDocument* doc = Doc();
  if (!dialog || !doc || dialog->FindText().empty()) return;
  const TSearch search = SearchOf(*dialog);
  TSearchPoint at = StartOf(*doc, search.Down);
  if (NextHit(*doc, search, at)) {
    Select(*doc, at, static_cast<int32_t>(search.Text.size()));
    ScrollSelectionIntoView();
  } else {
    doc->Selection->Clear();
  }
  PaintLater(*this, *doc);
}

void THtPanel::FindDialogReplace(rtl::TObject* Sender) {
  const auto* dialog = dynamic_cast<const vcl::TReplaceDialog*>(Sender);
  THtDocument* doc = Doc();
  if (!dialog || !doc || dialog->FindText().empty()) return;
  const String& replacement = dialog->ReplaceText();
  if (!dialog->Options().Contains(vcl::frReplaceAll)) {
    doc->Selection->SetText(replacement);
    PaintLater(*this, *doc);
    return;
  }
  const TSearch search = SearchOf(*dialog);
  TSearchPoint at = StartOf(*doc, search.Down);
  // Each replacement prepares its element's text at once, so the next search reads the new text
  // and its positions; the page is laid out again once, at the end.
  std::vector<TElement*> edited;
  while (NextHit(*doc, search, at)) {
    Select(*doc, at, static_cast<int32_t>(search.Text.size()));
    TElement* text = doc->Selection->StartElement();
    // A hit that cannot be replaced would be found again for ever.
    if (!doc->Selection->SetText(replacement, false)) break;
    if (edited.empty() || edited.back() != text) edited.push_back(text);
    // Past the inserted text: a replacement holding the find text is never searched again.
    at.Pos = search.Down ? at.Pos + static_cast<int32_t>(replacement.size()) : at.Pos - 1;
  }
  if (!edited.empty()) doc->RefreshEditedText(edited);
  PaintLater(*this, *doc);
}

void THtPanel::Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) {
  vcl::TPanel::Notification(AComponent, Operation);
  if (Operation != vcl::opRemove) return;
  if (AComponent == fFindDialog) fFindDialog = nullptr;
  if (AComponent == fReplaceDialog) fReplaceDialog = nullptr;
}

}  // namespace vexo
