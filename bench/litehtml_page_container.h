// A litehtml container for a page read from a folder: linked and imported sheets come from the
// page's folder, PNG images are decoded by Cairo when litehtml asks for them (once per document, as
// ours decodes them once per document) and drawn at their place. Base is one of the bench
// containers: the font container for layout, the Cairo container for paint.
#pragma once

#include <cairo.h>
#include <litehtml.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>

inline std::string BenchFileText(const std::filesystem::path& Path) {
  std::ifstream file(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// litehtml's import_css answered from Folder: the sheet's text, and its own path as the base of
// the sheets it imports in turn.
inline void BenchImportCss(const std::filesystem::path& Folder, litehtml::tstring& Text,
                           const litehtml::tstring& Url, litehtml::tstring& BaseUrl) {
  const std::filesystem::path base = BaseUrl.empty() ? Folder : std::filesystem::path(BaseUrl).parent_path();
  const std::filesystem::path sheet = base / Url;
  Text = BenchFileText(sheet);
  BaseUrl = sheet.string();
}

template <class Base>
class BenchLitehtmlPageContainer final : public Base {
 public:
  template <class... Args>
  explicit BenchLitehtmlPageContainer(std::filesystem::path Folder, Args&&... BaseArgs)
      : Base(std::forward<Args>(BaseArgs)...), fFolder(std::move(Folder)) {}
  ~BenchLitehtmlPageContainer() { ForgetImages(); }

  // The decoded images dropped, so the next document decodes its own.
  void ForgetImages() {
    for (auto& [name, surface] : fImages)
      if (surface) cairo_surface_destroy(surface);
    fImages.clear();
  }

  // Doc, whose images are dropped with it: what a page holds then counts its images.
  std::shared_ptr<litehtml::document> WithImages(litehtml::document::ptr Doc) {
    litehtml::document* const page = Doc.get();
    return {page, [this, doc = std::move(Doc)](litehtml::document*) mutable {
              doc.reset();
              ForgetImages();
            }};
  }

  void import_css(litehtml::tstring& Text, const litehtml::tstring& Url,
                  litehtml::tstring& BaseUrl) override {
    BenchImportCss(fFolder, Text, Url, BaseUrl);
  }
  void load_image(const litehtml::tchar_t* Src, const litehtml::tchar_t*, bool) override { Image(Src); }
  void get_image_size(const litehtml::tchar_t* Src, const litehtml::tchar_t*, litehtml::size& Size) override {
    cairo_surface_t* image = Image(Src);
    Size.width = image ? cairo_image_surface_get_width(image) : 0;
    Size.height = image ? cairo_image_surface_get_height(image) : 0;
  }
  void draw_background(litehtml::uint_ptr Hdc, const litehtml::background_paint& Background) override {
    Base::draw_background(Hdc, Background);
    cairo_surface_t* image = Background.image.empty() ? nullptr : Image(Background.image.c_str());
    if (!image || !Hdc) return;
    cairo_t* cr = reinterpret_cast<cairo_t*>(Hdc);
    const litehtml::position& box = Background.clip_box;
    cairo_save(cr);
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_clip(cr);
    cairo_set_source_surface(cr, image, Background.position_x, Background.position_y);
    cairo_paint(cr);
    cairo_restore(cr);
  }

 private:
  // Null for what Cairo cannot decode (only PNG here).
  cairo_surface_t* Image(const litehtml::tchar_t* Src) {
    auto [at, added] = fImages.try_emplace(Src, nullptr);
    if (!added) return at->second;
    const std::string path = (fFolder / Src).string();
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(image);
      image = nullptr;
    }
    return at->second = image;
  }

  std::filesystem::path fFolder;
  std::map<std::string, cairo_surface_t*> fImages;
};
