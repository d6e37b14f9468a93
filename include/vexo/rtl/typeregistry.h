// Describing records, classes and enumerations once at start-up, keyed by their C++ type:
//
//   RegisterClassInfo<TBox, TShape>(u"TBox")
//       .Field(u"Width", &TBox::Width)
//       .Field(u"Created", &TBox::Created, TypeInfoTDateTime())
//       .Property(u"Title", &TBox::Title, &TBox::SetTitle);
//
// A builder publishes its descriptor at the end of the statement; until then lookups do not see it.
// Registering a type twice raises Exception. Registration is thread-safe.
#pragma once

#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <type_traits>

#include "vexo/rtl/export.h"
#include "vexo/rtl/typinfo.h"

namespace vexo::rtl {

// The registry's side of the builders below, which programs use instead.
// Reserve the type (raising when it is described already) and start its descriptor.
VEXO_RTL_API std::unique_ptr<TTypeInfo> NewClassTypeInfo(const std::type_info& type, String name,
                                                         TTypeInfoResolver parent,
                                                         const TMetaClass* metaClass);
VEXO_RTL_API std::unique_ptr<TTypeInfo> NewRecordTypeInfo(const std::type_info& type, String name);
// Hands the finished descriptor of a reserved type to the registry, or gives the reservation up.
VEXO_RTL_API void PublishTypeInfo(const std::type_info& type, std::unique_ptr<TTypeInfo> info);
VEXO_RTL_API void AbandonTypeInfo(const std::type_info& type);
// Registers an enumeration under `name` with its member names in ordinal order.
VEXO_RTL_API const TTypeInfo* RegisterEnumTypeInfo(const std::type_info& type, String name,
                                                   std::initializer_list<const char16_t*> names);

namespace detail {

// The nearest described class among TParent and its metaclass ancestors.
template <class TParent>
const TTypeInfo* ResolveClassParent() {
  if (const TTypeInfo* info = TypeInfoOf<TParent>()) return info;
  return FindClassInfo(&TParent::StaticClass());
}

// A class declares its own metaclass (VEXO_CLASS) exactly when it declares its own ClassType.
template <class T>
constexpr bool kDeclaresMetaClass = std::is_same_v<decltype(&T::ClassType), const TMetaClass* (T::*)() const>;

}  // namespace detail

template <class T>
class TTypeInfoBuilder {
 public:
  explicit TTypeInfoBuilder(std::unique_ptr<TTypeInfo> info)
      : fInfo(std::move(info)), fUncaughtExceptions(std::uncaught_exceptions()) {}
  TTypeInfoBuilder(const TTypeInfoBuilder&) = delete;
  TTypeInfoBuilder& operator=(const TTypeInfoBuilder&) = delete;
  ~TTypeInfoBuilder() {
    if (std::uncaught_exceptions() > fUncaughtExceptions) {
      AbandonTypeInfo(typeid(T));
    } else {
      PublishTypeInfo(typeid(T), std::move(fInfo));
    }
  }

  // A data member of T (or of a base of T); `type` names the descriptor when the C++ type cannot,
  // as for dates. Const members and owning pointers are read-only.
  template <class M, class C>
  requires std::is_member_object_pointer_v<M C::*> TTypeInfoBuilder& Field(
      String name, M C::*member, TMemberVisibility visibility = mvPublic, const TTypeInfo* type = nullptr) {
    static_assert(std::is_base_of_v<C, T>, "the field belongs to another type");
    if constexpr (detail::Storable<M>) {
      return AddMember(std::move(name), true, visibility, type, member, member);
    } else {
      return AddMember(std::move(name), true, visibility, type, member, nullptr);
    }
  }
  template <class M, class C>
  requires std::is_member_object_pointer_v<M C::*> TTypeInfoBuilder& Field(String name, M C::*member,
                                                                           const TTypeInfo* type) {
    return Field(std::move(name), member, mvPublic, type);
  }

  // A property read through a const member function or a data member, and written (when a setter is
  // given) through a member function or a data member.
  template <class G>
  requires std::is_member_pointer_v<G> TTypeInfoBuilder& Property(String name, G getter,
                                                                  TMemberVisibility visibility = mvPublished,
                                                                  const TTypeInfo* type = nullptr) {
    return AddMember(std::move(name), false, visibility, type, getter, nullptr);
  }
  template <class G>
  requires std::is_member_pointer_v<G> TTypeInfoBuilder& Property(String name, G getter,
                                                                  const TTypeInfo* type) {
    return Property(std::move(name), getter, mvPublished, type);
  }
  template <class G, class S>
  requires std::is_member_pointer_v<G> && std::is_member_pointer_v<S> TTypeInfoBuilder& Property(
      String name, G getter, S setter, TMemberVisibility visibility = mvPublished,
      const TTypeInfo* type = nullptr) {
    return AddMember(std::move(name), false, visibility, type, getter, setter);
  }
  template <class G, class S>
  requires std::is_member_pointer_v<G> && std::is_member_pointer_v<S> TTypeInfoBuilder& Property(
      String name, G getter, S setter, const TTypeInfo* type) {
    return Property(std::move(name), getter, setter, mvPublished, type);
  }

