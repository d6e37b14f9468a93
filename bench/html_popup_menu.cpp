// An HTML popup menu of 200 items like "<img src="0"> <b>Open</b> <i>file 17</i>", the image from the
// menu's image list, measured and drawn once as opening the menu does: each item a document made for
// the measure and another for the draw. The peer is Qt's rich text: the same captions as
// QTextDocuments (the image a document resource), measured, then drawn into a QImage, two documents
// per item as well.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "vexo/controls/menus/popup_menu.h"
#include "vexo/gfx/bitmap32.h"
#include "vexo/rtl/unicode.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/form.h"
#include "vexo/vcl/image_list.h"
#include "vexo/vcl/menu_item.h"
#include "vexo/view/initialization.h"

namespace {

constexpr int kItems = 200;
constexpr int kImageSide = 16;
constexpr int kMenuWidth = 200;

std::string Caption(int Index) {
  return "<img src=\"0\"> <b>Open</b> <i>file " + std::to_string(Index + 1) + "</i>";
}

// A 16 x 16 ramp of colours.
void PaintIcon(vexo::gfx::TBitmap32& Icon) {
  for (int y = 0; y < kImageSide; ++y)
    for (int x = 0; x < kImageSide; ++x)
      Icon.ScanLine(y)[x] = {static_cast<uint8_t>(x * 16), 0x40, static_cast<uint8_t>(y * 16), 0xFF};
}

// The menu with its items and image list; Open measures every item, then draws each into its row.
struct TMenuHost {
  TMenuHost() {
    vexo::InitializeView();
    auto* images = new vexo::vcl::TImageList(kImageSide, kImageSide, &Form);
    vexo::gfx::TBitmap32 icon(kImageSide, kImageSide);
    PaintIcon(icon);
    images->Add(icon);
    Menu.SetImages(images);
    for (int i = 0; i < kItems; ++i) {
      auto* item = new vexo::vcl::TMenuItem(&Menu);
      item->SetCaption(vexo::rtl::UTF8Decode(Caption(i)));
      Menu.Items().Add(item);
    }
  }
  void Open() {
    std::vector<int32_t> heights(kItems);
    int32_t width = 0;
    int32_t total = 0;
    vexo::gfx::TBitmap32 scratch(1, 1);
    vexo::vcl::TCanvas measure;
    measure.BindBitmap(scratch);
    for (int i = 0; i < kItems; ++i) {
      int32_t w = 0, h = 0;
      Menu.MeasureItem(Menu.Items().Items(i), measure, w, h);
      width = std::max(width, w);
      heights[static_cast<size_t>(i)] = h;
      total += h;
    }
    vexo::gfx::TBitmap32 surface(std::max(width, 1), std::max(total, 1));
    vexo::vcl::TCanvas canvas;
    canvas.BindBitmap(surface);
    int32_t top = 0;
    for (int i = 0; i < kItems; ++i) {
      const int32_t bottom = top + heights[static_cast<size_t>(i)];
      Menu.DrawItem(Menu.Items().Items(i), canvas, {0, top, width, bottom}, false);
      top = bottom;
    }
    benchmark::DoNotOptimize(surface.ScanLine(0));
  }

  vexo::vcl::TForm Form{nullptr};
  vexo::THtPopupMenu Menu{&Form};
};

QApplication& QtApplication() {
  static int argc = 1;
  static char name[] = "bench_html_popup_menu";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication application(argc, argv);
  return application;
}

// The same captions as Qt rich text: a document to measure each item, another to draw it.
struct TQtHost {
  TQtHost() {
    QtApplication();
    Image = QImage(kImageSide, kImageSide, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < kImageSide; ++y)
      for (int x = 0; x < kImageSide; ++x)
        Image.setPixel(x, y, qRgba(x * 16, 0x40, y * 16, 0xFF));
    for (int i = 0; i < kItems; ++i)
      Captions.push_back(QString::fromStdString(Caption(i)));
  }
  void Document(QTextDocument& Doc, const QString& Html) const {
    Doc.addResource(QTextDocument::ImageResource, QUrl("0"), Image);
    Doc.setHtml(Html);
    Doc.setTextWidth(kMenuWidth);
  }
  void Open() {
    std::vector<int> heights(kItems);
    int width = 0;
    int total = 0;
    for (int i = 0; i < kItems; ++i) {
      QTextDocument doc;
      Document(doc, Captions[static_cast<size_t>(i)]);
      width = std::max(width, static_cast<int>(doc.idealWidth()));
      heights[static_cast<size_t>(i)] = static_cast<int>(doc.size().height());
      total += heights[static_cast<size_t>(i)];
    }
    QImage surface(std::max(width, 1), std::max(total, 1), QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::white);
    QPainter painter(&surface);
    int top = 0;
    for (int i = 0; i < kItems; ++i) {
      QTextDocument doc;
      Document(doc, Captions[static_cast<size_t>(i)]);
      painter.save();
      painter.translate(0, top);
      doc.drawContents(&painter, QRectF(0, 0, width, heights[static_cast<size_t>(i)]));
      painter.restore();
      top += heights[static_cast<size_t>(i)];
    }
  }

  QImage Image;
  std::vector<QString> Captions;
};

template <class THost>
void OpenMenu(benchmark::State& State) {
  THost host;
  for (auto _ : State)
    host.Open();
}

}  // namespace

BENCHMARK(OpenMenu<TMenuHost>)->Name("HtmlPopupMenu/ours/open-200")->Unit(benchmark::kMillisecond);
BENCHMARK(OpenMenu<TQtHost>)->Name("HtmlPopupMenu/qt-richtext/open-200")->Unit(benchmark::kMillisecond);
