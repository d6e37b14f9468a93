/*
 * Keeps a process-wide registry that maps C++ types and metaclasses to run-time type descriptors.
 * Built-in types are entered when the registry is first used, while arrays, sets and declared
 * enumerations are made on first request. Classes and records take several steps: their type is
 * reserved, the caller completes the descriptor, and then publishes or abandons it. Lookups share
 * the lock and changes hold it alone. The checks and member functions further down use these
 * descriptors to guard value casts and to find an object's class and notify methods.
 */
#include "vexo/rtl/typinfo.h"

#include <mutex>
#include <shared_mutex>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/typeregistry.h"

namespace vexo::rtl {

namespace detail {

// Descriptors are built here only; the registry owns them.
struct TTypeInfoAccess {
  static std::unique_ptr<TTypeInfo> New(String name, TTypeKind kind) {
    return std::unique_ptr<TTypeInfo>(new TTypeInfo(std::move(name), kind));
  }
  static std::unique_ptr<TTypeInfo> NewFloat(String name, TFloatType floatType) {
    auto info = New(std::move(name), tkFloat);
    info->fFloatType = floatType;
    return info;
  }
  // The descriptor reads its names through the plain pointer. The owned pointer is either the same
  // table, freed with the descriptor, or null when the table belongs to someone else.
  static std::unique_ptr<TTypeInfo> NewEnum(String name, const TEnumInfo* names,
                                            std::unique_ptr<TEnumInfo> owned) {
    auto info = New(std::move(name), tkEnumeration);
    info->fEnumInfo = names;
    info->fOwnedEnumInfo = std::move(owned);
    return info;
  }
  static std::unique_ptr<TTypeInfo> NewArray(TTypeKind kind, int64_t length, TTypeInfoResolver elementType,
                                             TTypeInfo::TArrayAccess access) {
    auto info = New(String(), kind);
    info->fLength = length;
    // The resolver is stored, not called: this runs while FindOrAdd holds the registry lock, and a
    // resolver that looked up a type would block on it.
    info->fElementType = elementType;
    info->fArrayAccess = access;
    return info;
  }
  static std::unique_ptr<TTypeInfo> NewSet(TTypeInfoResolver enumeration) {
    auto info = New(String(), tkSet);
    info->fElementType = enumeration;
    return info;
  }
  static std::unique_ptr<TTypeInfo> NewClass(String name, TTypeInfoResolver parent,
                                             const TMetaClass* metaClass) {
    auto info = New(std::move(name), tkClass);
    info->fParent = parent;
    info->fMetaClass = metaClass;
    return info;
  }
};

namespace {

// The registry: descriptors by C++ type and, for classes with their own metaclass, by metaclass.
// A type being registered is reserved until its builder publishes it.
class TTypInfoRegistry {
 public:
  TTypInfoRegistry();

  const TTypeInfo* Find(const std::type_info& type) const {
    std::shared_lock lock(fMutex);
    const auto found = fByType.find(type);
    return found != fByType.end() ? found->second.get() : nullptr;
  }

  // Climbs from the class towards its root, so an unregistered class gets the descriptor of its
  // nearest registered ancestor. A null metaclass, or a chain with nothing registered, gives
  // nullptr.
  const TTypeInfo* FindClass(const TMetaClass* metaClass) const {
    std::shared_lock lock(fMutex);
    for (const TMetaClass* c = metaClass; c != nullptr; c = c->ClassParent()) {
      const auto found = fByMetaClass.find(c);
      if (found != fByMetaClass.end()) return found->second;
    }
    return nullptr;
  }

  // The descriptor of `type`, made by `make` when there is none yet.
  template <class Make>
  const TTypeInfo* FindOrAdd(const std::type_info& type, Make make) {
    // The exclusive lock covers both the test and the making, so two threads asking for a new type
    // get the same descriptor. The mutex is not recursive, so make must not call back into the
    // registry.
    std::unique_lock lock(fMutex);
    auto& slot = fByType[type];
    if (!slot) slot = make();
    return slot.get();
  }

