/*
 * Keeps parsed XML resources in one registry, keyed by code page; registration, lookup and
 * finalization share a lock, and a pointer from HtGetResource is valid only until
 * FinalizeResources frees the registry.
 */
#include "vexo/core/xml/xml_resources.h"

#include <memory>
#include <mutex>
#include <utility>

#include "core/unit_init.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

std::mutex gResourcesLock;
// Created by the first registration; owns its nodes.
rtl::TStringList* gResources = nullptr;

// Call with gResourcesLock held.
rtl::TStringList& ResourceRegistry() {
  if (gResources == nullptr) {
    gResources = new rtl::TStringList(/*ownsObjects=*/true);
    gResources->SetSorted(true);
    gResources->SetCaseSensitive(true);
  }
  return *gResources;
}

}  // namespace

void HtRegisterResource(const String& XML) {
  // Parsed outside the lock, so a parse that throws leaves the registry unchanged.
  auto resource = std::make_unique<THtXMLNode>(XML);
  String key = resource->GetAttribute(u"codepage");
  if (key.empty()) key = u"0";

  std::lock_guard lock(gResourcesLock);
  rtl::TStringList& registry = ResourceRegistry();
  int32_t index;
  // The first resource for a code page stays; a later one is freed on return.
  if (registry.Find(key, index)) return;
  registry.AddObject(key, resource.get());
  resource.release();
}

THtXMLNode* HtGetResource(int32_t CodePage) {
  std::lock_guard lock(gResourcesLock);
  if (gResources == nullptr) return nullptr;
  int32_t index;
  // Keys are compared as text, so a resource registered as 01251 is not found by 1251.
  if (!gResources->Find(rtl::IntToStr(CodePage), index)) return nullptr;
  return static_cast<THtXMLNode*>(gResources->GetObject(index));
}

namespace detail {

void FinalizeResources() {
  std::lock_guard lock(gResourcesLock);
  delete std::exchange(gResources, nullptr);
}

}  // namespace detail
}  // namespace vexo
