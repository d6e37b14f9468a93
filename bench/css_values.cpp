// CSS value types: a measure converted to pixels per unit against litehtml's cvt_units on the same
// length, and value text read into measures and borders against litehtml's length and colour
// readers on the same text; declarations of backgrounds, gradients, transforms and shadows read
// into their types against litehtml's style parser on the same declarations. Decoding from tokens
// already read is what a restyle pays.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_styled_node.h"
#include "litehtml_container.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/style/css/css_parser.h"
#include "vexo/style/css/css_token_sequence.h"
#include "vexo/style/values/background.h"
#include "vexo/style/values/border.h"
#include "vexo/style/values/shadow.h"
#include "vexo/style/values/transform.h"

namespace {

using namespace vexo;

using bench::TBenchStyledNode;

// Times the reading of CSS values at several depths: a parsed length converted to pixels, value
// text turned into measures and borders, and paint declarations decoded into their objects. Our
// side has a variant that starts from text and one that starts from tokens parsed before the loop,
// so the difference between them is the cost of tokenizing. The litehtml benchmarks draw on the
// same tables of units, values and declarations, which keeps the inputs equal; item rates count
// table entries.
struct BenchUnit {
  const char16_t* Text;
  litehtml::css_units Units;
};
// Both unit benchmarks index this table with their argument, and their DenseRange(0, 4) spells out
// its bounds, so a sixth entry needs the upper bound raised to 5 in both.
constexpr BenchUnit kBenchUnits[] = {{u"12.5px", litehtml::css_units_px},
                                     {u"12.5%", litehtml::css_units_percentage},
                                     {u"1.5em", litehtml::css_units_em},
                                     {u"12pt", litehtml::css_units_pt},
                                     {u"1.5rem", litehtml::css_units_rem}};

void BM_MeasureGetPixels(benchmark::State& state) {
  const BenchUnit& unit = kBenchUnits[state.range(0)];
  TBenchStyledNode root;
  root.DrawRect = {0, 0, 1280, 720};
  root.CreateStyle();
  // The measured style sits on a child node, so it has a parent style above it; both get the same
  // font size below.
  auto* child = static_cast<TBenchStyledNode*>(root.AddChild(&TBenchStyledNode::StaticClass()));
  child->DrawRect = root.DrawRect;
  child->CreateStyle();
  // With a font size of 16 on both nodes, 1.5em and 1.5rem both come to 24 pixels.
  for (TBaseElementStyle* style : {root.BaseStyle(), child->BaseStyle()}) {
    style->FontSize.Parse(u"16px");
    style->IntFontSize = 16;
  }
  const float base = 300;
  TBoundMeasure m(child->BaseStyle());
  // The measure keeps a pointer to base, so base has to outlive it. Percentages are taken from it:
  // 12.5% of 300 is 37.5.
  m.Parent = &base;
  // Parsed once before the loop, so the timing covers the conversion without the reading of the
  // text.
  m.Parse(unit.Text);
  for (auto _ : state)
    benchmark::DoNotOptimize(m.GetPixels());
  state.SetLabel(rtl::UTF8Encode(unit.Text));
}
BENCHMARK(BM_MeasureGetPixels)->DenseRange(0, 4);

void BM_LitehtmlCvtUnits(benchmark::State& state) {
  const BenchUnit& unit = kBenchUnits[state.range(0)];
  BenchLitehtmlContainer container;
  litehtml::context context;
  const litehtml::document::ptr document =
      litehtml::document::createFromString("<html><body><p>x</p></body></html>", &container, &context);
  litehtml::css_length length;
  length.fromString(rtl::UTF8Encode(unit.Text));
  for (auto _ : state)
    benchmark::DoNotOptimize(document->cvt_units(length, 16, 300));
  state.SetLabel(rtl::UTF8Encode(unit.Text));
}
BENCHMARK(BM_LitehtmlCvtUnits)->DenseRange(0, 4);

// Lengths and border shorthands as style sheets write them.
const char* const kBenchValues[] = {
    "12px",           "1.5em",           "50%", "0",       "auto",
    "1px solid #ccc", "thin dashed red", "2px", "0.75rem", "3px double rgb(0,128,0)"};

// A space marks a shorthand, so seven of the table's values are read as measures and three as
// borders. A single value added to the table must not contain a space, not even inside a
// function's parentheses.
bool BenchIsBorder(const char* Value) {
  return std::string(Value).find(' ') != std::string::npos;
}

void BM_ValueTextToMeasureAndBorder(benchmark::State& state) {
  std::vector<String> values;
  for (const char* v : kBenchValues)
    values.push_back(rtl::UTF8Decode(v));
  TBaseElementStyle style;
  for (auto _ : state) {
    for (const String& text : values) {
      TCSSParser parser(text, true);
      const TCSSTokens tokens = parser.ParseValue();
      TCSSTokenSequence ts;
      ts.Init(tokens);
      // The same test as BenchIsBorder, applied to the decoded text, so both libraries split the
      // table alike.
      if (text.find(u' ') != String::npos) {
        // Border and measure are created anew for each value here, so their construction is part
        // of the time; the token variant reuses one of each.
        THtBorder border(&style);
        border.Decode(u"border", ts, &style);
        benchmark::DoNotOptimize(border.B[0].Color);
      } else {
        TBoundMeasure m(&style);
        m.Decode(ts);
        benchmark::DoNotOptimize(m.fValue);
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * std::size(kBenchValues));
}
BENCHMARK(BM_ValueTextToMeasureAndBorder);

void BM_ValueTokensToMeasureAndBorder(benchmark::State& state) {
  std::vector<TCSSTokens> values;
  // The parser is a temporary, but the returned tokens are stored in the vector and serve all
  // iterations.
  for (const char* v : kBenchValues)
    values.push_back(TCSSParser(rtl::UTF8Decode(v), true).ParseValue());
  TBaseElementStyle style;
  THtBorder border(&style);
  TBoundMeasure m(&style);
  for (auto _ : state) {
    for (const TCSSTokens& tokens : values) {
      TCSSTokenSequence ts;
      ts.Init(tokens);
      // With the text gone, the number of tokens decides. It has to sort the table as the space
      // test does: 12px is one token and goes to the measure, while 1px solid #ccc has several and
      // goes to the border.
      if (tokens.size() > 1) {
        border.Decode(u"border", ts, &style);
      } else {
        m.Decode(ts);
      }
    }
    // The objects are overwritten value after value, so what is observed here is the state after
    // the last one.
    benchmark::DoNotOptimize(border.B[0].Color);
    benchmark::DoNotOptimize(m.fValue);
  }
  state.SetItemsProcessed(state.iterations() * std::size(kBenchValues));
}
BENCHMARK(BM_ValueTokensToMeasureAndBorder);

// litehtml reads a shorthand's parts one by one: lengths with css_length::fromString, the rest as a
// colour unless it names a border style.
void BM_LitehtmlValueText(benchmark::State& state) {
  BenchLitehtmlContainer container;
  const std::string styles = "none;hidden;dotted;dashed;solid;double;groove;ridge;inset;outset";
  for (auto _ : state) {
    for (const char* value : kBenchValues) {
      if (!BenchIsBorder(value)) {
        litehtml::css_length length;
        // Naming auto as a keyword lets the reader accept it; it has no number to parse.
        length.fromString(value, "auto", -1);
        benchmark::DoNotOptimize(length);
        continue;
      }
      litehtml::string_vector parts;
      // The opening parenthesis works as a quote, so a function stays in one piece. 3px double
      // rgb(0,128,0) gives three parts: a length, a style name that is passed over, and a colour.
      litehtml::split_string(value, parts, " ", "", "(");
      for (const std::string& part : parts) {
        if (litehtml::value_index(part, styles, -1) >= 0) continue;
        if (litehtml::t_isdigit(part[0])) {
          litehtml::css_length width;
          width.fromString(part, "thin;medium;thick");
          benchmark::DoNotOptimize(width);
        } else {
          benchmark::DoNotOptimize(litehtml::web_color::from_string(part.c_str(), &container));
        }
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * std::size(kBenchValues));
}
BENCHMARK(BM_LitehtmlValueText);

// Paint declarations as style sheets write them.
const char* const kBenchPaintDeclarations[] = {
    "background: #f8f8f8",
    "background: url(img/a%20b.png) no-repeat right top",
    "background: linear-gradient(to bottom, #eee, #ccd)",
    "background: red url(tile.png) repeat-x 0 10px",
    "background: linear-gradient(45deg, rgba(0,0,0,0.2), #fff 50%, #ddd)",
    "transform: translate(10px, 20px) rotate(45deg) scale(1.5)",
    "transform: matrix(1, 0, 0, 1, 5, 6)",
    "box-shadow: 2px 2px 4px rgba(0,0,0,0.3)",
    "box-shadow: inset 0 1px 2px #888",
    "text-shadow: 1px 1px 2px #000",
};

// The value objects of one style, each declaration decoded into the one its property names.
struct BenchPaintValues {
  explicit BenchPaintValues(TBaseElementStyle* Style)
      : Background(Style), Transform(Style), BoxShadow(Style), TextShadow(Style) {}

  // Picks the target by property name. The final branch takes whatever is left as a text shadow,
  // so a declaration of a new property in the table needs a branch of its own.
  void Decode(const TCSSValue& V) {
    TCSSTokenSequence ts;
    ts.Init(V.Value);
    if (V.Name == u"background") {
      Background.Parse(ts);
    } else if (V.Name == u"transform") {
      Transform.Decode(ts);
    } else if (V.Name == u"box-shadow") {
      BoxShadow.Parse(ts);
    } else {
      TextShadow.ParseTextShadow(ts);
    }
  }

  TElementBackground Background;
  TTransform Transform;
  TElementShadow BoxShadow;
  TElementShadow TextShadow;
};

// The declarations as one block, as a rule or a style attribute holds them.
std::string BenchPaintBlock() {
  std::string block;
  for (const char* d : kBenchPaintDeclarations)
    block += std::string(d) + ';';
  return block;
}

void BM_PaintDeclarationsFromText(benchmark::State& state) {
  const String rule = u"p{" + rtl::UTF8Decode(BenchPaintBlock()) + u"}";
  TBaseElementStyle style;
  // One set of value objects serves all iterations, so the five backgrounds of the table are
  // decoded over one another and construction is not timed.
  BenchPaintValues values(&style);
  for (auto _ : state) {
    TCSSParser parser(rule, true);
    if (!parser.NextSection()) continue;
    for (const TCSSValue& v : parser.Section->Values)
      values.Decode(v);
    benchmark::DoNotOptimize(values.Background.Color);
  }
  state.SetItemsProcessed(state.iterations() * std::size(kBenchPaintDeclarations));
}
BENCHMARK(BM_PaintDeclarationsFromText);

void BM_PaintDeclarationsFromTokens(benchmark::State& state) {
  std::vector<TCSSValue> declarations;
  for (const char* d : kBenchPaintDeclarations) {
    // Each declaration gets its own rule and parser, so it is the first value of its section. It
    // is copied out because the parser ends with the loop body.
    TCSSParser parser(u"p{" + rtl::UTF8Decode(d) + u"}", true);
    if (parser.NextSection()) declarations.push_back(parser.Section->Values.at(0));
  }
  TBaseElementStyle style;
  BenchPaintValues values(&style);
  for (auto _ : state) {
    for (const TCSSValue& v : declarations)
      values.Decode(v);
    benchmark::DoNotOptimize(values.Background.Color);
  }
  state.SetItemsProcessed(state.iterations() * std::size(kBenchPaintDeclarations));
}
BENCHMARK(BM_PaintDeclarationsFromTokens);

// litehtml keeps declarations as text: the background shorthand split into its longhands, the
// others stored as written.
void BM_LitehtmlPaintDeclarations(benchmark::State& state) {
  const std::string block = BenchPaintBlock();
  for (auto _ : state) {
    // A new style on each iteration, so add fills an empty set of properties and does not meet
    // those of the previous pass.
    litehtml::style style;
    style.add(block.c_str(), "", nullptr);
    // Reading one longhand back keeps the compiler from dropping the work; background-color is one
    // of the parts the shorthand is split into.
    benchmark::DoNotOptimize(style.get_property("background-color"));
  }
  state.SetItemsProcessed(state.iterations() * std::size(kBenchPaintDeclarations));
}
BENCHMARK(BM_LitehtmlPaintDeclarations);

}  // namespace
