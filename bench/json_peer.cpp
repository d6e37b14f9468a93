// Reading a generated JSON file of about 24 MB (arrays of objects with strings, numbers, nesting and
// non-ASCII text) into a tree: ours (UTF-8 decoding, THtXMLNode::CreatefromJSON, freeing the tree)
// against RapidJSON's Document and nlohmann::json. Each also reports its peak bytes, counted by the
// allocators below in a run of its own before the timed ones.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <string>

#include "vexo/core/xml/xml_node.h"
#include "vexo/rtl/arena.h"
#include "vexo/rtl/unicode.h"

namespace {

struct TJsonPeerMemory {
  bool Counting = false;
  int64_t Current = 0;
  int64_t Peak = 0;
};

TJsonPeerMemory JsonPeerMemory;

void* JsonPeerAllocate(size_t Size) {
  void* block = std::malloc(Size == 0 ? 1 : Size);
  if (!block) throw std::bad_alloc();
  if (JsonPeerMemory.Counting) {
    JsonPeerMemory.Current += static_cast<int64_t>(malloc_usable_size(block));
    JsonPeerMemory.Peak = std::max(JsonPeerMemory.Peak, JsonPeerMemory.Current);
  }
  return block;
}

void JsonPeerFree(void* Block) {
  if (JsonPeerMemory.Counting && Block)
    JsonPeerMemory.Current -= static_cast<int64_t>(malloc_usable_size(Block));
  std::free(Block);
}

}  // namespace

// The whole program allocates through these, so that every side's blocks are counted.
void* operator new(size_t Size) {
  return JsonPeerAllocate(Size);
}
void* operator new[](size_t Size) {
  return JsonPeerAllocate(Size);
}
void operator delete(void* Block) noexcept {
  JsonPeerFree(Block);
}
void operator delete[](void* Block) noexcept {
  JsonPeerFree(Block);
}
void operator delete(void* Block, size_t) noexcept {
  JsonPeerFree(Block);
}
void operator delete[](void* Block, size_t) noexcept {
  JsonPeerFree(Block);
}

namespace {

// RapidJSON's default allocator calls malloc directly; this one is counted like the rest.
struct TJsonPeerRapidAllocator {
  static const bool kNeedFree = true;
  void* Malloc(size_t Size) { return Size ? JsonPeerAllocate(Size) : nullptr; }
  void* Realloc(void* Block, size_t, size_t NewSize) {
    if (NewSize == 0) {
      JsonPeerFree(Block);
      return nullptr;
    }
    void* moved = JsonPeerAllocate(NewSize);
    if (Block) {
      std::memcpy(moved, Block, std::min(NewSize, malloc_usable_size(Block)));
      JsonPeerFree(Block);
    }
    return moved;
  }
  static void Free(void* Block) { JsonPeerFree(Block); }
};

using TJsonPeerRapidDocument =
    rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<TJsonPeerRapidAllocator>,
                               TJsonPeerRapidAllocator>;

// About 24 MB: 40,000 records of strings, numbers, a nested object and an array of numbers.
const std::string& JsonPeerFile() {
  static const std::string text = [] {
    std::string out = "{\"records\":[";
    for (int i = 0; i < 40000; ++i) {
      const std::string n = std::to_string(i);
      if (i > 0) out += ',';
      out += "{\"id\":" + n + ",\"name\":\"record " + n +
             "\",\"city\":\"Z\xC3\xBCrich \xE6\x9D\xB1\xE4\xBA\xAC\"," +
             "\"price\":" + std::to_string(i % 1000) + "." + std::to_string(i % 97) +
             ",\"active\":" + (i % 3 == 0 ? "true" : "false") + ",\"ratio\":-" + std::to_string(i % 10) +
             ".5e-3," + "\"tags\":[\"alpha\",\"beta \\\"quoted\\\"\",\"gamma\\n\"],\"scores\":[" + n +
             ",1,2,3,4,5,6,7]," +
             "\"owner\":{\"first\":\"Ann\",\"last\":\"O'Neil\",\"age\":" + std::to_string(20 + i % 60) +
             ",\"note\":null,\"text\":\"" + std::string(360, 'x') + "\"}}";
    }
    return out + "]}";
  }();
  return text;
}

template <class TRead>
void JsonPeerMeasure(benchmark::State& State, TRead Read) {
  // Chunks kept from earlier builds would hide the arena's own blocks.
  vexo::rtl::ArenaTrim();
  JsonPeerMemory = {true, 0, 0};
  Read();
  JsonPeerMemory.Counting = false;
  State.counters["peak_bytes"] = benchmark::Counter(
      static_cast<double>(JsonPeerMemory.Peak), benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
  State.counters["file_bytes"] = static_cast<double>(JsonPeerFile().size());
  for (auto _ : State)
    Read();
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(JsonPeerFile().size()));
}

void JsonOurs(benchmark::State& State) {
  JsonPeerMeasure(State, [] {
    auto tree = vexo::THtXMLNode::CreatefromJSON(vexo::rtl::UTF8Decode(JsonPeerFile()));
    benchmark::DoNotOptimize(tree->GetCount());
  });
}

void JsonRapid(benchmark::State& State) {
  JsonPeerMeasure(State, [] {
    TJsonPeerRapidDocument document;
    document.Parse(JsonPeerFile().data(), JsonPeerFile().size());
    benchmark::DoNotOptimize(document.HasParseError());
  });
}

void JsonNlohmann(benchmark::State& State) {
  JsonPeerMeasure(State, [] {
    nlohmann::json document = nlohmann::json::parse(JsonPeerFile());
    benchmark::DoNotOptimize(document.size());
  });
}

const bool kJsonPeerRegistered = [] {
  benchmark::RegisterBenchmark("Json/ours/generated", JsonOurs)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Json/rapidjson/generated", JsonRapid)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Json/nlohmann/generated", JsonNlohmann)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
