/*
 * Takes template text through its stages and compares the results with literal expectations:
 * splitting into tokens, building the item tree, and rendering against XML nodes, handlers and
 * registered functions. The rendering rules sit largely in one table whose rows become separate
 * tests, so a new rule usually needs only a new row. The other tests build their own nodes and
 * templates for variables, errors, the context stack, the function registry and very large input.
 * That registry is global, so what one test registers stays visible to later ones until it is
 * removed.
 */
#include "vexo/core/template/templates.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vexo/core/xml/xml_node.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

std::string TemplateTestUtf8(const String& s) {
  return rtl::UTF8Encode(s);
}

// ---------------------------------------------------------------------------------------------
// Tokenizer

struct TTemplateTokenCase {
  // Passed on as a zero-terminated string, so text with an embedded NUL cannot be a row here.
  const char16_t* Text;
  // Each token as kind letter (v, h, t, b) + ":" + name + "@" + start + "-" + end, joined by "|".
  const char* Expected;
};

// Writes all tokens of Text in the notation of TTemplateTokenCase. The token's kind indexes kKinds
// directly, so the letters must stay in the order of the kind's enum values.
std::string TemplateTestTokens(const String& Text) {
  static const char kKinds[] = {'v', 'h', 't', 'b'};
  THtTemplateTokenizer Tokenizer(Text);
  std::string Result;
  while (Tokenizer.NextToken()) {
    const THtTemplateToken& T = Tokenizer.Token;
    if (!Result.empty()) Result += "|";
    Result += std::string(1, kKinds[T.Kind]) + ":" + TemplateTestUtf8(T.Name) + "@" +
              std::to_string(T.StartPos) + "-" + std::to_string(T.EndPos);
  }
  // NextToken may return false only once the whole text is used up.
  EXPECT_TRUE(Tokenizer.Empty());
  return Result;
}

