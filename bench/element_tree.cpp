// Building, walking, inserting into and freeing an element tree against libxml2's xmlNode tree of
// the same shape: 1,000 sections of 100 elements, and a chain 100,000 deep; and freeing a document
// that holds a parsed table of 70,000 rows.
#include <benchmark/benchmark.h>
#include <libxml/tree.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "vexo/view/document/document.h"
#include "vexo/view/element/element.h"

namespace {

using vexo::TElement;
using vexo::THtDocument;

// Each section counts as one of its own kPerSection elements, so the builders add kPerSection - 1
// = 99 children to it. 1,000 sections of 100 give 100,000 elements below the root, the same number
// as in the chain.
constexpr int32_t kSections = 1000;
constexpr int32_t kPerSection = 100;
constexpr int32_t kChain = 100000;
constexpr int32_t kInserts = 10000;
constexpr int32_t kTableRows = 70000;

std::unique_ptr<THtDocument> BenchElementSections() {
  auto doc = std::make_unique<THtDocument>();
  for (int32_t s = 0; s < kSections; ++s) {
    TElement* section = doc->AddChild(&TElement::StaticClass());
    // Starts at 1 because the section itself is the first of the 100.
    for (int32_t i = 1; i < kPerSection; ++i)
      section->AddChild(&TElement::StaticClass());
  }
  return doc;
}

std::unique_ptr<THtDocument> BenchElementChain() {
  auto doc = std::make_unique<THtDocument>();
  // The document is itself an element and so serves as the first parent. Each pass then steps down
  // to the element just added, so no parent in the chain gets a second child.
  TElement* leaf = doc.get();
  for (int32_t i = 0; i < kChain; ++i)
    leaf = leaf->AddChild(&TElement::StaticClass());
  return doc;
}

std::unique_ptr<THtDocument> BenchLongTable() {
  vexo::String html = u"<table>";
  // The markup leaves tr and td open, so ending a cell and a row falls to the parser when the next
  // row or the end of the table arrives.
  for (int32_t i = 0; i < kTableRows; ++i)
    html += u"<tr><td>";
  auto doc = std::make_unique<THtDocument>();
  doc->Parse(html + u"</table>");
  return doc;
}

// The xmlDoc owns the root and everything linked below it, so one xmlFreeDoc by the caller
// releases the whole tree.
xmlDocPtr BenchXmlSections() {
  xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
  // The root stands where the THtDocument stands as an element, which keeps the node counts of
  // both trees equal: 1 + 100,000.
  xmlNodePtr root = xmlNewNode(nullptr, BAD_CAST "html");
  xmlDocSetRootElement(doc, root);
  for (int32_t s = 0; s < kSections; ++s) {
    xmlNodePtr section = xmlNewChild(root, nullptr, BAD_CAST "div", nullptr);
    for (int32_t i = 1; i < kPerSection; ++i)
      xmlNewChild(section, nullptr, BAD_CAST "p", nullptr);
  }
  return doc;
}

xmlDocPtr BenchXmlChain() {
  xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
  xmlNodePtr leaf = xmlNewNode(nullptr, BAD_CAST "html");
  xmlDocSetRootElement(doc, leaf);
  for (int32_t i = 0; i < kChain; ++i)
    leaf = xmlNewChild(leaf, nullptr, BAD_CAST "div", nullptr);
  return doc;
}

void BM_Build_ours_sections(benchmark::State& state) {
  // The returned unique_ptr is a temporary that dies at the end of the statement, so an iteration
  // times building and freeing together. The libxml2 case calls xmlFreeDoc inside its loop to
  // match.
  for (auto _ : state)
    benchmark::DoNotOptimize(BenchElementSections());
}
BENCHMARK(BM_Build_ours_sections)->Name("Build/ours/sections")->Unit(benchmark::kMillisecond);

void BM_Build_libxml2_sections(benchmark::State& state) {
  for (auto _ : state)
    xmlFreeDoc(BenchXmlSections());
}
BENCHMARK(BM_Build_libxml2_sections)->Name("Build/libxml2/sections")->Unit(benchmark::kMillisecond);

void BM_Build_ours_chain(benchmark::State& state) {
  // Freeing is timed here too, so the depth of 100,000 is met by the destructor as well as by
  // AddChild.
  for (auto _ : state)
    benchmark::DoNotOptimize(BenchElementChain());
}
BENCHMARK(BM_Build_ours_chain)->Name("Build/ours/chain")->Unit(benchmark::kMillisecond);

void BM_Build_libxml2_chain(benchmark::State& state) {
  for (auto _ : state)
    xmlFreeDoc(BenchXmlChain());
}
BENCHMARK(BM_Build_libxml2_chain)->Name("Build/libxml2/chain")->Unit(benchmark::kMillisecond);

void BM_Walk_ours_sections(benchmark::State& state) {
  const std::unique_ptr<THtDocument> doc = BenchElementSections();
  for (auto _ : state) {
    int64_t sum = 0;
    // Reading a field of each visited element and passing on the sum keeps the compiler from
    // dropping the walk.
    for (TElement* e = doc.get(); e; e = e->NextElement())
      sum += e->Index;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_Walk_ours_sections)->Name("Walk/ours/sections")->Unit(benchmark::kMillisecond);

void BM_Walk_libxml2_sections(benchmark::State& state) {
  xmlDocPtr doc = BenchXmlSections();
  for (auto _ : state) {
    int64_t sum = 0;
    xmlNodePtr root = xmlDocGetRootElement(doc);
    // A pre-order walk without recursion or a stack: down to the first child if there is one,
    // otherwise up to the nearest ancestor with a next sibling. From the last p of the first div
    // it climbs to that div and moves on to the second div.
    for (xmlNodePtr node = root; node;) {
      sum += node->line;
      if (node->children) {
        node = node->children;
        continue;
      }
      while (node && node != root && !node->next)
        node = node->parent;
      // After the last p of the last div the climb stops at the root, and null ends the loop. The
      // root's own siblings are not followed, and a root without children ends here at once.
      node = node && node != root ? node->next : nullptr;
    }
    benchmark::DoNotOptimize(sum);
  }
  xmlFreeDoc(doc);
}
BENCHMARK(BM_Walk_libxml2_sections)->Name("Walk/libxml2/sections")->Unit(benchmark::kMillisecond);

// kInserts new elements, each before a child spread over the sections.
void BM_Insert_ours_sections(benchmark::State& state) {
  for (auto _ : state) {
    // The inserts enlarge the tree, so each iteration starts from a fresh one; reusing it would
    // make later iterations work on longer child lists.
    state.PauseTiming();
    std::unique_ptr<THtDocument> doc = BenchElementSections();
    state.ResumeTiming();
    for (int32_t i = 0; i < kInserts; ++i) {
      // Each section gets 10,000 / 1,000 = 10 inserts. The child index stays within 0 to 98, the
      // children a section starts with, so it remains valid as the section grows. For i = 1234 the
      // section is 234 and the child is 8638 % 99 = 25.
      TElement* section = doc->E_(i % kSections);
      section->InsertBefore(section->E_((i * 7) % (kPerSection - 1)),
                            TElement::StaticClass().CreateElement());
    }
    state.PauseTiming();
    // Reset while the clock is stopped; left to the end of the scope, the free would run after
    // ResumeTiming and be counted.
    doc.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Insert_ours_sections)->Name("Insert/ours/sections")->Unit(benchmark::kMillisecond);

void BM_Insert_libxml2_sections(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    xmlDocPtr doc = BenchXmlSections();
    // The sections are gathered untimed so that the loop can pick one by index. Finding the child
    // inside it stays timed, because libxml2 links siblings in a list and has to step through
    // them.
    std::vector<xmlNodePtr> sections;
    for (xmlNodePtr s = xmlDocGetRootElement(doc)->children; s; s = s->next)
      sections.push_back(s);
    state.ResumeTiming();
    for (int32_t i = 0; i < kInserts; ++i) {
      xmlNodePtr child = sections[i % kSections]->children;
      for (int32_t k = (i * 7) % (kPerSection - 1); k > 0; --k)
        child = child->next;
      // The new node becomes part of the tree, so the xmlFreeDoc below releases it too.
      xmlAddPrevSibling(child, xmlNewNode(nullptr, BAD_CAST "p"));
    }
    state.PauseTiming();
    xmlFreeDoc(doc);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Insert_libxml2_sections)->Name("Insert/libxml2/sections")->Unit(benchmark::kMillisecond);

// Times freeing the documents Build makes, each built outside the timing.
void BenchFreeDocuments(benchmark::State& state, std::unique_ptr<THtDocument> (*Build)()) {
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<THtDocument> doc = Build();
    state.ResumeTiming();
    // The only timed work is this reset; doc is already empty when the scope ends.
    doc.reset();
  }
}

void BM_Free_ours_sections(benchmark::State& state) {
  BenchFreeDocuments(state, BenchElementSections);
}
BENCHMARK(BM_Free_ours_sections)->Name("Free/ours/sections")->Unit(benchmark::kMillisecond);

void BM_Free_ours_table(benchmark::State& state) {
  BenchFreeDocuments(state, BenchLongTable);
}
BENCHMARK(BM_Free_ours_table)->Name("Free/ours/table")->Unit(benchmark::kMillisecond);

void BM_Free_libxml2_sections(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    xmlDocPtr doc = BenchXmlSections();
    state.ResumeTiming();
    xmlFreeDoc(doc);
  }
}
BENCHMARK(BM_Free_libxml2_sections)->Name("Free/libxml2/sections")->Unit(benchmark::kMillisecond);

}  // namespace
