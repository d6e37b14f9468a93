// The chunk chain shared by the string builders TFastString (UTF-16) and TFastRawString (bytes).
//
// Text is appended into a chain of chunks and never moved: an append either fits into the last
// chunk or opens a new one of max(request, Delta) units. Writers may test the free room of
// `Last` and write units inline, adding what they wrote to `Last->Len` themselves.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "vexo/rtl/object.h"

namespace vexo {

// One chunk of a builder.
template <class Unit>
struct TFSNodeOf {
  std::unique_ptr<Unit[]> Data;
  int32_t Size = 0;  // capacity in units; 0 while no buffer is attached
  int32_t Len = 0;   // units used
  std::unique_ptr<TFSNodeOf> Next;
};

using TFSNode = TFSNodeOf<Char>;
using TFSRawNode = TFSNodeOf<char>;

// Self is the concrete builder, so that appenders chain: fs.Add(a).AddChar(b).
template <class Unit, class Self>
class TChunkedBuilder : public rtl::TObject {
 public:
  using Node = TFSNodeOf<Unit>;
  using View = std::basic_string_view<Unit>;
  using Text = std::basic_string<Unit>;

  explicit TChunkedBuilder(int32_t ADelta) : Delta(ADelta) {}
  TChunkedBuilder(const TChunkedBuilder&) = delete;
  TChunkedBuilder& operator=(const TChunkedBuilder&) = delete;
  ~TChunkedBuilder() override { Clear(); }

  // Writable room for at least n units after the text; the length does not change. Opens a
  // new chunk whenever `Last` already has a buffer.
  Unit* AddSpace(int32_t n);

  Self& Add(View s) {
    if (s.empty()) return AsSelf();
    Unit* room = Room(static_cast<int64_t>(s.size()));
    std::copy(s.begin(), s.end(), room);
    Last->Len += static_cast<int32_t>(s.size());
    return AsSelf();
  }

  Self& AddChar(Unit c) {
    *Room(1) = c;
    ++Last->Len;
    return AsSelf();
  }

  Self& Add2Char(Unit c1, Unit c2) {
    Unit* room = Room(2);
    room[0] = c1;
    room[1] = c2;
    Last->Len += 2;
    return AsSelf();
  }

  Self& AddSpaces(int32_t n);

  void ToString(Text& s) const;
  Text AsString() const {
    Text s;
    ToString(s);
    return s;
  }
  int32_t TotalLength() const { return TotalLen + Last->Len; }

  // Frees every chunk but the built-in first one; Delta stays.
  void Clear();

  // False for an empty `s` and for an empty text.
  bool StartsWith(View s) const;
  // 1-based position of `s`, 0 when absent. Only the window of the previous and the current
  // chunk is searched, so a match spread over more than two chunks is not found.
  int32_t PosOf(View s) const;

  Node First;
  Node* Last = &First;
  int32_t TotalLen = 0;  // units in the chunks before Last
  int32_t Delta;

 protected:
  // Room for n units: the free tail of Last when it is big enough, else a new chunk.
  Unit* Room(int64_t n) {
    if (n > Last->Size - Last->Len) return AddSpace(CheckedLength(n));
    return Last->Data.get() + Last->Len;
  }
  static int32_t CheckedLength(int64_t n);
  // A buffer of `size` units; running out of memory raises rtl::EOutOfMemory.
  static std::unique_ptr<Unit[]> NewBuffer(int32_t size);

 private:
  Self& AsSelf() { return static_cast<Self&>(*this); }
};

}  // namespace vexo