TEST(TemplateTokenizer, SplitsTextMarkupAndBlocks) {
  // Positions count from 1 and include both ends: in "a{{ b }}c" the markup covers characters 2 to
  // 8, and its name keeps the blanks. A script or template-row element is one block token, so the
  // {{a}} inside it yields no token of its own. Without its closing tag the block runs to the end
  // of the text.
  const TTemplateTokenCase Cases[] = {
      {u"a{{ b }}c", "t:a@1-1|v: b @2-8|t:c@9-9"},
      {u"{{{x}}}y", "h:x@1-7|t:y@8-8"},
      // Closing braces are skipped by count, unchecked, and never past the end.
      {u"{{x}ab", "v:x@1-5|t:b@6-6"},
      {u"{{x}", "v:x@1-4"},
      {u"{{x", "v:x@1-3"},
      {u"{{}}", "v:@1-4"},
      {u"<script type=x>{{a}}</script>{{b}}", "b:<script type=x>{{a}}</script>@1-29|v:b@30-34"},
      {u"<template-row>{{a}}</template-row>z", "b:<template-row>{{a}}</template-row>@1-34|t:z@35-35"},
      {u"<script>{{a}}", "b:<script>{{a}}@1-13"},
      {u"x<scriptz", "t:x@1-1|b:<scriptz@2-9"},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(TemplateTestTokens(Case.Text), Case.Expected) << TemplateTestUtf8(Case.Text);
  // The length is given because a conversion from the bare literal would stop at the NUL. The
  // tokenizer itself ends there: of the 7 characters only the "a" becomes a token.
  EXPECT_EQ(TemplateTestTokens(String(u"a\0{{b}}", 7)), "t:a@1-1");
}

// ---------------------------------------------------------------------------------------------
// Rendering

struct TTemplateRenderCase {
  // Also becomes the test's name with everything but letters and digits turned into underscores,
  // so two labels must differ in more than punctuation.
  const char* Label;
  const char16_t* Xml;  // the variable "."; none when empty
  const char16_t* Template;
  const char16_t* Expected;
};

// One document serves most rows, so a change here can shift many expectations. flag and up hold
// "false" in two cases to show that case does not matter for conditions. key holds the name of
// another value, which {{.@key}} follows to the text N. bad is text that converts to neither
// number nor date, and empty has no children but still repeats once.
constexpr const char16_t* kTemplateItemsXml =
    u"<r t=\"T\" flag=\"false\" up=\"FALSE\" yes=\"true\" v=\"a&lt;b&quot;\" key=\"name\">"
    u"<name>N</name><price>3.5</price><bad>abc</bad><day>2024-03-05</day>"
    u"<items><item n=\"a\"/><item n=\"b\"/><item n=\"c\"/></items>"
    u"<DATAPACKET><ROWDATA><ROW a=\"1\"/><ROW a=\"2\"/></ROWDATA></DATAPACKET>"
    u"<empty/></r>";

// For the items a, b and c, the row "first and inverted last" writes "[a," then "b," then "c", and
// the literal "]" follows the loop. In "closing with blanks does not close" the y stays inside the
// section, which gives xy three times. An XPath section without a match still writes its content
// once, while a missing plain name writes nothing. eq compares the two sides of "=" with case and
// returns what follows the first colon, so "a=a:b:c" gives "b:c"; padleft fills "5 ab" to five
// characters with three blanks.
const TTemplateRenderCase kTemplateRenderCases[] = {
    {"no markup is kept", u"", u"plain <b>text</b> {x}", u"plain <b>text</b> {x}"},
    {"repeats with index", kTemplateItemsXml, u"{{#items}}{{-index}}{{n}};{{/items}}", u"1a;2b;3c;"},
    {"first and inverted last", kTemplateItemsXml,
     u"{{#items}}{{#-first}}[{{/-first}}{{n}}{{^-last}},{{/-last}}{{/items}}]", u"[a,b,c]"},
    {"inverted first and last", kTemplateItemsXml,
     u"{{#items}}{{^-first}}+{{/-first}}{{n}}{{#-last}}.{{/-last}}{{/items}}", u"a+b+c."},
    {"dots inside first reach the item", kTemplateItemsXml,
     u"{{#items}}{{#-first}}{{..n}}{{/-first}}{{/items}}", u"a"},
    {"escaping", kTemplateItemsXml, u"{{v}}|{{{v}}}|{{&v}}|{{& v }}", u"a&lt;b&quot;|a<b\"|a<b\"|a<b\""},
    {"&lt; keeps escaping", kTemplateItemsXml, u"{{&lt;x}}", u""},
    {"percent writes markup", u"", u"{{%name}}", u"{{name}}"},
    {"comment", u"", u"a{{! note }}b", u"ab"},
    {"false condition", kTemplateItemsXml, u"{{#flag}}x{{/flag}}|{{^flag}}y{{/flag}}|{{^up}}z{{/up}}",
     u"|y|z"},
    {"true condition", kTemplateItemsXml, u"{{#yes}}x{{t}}{{/yes}}|{{^yes}}y{{/yes}}", u"xT|"},
    {"missing list", kTemplateItemsXml, u"{{#missing}}x{{/missing}}|{{^missing}}y{{t}}{{/missing}}", u"|yT"},
    {"present list inverted", kTemplateItemsXml, u"{{^items}}x{{/items}}", u""},
    {"childless node is a one-node list", kTemplateItemsXml, u"{{#empty}}<{{-index}}>{{/empty}}", u"<1>"},
    {"dotted section path", kTemplateItemsXml, u"{{#r.items}}{{n}}{{/r.items}}", u"abc"},
    {"xpath section", kTemplateItemsXml, u"{{#/items/item}}{{n}}{{/items/item}}", u"abc"},
    {"xpath section by child", kTemplateItemsXml, u"{{#items/item[@n='b']}}{{n}}{{/items/item[@n='b']}}",
     u"b"},
    {"xpath without match", kTemplateItemsXml, u"{{#/items/none}}x{{/items/none}}", u"x"},
    {"datapacket", kTemplateItemsXml, u"{{#DATAPACKET}}{{a}}{{/DATAPACKET}}", u"12"},
    {"tag condition", kTemplateItemsXml, u"{{#items}}{{#?item}}{{n}}{{/?item}}{{#?r}}no{{/?r}}{{/items}}",
     u"abc"},
    {"tag condition without data", u"", u"{{#?r}}no{{/?r}}", u""},
    {"outer context", kTemplateItemsXml, u"{{#items}}{{..t}}{{n}}{{/items}}", u"TaTbTc"},
    {"child value before attribute", kTemplateItemsXml, u"{{name}}{{.t}}{{r.name}}", u"NT"},
    {"indirect last part", kTemplateItemsXml, u"{{.@key}}", u"N"},
    {"indirect last part without data", u"", u"{{.@key}}", u""},
    {"dot gives the value", u"<v>text</v>", u"{{.}}", u"text"},
    {"dot gives the code", u"<v><w/></v>", u"{{{.}}}", u"<v><w/></v>"},
    {"empty names", u"", u"[{{}}{{{}}}]", u"[]"},
    {"number format", kTemplateItemsXml, u"{{price(#0.00)}}|{{price(0.0E+00)}}", u"3.50|3.5E+00"},
    {"date format", kTemplateItemsXml, u"{{day(dd.mm.yyyy)}}", u"05.03.2024"},
    {"values that do not convert", kTemplateItemsXml, u"{{bad(#0.00)}}|{{bad(yyyy)}}|{{t(yyyy)}}",
     u"abc|abc|T"},
    {"closing with blanks does not close", kTemplateItemsXml, u"{{#items}}x{{/ items }}y", u"xyxyxy"},
    {"script markup is copied", kTemplateItemsXml, u"<script>{{t}}</script>{{t}}",
     u"<script>{{t}}</script>T"},
    {"unmatched close is a variable", kTemplateItemsXml, u"a{{/items}}b", u"ab"},
    {"upper", u"", u"{{#upper}}abc\u00e9\U00010428{{/upper}}", u"ABC\u00c9\U00010400"},
    {"lower and trim", u"", u"{{#lower}}AbC{{/lower}}[{{#trim}} \t x \n{{/trim}}]", u"abc[x]"},
    {"function sees rendered content", kTemplateItemsXml, u"{{#upper}}{{#items}}{{n}}{{/items}}{{/upper}}",
     u"ABC"},
    {"function name case", u"", u"{{#UPPER}}x{{/UPPER}}", u"X"},
    {"eq", u"", u"{{#eq}}x=x:yes{{/eq}}|{{#eq}}x=y:yes{{/eq}}|{{#eq}}X=x:yes{{/eq}}", u"yes||"},
    {"eq edge cases", u"", u"{{#eq}}plain{{/eq}}|{{#eq}}a=a{{/eq}}|{{#eq}}a=a:b:c{{/eq}}", u"plain||b:c"},
    {"charstorects keeps pairs whole", u"", u"{{#charstorects}}a\U0001F600{{/charstorects}}",
     u"<div class=\"charrect\">a</div><div class=\"charrect\">\U0001F600</div>"},
    {"padleft", u"",
     u"[{{#padleft}}5 ab{{/padleft}}][{{#padleft}}2 abc{{/padleft}}][{{#padleft}}ab{{/padleft}}]",
     u"[   ab][abc][ab]"},
    {"formatmoney", u"",
     u"[{{#formatmoney}}1234567.891{{/formatmoney}}][{{#formatmoney}}abc{{/formatmoney}}]",
     u"[ 1 234 567.89][abc]"},
    {"formatdate", u"",
     u"[{{#formatdate}}2024-03-05|dd.mm.yyyy{{/formatdate}}][{{#formatdate}}2024-03-05 yyyy{{/formatdate}}]"
     u"[{{#formatdate}}nodate{{/formatdate}}][{{#formatdate}}xx|yyyy{{/formatdate}}]",
     u"[05.03.2024][2024][nodate][xx|yyyy]"},
};

class TemplateRender : public testing::TestWithParam<TTemplateRenderCase> {};

// Renders each row twice on one template object, because rendering must not use up the parsed
// items or change the state it started from.
TEST_P(TemplateRender, WritesExpectedText) {
  const TTemplateRenderCase& Case = GetParam();
  std::unique_ptr<THtXMLNode> Data;
  THtTemplate Template(Case.Template);
  // Rows without XML leave "." unset. Data then stays null, and the CurrentNode check below
  // expects null as well.
  if (*Case.Xml) {
    // The template works on this very node, not on a copy, as the CurrentNode check shows. Data is
    // declared before Template so that it is destroyed after it.
    Data = std::make_unique<THtXMLNode>(String(Case.Xml));
    Template.SetVariable(u".", Data.get());
  }
  EXPECT_EQ(TemplateTestUtf8(Template.Render()), TemplateTestUtf8(Case.Expected));
  // A second rendering gives the same text and leaves no saved context behind.
  EXPECT_EQ(TemplateTestUtf8(Template.Render()), TemplateTestUtf8(Case.Expected));
  EXPECT_EQ(Template.Stack->Count(), 0);
  EXPECT_EQ(Template.CurrentNode(), Data.get());
}

// The name generator is needed because test names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TemplateRender, testing::ValuesIn(kTemplateRenderCases),
                         [](const testing::TestParamInfo<TTemplateRenderCase>& Info) {
                           std::string Name;
                           for (const char c : std::string(Info.param.Label))
                             Name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return Name;
                         });

