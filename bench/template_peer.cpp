// Rendering 10,000 records through one template, ours against a C++ mustache library on the same
// template text and the same data; the outputs are compared byte for byte before anything is timed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <kainjow/mustache.hpp>
#include <memory>
#include <string>

#include "vexo/core/template/templates.h"
#include "vexo/core/xml/xml_node.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"

namespace {

using vexo::String;

// Builds one record set in two forms, an XML tree and a mustache object, and renders each with its
// own engine from a single template text. A fixture created on first use holds both data sets and
// both templates, and its constructor aborts the process if the two outputs differ, so neither
// timing loop runs on unequal work. Both benchmarks share that fixture and time nothing but the
// render call.
constexpr int32_t kPeerRecords = 10000;

const char* const kPeerTemplate =
    "<table>{{#rows}}<tr><td class=\"name\">{{name}}</td><td>{{qty}}</td><td>{{price}}</td>"
    "<td><a href=\"/items/{{id}}\">{{title}}</a></td><td>{{note}}</td></tr>\n{{/rows}}</table>";

struct TPeerRecord {
  std::string Id, Name, Qty, Price, Title, Note;
};

// Both data builders take their values from here, which keeps the two sides equal. Record 123
// gives quantity 861, price "23.95" and name "item <123> & co"; the name's markup characters make
// each engine escape its output.
TPeerRecord PeerRecord(int32_t i) {
  const std::string n = std::to_string(i);
  return {n,
          "item <" + n + "> & co",
          std::to_string(i * 7),
          std::to_string(i % 100) + ".95",
          "Title " + n,
          "note for record " + n + ", with some words"};
}

std::unique_ptr<vexo::THtXMLNode> PeerOurData() {
  auto root = std::make_unique<vexo::THtXMLNode>(u"<data><rows/></data>");
  vexo::THtXMLNode* rows = root->NodebyName(u"rows");
  for (int32_t i = 0; i < kPeerRecords; ++i) {
    const TPeerRecord r = PeerRecord(i);
    vexo::THtXMLNode* row = rows->Add(u"row");
    // The attribute names must match the template's tags, since {{id}} and the others are looked
    // up on the row.
    row->SetAttr(u"id", vexo::rtl::UTF8Decode(r.Id));
    row->SetAttr(u"name", vexo::rtl::UTF8Decode(r.Name));
    row->SetAttr(u"qty", vexo::rtl::UTF8Decode(r.Qty));
    row->SetAttr(u"price", vexo::rtl::UTF8Decode(r.Price));
    row->SetAttr(u"title", vexo::rtl::UTF8Decode(r.Title));
    row->SetAttr(u"note", vexo::rtl::UTF8Decode(r.Note));
  }
  return root;
}

kainjow::mustache::data PeerTheirData() {
  // The list type is what makes {{#rows}} repeat its body, once for each entry.
  kainjow::mustache::data rows{kainjow::mustache::data::type::list};
  for (int32_t i = 0; i < kPeerRecords; ++i) {
    const TPeerRecord r = PeerRecord(i);
    kainjow::mustache::data row;
    row.set("id", r.Id);
    row.set("name", r.Name);
    row.set("qty", r.Qty);
    row.set("price", r.Price);
    row.set("title", r.Title);
    row.set("note", r.Note);
    rows.push_back(row);
  }
  kainjow::mustache::data data;
  data.set("rows", rows);
  return data;
}

struct TPeerFixture {
  // Declared before Ours and so destroyed after it, because Ours is given only a raw pointer to
  // this tree.
  std::unique_ptr<vexo::THtXMLNode> OurData = PeerOurData();
  vexo::THtTemplate Ours{vexo::rtl::UTF8Decode(kPeerTemplate)};
  kainjow::mustache::data TheirData = PeerTheirData();
  kainjow::mustache::mustache Theirs{kPeerTemplate};

  TPeerFixture() {
    // Binds the tree as the template's root data, which has to happen before the first Render.
    Ours.SetVariable(u".", OurData.get());
    // Both must write the same bytes, or the comparison means nothing.
    if (vexo::rtl::UTF8Encode(Ours.Render()) != Theirs.render(TheirData)) std::abort();
  }
};

TPeerFixture& PeerFixture() {
  // Built on the first call, before the caller's timing loop starts, and reused by later runs of
  // either benchmark.
  static TPeerFixture fixture;
  return fixture;
}

void TemplatesOurs(benchmark::State& State) {
  TPeerFixture& f = PeerFixture();
  for (auto _ : State)
    benchmark::DoNotOptimize(f.Ours.Render());
  State.SetItemsProcessed(State.iterations() * kPeerRecords);
}

void TemplatesMustache(benchmark::State& State) {
  TPeerFixture& f = PeerFixture();
  for (auto _ : State)
    benchmark::DoNotOptimize(f.Theirs.render(f.TheirData));
  State.SetItemsProcessed(State.iterations() * kPeerRecords);
}

// The registrations are a side effect of initialising this constant; its value carries no
// information.
const bool kPeerRegistered = [] {
  benchmark::RegisterBenchmark("Templates/ours/10000 records", TemplatesOurs)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Templates/mustache/10000 records", TemplatesMustache)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