  void Reserve(const std::type_info& type, const String& name) {
    std::unique_lock lock(fMutex);
    // The insert is itself the reservation. It is skipped when the type already has an entry, and
    // it fails when another builder holds the type, so of two competing registrations one throws.
    if (fByType.contains(type) || !fReserved.insert(type).second) {
      throw Exception(u"Type information for " + name + u" is registered twice");
    }
  }

  const TTypeInfo* Publish(const std::type_info& type, std::unique_ptr<TTypeInfo> info) {
    std::unique_lock lock(fMutex);
    fReserved.erase(type);
    // The plain pointer is taken before info is moved away; it stays valid because moving a
    // unique_ptr does not move the object. emplace keeps an existing entry, so the first
    // descriptor published for a metaclass remains the one FindClass gives.
    if (info->MetaClass() != nullptr) fByMetaClass.emplace(info->MetaClass(), info.get());
    return (fByType[type] = std::move(info)).get();
  }

  // Drops the reservation without an entry, so the type can be registered again later.
  void Abandon(const std::type_info& type) {
    std::unique_lock lock(fMutex);
    fReserved.erase(type);
  }

  // These three are kept outside fByType, so Find does not give them: a lookup of double yields
  // "Double". No lock is needed, as they are set in the constructor and not changed afterwards.
  const TTypeInfo* DateTime() const { return fDateTime.get(); }
  const TTypeInfo* Date() const { return fDate.get(); }
  const TTypeInfo* Time() const { return fTime.get(); }

 private:
  template <class T>
  void AddBuiltIn(const char16_t* name, TTypeKind kind, TFloatType floatType = ftDouble);

