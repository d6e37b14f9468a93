/*
 * Builds a component, or fills a given one, from text made of nested object blocks and property
 * assignments. The scanner hands out one token at a time; ReadObject recurses through the blocks,
 * and SetProperty finds the member through type information and converts the value to its type.
 * They share the scanner's current token, and each leaves it on the last token it used, so the
 * caller moves on with Next. The components read stay in csLoading until the whole text is done,
 * and TComponentLoading then ends that state on success and on failure alike.
 */
#include "vexo/vcl/component_text.h"

#include <memory>
#include <vector>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/typinfo.h"
#include "vexo/rtl/value.h"
#include "vexo/vcl/win_control.h"

namespace vexo::vcl {

// The components one reading reads, in order, in csLoading until it ends; one freed meanwhile
// (by an owner that failed) is dropped from the list.
struct TComponentLoading final : TComponent {
  TComponentLoading() : TComponent(nullptr) {}

  void Begin(TComponent& Component) {
    Component.fComponentState.Include(csLoading);
    // The link makes a component freed during the reading report here, where Notification drops it
    // from the list.
    FreeNotification(&Component);
    fLoading.push_back(&Component);
  }

  // After a whole reading each hears Loaded, in order; after a failed one csLoading just goes.
  void End(bool Read) {
    // Loaded may free other components, which changes fLoading, so the first entry is taken off
    // each time instead of iterating.
    while (!fLoading.empty()) {
      TComponent* component = fLoading.front();
      fLoading.erase(fLoading.begin());
      RemoveFreeNotification(component);
      if (Read)
        component->Loaded();
      else
        component->fComponentState.Exclude(csLoading);
    }
  }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    if (Operation == opRemove) std::erase(fLoading, AComponent);
  }

 private:
  std::vector<TComponent*> fLoading;
};

namespace {

enum class TToken { End, Name, Integer, Float, String, Symbol };

bool IsNameStart(Char c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}
bool IsDigit(Char c) {
  return c >= u'0' && c <= u'9';
}

// Reads the text token by token, keeping the line for messages.
class TScanner {
 public:
  explicit TScanner(const String& Text) : fText(Text) {}

  // Callers rely on this not returning: ValueFor and Ordinal end with it instead of a return.
  [[noreturn]] void Fail(const String& What) const {
    throw rtl::Exception(u"Line " + rtl::IntToStr(fLine) + u": " + What);
  }

  TToken Next() {
    SkipBlanks();
    fValue.clear();
    if (fPos >= fText.size()) return fKind = TToken::End;
    const Char c = fText[fPos];
    if (IsNameStart(c)) {
      // Dots belong to a name, so a path such as A.B comes as one token, which SetProperty splits.
      while (fPos < fText.size() && (IsNameStart(fText[fPos]) || IsDigit(fText[fPos]) || fText[fPos] == u'.'))
        fValue += fText[fPos++];
      return fKind = TToken::Name;
    }
    // A sign starts a number even when no digit follows; whether the text is a valid number is
    // decided at conversion.
    if (IsDigit(c) || c == u'-' || c == u'+') return fKind = ReadNumber();
    if (c == u'\'' || c == u'#') return fKind = ReadString();
    // Other characters become symbols of one character; what they may mean is left to the reader.
    fValue = String(1, c);
    ++fPos;
    return fKind = TToken::Symbol;
  }

  TToken Kind() const { return fKind; }
  const String& Value() const { return fValue; }
  bool IsSymbol(Char c) const { return fKind == TToken::Symbol && fValue.size() == 1 && fValue[0] == c; }
  bool IsWord(std::u16string_view Word) const { return fKind == TToken::Name && rtl::SameText(fValue, Word); }

 private:
  void SkipBlanks() {
    // Control characters count as blanks too. Lines are counted at the line feed, so a carriage
    // return before it adds none.
    while (fPos < fText.size() && fText[fPos] <= u' ')
      if (fText[fPos++] == u'\n') ++fLine;
  }