  // A published method of the notify shape; no other shape can be registered to be called by name.
  template <class C>
  TTypeInfoBuilder& NotifyMethod(String name, void (C::*method)(TObject* Sender)) {
    static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<TObject, T>, "a method of the class");
    fInfo->fNotifyMethods.emplace_back(std::move(name), [method](TObject* instance, TObject* sender) {
      std::invoke(method, MutableInstance(instance), sender);
    });
    return *this;
  }

 private:
  static const T& Instance(const void* instance) {
    if constexpr (std::is_base_of_v<TObject, T>) {
      const T* object = dynamic_cast<const T*>(static_cast<const TObject*>(instance));
      if (object == nullptr) RaiseInvalidCast();
      return *object;
    } else {
      return *static_cast<const T*>(instance);
    }
  }
  static T& MutableInstance(void* instance) { return const_cast<T&>(Instance(instance)); }

  template <class G, class S>
  TTypeInfoBuilder& AddMember(String name, bool isField, TMemberVisibility visibility, const TTypeInfo* type,
                              G getter, S setter) {
    using M = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    if (type != nullptr) CheckStorage(type, detail::StorageOf<M>());
    TMemberInfo::TGetter get = [getter](const void* instance, const TTypeInfo* memberType) {
      return detail::LoadValue(memberType, std::invoke(getter, Instance(instance)));
    };
    TMemberInfo::TSetter set;
    if constexpr (std::is_member_object_pointer_v<S>) {
      set = [setter](void* instance, const TValue& value, const TTypeInfo* memberType) {
        std::invoke(setter, MutableInstance(instance)) = detail::ValueAs<M>(value, memberType);
      };
    } else if constexpr (std::is_member_function_pointer_v<S>) {
      set = [setter](void* instance, const TValue& value, const TTypeInfo* memberType) {
        std::invoke(setter, MutableInstance(instance), detail::ValueAs<M>(value, memberType));
      };
    }
    TMemberInfo member(std::move(name), isField, visibility, type, &TypeInfoOf<detail::DescribedType<M>>,
                       std::move(get), std::move(set));
    auto& members = fInfo->fMembers;
    if (isField) {
      members.insert(members.begin() + static_cast<std::ptrdiff_t>(fInfo->fFieldCount++), std::move(member));
    } else {
      members.push_back(std::move(member));
    }
    return *this;
  }

  std::unique_ptr<TTypeInfo> fInfo;
  int fUncaughtExceptions;
};

// A class derived from TObject; TParent is its parent class.
template <class T, class TParent>
TTypeInfoBuilder<T> RegisterClassInfo(String name) {
  static_assert(
      std::is_base_of_v<TObject, TParent> && std::is_base_of_v<TParent, T> && !std::is_same_v<T, TParent>,
      "T derives from TParent, which derives from TObject");
  const TMetaClass* metaClass = nullptr;
  if constexpr (detail::kDeclaresMetaClass<T>) metaClass = &T::StaticClass();
  return TTypeInfoBuilder<T>(
      NewClassTypeInfo(typeid(T), std::move(name), &detail::ResolveClassParent<TParent>, metaClass));
}

template <class R>
TTypeInfoBuilder<R> RegisterRecordInfo(String name) {
  static_assert(detail::StorageOf<R>() == TValueStorage::Reference && !detail::IsStdVector<R>::value &&
                    !detail::IsStdArray<R>::value,
                "records are classes other than arrays, not derived from TObject");
  return TTypeInfoBuilder<R>(NewRecordTypeInfo(typeid(R), std::move(name)));
}

// An enumeration whose members are 0..N-1, named in ordinal order.
template <class E>
const TTypeInfo* RegisterEnumInfo(String name, std::initializer_list<const char16_t*> names) {
  static_assert(std::is_enum_v<E>, "E is an enumeration");
  static_assert(kEnumInfoDeclaredName<E>.empty(), "VEXO_ENUM_INFO describes E already");
  return RegisterEnumTypeInfo(typeid(E), std::move(name), names);
}

}  // namespace vexo::rtl
