// Result codes of the layer's calls and the check that turns a failure into an exception.
#pragma once

#include <cstdint>

#include "vexo/d2d/export.h"
#include "vexo/rtl/refcount.h"

namespace vexo::d2d {

using HRESULT = int32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
constexpr HRESULT D2DERR_WRONG_STATE = static_cast<HRESULT>(0x88990001);
constexpr HRESULT D2DERR_RECREATE_TARGET = static_cast<HRESULT>(0x8899000C);
constexpr HRESULT D2DERR_PUSH_POP_UNBALANCED = static_cast<HRESULT>(0x88990016);
constexpr HRESULT DXGI_ERROR_INVALID_CALL = static_cast<HRESULT>(0x887A0001);
constexpr HRESULT DXGI_ERROR_UNSUPPORTED = static_cast<HRESULT>(0x887A0004);
constexpr HRESULT WINCODEC_ERR_PROPERTYNOTFOUND = static_cast<HRESULT>(0x88982F40);
constexpr HRESULT WINCODEC_ERR_COMPONENTNOTFOUND = static_cast<HRESULT>(0x88982F50);

constexpr bool Succeeded(HRESULT result) {
  return result >= 0;
}
constexpr bool Failed(HRESULT result) {
  return result < 0;
}

// Raises rtl::EOSError with the code as its ErrorCode when `result` is a failure.
VEXO_D2D_API void Check(HRESULT result);

// The object as interface I in `out` (cleared first); E_NOINTERFACE when it is not one.
template <class I, class T>
HRESULT QueryInterface(const rtl::TRefPtr<T>& object, rtl::TRefPtr<I>& out) {
  out = rtl::Supports<I>(object);
  return out ? S_OK : E_NOINTERFACE;
}

}  // namespace vexo::d2d