  TToken ReadNumber() {
    fValue += fText[fPos++];
    bool isFloat = false;
    while (fPos < fText.size()) {
      const Char c = fText[fPos];
      // A sign continues the number just after an exponent letter: 1e-5 is one token, while 1-5
      // splits into 1 and -5.
      if (c == u'.' || c == u'e' || c == u'E' ||
          ((c == u'-' || c == u'+') && isFloat && (fValue.back() == u'e' || fValue.back() == u'E')))
        isFloat = true;
      else if (!IsDigit(c))
        break;
      fValue += c;
      ++fPos;
    }
    return isFloat ? TToken::Float : TToken::Integer;
  }

  // Quoted parts ('' stands for one quote) and #nn characters, joined.
  TToken ReadString() {
    // The parts must touch, since a blank ends the string. 'It''s'#33 reads as It's! in one token.
    while (fPos < fText.size() && (fText[fPos] == u'\'' || fText[fPos] == u'#')) {
      if (fText[fPos] == u'#') {
        ++fPos;
        int64_t code = 0;
        const size_t start = fPos;
        // Stopping once the code passes 0xFFFF keeps a long run of digits from overflowing; the
        // check after the loop then refuses it.
        while (fPos < fText.size() && IsDigit(fText[fPos]) && code <= 0xFFFF)
          code = code * 10 + (fText[fPos++] - u'0');
        if (fPos == start || code > 0xFFFF) Fail(u"Invalid character code");
        fValue += static_cast<Char>(code);
        continue;
      }
      ++fPos;
      for (;;) {
        // A string must close on its own line, so a forgotten quote is reported where it stands.
        if (fPos >= fText.size() || fText[fPos] == u'\n') Fail(u"Unterminated string");
        if (fText[fPos] == u'\'') {
          if (fPos + 1 < fText.size() && fText[fPos + 1] == u'\'') {
            fValue += u'\'';
            fPos += 2;
            continue;
          }
          ++fPos;
          break;
        }
        fValue += fText[fPos++];
      }
    }
    return TToken::String;
  }

  // A reference: the text must outlive the scanner.
  const String& fText;
  size_t fPos = 0;
  int32_t fLine = 1;
  TToken fKind = TToken::End;
  String fValue;
};

// The published member Name (ignoring case) of a described type or its described ancestors.
const rtl::TMemberInfo* FindMember(const rtl::TTypeInfo* Info, std::u16string_view Name) {
  // The search starts at the type itself, so its own member wins over an ancestor's of the same
  // name.
  for (; Info; Info = Info->Parent())
    for (const rtl::TMemberInfo& member : Info->Members())
      if (member.Visibility() == rtl::mvPublished && rtl::SameText(member.Name(), Name)) return &member;
  return nullptr;
}

class TReader {
 public:
  TReader(const String& Text, const TComponentMaker& Make, TComponentLoading& Loading)
      : fScan(Text), fMake(Make), fLoading(Loading) {}

  // With Instance given, the root block fills that component: its class name is read but no
  // component is made for it. Text after the closing "end" is refused, blanks aside.
  TComponent* ReadRoot(TComponent* Instance, TComponent* Owner) {
    fScan.Next();
    TComponent* root = ReadObject(Instance, Owner, nullptr, 1);
    if (fScan.Next() != TToken::End) fScan.Fail(u"Text after the end of the object");
    return root;
  }

