// The hosts the viewer panel's benchmarks share: a headless form with a panel (1000 x 800 unless
// said) that counts its paints, and litehtml drawing into a Cairo surface of the same size.
#pragma once

#include <memory>

#include "litehtml_cairo_container.h"
#include "vexo/controls/panel/panel.h"
#include "vexo/vcl/form.h"
#include "vexo/vcl/messages.h"
#include "vexo/view/initialization.h"

inline constexpr int kWidth = 1000;
inline constexpr int kHeight = 800;

// A form with a panel of the given class and client size, counting the panel's paints.
template <class TPanelClass = vexo::THtPanel>
struct TPanelHostOf {
  explicit TPanelHostOf(int Width = kWidth, int Height = kHeight) {
    vexo::InitializeView();
    Form.SetBounds(0, 0, Width + 40, Height + 40);
    Form.Show();
    Panel = new TPanelClass(&Form);
    Panel->SetBevelOuter(vexo::vcl::bvNone);
    Panel->SetVScrollBar(vexo::hsbAuto);
    Panel->SetBounds(0, 0, Width, Height);
    Panel->SetParent(&Form);
    Panel->AfterPaint = [this](vexo::rtl::TObject*) { ++Paints; };
    vexo::vcl::ProcessMessages();
  }
  // Pumps until the panel painted since Before.
  void PumpUntilPainted(int Before) {
    while (Paints == Before)
      vexo::vcl::ProcessMessages();
  }

  vexo::vcl::TForm Form{nullptr};
  TPanelClass* Panel = nullptr;
  int Paints = 0;
};

using TPanelHost = TPanelHostOf<>;

// litehtml over a Cairo surface of the panel's size.
struct TLitehtmlHost {
  explicit TLitehtmlHost(int AWidth = kWidth, int AHeight = kHeight)
      : Width(AWidth),
        Height(AHeight),
        Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, AWidth, AHeight)),
        Cr(cairo_create(Surface)),
        Container(std::make_unique<BenchLitehtmlCairoContainer>(Cr, AWidth, AHeight)) {
    LoadOurDefaultSheet(Context);
  }
  ~TLitehtmlHost() {
    Container.reset();
    cairo_destroy(Cr);
    cairo_surface_destroy(Surface);
  }
  // The whole viewport with the document's top OffsetY pixels above it.
  void Draw(litehtml::document& Doc, int OffsetY = 0) {
    const litehtml::position clip(0, 0, Width, Height);
    cairo_set_source_rgb(Cr, 1, 1, 1);
    cairo_paint(Cr);
    Doc.draw(reinterpret_cast<litehtml::uint_ptr>(Cr), 0, -OffsetY, &clip);
    cairo_surface_flush(Surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(Surface)[0]);
  }

  int Width;
  int Height;
  cairo_surface_t* Surface;
  cairo_t* Cr;
  std::unique_ptr<BenchLitehtmlCairoContainer> Container;
  litehtml::context Context;
};