  mutable std::shared_mutex fMutex;
  std::unordered_map<std::type_index, std::unique_ptr<TTypeInfo>> fByType;
  std::unordered_map<const TMetaClass*, const TTypeInfo*> fByMetaClass;
  std::unordered_set<std::type_index> fReserved;
  std::unique_ptr<TTypeInfo> fDateTime;
  std::unique_ptr<TTypeInfo> fDate;
  std::unique_ptr<TTypeInfo> fTime;
};

template <class T>
void TTypInfoRegistry::AddBuiltIn(const char16_t* name, TTypeKind kind, TFloatType floatType) {
  // floatType matters only for tkFloat; for other kinds it is ignored.
  fByType.emplace(typeid(T), kind == tkFloat ? TTypeInfoAccess::NewFloat(name, floatType)
                                             : TTypeInfoAccess::New(name, kind));
}

TTypInfoRegistry::TTypInfoRegistry()
    : fDateTime(TTypeInfoAccess::NewFloat(u"TDateTime", ftDouble)),
      fDate(TTypeInfoAccess::NewFloat(u"TDate", ftDouble)),
      fTime(TTypeInfoAccess::NewFloat(u"TTime", ftDouble)) {
  AddBuiltIn<int8_t>(u"ShortInt", tkInteger);
  AddBuiltIn<int16_t>(u"SmallInt", tkInteger);
  AddBuiltIn<int32_t>(u"Integer", tkInteger);
  AddBuiltIn<uint8_t>(u"Byte", tkInteger);
  AddBuiltIn<uint16_t>(u"Word", tkInteger);
  AddBuiltIn<uint32_t>(u"Cardinal", tkInteger);
  AddBuiltIn<int64_t>(u"Int64", tkInt64);
  AddBuiltIn<Char>(u"Char", tkWChar);
  AddBuiltIn<String>(u"string", tkUString);
  AddBuiltIn<float>(u"Single", tkFloat, ftSingle);
  AddBuiltIn<double>(u"Double", tkFloat, ftDouble);
  AddBuiltIn<long double>(u"Extended", tkFloat, ftExtended);
  AddBuiltIn<Variant>(u"Variant", tkVariant);
  auto booleanNames = std::make_unique<TEnumInfo>(std::initializer_list<const char16_t*>{u"False", u"True"});
  // The pointer is read before the call because the order of argument evaluation is unspecified:
  // get() beside std::move in one argument list could see an emptied unique_ptr. Ordinal 0 is
  // False and 1 is True.
  const TEnumInfo* names = booleanNames.get();
  fByType.emplace(typeid(bool), TTypeInfoAccess::NewEnum(u"Boolean", names, std::move(booleanNames)));
}

TTypInfoRegistry& TypInfoRegistry() {
  static TTypInfoRegistry* const registry =
      new TTypInfoRegistry();  // never freed: descriptors outlive every user
  return *registry;
}

TValueStorage TypInfoStorageOf(TTypeKind kind) {
  switch (kind) {
    case tkFloat:
      return TValueStorage::Float;
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
      return TValueStorage::String;
    case tkVariant:
      return TValueStorage::Variant;
    case tkSet:
      return TValueStorage::Set;
    case tkClass:
      return TValueStorage::Object;
    case tkArray:
    case tkDynArray:
    case tkRecord:
    case tkInterface:
      return TValueStorage::Reference;
    // Integers, Char and enumerations end up here. A new kind whose values are not ordinals needs
    // a case of its own, or CheckStorage will accept it as Ordinal.
    default:
      return TValueStorage::Ordinal;
  }
}

}  // namespace

}  // namespace detail

const TTypeInfo* FindTypeInfo(const std::type_info& type) {
  return detail::TypInfoRegistry().Find(type);
}

const TTypeInfo* FindClassInfo(const TMetaClass* metaClass) {
  return detail::TypInfoRegistry().FindClass(metaClass);
}

// The arguments count only on the first request for a type; later calls get the existing
// descriptor whatever they pass.
const TTypeInfo* ArrayTypeInfo(const std::type_info& type, TTypeKind kind, int64_t length,
                               TTypeInfoResolver elementType, TTypeInfo::TArrayAccess access) {
  return detail::TypInfoRegistry().FindOrAdd(
      type, [&] { return detail::TTypeInfoAccess::NewArray(kind, length, elementType, access); });
}

const TTypeInfo* SetTypeInfo(const std::type_info& type, TTypeInfoResolver enumeration) {
  return detail::TypInfoRegistry().FindOrAdd(type,
                                             [&] { return detail::TTypeInfoAccess::NewSet(enumeration); });
}

// Keeps the part after the last colon, so "app::TColor" is registered as "TColor". The names table
// is referenced, not copied, and must live as long as the descriptor.
const TTypeInfo* DeclaredEnumTypeInfo(const std::type_info& type, std::u16string_view declaredName,
                                      const TEnumInfo& names) {
  const size_t scope = declaredName.rfind(u':');
  const std::u16string_view name =
      scope == std::u16string_view::npos ? declaredName : declaredName.substr(scope + 1);
  return detail::TypInfoRegistry().FindOrAdd(
      type, [&] { return detail::TTypeInfoAccess::NewEnum(String(name), &names, nullptr); });
}

// Reserving comes first, so a duplicate throws before anything is built. The caller must finish
// with PublishTypeInfo or AbandonTypeInfo; until then the type stays reserved and further attempts
// to register it throw.
std::unique_ptr<TTypeInfo> NewClassTypeInfo(const std::type_info& type, String name, TTypeInfoResolver parent,
                                            const TMetaClass* metaClass) {
  detail::TypInfoRegistry().Reserve(type, name);
  return detail::TTypeInfoAccess::NewClass(std::move(name), parent, metaClass);
}

std::unique_ptr<TTypeInfo> NewRecordTypeInfo(const std::type_info& type, String name) {
  detail::TypInfoRegistry().Reserve(type, name);
  return detail::TTypeInfoAccess::New(std::move(name), tkRecord);
}

void PublishTypeInfo(const std::type_info& type, std::unique_ptr<TTypeInfo> info) {
  detail::TypInfoRegistry().Publish(type, std::move(info));
}

void AbandonTypeInfo(const std::type_info& type) {
  detail::TypInfoRegistry().Abandon(type);
}

// Reserves and publishes in one call, since an enumeration has nothing left for the caller to add.
// Unlike DeclaredEnumTypeInfo, it builds its own names table and throws on a second registration.
const TTypeInfo* RegisterEnumTypeInfo(const std::type_info& type, String name,
                                      std::initializer_list<const char16_t*> names) {
  detail::TypInfoRegistry().Reserve(type, name);
  auto table = std::make_unique<TEnumInfo>(names);
  const TEnumInfo* tablePointer = table.get();
  return detail::TypInfoRegistry().Publish(
      type, detail::TTypeInfoAccess::NewEnum(std::move(name), tablePointer, std::move(table)));
}

// Compares storage classes, not exact types: Integer and Boolean both pass as Ordinal. type must
// not be null.
void CheckStorage(const TTypeInfo* type, TValueStorage storage) {
  if (detail::TypInfoStorageOf(type->Kind()) != storage) RaiseInvalidCast();
}

void CheckEnumOrdinal(const TTypeInfo* type, int64_t ordinal) {
  const TEnumInfo* names = type != nullptr ? type->EnumInfo() : nullptr;
  // Valid ordinals run from 0 to Count() - 1, so Boolean takes 0 and 1 and raises on 2. A null
  // type, or one without a names table, raises as well.
  if (names == nullptr || ordinal < 0 || ordinal >= names->Count()) RaiseInvalidCast();
}

void RaiseInvalidCast() {
  throw EInvalidCast("Invalid class typecast");
}

TMemberInfo::TMemberInfo(String name, bool isField, TMemberVisibility visibility, const TTypeInfo* type,
                         TTypeInfoResolver resolver, TGetter getter, TSetter setter)
    : fName(std::move(name)),
      fIsField(isField),
      fVisibility(visibility),
      fType(type),
      fResolver(resolver),
      fGetter(std::move(getter)),
      fSetter(std::move(setter)) {}

const TTypeInfo* TMemberInfo::TypeInfo() const {
  // A member made without a fixed type asks its resolver on each call, so one of the two must have
  // been supplied.
  return fType != nullptr ? fType : fResolver();
}

void TMemberInfo::SetValue(void* record, const TValue& value) const {
  // An empty setter is what marks a member as read-only.
  if (!fSetter) throw EPropReadOnly("Property is read-only");
  fSetter(record, value, TypeInfo());
}

const TTypeInfo* TypeInfoTDateTime() {
  return detail::TypInfoRegistry().DateTime();
}
const TTypeInfo* TypeInfoTDate() {
  return detail::TypInfoRegistry().Date();
}
const TTypeInfo* TypeInfoTTime() {
  return detail::TypInfoRegistry().Time();
}

const TTypeInfo* ClassInfoOf(const TObject* object) {
  // typeid on a dereferenced null pointer throws std::bad_typeid, so null is answered first.
  if (object == nullptr) return nullptr;
  // The exact dynamic type is tried first; only when it is unregistered does the metaclass chain
  // supply the nearest registered ancestor.
  if (const TTypeInfo* info = FindTypeInfo(typeid(*object))) return info;
  return FindClassInfo(object->ClassType());
}

// Searches from the object's class towards its ancestors, so a method in a derived class hides one
// of the same name above it. Names match without regard to ASCII case. A null object has no class
// info and gives nullptr.
const TNotifyMethodInfo* FindNotifyMethod(const TObject* object, std::u16string_view name) {
  for (const TTypeInfo* info = ClassInfoOf(object); info; info = info->Parent())
    for (const TNotifyMethodInfo& method : info->NotifyMethods())
      if (SameText(method.Name(), name)) return &method;
  return nullptr;
}

}  // namespace vexo::rtl
