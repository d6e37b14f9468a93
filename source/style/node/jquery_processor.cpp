#include "vexo/style/node/jquery_processor.h"

#include "vexo/style/css/css_parser.h"

namespace vexo {

TJQueryProcessor::TJQueryProcessor(const String& Query) {
  try {
    TCSSParser parser(Query + u"{}", true);
    if (parser.NextSection()) Section = std::move(parser.Section);
  } catch (const ECSSParserError&) {
    Section.reset();  // document and script input never raises out of a query
  }
}

TJQueryProcessor::~TJQueryProcessor() = default;

}  // namespace vexo
