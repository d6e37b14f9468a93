// The clipboard and HTTP client classes by name only.
#pragma once

namespace vexo {

class THtClipboard;
class THtInetClient;
class EHtInetException;

}  // namespace vexo
