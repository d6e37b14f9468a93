// The template engine's classes by name only, for headers that hold pointers or references to them.
#pragma once

namespace vexo {

class THtTemplate;
class THtContext;
class THtContextStack;
class THtTemplateTokenizer;
class THtTemplateFunctionContainer;
struct THtTemplateItem;
class EHtTemplate;

}  // namespace vexo
