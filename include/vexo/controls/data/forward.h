// The templated documents and the data-aware controls by name only.
#pragma once

namespace vexo {

class TTemplatedComment;
class TTemplatedDoc;
class THtTemplatePanel;
class THtDataLink;
class THtDBLabel;

}  // namespace vexo