// ---------------------------------------------------------------------------------------------
// Variables and handlers

TEST(TemplateVariables, TemplateVariablesAndNesting) {
  THtXMLNode Root(u"<r ref=\"other\" target=\"T\"/>");
  THtXMLNode Extra(u"<x><y>5</y></x>");
  THtXMLNode Other(u"<o>the other</o>");
  // Variable names ignore case: Extra, EXTRA and extra are one entry. {{@ref}} goes through the
  // root's attribute ref="other" to the variable other and writes that node's code, escaped with
  // two braces and raw with three. context.target reads the attribute from the current node.
  THtTemplate Template(u"{{{Extra}}}|{{extra.y}}|{{@ref}}|{{{@ref}}}|{{context.target}}");
  Template.SetVariable(u".", &Root);
  Template.SetVariable(u"EXTRA", &Extra);
  Template.SetVariable(u"other", &Other);
  EXPECT_EQ(TemplateTestUtf8(Template.Render()),
            "<x><y>5</y></x>|5|&lt;o&gt;the other&lt;/o&gt;|<o>the other</o>|T");
  // A later entry replaces the earlier one.
  Template.SetVariable(u"extra", &Other);
  EXPECT_EQ(TemplateTestUtf8(Template.GetVar(u"extra")), "<o>the other</o>");
}

