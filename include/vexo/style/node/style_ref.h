// TStyleRef, the holder of a styled node's computed style: a style of the node's own, the style of
// the node's current parent (text nodes show their parent's style), or none.
#pragma once

#include <memory>

#include "vexo/core/export.h"
#include "vexo/core/tree/forward.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/style/node/forward.h"

namespace vexo {

// A borrowed style is read through the node's live parent on every access, so it follows the node
// however it is moved (the node layer moves nodes by setting fParent directly). The parent's holder
// is cached and found again when the parent pointer changes.
class VEXO_CORE_API TStyleRef {
 public:
  explicit TStyleRef(const TStyledHTMLNode& Node);
  TStyleRef(const TStyleRef&) = delete;
  TStyleRef& operator=(const TStyleRef&) = delete;

  // The style in use: the own one, the parent's (null without a styled parent), or null. Text asks
  // for its parent's on every line block: a parent holder already found answers at once.
  TBaseElementStyle* get() const {
    if (!fBorrowed) return fOwned.get();
    if (fParent == fCachedParent && fCachedHolder && !fCachedHolder->fBorrowed)
      return fCachedHolder->fOwned.get();
    return BorrowedStyle();
  }
  TBaseElementStyle* operator->() const { return get(); }
  TBaseElementStyle& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  // Owns Value (null: holds none); a borrowing holder stops borrowing.
  void reset(TBaseElementStyle* Value = nullptr);
  // Frees an own style and borrows the parent's from now on.
  void BorrowParent();
  bool Borrowed() const { return fBorrowed; }

 private:
  TBaseElementStyle* BorrowedStyle() const;
  // The holder of the parent's style; null when the parent is no styled node.
  const TStyleRef* ParentHolder() const;

  // The node's own parent pointer, read live.
  THtNode* const& fParent;
  std::unique_ptr<TBaseElementStyle> fOwned;
  bool fBorrowed = false;
  mutable const THtNode* fCachedParent = nullptr;
  mutable const TStyleRef* fCachedHolder = nullptr;
};

}  // namespace vexo
