// Walking and searching a node tree against libxml2's xmlNode tree of the same shape, and sorting a
// node list by attribute against std::sort with the same comparison on the same keys.
#include <benchmark/benchmark.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "vexo/core/base/conversions.h"
#include "vexo/core/html/html_node.h"
#include "vexo/core/tree/node_list.h"
#include "vexo/rtl/sysutils.h"

namespace {

using vexo::String;
using vexo::THtmlNode;
using vexo::THtNode;

// With ten children per node, the levels hold 1, 10, 100 and so on up to 100,000 nodes, 111,111 in
// all, and the remaining 888,889 form the last level. Both builders use these constants, so
// changing one keeps the two trees alike.
constexpr int32_t kTreeNodes = 1000000;
constexpr int32_t kFanOut = 10;
constexpr int32_t kSortNodes = 100000;

// Nodes are made breadth-first, kFanOut children each, every one with "k" = its number.
std::unique_ptr<THtmlNode> BenchBuildNodeTree() {
  auto root = std::make_unique<THtmlNode>();
  root->SetTag(u"n");
  root->SetAttr(u"k", u"0");
  // Nodes still waiting for children. Taking from the front and adding at the back gives the
  // breadth-first order. It cannot run empty early, since every node taken out adds ten until the
  // count is reached.
  std::deque<THtmlNode*> open{root.get()};
  // Starts at 1 because the root is already counted.
  for (int32_t made = 1; made < kTreeNodes;) {
    THtmlNode* parent = open.front();
    open.pop_front();
    // The second test stops in the middle of a parent: the last one filled gets 9 children, which
    // makes exactly kTreeNodes nodes.
    for (int32_t i = 0; i < kFanOut && made < kTreeNodes; ++i, ++made) {
      THtmlNode* child = parent->AddChild(parent->GetElementClass(u"n", nullptr));
      child->SetTag(u"n");
      child->SetAttr(u"k", vexo::rtl::IntToStr(made));
      open.push_back(child);
    }
  }
  return root;
}

// Mirrors BenchBuildNodeTree step by step, with the same tag, attribute and numbering. The caller
// owns the document and frees the whole tree with xmlFreeDoc.
xmlDocPtr BenchBuildXmlTree() {
  xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
  xmlNodePtr root = xmlNewNode(nullptr, BAD_CAST "n");
  xmlNewProp(root, BAD_CAST "k", BAD_CAST "0");
  // Attached before any child is made, since xmlNewChild copies the document pointer from the
  // parent.
  xmlDocSetRootElement(doc, root);
  std::deque<xmlNodePtr> open{root};
  for (int32_t made = 1; made < kTreeNodes;) {
    xmlNodePtr parent = open.front();
    open.pop_front();
    for (int32_t i = 0; i < kFanOut && made < kTreeNodes; ++i, ++made) {
      xmlNodePtr child = xmlNewChild(parent, nullptr, BAD_CAST "n", nullptr);
      // xmlNewProp copies the value, so the temporary string may die at the end of the line.
      xmlNewProp(child, BAD_CAST "k", BAD_CAST std::to_string(made).c_str());
      open.push_back(child);
    }
  }
  return doc;
}

// Document order over xmlNode's child and sibling pointers, the way NextNode walks.
xmlNodePtr BenchXmlNextNode(xmlNodePtr node) {
  // Goes down first; only a node without children looks for a sibling.
  if (node->children) return node->children;
  // Climbs until a node or one of its ancestors has a next sibling. The root's parent is the
  // document node, where the climb stops and the walk ends with null.
  for (; node && node->type != XML_DOCUMENT_NODE; node = node->parent)
    if (node->next) return node->next;
  return nullptr;
}

void BM_NodeTreeNextNodeWalk(benchmark::State& state) {
  const std::unique_ptr<THtmlNode> root = BenchBuildNodeTree();
  for (auto _ : state) {
    int64_t count = 0;
    for (THtNode* node = root.get(); node; node = node->NextNode())
      ++count;
    // Keeps the count in use, so the compiler cannot drop the walk.
    benchmark::DoNotOptimize(count);
  }
  // Counts nodes, so the report gives nodes per second, comparable with the libxml2 walk.
  state.SetItemsProcessed(state.iterations() * kTreeNodes);
}
BENCHMARK(BM_NodeTreeNextNodeWalk)->Unit(benchmark::kMillisecond);

void BM_NodeTreeLibxmlWalk(benchmark::State& state) {
  xmlDocPtr doc = BenchBuildXmlTree();
  for (auto _ : state) {
    int64_t count = 0;
    for (xmlNodePtr node = xmlDocGetRootElement(doc); node; node = BenchXmlNextNode(node))
      ++count;
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations() * kTreeNodes);
  xmlFreeDoc(doc);
}
BENCHMARK(BM_NodeTreeLibxmlWalk)->Unit(benchmark::kMillisecond);

// No node holds the value searched for, so each search visits every node.
void BM_NodeTreeFindNodebyAttr(benchmark::State& state) {
  const std::unique_ptr<THtmlNode> root = BenchBuildNodeTree();
  const String wanted = u"none";
  for (auto _ : state)
    benchmark::DoNotOptimize(root->FindNodebyAttr(u"n", u"k", wanted));
  state.SetItemsProcessed(state.iterations() * kTreeNodes);
}
BENCHMARK(BM_NodeTreeFindNodebyAttr)->Unit(benchmark::kMillisecond);

void BM_NodeTreeLibxmlFindByAttr(benchmark::State& state) {
  xmlDocPtr doc = BenchBuildXmlTree();
  const std::string wanted = "none";
  for (auto _ : state) {
    xmlNodePtr found = nullptr;
    // Starts at the node after the root, so the root itself is not tested and 999,999 nodes are
    // compared. The walk would end at the first match.
    for (xmlNodePtr node = BenchXmlNextNode(xmlDocGetRootElement(doc)); node && !found;
         node = BenchXmlNextNode(node)) {
      if (!xmlStrEqual(node->name, BAD_CAST "n")) continue;
      // xmlGetProp returns a fresh copy that the caller must free, so the measured time includes
      // one allocation and release per node.
      xmlChar* value = xmlGetProp(node, BAD_CAST "k");
      if (xmlStrEqual(value, BAD_CAST wanted.c_str())) found = node;
      xmlFree(value);
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kTreeNodes);
  xmlFreeDoc(doc);
}
BENCHMARK(BM_NodeTreeLibxmlFindByAttr)->Unit(benchmark::kMillisecond);

// Children of one root with random prices; the list holds them in document order.
struct BenchSortNodes {
  BenchSortNodes() {
    // The fixed seed gives the same prices on every run, so results can be compared between runs.
    std::mt19937 random(42);
    for (int32_t i = 0; i < kSortNodes; ++i) {
      THtmlNode* node = root.AddChild(&THtmlNode::StaticClass());
      // Prices run from 0.5 to 99999.5: a draw of 1234567 becomes "34567.5".
      node->SetAttr(u"price", vexo::rtl::IntToStr(random() % 100000) + u".5");
      unsorted.push_back(node);
    }
  }
  THtmlNode root;
  // Plain pointers to root's children, valid only while root lives.
  std::vector<THtNode*> unsorted;
};

void BM_NodeListSortbyAttr(benchmark::State& state) {
  BenchSortNodes nodes;
  // Declared after nodes, so the list is destroyed before the nodes it points to.
  vexo::THtNodeList list(false, false);
  for (auto _ : state) {
    // Refilling is left out of the time. It is needed because the last sort left the list in
    // order, and sorting a sorted list would measure something else.
    state.PauseTiming();
    list.Clear();
    for (THtNode* node : nodes.unsorted)
      list.AddNode(node);
    state.ResumeTiming();
    // Compared as numbers: as text, "10.5" would come before "9.5".
    list.SortbyAttr(u"price", vexo::scFloat, true);
  }
  state.SetItemsProcessed(state.iterations() * kSortNodes);
}
BENCHMARK(BM_NodeListSortbyAttr)->Unit(benchmark::kMillisecond);

// The same keys, each read once as SortbyAttr reads them, ordered by std::sort.
void BM_NodeListStdSortSameComparison(benchmark::State& state) {
  BenchSortNodes nodes;
  std::vector<std::pair<long double, THtNode*>> keyed;
  for (auto _ : state) {
    // clear keeps the capacity, so the vector grows only in the first iteration. Reading the keys
    // stays inside the timed part.
    keyed.clear();
    for (THtNode* node : nodes.unsorted)
      keyed.emplace_back(vexo::iStrtoFloat(node->GetAttribute(u"price")), node);
    // Compares the price alone; comparing whole pairs would fall back on pointer order for equal
    // prices. std::sort leaves equal prices in no particular order.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    benchmark::DoNotOptimize(keyed.data());
  }
  state.SetItemsProcessed(state.iterations() * kSortNodes);
}
BENCHMARK(BM_NodeListStdSortSameComparison)->Unit(benchmark::kMillisecond);

}  // namespace
