// Page set-up: the page size, orientation and margins the document's @page rule asks for, and the
// room its running elements take in the margins.
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_tables.h"
#include "vexo/style/css/css_weight_list.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/surface/surface.h"
#include "view/print/page_units.h"

namespace vexo {
namespace {

using print::kMMPerInch;
using print::PageWidthPixelsAt;

// The page margin where the @page rule sets none.
constexpr int32_t kDefaultPageMargin = 15;

// The property names that write each margin (top, right, bottom, left).
constexpr std::array<std::u16string_view, 4> kMarginNames{u"margin-top", u"margin-right", u"margin-bottom",
                                                          u"margin-left"};

// Which margins a declaration of the element's cascade writes; the shorthand writes all four.
std::array<bool, 4> DeclaredMargins(const TCSSWeightList& Cascade) {
  std::array<bool, 4> declared{};
  for (int32_t i = 0; i < Cascade.Count(); ++i) {
    const String& name = Cascade.GetValue(i)->Name;
    for (size_t side = 0; side < declared.size(); ++side)
      if (name == u"margin" || name == kMarginNames[side]) declared[side] = true;
  }
  return declared;
}

// The rule's margins in pixels where it declares them.
using TRuleMargins = std::array<std::optional<float>, 4>;

struct TPageRule {
  String SizeText;
  TRuleMargins Margins;
};

TPageRule PageRuleOf(const TElement& PageElement, const TCSSWeightList& Cascade) {
  TPageRule rule;
  const TElementStyle& style = *PageElement.Style();
  rule.SizeText = style.RunningBlock;
  const std::array<bool, 4> declared = DeclaredMargins(Cascade);
  for (size_t side = 0; side < declared.size(); ++side)
    if (declared[side]) rule.Margins[side] = style.Margin[static_cast<int32_t>(side)].GetFPixels();
  return rule;
}

std::vector<String> BlankSeparated(const String& Text) {
  std::vector<String> tokens;
  const String trimmed = rtl::Trim(Text);
  size_t start = 0;
  while (start < trimmed.size()) {
    size_t end = trimmed.find(u' ', start);
    if (end == String::npos) end = trimmed.size();
    if (end > start) tokens.push_back(trimmed.substr(start, end - start));
    start = end + 1;
  }
  return tokens;
}

// Millimetres of a length token at the surface resolution; none when the token is no length.
std::optional<float> LengthMM(const String& Token, int32_t DPI) {
  TMeasure length;
  length.Parse(Token);
  if (length.GetAuto() || DPI <= 0) return std::nullopt;
  return static_cast<float>(rtl::SaturatedRound(length.GetFPixels() * kMMPerInch / static_cast<double>(DPI)));
}

// An @page size text read token by token: a paper name or a width and height, then the
// orientation, then what is left.
struct TPageSizeText {
  std::optional<float> WidthMM;
  std::optional<float> HeightMM;
  TCSSOrientation Orientation = coPortrait;
  String Rest;
};

TPageSizeText ReadPageSize(const String& Text, int32_t DPI) {
  TPageSizeText result;
  const std::vector<String> tokens = BlankSeparated(Text);
  size_t next = 0;
  if (!tokens.empty()) {
    for (const TPageSize& size : PageSizes)
      if (tokens[0] == size.Name) {
        result.WidthMM = static_cast<float>(size.Width);
        result.HeightMM = static_cast<float>(size.Height);
        next = 1;
        break;
      }
    if (next == 0)
      if (const std::optional<float> width = LengthMM(tokens[0], DPI)) {
        result.WidthMM = width;
        next = 1;
        // One length gives a square page.
        result.HeightMM = width;
        if (tokens.size() > 1)
          if (const std::optional<float> height = LengthMM(tokens[1], DPI)) {
            result.HeightMM = height;
            next = 2;
          }
        // A page without room is no page size: the default page stands.
        if (*result.WidthMM <= 0 || *result.HeightMM <= 0) result.WidthMM = result.HeightMM = std::nullopt;
      }
  }
  if (next < tokens.size()) {
    if (tokens[next] == u"landscape") result.Orientation = coLandscape;
    if (tokens[next] == u"landscape" || tokens[next] == u"portrait") ++next;
  }
  for (; next < tokens.size(); ++next) {
    if (!result.Rest.empty()) result.Rest += u' ';
    result.Rest += tokens[next];
  }
  return result;
}

}  // namespace

void THtDocument::ReadPageRule(const std::function<void(const TElement& PageElement)>& Read) {
  const int32_t indexCounter = fIndexCounter;
  const int64_t largestKey = fLargestKey;
  // The element comes and goes before any layout or paint: what the pages learnt stays true.
  TPageMemo memo = fPageMemo;
  TElement* page = Add(CreateElement(u"@page"));
  const rtl::TScopeExit removed([this, page, indexCounter, largestKey, &memo] {
    // The host never saw the element: its deletion is no news to it.
    const TElementNotifyEvent deleted = std::exchange(OnElementDeleted, nullptr);
    const rtl::TScopeExit restored([this, &deleted] { OnElementDeleted = deleted; });
    DeleteChild(page);
    fIndexCounter = indexCounter;
    fLargestKey = largestKey;
    fPageMemo = std::move(memo);
  });
  page->CalcStyle(Styles.get());
  Read(*page);
}

void THtDocument::GetOrientation() {
  String sizeText;
  ReadPageRule([&sizeText](const TElement& page) { sizeText = page.Style()->RunningBlock; });
  if (sizeText.empty()) return;
  const TPageSizeText size = ReadPageSize(sizeText, Surface->DPI);
  if (size.WidthMM) {
    PageWidthMM = *size.WidthMM;
    PageHeightMM = *size.HeightMM;
  }
  Orientation = size.Orientation;
}

void THtDocument::GetPageBounds(TCSSOrientation CustomOrientation, const String& CustomPageSize,
                                int32_t DefaultMarginMM) {
  SetMedia(cmPrint);
  Paged = true;
  RecalcStyles();
  TPageRule rule;
  ReadPageRule([this, &rule](const TElement& page) { rule = PageRuleOf(page, ElementWeights()); });

  TElementStyle& root = *Style();
  for (int32_t side = 0; side < 4; ++side) {
    TMeasure& margin = root.Margin[side];
    if (const std::optional<float> px = rule.Margins[static_cast<size_t>(side)]) {
      margin.SetFPixels(*px);
    } else {
      margin.SetValue(static_cast<float>(DefaultMarginMM));
      margin.SetMUnit(muMM);
    }
  }

  if (!CustomPageSize.empty() || !rule.SizeText.empty()) {
    const TPageSizeText size =
        ReadPageSize(CustomPageSize.empty() ? rule.SizeText : CustomPageSize, Surface->DPI);
    if (size.WidthMM) {
      PageWidthMM = *size.WidthMM;
      PageHeightMM = *size.HeightMM;
    }
    Orientation = size.Orientation;
    const bool ruleLandscape = rule.SizeText.find(u"landscape") != String::npos;
    if (!CustomPageSize.empty() && CustomOrientation == coDefault && ruleLandscape) Orientation = coLandscape;
    if (size.Rest == u"fit") FitInOnePage = true;
  }
  if (CustomOrientation != coDefault) Orientation = CustomOrientation;
  if (Orientation == coLandscape && PageHeightMM > PageWidthMM) std::swap(PageWidthMM, PageHeightMM);

  if (fRunningElements.empty()) return;
  PageWidthPixels = PageWidthPixelsAt(PageWidthMM, Surface->DPI);
  LayOutRunningElements(true, [&root](bool heading, float height) {
    TMeasure& margin = root.Margin[heading ? 0 : 2];
    const int32_t room = rtl::SaturatedRound(height);
    if (static_cast<float>(room) > margin.GetFPixels()) margin.SetPixels(room);
  });
}

// Pages of one tree that neither the host nor a style pass changed share the rule: it is read on
// the first only.
std::array<int32_t, 4> THtDocument::PageRuleMargins() {
  if (FastWalks && !OnNewPage && fPageMemo.RuleMargins) return *fPageMemo.RuleMargins;
  TPageRule rule;
  ReadPageRule([this, &rule](const TElement& page) { rule = PageRuleOf(page, ElementWeights()); });
  std::array<int32_t, 4> margins{};
  for (size_t side = 0; side < margins.size(); ++side)
    margins[side] = rule.Margins[side] ? rtl::SaturatedRound(*rule.Margins[side]) : kDefaultPageMargin;
  fPageMemo.RuleMargins = margins;
  return margins;
}

void THtDocument::GetPageMargins() {
  PageMargins = PageRuleMargins();

  if (fRunningElements.empty()) return;
  PageWidthPixels = PageWidthPixelsAt(PageWidthMM, Surface->DPI);
  LayOutRunningElements(false, [this](bool heading, float height) {
    int32_t& margin = PageMargins[heading ? 0 : 2];
    margin = std::max(margin, rtl::SaturatedRound(height));
  });
}

void THtDocument::LayOutRunningElements(bool Reset,
                                        const std::function<void(bool Heading, float Height)>& Room) {
  fRunningWidthBase = PageWidthPixels;
  // Laying one out may restyle it: the list is walked as it was.
  const std::vector<TElement*> running = fRunningElements;
  for (TElement* e : running) {
    if (!e->CheckPage()) continue;
    auto* container = dynamic_cast<TElement*>(e->Container);
    TFlow* flow = nullptr;
    if (Reset && container) {
      flow = &container->CheckSelfFlow();
      flow->Reset();
      container->OuterRect.Right = container->OuterRect.Left + PageWidthPixels;
      container->BorderRect.Right = container->BorderRect.Left + PageWidthPixels;
    }
    e->Style()->SetPercentBase(e->Style()->Width, &fRunningWidthBase);
    e->SizeFlags.Include(sfFixedWidth);
    e->SizeFlags.Include(sfDefiniteWidth);
    if (Reset) {
      e->CalcBoxes(flow);
      e->CalcPosition(flow);
    }
    e->BeforeCalcLayout();
    e->CalcLayout();
    const float height = std::max(e->OuterRect.Bottom - e->OuterRect.Top,
                                  static_cast<float>(e->OuterDeltaY()) + e->ContentHeight);
    Room(e->Style()->RunningBlock == u"heading", height);
  }
}

}  // namespace vexo
