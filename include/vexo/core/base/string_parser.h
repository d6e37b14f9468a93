// The text cursor every tokenizer reads through.
//
// The cursor holds its text for its whole life and moves a pointer over it: a copy of it, the
// string itself when it is handed over, or, given as TTextInPlace, the caller's own string. The character at
// `pend` always reads U+0000 (the string's terminator), so a scan may look at the current
// character before testing the end. A U+0000 inside the text is an ordinary character: every scan
// that could accept U+0000 tests the end by position, never by the character.
//
// "Blank" means any code unit up to U+0020.
#pragma once

#include <cstdint>
#include <string_view>

#include "vexo/core/export.h"
#include "vexo/rtl/refcount.h"
#include "vexo/rtl/set.h"
#include "vexo/rtl/types.h"

namespace vexo {

// The caller's text from From on, read in place without a copy: the caller keeps Text alive and
// unchanged while the cursor reads it.
struct TTextInPlace {
  const String& Text;
  size_t From = 0;
};

class VEXO_CORE_API IStringParser : public virtual rtl::IInterface {
 public:
  virtual Char Current() const = 0;
  virtual void Init(const String& A) = 0;
  virtual void ReadWord(String& s, bool DoSkipBlanks) = 0;
  virtual bool ReadParam(String& s) = 0;
  virtual void ReadtoChar(Char c, String& s, bool DoSkipBlanks) = 0;
  virtual void ReadtoWordBreak(String& s) = 0;
  virtual void ReadtoChars(const rtl::TSysCharSet& Chars, String& s) = 0;
  virtual bool Empty() const = 0;
  virtual void Skip(int32_t n) = 0;
  virtual void Skipto(Char c) = 0;
  virtual void ReadLn(String& s) = 0;
  virtual int32_t ReadInt() = 0;
  virtual int64_t ReadHex() = 0;
  virtual double ReadNum() = 0;
  virtual long double ReadNumEx() = 0;
  virtual int32_t Pos() const = 0;
  virtual void SkipBlanks() = 0;
  virtual void SkipEndBlanks() = 0;
  virtual String Tail() const = 0;
  virtual std::u16string_view PTail() const = 0;
  virtual int32_t CharPos(Char c) const = 0;
  virtual Char Next() = 0;

 protected:
  ~IStringParser() override = default;
};

// Used as a plain object it is freed by its owner; held by rtl::TRefPtr<IStringParser> it goes
// with its last reference.
class VEXO_CORE_API TStringParser final : public rtl::TInterfacedObject, public IStringParser {
 public:
  explicit TStringParser(const String& A);
  explicit TStringParser(String&& A);
  explicit TStringParser(TTextInPlace A);
  TStringParser(const TStringParser&) = delete;
  TStringParser& operator=(const TStringParser&) = delete;

  // Position.
  void Init(const String& A) override;
  void Init(String&& A);
  void Init(TTextInPlace A);
  Char Current() const override { return *p; }
  bool Empty() const override { return p >= pend; }
  bool First() const { return p == fStart; }
  int32_t Pos() const override { return static_cast<int32_t>(p - fStart) + 1; }
  // LF characters before the cursor: the first line is line 0.
  int32_t Line() const;
  Char Next() override;
  void Skip(int32_t n) override;
  void Skipto(Char c) override;
  void SkipBlanks() override;
  void SkipEndBlanks() override;
  // 1 when c is the current character, 0 when no c follows; the cursor stays.
  int32_t CharPos(Char c) const override;
  String Tail() const override { return String(p, pend); }
  std::u16string_view PTail() const override { return {p, static_cast<size_t>(pend - p)}; }
  // Folds the text's A-Z only, so Prefix is written in lower case.
  bool StartsWith(std::u16string_view Prefix) const;

  // Text.
  void ReadWord(String& Result, bool DoSkipBlanks) override;
  bool ReadParam(String& Result) override;
  void ReadtoChar(Char c, String& Result, bool DoSkipBlanks) override;
  void ReadtoChars(const rtl::TSysCharSet& Chars, String& Result) override;
  void ReadLn(String& Result) override;
  // One unit of line breaking.
  void ReadtoWordBreak(String& Result) override;

  // Numbers. With RaiseException a malformed number raises rtl::EConvertError "Incorrect number"
  // and the cursor stays where the fault was found.
  int32_t ReadInt() override;
  int64_t ReadHex() override;
  int64_t ReadBin();
  double ReadNum() override;
  long double ReadNumEx() override;
  // True with an integer in IntValue, false with a real in ExtValue.
  bool ReadIntOrFloat(int64_t& IntValue, long double& ExtValue);

 private:
  String s;                      // the text when the cursor holds its own
  const Char* fStart = nullptr;  // the first character, in s or in the caller's text

 public:
  const Char* p = nullptr;
  const Char* pend = nullptr;
  bool RaiseException = false;

 private:
  void Place(size_t Index, size_t Length);
  void Step(const Char* To, String& Result);
  void SkipNumberStart();
  bool ReadSign();
  void CheckNumberStart() const;
  long double ReadFraction();
  bool AtExponent() const;
  int32_t ReadExponent();
};

}  // namespace vexo