TEST(TemplateVariables, HandlersAnswerNamesAndUpdateSections) {
  THtXMLNode Rows(u"<rows><row v=\"1\"/><row v=\"2\"/></rows>");
  // The handler gets the section's full name, "rows(7)", but sets the variable as plain "rows",
  // and the section finds it there. The data can therefore be supplied during rendering, just
  // before the section looks for it.
  THtTemplate Template(u"{{#rows(7)}}{{v}}{{/rows(7)}}");
  std::vector<String> Updated;
  Template.SetOnUpdateSection([&](THtTemplate& Sender, const String& Name) {
    Updated.push_back(Name);
    Sender.SetVariable(u"rows", &Rows);
  });
  EXPECT_EQ(TemplateTestUtf8(Template.Render()), "12");
  // One call for the whole section, not one for each of the two rows.
  EXPECT_EQ(Updated, std::vector<String>{u"rows(7)"});

  THtTemplate Answered(u"{{a}}|{{%b}}|{{-index}}|{{}}");
  // The handler is asked before the built-in meanings apply: without one, {{%b}} would write
  // markup, -index a number and {{}} nothing. Its answers are escaped like other values.
  Answered.SetOnGetVariable([](THtTemplate&, const String& Name) { return u"<" + Name + u">"; });
  EXPECT_EQ(TemplateTestUtf8(Answered.Render()), "&lt;a&gt;|&lt;%b&gt;|&lt;-index&gt;|&lt;&gt;");
}

// ---------------------------------------------------------------------------------------------
// Errors