 private:
  // "object Name: TClass", its properties and nested objects, "end"; the current token is
  // "object".
  TComponent* ReadObject(TComponent* Instance, TComponent* Owner, TComponent* Parent, int32_t Depth) {
    // Each nested object is one more recursive call, so the limit bounds the use of the stack.
    if (Depth > kMaxComponentNesting) fScan.Fail(u"Objects nested too deep");
    if (fScan.IsWord(u"inherited") || fScan.IsWord(u"inline"))
      fScan.Fail(u"Inherited and inline objects are not read");
    if (!fScan.IsWord(u"object")) fScan.Fail(u"\"object\" expected");
    String name, className;
    if (fScan.Next() != TToken::Name) fScan.Fail(u"Object name expected");
    name = fScan.Value();
    bool named = true;
    // The class follows a colon. In "object TFoo" there is none, so the one name read is the class
    // and the component keeps its own name.
    if (fScan.Next() == TToken::Symbol && fScan.IsSymbol(u':')) {
      if (fScan.Next() != TToken::Name) fScan.Fail(u"Class name expected");
      className = fScan.Value();
    } else {
      // Looking for the colon has already read the first token of the body, so named stays false
      // and the step to the next token is skipped below.
      className = std::exchange(name, String());
      named = false;
    }
    TComponent* component = Instance;
    std::unique_ptr<TComponent> made;
    if (!component) {
      component = fMake ? fMake(className, Owner) : nullptr;
      if (!component) fScan.Fail(u"Class " + className + u" not found");
      // Freed here when reading fails before its owner holds it.
      if (!Owner) made.reset(component);
    }
    // Runs before the name, the parent and the properties are set, so their setters find csLoading
    // on.
    fLoading.Begin(*component);
    if (named) fScan.Next();
    if (!name.empty()) component->SetName(name);
    if (auto* control = dynamic_cast<TControl*>(component))
      if (auto* parent = dynamic_cast<TWinControl*>(Parent)) control->SetParent(parent);
    while (!fScan.IsWord(u"end")) {
      if (fScan.Kind() == TToken::End) fScan.Fail(u"\"end\" expected");
      if (fScan.IsWord(u"object") || fScan.IsWord(u"inherited") || fScan.IsWord(u"inline")) {
        // The enclosing component becomes both owner and parent; the parent is used when the new
        // component is a control and the enclosing one a TWinControl.
        ReadObject(nullptr, component, component, Depth + 1);
        fScan.Next();
        continue;
      }
      if (fScan.Kind() != TToken::Name) fScan.Fail(u"Property name expected");
      // A copy, because the next token overwrites the scanner's value.
      const String path = fScan.Value();
      fScan.Next();
      if (!fScan.IsSymbol(u'=')) fScan.Fail(u"\"=\" expected");
      fScan.Next();
      SetProperty(*component, path);
      fScan.Next();
    }
    // The reading of this object succeeded, so a component without an owner now belongs to the
    // caller.
    made.release();
    return component;
  }

  // The current token is the value of the property Path of Component.
  void SetProperty(TComponent& Component, const String& Path) {
    if (fScan.IsSymbol(u'(') || fScan.IsSymbol(u'<') || fScan.IsSymbol(u'{'))
      fScan.Fail(u"Collections and binary data are not read");
    // target, isObject and info describe the same place and move together along the path. For A.B
    // the first turn finds A on the component and steps into it; the second finds B there and,
    // with no dot left, sets the value.
    void* target = &Component;
    bool isObject = true;
    const rtl::TTypeInfo* info = rtl::ClassInfoOf(&Component);
    size_t start = 0;
    for (;;) {
      const size_t dot = Path.find(u'.', start);
      const std::u16string_view part =
          std::u16string_view(Path).substr(start, dot == String::npos ? String::npos : dot - start);
      const rtl::TMemberInfo* member = FindMember(info, part);
      if (!member || !member->TypeInfo()) fScan.Fail(u"Property " + Path + u" does not exist");
      const auto get = [&] {
        return isObject ? member->GetValue(static_cast<const rtl::TObject*>(target))
                        : member->GetValue(static_cast<const void*>(target));
      };
      if (dot == String::npos) {
        const rtl::TValue value = ValueFor(*member->TypeInfo(), Path);
        if (isObject)
          member->SetValue(static_cast<rtl::TObject*>(target), value);
        else
          member->SetValue(target, value);
        return;
      }
      const rtl::TTypeKind kind = member->TypeInfo()->Kind();
      if (kind == rtl::tkClass) {
        // Sub-objects only: a path never reaches another component (an owner, a parent).
        rtl::TObject* object = get().AsObject();
        if (!object || dynamic_cast<TComponent*>(object)) fScan.Fail(u"Property " + Path + u" has no object");
        target = object;
        info = rtl::ClassInfoOf(object);
        isObject = true;
      } else if (kind == rtl::tkRecord) {
        const rtl::TValue record = get();
        target = const_cast<void*>(record.AsReference());
        // A record cannot be asked for its class as an object can, so the member's declared type
        // describes it.
        info = member->TypeInfo();
        isObject = false;
      } else {
        fScan.Fail(u"Property " + Path + u" has no properties");
      }
      start = dot + 1;
    }
  }

