// The XML and JSON classes by name only, for headers that hold pointers or references to them.
#pragma once

namespace vexo {

class THtXMLNode;
class EHtXML;
class THtJSONTokenizer;
class THtJSONParser;
class EHtJSONParserException;

}  // namespace vexo
