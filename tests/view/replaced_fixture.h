// Documents for the replaced element tests: a call-logging canvas whose images decode, and a
// document over it that serves images from memory by URL and paints into the log.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "image_test_data.h"
#include "logging_canvas.h"
#include "vexo/backends/gdiplus/image.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"
#include "vexo/view/surface/surface.h"

namespace vexo::tests {

class TImageLogCanvasClass : public drawtest::TLogCanvasClass {
 public:
  using TLogCanvasClass::TLogCanvasClass;
  const THtImageClass* ImageClass() const override { return &THtImageGP::StaticClass(); }
};

// Logs every call, images included, and decodes the images it is handed.
class TImageLogCanvas : public drawtest::TLogCanvas {
  VEXO_CLASS_META(TImageLogCanvas, TImageLogCanvasClass)

 public:
  explicit TImageLogCanvas(const rtl::TObject* ACanvas) : TLogCanvas(ACanvas) { LogImages = true; }
};

// A document on the image-logging canvas, its body without margins, whose OnGetImage answers
// the URLs of Images and counts every question.
class TReplacedDocument {
 public:
  TReplacedDocument() : Doc(std::make_unique<THtDocument>(&TImageLogCanvas::StaticClass())) {
    Doc->DoubleBuffered = false;
    Doc->SetTransparent(true);
    Doc->OnGetImage = [this](THtDocument*, const String& Url, TElement*) {
      ++Asked;
      const auto found = Images.find(rtl::UTF8Encode(Url));
      return found == Images.end() ? rtl::TBytes() : found->second;
    };
  }

  // Parses Body into the body and lays the document out Width pixels wide.
  void Load(const String& Body, int32_t Width = 400) {
    Doc->SetInnerHTML(u"<body style=\"margin:0\">" + Body + u"</body>");
    Doc->CalcSize(Width, 0);
  }
  // Paints the document and answers the calls logged, without smoothing switches and path texts.
  std::string Paint(int32_t Width = 400, int32_t Height = 300) {
    Doc->Draw(&fTarget, {0, 0, Width, Height}, {0, 0, Width, Height}, 0, 0);
    auto& canvas = static_cast<drawtest::TLogCanvas&>(*Doc->Surface->G);
    std::string out;
    for (const std::string& line : canvas.Log) {
      if (line.starts_with("Smoothing")) continue;
      out += (out.empty() ? "" : "\n") + line.substr(0, line.find(" |"));
    }
    canvas.Log.clear();
    return out;
  }
  template <class T>
  T& Element(const String& Id) const {
    return dynamic_cast<T&>(*Doc->GetElementbyId(Id));
  }

  std::unique_ptr<THtDocument> Doc;
  std::map<std::string, rtl::TBytes> Images;
  int Asked = 0;

 private:
  rtl::TObject fTarget;
};

}  // namespace vexo::tests