  // The token must suit the property's type, with one widening: an integer is accepted for a
  // float. Other mismatches leave the switch and reach the one failure at the end.
  rtl::TValue ValueFor(const rtl::TTypeInfo& Type, const String& Path) {
    const TToken token = fScan.Kind();
    // This refers to the scanner's own value, which changes when SetMembers reads on; the set case
    // therefore does not use it.
    const String& text = fScan.Value();
    switch (Type.Kind()) {
      case rtl::tkInteger:
      case rtl::tkInt64:
        if (token == TToken::Integer) return rtl::TValue::FromOrdinal(&Type, Number(text));
        break;
      case rtl::tkFloat:
        if (token == TToken::Integer || token == TToken::Float) {
          double value = 0;
          if (!rtl::TryStrToFloat(text, value)) fScan.Fail(u"Invalid number " + text);
          return rtl::TValue::FromFloat(&Type, value);
        }
        break;
      case rtl::tkChar:
      case rtl::tkWChar:
        // One code unit exactly: an empty or longer string is refused.
        if (token == TToken::String && text.size() == 1) return rtl::TValue::FromOrdinal(&Type, text[0]);
        break;
      case rtl::tkString:
      case rtl::tkLString:
      case rtl::tkWString:
      case rtl::tkUString:
        if (token == TToken::String) return rtl::TValue::FromString(&Type, text);
        break;
      case rtl::tkEnumeration:
        if (token == TToken::Name) return rtl::TValue::FromOrdinal(&Type, Ordinal(Type, text));
        break;
      case rtl::tkSet:
        if (fScan.IsSymbol(u'[') && Type.ElementType())
          return rtl::TValue::FromSet(&Type, SetMembers(*Type.ElementType()));
        break;
      default:
        break;
    }
    fScan.Fail(u"Invalid value for property " + Path);
  }

  int64_t Number(const String& Text) const {
    int64_t value = 0;
    if (!rtl::TryStrToInt64(Text, value)) fScan.Fail(u"Invalid number " + Text);
    return value;
  }

  // The position of the name in the enumeration is its ordinal. A type without enumeration data
  // skips the loop and fails like an unknown name.
  int32_t Ordinal(const rtl::TTypeInfo& Enumeration, const String& Name) const {
    const rtl::TEnumInfo* names = Enumeration.EnumInfo();
    for (int32_t i = 0; names && i < names->Count(); ++i)
      if (rtl::SameText(names->Name(i), Name)) return i;
    fScan.Fail(u"Invalid value " + Name);
  }

  // "[a, b]"; the current token is "[".
  rtl::TSetBits SetMembers(const rtl::TTypeInfo& Enumeration) {
    rtl::TSetBits members;
    fScan.Next();
    // "[]" gives an empty set. The end of the text is not a name, so an unclosed set fails instead
    // of looping.
    while (!fScan.IsSymbol(u']')) {
      if (fScan.Kind() != TToken::Name) fScan.Fail(u"Set member expected");
      const int32_t ordinal = Ordinal(Enumeration, fScan.Value());
      // Checked before the bit is set: the ordinal must lie inside the bit set.
      if (ordinal >= static_cast<int32_t>(members.size())) fScan.Fail(u"Invalid set member");
      members.set(static_cast<size_t>(ordinal));
      fScan.Next();
      // The comma is optional: "[a b]" and "[a, b,]" read like "[a, b]".
      if (fScan.IsSymbol(u',')) fScan.Next();
    }
    return members;
  }

  TScanner fScan;
  const TComponentMaker& fMake;
  TComponentLoading& fLoading;
};

}  // namespace

TComponent* ReadComponentText(const String& Text, TComponent* Instance, TComponent* Owner,
                              const TComponentMaker& Make) {
  if (Text.size() > kMaxComponentText) throw rtl::Exception(u"Component text is too long");
  TComponentLoading loading;
  bool read = false;
  // Declared after loading and read, so it runs while both still exist. When an exception leaves
  // the reader, read is still false and Loaded is not called.
  const rtl::TScopeExit end([&] { loading.End(read); });
  TComponent* root = TReader(Text, Make, loading).ReadRoot(Instance, Owner);
  read = true;
  return root;
}

}  // namespace vexo::vcl
