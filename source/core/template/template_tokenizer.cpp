/*
 * Cuts a template from left to right into text, markup in braces and whole template or script
 * blocks. NextToken looks at the unread tail and picks a reader; the reader measures its piece,
 * and TakeToken stores it in Token and moves the parser on. Each reader takes at least one
 * character, so repeated calls reach the end. Token is overwritten by the next call.
 */
#include "vexo/core/template/template_tokenizer.h"

#include <algorithm>
#include <string_view>

namespace vexo {
namespace {

constexpr std::u16string_view kTemplateOpen = u"{{";
constexpr std::u16string_view kTemplateBlockTag = u"<template-";
constexpr std::u16string_view kTemplateScriptTag = u"<script";

bool TemplateAtBlock(std::u16string_view Tail) {
  return Tail.starts_with(kTemplateBlockTag) || Tail.starts_with(kTemplateScriptTag);
}

size_t TemplateTextLength(std::u16string_view Tail) {
  const size_t Found =
      std::min({Tail.find(kTemplateOpen), Tail.find(kTemplateBlockTag), Tail.find(kTemplateScriptTag)});
  // A mark that is not found gives npos, the largest size_t, so the minimum is the nearest mark or
  // the end of the tail.
  return std::min(Found, Tail.size());
}

// A zero character ends the template; what follows it is not tokenized.
String TemplateUpToZero(const String& s) {
  const size_t Zero = s.find(Char(0));
  return Zero == String::npos ? s : s.substr(0, Zero);
}

}  // namespace

THtTemplateTokenizer::THtTemplateTokenizer(const String& ATemplate)
    : SP(std::make_unique<TStringParser>(TemplateUpToZero(ATemplate))) {}

THtTemplateTokenizer::~THtTemplateTokenizer() = default;

bool THtTemplateTokenizer::NextToken() {
  if (SP->Empty()) return false;
  const std::u16string_view Tail = SP->PTail();
  if (TemplateAtBlock(Tail))
    ReadBlock();
  else if (Tail.starts_with(kTemplateOpen))
    ReadMarkup();
  else
    ReadText();
  return true;
}

// Takes everything up to the matching closing tag as one token, so braces inside are not read as
// markup. The closing tag is made from the name, which ends at a space or ">"; without one the
// block runs to the end.
void THtTemplateTokenizer::ReadBlock() {
  const std::u16string_view Tail = SP->PTail();
  const size_t NameEnd = std::min(Tail.find_first_of(u" >", 1), Tail.size());
  const String Closing = u"</" + String(Tail.substr(1, NameEnd - 1)) + u">";
  const size_t ClosingAt = Tail.find(Closing, NameEnd);
  const size_t Length = ClosingAt == std::u16string_view::npos ? Tail.size() : ClosingAt + Closing.size();
  TakeToken(ttkTemplate, Tail.substr(0, Length), static_cast<int32_t>(Length));
}

// For "{{ab}}" the name starts at 2, the brace is at 4 and 6 characters are consumed; for
// "{{{ab}}}" these are 3, 5 and 8. Unclosed markup takes the whole tail as its name.
void THtTemplateTokenizer::ReadMarkup() {
  const std::u16string_view Tail = SP->PTail();
  const bool IsHTML = Tail.size() > 2 && Tail[2] == u'{';
  const size_t NameStart = IsHTML ? 3 : 2;
  const size_t Brace = std::min(Tail.find(u'}', NameStart), Tail.size());
  // The closing braces are skipped by count, unchecked.
  const size_t Consumed = std::min(Brace + (IsHTML ? 3 : 2), Tail.size());
  TakeToken(IsHTML ? ttkVarHTML : ttkVariable, Tail.substr(NameStart, Brace - NameStart),
            static_cast<int32_t>(Consumed));
}

void THtTemplateTokenizer::ReadText() {
  const std::u16string_view Tail = SP->PTail();
  const size_t Length = TemplateTextLength(Tail);
  TakeToken(ttkText, Tail.substr(0, Length), static_cast<int32_t>(Length));
}

void THtTemplateTokenizer::TakeToken(THtTemplateTokenKind Kind, std::u16string_view Name, int32_t Consumed) {
  Token.Kind = Kind;
  Token.Name = String(Name);
  // Must be read before Skip moves the position. EndPos is inclusive: 6 characters from position p
  // end at p + 5.
  Token.StartPos = SP->Pos();
  Token.EndPos = Token.StartPos + Consumed - 1;
  SP->Skip(Consumed);
}

}  // namespace vexo