TEST(TemplateErrors, RaiseThePlatformErrors) {
  THtXMLNode Root(u"<r><items><item/></items></r>");
  {
    // Each further dot climbs one saved context. The section has saved just one, so four dots
    // climb past it, and the template without a section below has none to climb to.
    THtTemplate Template(u"{{#items}}{{....x}}{{/items}}");
    Template.SetVariable(u".", &Root);
    EXPECT_THROW(Template.Render(), rtl::EListError);
    // The section's saved context was restored while the error passed.
    EXPECT_EQ(Template.Stack->Count(), 0);
    EXPECT_THROW(THtTemplate(u"{{..x}}").Render(), rtl::EListError);
  }
  {
    // SetVariable takes any TObject; that it is an XML node is checked only when rendering uses
    // it.
    rtl::TObject NotANode;
    THtTemplate Template(u"{{x}}");
    Template.SetVariable(u".", &NotANode);
    EXPECT_THROW(Template.Render(), rtl::EInvalidCast);
  }
  // The text before the first blank must be a number. Without a blank, as in the table's "ab",
  // padleft returns its input unchanged instead.
  EXPECT_THROW(THtTemplate(u"{{#padleft}}x y{{/padleft}}").Render(), rtl::EConvertError);

  THtContextStack Stack;
  auto Context = std::make_unique<THtContext>();
  try {
    Stack.Pop(Context);
    FAIL() << "Pop on an empty stack";
  } catch (const EHtTemplate& E) {
    EXPECT_EQ(TemplateTestUtf8(E.Message()), "Pop from empty stack");
  }
}

// Push moves the caller's object itself onto the stack and leaves a copy in Context; Pop brings
// the original back and drops the copy. The change from 4 to 9 is made on the copy and is lost. A
// plain pointer taken before Push therefore refers to the saved context, not to the current one.
TEST(TemplateErrors, PushSavesACopyAndPopRestores) {
  THtContextStack Stack;
  auto Context = std::make_unique<THtContext>();
  Context->IndexVar = 4;
  THtContext* Saved = Context.get();
  Stack.Push(Context);
  EXPECT_NE(Context.get(), Saved);
  EXPECT_EQ(Context->IndexVar, 4);
  EXPECT_EQ(Stack.Last(), Saved);
  Context->IndexVar = 9;
  Stack.Pop(Context);
  EXPECT_EQ(Context.get(), Saved);
  EXPECT_EQ(Context->IndexVar, 4);
}

// ---------------------------------------------------------------------------------------------
// Built-ins and the registry

TEST(TemplateFunctions, BuiltinsAreRegisteredAndReplaceable) {
  ASSERT_NE(HtTemplateFunctions, nullptr);
  for (const char16_t* Name : {u"upper", u"lower", u"trim", u"include", u"charstorects", u"padleft", u"date",
                               u"formatmoney", u"formatdate", u"eq"})
    EXPECT_TRUE(HtTemplateFunctions->ContainsKey(Name)) << TemplateTestUtf8(Name);

  RegisterHtTemplateFunction(u"TestTwice", [](const String&) { return String(u"first"); });
  RegisterHtTemplateFunction(u"TestTwice", [](const String& s) { return u"second " + s; });
  // The registry is asked with the lower-case key, while Caption keeps the spelling used at
  // registration. The rendered "second x" shows that the second registration replaced the first.
  const auto* Container =
      static_cast<const THtTemplateFunctionContainer*>(HtTemplateFunctions->Get(u"testtwice"));
  ASSERT_NE(Container, nullptr);
  EXPECT_EQ(TemplateTestUtf8(Container->Caption), "TestTwice");
  EXPECT_EQ(TemplateTestUtf8(THtTemplate(u"{{#testtwice}}x{{/testtwice}}").Render()), "second x");
  // Takes the function out of the global registry again so that other tests do not see it.
  HtTemplateFunctions->Remove(u"testtwice");
}

TEST(TemplateFunctions, PadLeftCapsTheWidth) {
  const String Padded = THtTemplate(u"{{#padleft}}100000 x{{/padleft}}").Render();
  // The requested 100000 is cut to 65536 characters in total, the x included, so 65535 blanks
  // stand before it.
  EXPECT_EQ(Padded.size(), 65536u);
  EXPECT_EQ(Padded.back(), u'x');
}

