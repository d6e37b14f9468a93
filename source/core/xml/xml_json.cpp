// Reading JSON into THtXMLNode trees.
#include <vector>

#include "vexo/core/xml/json_parser.h"
#include "vexo/core/xml/json_parser_exception.h"
#include "vexo/core/xml/xml_node.h"

namespace vexo {
namespace {

constexpr int32_t kJsonMaxLevel = 1024;

// A bare word other than true, false or null is no scalar here: it is refused as a root value or
// array element, though accepted as a member's value.
bool JsonIsScalar(THtJSONTokenType Type) {
  return Type == jtValue || Type == jtString || Type == jtNumber;
}

[[noreturn]] void JsonRaiseTokenExpected() {
  throw EHtJSONParserException(u"Incorrect JSON, token expected.");
}

// Builds the tree of one JSON value with a stack of open arrays and objects, so nesting costs no
// native frames.
class TJsonTreeReader {
 public:
  // Tokenizer must not be null. fToken refers to the tokenizer's own token, so it also follows the
  // reads made by fParser.
  explicit TJsonTreeReader(THtJSONParser& JP)
      : fParser(JP), fTokenizer(*JP.Tokenizer), fToken(JP.Tokenizer->Token) {}

  // Starts on the first token of the value and ends on its last, reading nothing beyond. For [1,2]
  // Open moves to 1, ReadElement adds it, ReadAfterItem passes the comma and stops on 2, and after
  // that item it meets the bracket and closes.
  void Read(THtXMLNode& Node) {
    if (!Open(Node)) return;
    while (!fOpen.empty()) {
      TFrame& Frame = fOpen.back();
      if (Frame.Step == TStep::AfterItem) {
        ReadAfterItem(Frame);
      } else if (fToken.CType == (Frame.IsArray ? jtArrayEnd : jtObjectEnd) &&
                 Frame.Step == TStep::FirstItem) {
        // An empty container. The closing token is accepted here only before the first item, so
        // [1,] is not taken as complete.
        Close();
      } else {
        // Set before the item is read, so the loop goes on behind the item once a nested container
        // has been popped.
        Frame.Step = TStep::AfterItem;
        // Opening a child invalidates Frame.
        THtXMLNode& Parent = *Frame.Node;
        if (Frame.IsArray) {
          ReadElement(Parent);
        } else {
          ReadMember(Parent);
        }
      }
    }
  }

 private:
  enum class TStep { FirstItem, Item, AfterItem };
  struct TFrame {
    THtXMLNode* Node;
    bool IsArray;
    TStep Step;
  };

  // The current token starts Node's value: a scalar sets it; an array or object is opened (true).
  bool Open(THtXMLNode& Node) {
    const bool IsArray = fToken.CType == jtArrayStart;
    Node.SetFromArray(IsArray);
    if (JsonIsScalar(fToken.CType)) {
      Node.SetValue(fToken.Name);
      return false;
    }
    if (!IsArray && fToken.CType != jtObjectStart) JsonRaiseTokenExpected();
    if (!fTokenizer.NextNSToken()) JsonRaiseTokenExpected();
    // Tested before the count goes up, so a container is refused once 1025 are already counted.
    if (fParser.Level > kJsonMaxLevel) throw EHtJSONParserException(u"JSON contains too many nested nodes");
    ++fParser.Level;
    // Names the root, which starts without a tag, and a member whose name is empty; other children
    // keep the tag they were added with.
    if (Node.fTag.empty()) Node.SetTag(IsArray ? u"array" : u"object");
    fOpen.push_back({&Node, IsArray, TStep::FirstItem});
    return true;
  }

  void Close() {
    --fParser.Level;
    fOpen.pop_back();
  }

  void ReadElement(THtXMLNode& Array) {
    if (JsonIsScalar(fToken.CType)) {
      Array.Add(u"value")->SetValue(fToken.Name);
    } else if (fToken.CType == jtObjectStart) {
      Open(*Array.Add(u"object"));
    } else if (fToken.CType == jtArrayStart) {
      Open(*Array.Add(u"array"));
    } else {
      JsonRaiseTokenExpected();
    }
  }

  // Scalars become attributes, arrays and objects become child elements: {"a":1,"b":[2]} gives the
  // attribute a with 1 and a child b that holds one "value" element with 2.
  void ReadMember(THtXMLNode& Object) {
    if (fToken.CType != jtIdent && fToken.CType != jtString) JsonRaiseTokenExpected();
    const THtJSONTokenType Kind = fParser.NextNameValue();
    if (Kind == jtIdent || Kind == jtNumber) {
      Object.SetAttribute(fParser.Name, fToken.Name);
    } else {
      Open(*Object.Add(fParser.Name));
    }
  }

  // Expects the current token to be the last one of the finished item, and after a comma leaves it
  // on the first one of the next.
  void ReadAfterItem(TFrame& Frame) {
    if (!fTokenizer.NextNSToken()) JsonRaiseTokenExpected();
    if (fToken.CType == (Frame.IsArray ? jtArrayEnd : jtObjectEnd)) {
      Close();
      return;
    }
    if (fToken.CType != jtComma) JsonRaiseTokenExpected();
    const bool More = fTokenizer.NextNSToken();
    // An object's trailing comma is refused here, an array's by ReadElement when it meets the
    // bracket.
    if (!Frame.IsArray && (!More || fToken.CType == jtObjectEnd))
      throw EHtJSONParserException(u"Name/Value expected after comma");
    if (!More) JsonRaiseTokenExpected();
    Frame.Step = TStep::Item;
  }

  THtJSONParser& fParser;
  THtJSONTokenizer& fTokenizer;
  const THtJSONToken& fToken;
  std::vector<TFrame> fOpen;
};

}  // namespace

std::unique_ptr<THtXMLNode> THtXMLNode::CreatefromJSON(const String& JSON, int32_t /*dummy*/) {
  THtJSONParser JP(TTextInPlace{JSON});
  if (!JP.Tokenizer || !JP.Tokenizer->NextNSToken()) throw EHtJSONParserException(u"JSON is empty");
  auto Node = std::make_unique<THtXMLNode>();
  Node->ParseJSON(JP);
  // Trailing blanks yield no token, so only further content is refused.
  if (JP.Tokenizer->NextNSToken()) throw EHtJSONParserException(u"JSON is not terminated properly");
  return Node;
}

// The caller must already have read the first token of the value. An array or object is added to
// the children and attributes the node already has.
void THtXMLNode::ParseJSON(THtJSONParser& JP) {
  if (!JP.Tokenizer) throw EHtJSONParserException(u"JSON is empty");
  TJsonTreeReader(JP).Read(*this);
}

}  // namespace vexo
