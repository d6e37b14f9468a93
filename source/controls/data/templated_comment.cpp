#include "vexo/controls/data/templated_comment.h"

#include <algorithm>
#include <vector>

#include "vexo/core/html/html_node.h"
#include "vexo/view/document/document.h"

namespace vexo {
namespace {

// The values being inserted for one document on this thread, one inside another, and the text
// they took since the outermost placeholder began.
struct TValueNesting {
  const THtDocument* Document = nullptr;
  int32_t Depth = 0;
  size_t Characters = 0;
};

// Each value is parsed by a parser of its own, whose depth count starts again: the nesting is
// counted here instead.
thread_local std::vector<TValueNesting*> tNestings;

// One placeholder's place in its document's nesting, made by the outermost one.
class TValueScope {
 public:
  explicit TValueScope(const THtDocument* Document) {
    const auto found = std::find_if(tNestings.begin(), tNestings.end(),
                                    [Document](const TValueNesting* N) { return N->Document == Document; });
    if (found != tNestings.end()) {
      fNesting = *found;
    } else {
      fOwn.Document = Document;
      fNesting = &fOwn;
      tNestings.push_back(&fOwn);
    }
    ++fNesting->Depth;
  }
  ~TValueScope() {
    --fNesting->Depth;
    if (fNesting == &fOwn) std::erase(tNestings, &fOwn);
  }
  TValueScope(const TValueScope&) = delete;
  TValueScope& operator=(const TValueScope&) = delete;

  bool MayAsk() const {
    return fNesting->Depth <= TTemplatedComment::kMaxNestedValues &&
           fNesting->Characters < TTemplatedComment::kMaxValueCharacters;
  }
  // False for a value past the budget, which is then spent.
  bool Charge(size_t Length) {
    size_t& used = fNesting->Characters;
    if (Length > TTemplatedComment::kMaxValueCharacters - used) {
      used = TTemplatedComment::kMaxValueCharacters;
      return false;
    }
    used += Length;
    return true;
  }

 private:
  TValueNesting fOwn;
  TValueNesting* fNesting = nullptr;
};

}  // namespace

VEXO_IMPLEMENT_CLASS_OF(TTemplatedComment, THtCommentElement, TElementClass)

TTemplatedComment::TTemplatedComment() = default;

// The comment is its parent's last child while it is parsed, so the value's nodes, appended
// through a holder that is then dissolved, follow it in order. The holder has a parser of its own:
// the parent's start tag and attributes are not read again, and a stray end tag in the value ends
// the value alone. Keys and styles of the new nodes come with the parse that is running.
void TTemplatedComment::ParseAttributes(THtmlParser& HP) {
  THtCommentElement::ParseAttributes(HP);
  auto* parent = dynamic_cast<THtmlNode*>(fParent);
  if (!Content().starts_with(u'#') || !parent || !Document || !Document->OnGetParam) return;
  TValueScope scope(Document);
  if (!scope.MayAsk()) return;
  const String value = Document->OnGetParam(this, Content().substr(1));
  if (value.empty() || !scope.Charge(value.size())) return;
  parent->THtmlNode::AddHTML(value);
}

}  // namespace vexo