TEST(TemplateFunctions, DateFormatsNow) {
  // The section's content is the format, applied to the current time. The year is compared with a
  // lower bound so that the test does not expire.
  const String Year = THtTemplate(u"{{#date}}yyyy{{/date}}").Render();
  ASSERT_EQ(Year.size(), 4u);
  EXPECT_GE(std::stoi(TemplateTestUtf8(Year)), 2024);
  // An empty format is "c": the short date at least.
  EXPECT_GE(THtTemplate(u"{{#date}}{{/date}}").Render().size(), 10u);
}

// ---------------------------------------------------------------------------------------------
// Generated deep and long templates

int32_t TemplateTestSectionDepth(const THtTemplateItem* Item) {
  int32_t Depth = 0;
  while (Item && Item->Kind == tiSection) {
    ++Depth;
    Item = Item->Items.get();
  }
  return Depth;
}

TEST(TemplateLimits, SectionsStopNestingAtTheCap) {
  String Text;
  // Must stay above MaxNesting: the counts of surplus markers below are differences of the two and
  // would turn negative.
  constexpr int32_t kLevels = 600;
  for (int32_t i = 0; i < kLevels; ++i)
    Text += u"{{#s}}";
  Text += u"x";
  for (int32_t i = 0; i < kLevels; ++i)
    Text += u"{{/s}}";
  THtTemplate Template(Text);
  EXPECT_EQ(TemplateTestSectionDepth(Template.Items.get()), THtTemplateItem::MaxNesting);

  // Below the innermost section: the openers met at the cap as variables, then the text.
  const THtTemplateItem* Innermost = Template.Items.get();
  while (Innermost->Items && Innermost->Items->Kind == tiSection)
    Innermost = Innermost->Items.get();
  const THtTemplateItem* Child = Innermost->Items.get();
  // The surplus openers are siblings, linked through Next, inside the innermost section. Each
  // keeps its "#" in the name because it was never taken as a section.
  for (int32_t i = THtTemplateItem::MaxNesting; i < kLevels; ++i, Child = Child->Next.get()) {
    ASSERT_NE(Child, nullptr);
    EXPECT_EQ(Child->Kind, tiVariable);
    EXPECT_EQ(TemplateTestUtf8(Child->Name), "#s");
  }
  ASSERT_NE(Child, nullptr);
  EXPECT_EQ(TemplateTestUtf8(Child->Name), "x");

  // The answer "true" for s turns every real section into a condition that writes its content
  // once. Surplus markers arrive under other names, "#s" and "/s", and write "-".
  Template.SetOnGetVariable([](THtTemplate&, const String& Name) { return Name == u"s" ? u"true" : u"-"; });
  const String Rendered = Template.Render();
  // The closers after the x first close the real sections, as many as the cap allows. The
  // remaining ones match nothing and become variables, so both sides of the x show the same number
  // of dashes.
  EXPECT_EQ(Rendered, String(kLevels - THtTemplateItem::MaxNesting, u'-') + u"x" +
                          String(kLevels - THtTemplateItem::MaxNesting, u'-'));
}

TEST(TemplateLimits, HugeTemplatesParseRenderAndFree) {
  String Deep;
  // None of these sections is closed. Parsing, rendering and freeing must all cope without using
  // call stack for each of the 100000 levels.
  for (int32_t i = 0; i < 100000; ++i)
    Deep += u"{{#s}}";
  EXPECT_EQ(THtTemplate(Deep).Render(), u"");

  String Flat;
  // Here the length lies in one chain of siblings. Freeing such a chain by letting each item
  // destroy the next would recurse 200000 deep and could exhaust the stack.
  for (int32_t i = 0; i < 200000; ++i)
    Flat += u"{{%a}}";
  THtTemplate Template(Flat);
  // Each {{%a}} writes the five characters {{a}}, one million in all.
  EXPECT_EQ(Template.Render().size(), 200000u * 5);
  // Puts the same long run behind an opener, so that Clear has to release it as the children of a
  // section and not as top-level items.
  Template.Parse(u"{{#a}}" + Flat);
  Template.Items->Clear();
  EXPECT_EQ(Template.Items->Items, nullptr);
}

}  // namespace
}  // namespace vexo
