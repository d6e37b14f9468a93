// A page file drawn as vexo-render draws it: the render tests call the same routine.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include <vexo/gfx/bitmap32.h>
#include <vexo/rtl/types.h>
#include <vexo/style/draw/forward.h>

namespace vexo {
class THtDocument;
}

namespace vexo::render {

// The width a page is laid out at unless the program is given another.
constexpr int32_t kDefaultPageWidth = 800;
// The most pixels a page's side may have: larger pages would not fit a bitmap's memory bound.
constexpr int32_t kMaxPageSide = 30000;

// A side given on a command line: decimal digits only, 1 to kMaxPageSide; none otherwise.
std::optional<int32_t> ReadPageSide(std::string_view Text);

// The page in File loaded into a document of CanvasClass (null: the default canvas) and laid out
// Width pixels wide. Height 0 becomes the document's height rounded up; any other height is the
// viewport's. The file's read errors propagate.
std::unique_ptr<THtDocument> LayOutPage(const String& File, int32_t Width, int32_t& Height,
                                        const THtCanvasClass* CanvasClass);

// The page in File laid out Width pixels wide and drawn on white through CanvasClass (null: the
// default canvas); Height 0 takes the document's height rounded up. The file's read errors
// propagate.
std::unique_ptr<gfx::TBitmap32> RenderPage(const String& File, int32_t Width, int32_t Height,
                                           const THtCanvasClass* CanvasClass = nullptr);

}  // namespace vexo::render
