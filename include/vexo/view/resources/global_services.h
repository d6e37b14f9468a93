// The process-wide services every document reaches: the global style lines, the URL reader, the
// virtual image sources, the class documents make their script adapter from and the background
// image loader. One object serves the process; a host may install its own.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "vexo/core/base/fast_string_list.h"
#include "vexo/rtl/refcount.h"
#include "vexo/rtl/syncobjs.h"
#include "vexo/rtl/types.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/draw/forward.h"
#include "vexo/view/document/document_events.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/export.h"
#include "vexo/view/resources/forward.h"
#include "vexo/view/resources/script_adapter.h"
#include "vexo/view/resources/virtual_images.h"

namespace vexo {

class VEXO_VIEW_API IHtGlobal : public virtual rtl::IInterface {
 public:
  virtual CHtScriptAdapter GetScriptAdapterClass() = 0;
  virtual void SetScriptAdapterClass(CHtScriptAdapter Value) = 0;
  virtual TGetUrlEvent GetOnGetUrl() = 0;
  virtual void SetOnGetUrl(TGetUrlEvent Value) = 0;
  virtual rtl::TStrings& GetStyles() = 0;
  virtual void SetStyles(const rtl::TStrings& Value) = 0;
  // The text Url names for Sender (may be null) and Element.
  virtual String GetURL(THtDocument* Sender, const String& Url, TElement* Element) = 0;
  // Queues a background load of Url into Image for Doc; the image turns hisLoading.
  virtual void LoadImage(THtDocument* Doc, const String& Url, THtImage* Image) = 0;
  // Drops Doc's queued loads and forgets the one being served; no result reaches Doc afterwards.
  virtual void UnsubscribeLoads(THtDocument* Doc) = 0;
  // The global style lines parsed; documents keep the sheet alive while they use it.
  virtual std::shared_ptr<const TCSSStyleSheet> StyleSheet() = 0;
  virtual bool IsVirtualImage(const String& Url) = 0;
  virtual bool GetImage(const String& URL, rtl::TBytes& ImageData) = 0;
  // Owns Source from now on.
  virtual void RegisterVirtualImageSource(const String& SourceName,
                                          std::unique_ptr<THtVirtualImageSource> Source) = 0;
};

// The default services. Safe to call from any thread; the styles are the UI thread's.
class VEXO_VIEW_API THtGlobal : public rtl::TInterfacedObject, public IHtGlobal {
 public:
  // Raises rtl::Exception "Only single instance of THtGlobal is allowed" once one is installed;
  // else installs itself.
  THtGlobal();
  ~THtGlobal() override;

  CHtScriptAdapter GetScriptAdapterClass() override;
  void SetScriptAdapterClass(CHtScriptAdapter Value) override;
  TGetUrlEvent GetOnGetUrl() override;
  void SetOnGetUrl(TGetUrlEvent Value) override;
  rtl::TStrings& GetStyles() override { return fStyles; }
  // The parsed sheet goes too: the next StyleSheet reads the new lines whole.
  void SetStyles(const rtl::TStrings& Value) override;
  // The global OnGetUrl, else the local file the document's origin allows.
  String GetURL(THtDocument* Sender, const String& Url, TElement* Element) override;
  void LoadImage(THtDocument* Doc, const String& Url, THtImage* Image) override;
  void UnsubscribeLoads(THtDocument* Doc) override;
  // Parsed whole on first use, then the lines added since, joined by line breaks.
  std::shared_ptr<const TCSSStyleSheet> StyleSheet() override;
  bool IsVirtualImage(const String& Url) override;
  // The source named before the first "/" answers for the rest.
  bool GetImage(const String& URL, rtl::TBytes& ImageData) override;
  void RegisterVirtualImageSource(const String& SourceName,
                                  std::unique_ptr<THtVirtualImageSource> Source) override;

  int32_t _AddRef() override { return TInterfacedObject::_AddRef(); }
  int32_t _Release() override { return TInterfacedObject::_Release(); }

 private:
  struct TSource {
    String Name;  // lower case
    std::unique_ptr<THtVirtualImageSource> Source;
  };
  THtVirtualImageSource* FindSource(const String& Name);

  std::mutex fLock;
  CHtScriptAdapter fScriptAdapterClass;
  TGetUrlEvent fOnGetUrl;
  std::vector<TSource> fSources;
  TFastStringList fStyles;
  std::shared_ptr<TCSSStyleSheet> fStyleSheet;
  int32_t fParsedLines = 0;
};

// The process-wide services, made on first use; raises rtl::Exception "Assertion failure" before
// InitializeView.
VEXO_VIEW_API rtl::TRefPtr<IHtGlobal> HtGlobal();
// Replaces the process-wide services; the start-up object goes with its sources and styles.
VEXO_VIEW_API void InstallHtGlobal(rtl::TRefPtr<IHtGlobal> Global);

// A control colour (0x00BBGGRR, negative for a system colour) as opaque ARGB.
VEXO_VIEW_API uint32_t RealColor(int32_t Color);

}  // namespace vexo
