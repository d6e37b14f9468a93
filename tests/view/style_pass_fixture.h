// A document for the style pass tests, with its elements and their styles found by id.
#pragma once

#include <gtest/gtest.h>

#include "document_fixture.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_style.h"

namespace vexo::tests {

class StyledDocumentTest : public ::testing::Test {
 protected:
  TElement& E(const String& Id) {
    TElement* element = Doc.GetElementbyId(Id);
    EXPECT_NE(element, nullptr) << Utf8(Id);
    return *element;
  }
  TElementStyle& S(const String& Id) { return *E(Id).GetStyle(); }
  // The document's style pass; true when something needs at least a repaint.
  bool Restyle() { return Doc.CalcStyle(Doc.Styles.get()); }

  THtDocument Doc;
};

}  // namespace vexo::tests
