#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "element_fixture.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/draw/matrix.h"
#include "vexo/view/element/element_list.h"
#include "vexo/view/layout/line_block.h"

namespace vexo::tests {
namespace {

using KeyList = std::vector<int64_t>;

// An element class that makes no style of its own.
class TBareElement : public TElement {
  VEXO_CLASS_META(TBareElement, TElementClass)

 public:
  void CreateStyle() override {}
};
VEXO_IMPLEMENT_CLASS_OF(TBareElement, TElement, TElementClass)

TEST_F(ElementTreeTest, ElementsAreMadeWithTheirStyleAndBlocks) {
  std::unique_ptr<TElement> loose = Loose(u"div");
  ASSERT_NE(loose->BaseStyle(), nullptr);
  EXPECT_EQ(loose->BaseStyle()->ClassType(), loose->GetStyleClass());
  EXPECT_EQ(loose->BaseStyle()->fElement, loose.get());
  EXPECT_EQ(loose->LineBlocks.Count(), 0);
  EXPECT_EQ(loose->Document, nullptr);

  EXPECT_EQ(Doc.Document, &Doc);
  ASSERT_NE(Doc.BaseStyle(), nullptr);
  TElement* div = AddTo(&Doc, u"div");
  TTextElement* text = AddText(div, u"hi");
  EXPECT_EQ(div->Document, &Doc);
  EXPECT_EQ(text->Document, &Doc);
  EXPECT_TRUE(text->Empty);
  EXPECT_TRUE(text->IsText());
  EXPECT_EQ(text->BaseStyle(), div->BaseStyle());
  EXPECT_EQ(Doc.Elements()->GetElement(0), div);
  EXPECT_EQ(Doc.E_(0), div);
  EXPECT_EQ(div->GetElementClass(u"", nullptr), &TTextElement::StaticClass());
  EXPECT_EQ(div->GetElementClass(u"br", nullptr), &TTextElement::StaticClass());
  EXPECT_EQ(div->GetElementClass(u"p", nullptr), &TElement::StaticClass());
}

TEST_F(ElementTreeTest, AppendsGetWholeUnitsInDocumentOrder) {
  TElement* a = AddTo(&Doc, u"a");
  TElement* b = AddTo(a, u"b");
  AddTo(b, u"c");
  AddTo(&Doc, u"d");
  EXPECT_EQ(Keys(Doc), (KeyList{0, 10000, 20000, 30000, 40000}));
  Doc.RecalcIndexes();
  EXPECT_EQ(Keys(Doc), (KeyList{0, 10000, 20000, 30000, 40000}));
  EXPECT_EQ(Doc.LargestKey(), 40000);
}

// A document of keys 0, 1, 2, 3, 4 units: a(a1, a2), b.
class ElementKeysTest : public ElementTreeTest {
 protected:
  void SetUp() override {
    A = AddTo(&Doc, u"a");
    AddTo(A, u"a1");
    AddTo(A, u"a2");
    B = AddTo(&Doc, u"b");
    Doc.RecalcIndexes();
  }
  TElement* A = nullptr;
  TElement* B = nullptr;
};

TEST_F(ElementKeysTest, SingleInsertionsTakeTheMeanOfTheirNeighbours) {
  // After a, whose children come first: between a2 (3) and b (4).
  TElement* e = Doc.InsertAfter(A, Loose(u"e").release());
  EXPECT_EQ(e->Index, 35000);
  // Before b, after e: between 3.5 and 4.
  EXPECT_EQ(Doc.InsertBefore(B, Loose(u"f").release())->Index, 37500);
  // First child of the document: between the document (0) and a (1).
  EXPECT_EQ(Doc.InsertAfter(nullptr, Loose(u"g").release())->Index, 5000);
  // At the very end: one unit more than the last key.
  EXPECT_EQ(Doc.Add(Loose(u"h").release())->Index, 50000);
  EXPECT_TRUE(KeysIncrease());
}

TEST_F(ElementKeysTest, AMovedSubtreeIsSpreadBetweenItsNewNeighbours) {
  // a with its two children goes after b: at the end, whole units.
  Doc.InsertAfter(B, A);
  EXPECT_EQ(Keys(Doc), (KeyList{0, 40000, 50000, 60000, 70000}));
  // Back before b: three nodes between the document (0) and b (4).
  Doc.InsertBefore(B, A);
  EXPECT_EQ(Keys(Doc), (KeyList{0, 10000, 20000, 30000, 40000}));
  // Into b: between b (4) and nothing.
  B->Add(A);
  EXPECT_EQ(Keys(Doc), (KeyList{0, 40000, 50000, 60000, 70000}));
}

TEST_F(ElementKeysTest, NoRoomRenumbersTheDocument) {
  const KeyList expected{15000, 12500, 11250, 10625, 10312, 10156, 10078,
                         10039, 10020, 10010, 10005, 10002, 10001};
  A->SetInnerHTML(u"");  // a (1) is now followed by b (2)
  Doc.RecalcIndexes();
  for (int64_t key : expected)
    EXPECT_EQ(Doc.InsertAfter(A, Loose(u"x").release())->Index, key);
  // The fourteenth has no room between 1 and 1.0001: everything gets whole units again.
  Doc.InsertAfter(A, Loose(u"x").release());
  const KeyList keys = Keys(Doc);
  for (size_t i = 0; i < keys.size(); ++i)
    EXPECT_EQ(keys[i], static_cast<int64_t>(i) * 10000);
  EXPECT_EQ(keys.size(), 17u);
}

TEST_F(ElementKeysTest, InsertingWithABadReferenceChangesNothing) {
  std::unique_ptr<TElement> loose = Loose(u"x");
  TElement* a1 = A->E_(0);
  const KeyList before = Keys(Doc);
  for (auto insert : {+[](TElement&P, TElement*R, TElement*E) { P.InsertAfter(R, E); },
                      +[](TElement&P, TElement*R, TElement*E) { P.InsertBefore(R, E); }}) {
    // The reference is a grandchild, E a child of another parent.
    try {
      insert(Doc, a1, B);
      FAIL() << "no exception";
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(e.Message(), u"Element not found");
    }
    EXPECT_EQ(B->Parent(), &Doc);
    EXPECT_EQ(B->IndexInParent(), 1);
    EXPECT_THROW(insert(*A, loose.get(), a1), rtl::Exception);
    EXPECT_EQ(a1->Parent(), A);
  }
  EXPECT_EQ(Keys(Doc), before);
}

TEST_F(ElementKeysTest, AnElementNeverGoesIntoItsOwnSubtree) {
  TElement* a2 = A->E_(1);
  const KeyList before = Keys(Doc);
  const auto expectCycle = [](auto&& insert) {
    try {
      insert();
      FAIL() << "no exception";
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(e.Message(), u"Cannot insert an element into itself");
    }
  };
  expectCycle([&] { a2->Add(A); });
  expectCycle([&] { A->Add(A); });
  expectCycle([&] { a2->InsertAfter(nullptr, &Doc); });
  expectCycle([&] { A->InsertBefore(a2, A); });
  expectCycle([&] { a2->AddElements({B, A}); });
  EXPECT_EQ(a2->Parent(), A);
  EXPECT_EQ(A->Parent(), &Doc);
  EXPECT_EQ(Keys(Doc), before);
}

TEST_F(ElementKeysTest, AddingAChildAgainMovesItToTheEnd) {
  Doc.Add(A);
  ASSERT_EQ(Doc.Count(), 2);
  EXPECT_EQ(Doc.E_(0), B);
  EXPECT_EQ(Doc.E_(1), A);
  EXPECT_EQ(Keys(Doc), (KeyList{0, 40000, 50000, 60000, 70000}));
  // Own reference: nothing changes.
  EXPECT_EQ(Doc.InsertBefore(A, A), A);
  EXPECT_EQ(Doc.E_(1), A);
}

// d(d1, d2, d3), e(e1), f: the run d3, e1, d1 and f goes to e's end.
class ElementRunTest : public ElementTreeTest {
 protected:
  static std::vector<TElement*> BuildAndPickRun(THtDocument& Doc) {
    TElement* d = AddTo(&Doc, u"d");
    TElement* d1 = AddTo(d, u"d1");
    AddTo(d, u"d2");
    TElement* d3 = AddTo(d, u"d3");
    TElement* e = AddTo(&Doc, u"e");
    TElement* e1 = AddTo(e, u"e1");
    TElement* f = AddTo(&Doc, u"f");
    AddTo(&Doc, u"g");
    return {d3, e1, d1, f};
  }
  // Tag, parent's tag and place among the parent's children of every element in document order.
  static std::vector<String> Shape(THtDocument& Doc) {
    std::vector<String> shape;
    for (TElement* e = Doc.NextElement(); e; e = e->NextElement())
      shape.push_back(e->Tag() + u"<" + e->Parent()->Tag() + u"@" + rtl::IntToStr(e->IndexInParent()));
    return shape;
  }
};

TEST_F(ElementRunTest, ARunLandsAsAddingOneByOneWouldAndKeepsKeysInOrder) {
  THtDocument oneByOne;
  for (TElement* moving : BuildAndPickRun(oneByOne))
    oneByOne.E_(1)->Add(moving);
  const std::vector<TElement*> run = BuildAndPickRun(Doc);
  TElement* target = Doc.E_(1);
  target->AddElements(run);
  EXPECT_EQ(Shape(Doc), Shape(oneByOne));
  EXPECT_TRUE(KeysIncrease());
  for (TElement* moved : run) {
    EXPECT_EQ(moved->Parent(), target);
    EXPECT_EQ(moved->Document, &Doc);
  }
  // A run of the target's own children moves them to its end in the run's order.
  target->AddElements({run[2], run[0]});
  EXPECT_EQ(target->E_(target->Count() - 1), run[0]);
  EXPECT_EQ(target->E_(target->Count() - 2), run[2]);
  EXPECT_TRUE(KeysIncrease());
}

TEST_F(ElementTreeTest, AddChildInheritsOnceTheParentStyleIsCalculated) {
  Doc.BaseStyle()->FontName = u"Serif";
  TElement* plain = AddTo(&Doc, u"p");
  EXPECT_EQ(plain->BaseStyle()->FontName, u"");
  EXPECT_EQ(plain->Container, nullptr);
  Doc.Flags.Include(efStyleCalculated);
  TElement* styled = AddTo(&Doc, u"p");
  EXPECT_EQ(styled->BaseStyle()->FontName, u"Serif");
  EXPECT_EQ(styled->Container, &Doc);
}

TEST_F(ElementTreeTest, TextKeepsShowingItsLiveParentsStyle) {
  TElement* a = AddTo(&Doc, u"a");
  TElement* b = AddTo(&Doc, u"b");
  TTextElement* text = AddText(a, u"x");
  EXPECT_EQ(text->BaseStyle(), a->BaseStyle());
  // The node layer moves children by setting their parent directly.
  a->MoveChildrento(b, -1);
  EXPECT_EQ(text->BaseStyle(), b->BaseStyle());
  b->DeleteChild(text);
  EXPECT_EQ(b->Count(), 0);
  std::unique_ptr<TElement> alone(TTextElement::StaticClass().CreateElement());
  EXPECT_EQ(alone->BaseStyle(), nullptr);
  // An element without a style of its own shows its new parent's.
  TElement* bare = b->InsertAfter(nullptr, TBareElement::StaticClass().CreateElement());
  EXPECT_EQ(bare->BaseStyle(), b->BaseStyle());
}

}  // namespace
}  // namespace vexo::tests
