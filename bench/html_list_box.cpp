// An HTML list box of 300 x 600 pixels on a headless form, items like "<b>Item 123</b> <i>of
// 100000</i>": (a) 100,000 items with Active off, added and each measured, then paged through with
// each visible item drawn; (b) 10,000 items with Active on, the same, with the heap bytes the box
// holds at its fullest. The peer is Qt's rich text: a delegate that measures and paints each item as
// a QTextDocument (setHtml, setTextWidth, drawContents) into a QImage of the same size, paged the
// same way.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStringListModel>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "bench_heap.h"
#include "vexo/controls/standard/list_box.h"
#include "vexo/rtl/unicode.h"
#include "vexo/vcl/form.h"
#include "vexo/vcl/messages.h"
#include "vexo/view/initialization.h"

namespace {

constexpr int kBoxWidth = 300;
constexpr int kBoxHeight = 600;
constexpr int kManyItems = 100000;
constexpr int kCachedItems = 10000;

std::string ItemText(int Index, int Count) {
  return "<b>Item " + std::to_string(Index + 1) + "</b> <i>of " + std::to_string(Count) + "</i>";
}

// The list box on a shown form; paging moves the top item a page at a time and paints.
struct TBoxHost {
  explicit TBoxHost(bool Active) {
    vexo::InitializeView();
    Form.SetBounds(0, 0, kBoxWidth + 40, kBoxHeight + 40);
    Form.Show();
    Box = new vexo::THtListBox(&Form);
    Box->SetActive(Active);
    Box->SetBounds(0, 0, kBoxWidth, kBoxHeight);
    Box->SetParent(&Form);
    vexo::vcl::ProcessMessages();
  }
  // Every item added, then each measured once.
  void Add(int Count) {
    Box->Items().BeginUpdate();
    for (int i = 0; i < Count; ++i)
      Box->Items().Add(vexo::rtl::UTF8Decode(ItemText(i, Count)));
    Box->Items().EndUpdate();
    Box->RecalcHeights();
  }
  void Page() {
    const int count = Box->Items().Count();
    int top = 0;
    while (top < count) {
      Box->SetTopIndex(top);
      Box->Repaint();
      const int shown = Box->ItemAtPos({1, kBoxHeight - 1}, false);
      top = std::max(top + 1, std::min(shown, count));
    }
  }

  vexo::vcl::TForm Form{nullptr};
  vexo::THtListBox* Box = nullptr;
};

// Qt's list delegate over rich text: each item measured and painted as a QTextDocument.
class TRichTextDelegate : public QStyledItemDelegate {
 public:
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& Index) const override {
    QTextDocument doc;
    doc.setHtml(Index.data().toString());
    doc.setTextWidth(kBoxWidth);
    return {kBoxWidth, static_cast<int>(doc.size().height()) + 1};
  }
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QTextDocument doc;
    doc.setHtml(Index.data().toString());
    doc.setTextWidth(Option.rect.width());
    Painter->save();
    Painter->translate(Option.rect.topLeft());
    doc.drawContents(Painter, QRectF(0, 0, Option.rect.width(), Option.rect.height()));
    Painter->restore();
  }
};

QApplication& QtApplication() {
  static int argc = 1;
  static char name[] = "bench_html_list_box";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication application(argc, argv);
  return application;
}

struct TQtHost {
  TQtHost() { QtApplication(); }
  void Add(int Count) {
    QStringList items;
    for (int i = 0; i < Count; ++i)
      items << QString::fromStdString(ItemText(i, Count));
    Model.setStringList(items);
    Heights.resize(static_cast<size_t>(Count));
    QStyleOptionViewItem option;
    for (int i = 0; i < Count; ++i)
      Heights[static_cast<size_t>(i)] = Delegate.sizeHint(option, Model.index(i)).height();
  }
  void Page() {
    const int count = Model.rowCount();
    int top = 0;
    while (top < count) {
      Image.fill(Qt::white);
      QPainter painter(&Image);
      int y = 0;
      int row = top;
      for (; row < count && y < kBoxHeight; ++row) {
        QStyleOptionViewItem option;
        option.rect = QRect(0, y, kBoxWidth, Heights[static_cast<size_t>(row)]);
        Delegate.paint(&painter, option, Model.index(row));
        y += Heights[static_cast<size_t>(row)];
      }
      top = std::max(top + 1, y > kBoxHeight ? row - 1 : row);
    }
  }

  QStringListModel Model;
  TRichTextDelegate Delegate;
  std::vector<int> Heights;
  QImage Image{kBoxWidth, kBoxHeight, QImage::Format_ARGB32_Premultiplied};
};

template <class THost>
std::unique_ptr<THost> MakeHost(bool Active) {
  if constexpr (std::is_same_v<THost, TBoxHost>)
    return std::make_unique<THost>(Active);
  else
    return std::make_unique<THost>();
}

template <class THost>
void AddItems(benchmark::State& State, bool Active, int Count) {
  for (auto _ : State)
    MakeHost<THost>(Active)->Add(Count);
}

template <class THost>
void PageItems(benchmark::State& State, bool Active, int Count) {
  const int64_t before = HeapBytesInUse();
  const std::unique_ptr<THost> host = MakeHost<THost>(Active);
  host->Add(Count);
  int64_t peak = HeapBytesInUse();
  host->Page();
  peak = std::max(peak, HeapBytesInUse());
  if (Active)
    State.counters["peak_bytes"] = benchmark::Counter(
        static_cast<double>(peak - before), benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
  for (auto _ : State)
    host->Page();
}

void OursInactiveAdd(benchmark::State& State) {
  AddItems<TBoxHost>(State, false, kManyItems);
}
void QtInactiveAdd(benchmark::State& State) {
  AddItems<TQtHost>(State, false, kManyItems);
}
void OursInactivePage(benchmark::State& State) {
  PageItems<TBoxHost>(State, false, kManyItems);
}
void QtInactivePage(benchmark::State& State) {
  PageItems<TQtHost>(State, false, kManyItems);
}
void OursActiveAdd(benchmark::State& State) {
  AddItems<TBoxHost>(State, true, kCachedItems);
}
void QtActiveAdd(benchmark::State& State) {
  AddItems<TQtHost>(State, true, kCachedItems);
}
void OursActivePage(benchmark::State& State) {
  PageItems<TBoxHost>(State, true, kCachedItems);
}
void QtActivePage(benchmark::State& State) {
  PageItems<TQtHost>(State, true, kCachedItems);
}

}  // namespace

// Each run adds or pages every item once: one iteration is the whole case.
BENCHMARK(OursInactiveAdd)
    ->Name("HtmlListBox/ours/inactive-add")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(QtInactiveAdd)
    ->Name("HtmlListBox/qt-richtext/inactive-add")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(OursInactivePage)
    ->Name("HtmlListBox/ours/inactive-page")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(QtInactivePage)
    ->Name("HtmlListBox/qt-richtext/inactive-page")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(OursActiveAdd)->Name("HtmlListBox/ours/active-add")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(QtActiveAdd)
    ->Name("HtmlListBox/qt-richtext/active-add")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(OursActivePage)->Name("HtmlListBox/ours/active-page")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(QtActivePage)
    ->Name("HtmlListBox/qt-richtext/active-page")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
