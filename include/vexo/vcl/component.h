// TComponent: a named object that may own others and frees them with itself, and that tells the
// components watching it when it goes.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/rtl/object.h"
#include "vexo/rtl/set.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/export.h"

namespace vexo::vcl {

// csLoading: the component is being read from component text; Loaded ends it.
enum TComponentStateItem : uint8_t { csDesigning, csDestroying, csLoading };
using TComponentState = rtl::TSet<TComponentStateItem, 3, uint8_t>;

enum TOperation : uint8_t { opInsert, opRemove };

class VEXO_VCL_API TComponent : public rtl::TObject {
  VEXO_CLASS(TComponent)

 public:
  // Owned by AOwner when given: freed with it.
  explicit TComponent(TComponent* AOwner);
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;
  // Tells every component that asked for free notification, frees the owned components (the
  // last added first), then leaves the owner.
  ~TComponent() override;

  const String& Name() const { return fName; }
  void SetName(const String& Value) { fName = Value; }
  TComponent* Owner() const { return fOwner; }
  int32_t ComponentCount() const { return static_cast<int32_t>(fComponents.size()); }
  TComponent* Components(int32_t Index) const { return fComponents.at(static_cast<size_t>(Index)); }
  TComponentState ComponentState() const { return fComponentState; }
  void SetDesigning(bool Value);
  // The owned component of that name (ignoring case); null for none or an empty name.
  TComponent* FindComponent(const String& AName) const;

  // AComponent and this one each hear of the other's freeing (Notification with opRemove),
  // whatever their owners.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

 protected:
  // Reading the component's text ended: csLoading goes. Components read together hear it in the
  // order they were made, after all were read.
  virtual void Loaded();
  // AComponent was added to this component's owned list (opInsert), or is going (opRemove): an
  // owned one leaving, or one that asked for free notification being freed.
  virtual void Notification(TComponent* AComponent, TOperation Operation) {}

 private:
  friend struct TComponentLoading;
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);

  String fName;
  TComponent* fOwner = nullptr;
  TComponentState fComponentState;
  std::vector<TComponent*> fComponents;
  std::vector<TComponent*> fFreeNotifies;
};

// Field := Value for a component Watcher links to without owning it: Watcher stops hearing of the
// old component's freeing and hears of the new one's. False when Field already held Value.
template <class T>
bool ReplaceWatched(TComponent& Watcher, T*& Field, T* Value) {
  if (Field == Value) return false;
  if (Field) Field->RemoveFreeNotification(&Watcher);
  Field = Value;
  if (Field) Field->FreeNotification(&Watcher);
  return true;
}

// Field forgets the component being freed, so a watcher never keeps a dangling link.
template <class T>
void ForgetRemoved(T*& Field, const TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent == Field) Field = nullptr;
}

}  // namespace vexo::vcl
