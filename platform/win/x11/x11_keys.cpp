/*
 * Turns an X keysym into a virtual key by range arithmetic for letters, digits and F1 to F12, and
 * by a linear search of a small table for the rest.
 */
#include "x11_keys.h"

#include <X11/keysym.h>

#include "vexo/win/input.h"

namespace vexo::win::detail {
namespace {

struct TKeyOfSym {
  KeySym Sym;
  int32_t Key;
};

// Several keysyms may share one key: left and right Shift both give VK_SHIFT, so the side is lost
// here.
constexpr TKeyOfSym kKeyOfSym[] = {
    {XK_BackSpace, VK_BACK}, {XK_Tab, VK_TAB},       {XK_Return, VK_RETURN},     {XK_KP_Enter, VK_RETURN},
    {XK_Shift_L, VK_SHIFT},  {XK_Shift_R, VK_SHIFT}, {XK_Control_L, VK_CONTROL}, {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},     {XK_Alt_R, VK_MENU},    {XK_Pause, VK_PAUSE},       {XK_Caps_Lock, VK_CAPITAL},
    {XK_Escape, VK_ESCAPE},  {XK_space, VK_SPACE},   {XK_Prior, VK_PRIOR},       {XK_Next, VK_NEXT},
    {XK_End, VK_END},        {XK_Home, VK_HOME},     {XK_Left, VK_LEFT},         {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT},    {XK_Down, VK_DOWN},     {XK_Insert, VK_INSERT},     {XK_Delete, VK_DELETE},
};

}  // namespace

int32_t VirtualKeyOfKeysym(KeySym keysym) {
  // Letters fold to upper case: XK_c lies 2 past XK_a and gives 'A' + 2, which is 'C'.
  if (keysym >= XK_a && keysym <= XK_z) return static_cast<int32_t>(keysym - XK_a + 'A');
  if (keysym >= XK_A && keysym <= XK_Z) return static_cast<int32_t>(keysym);
  if (keysym >= XK_0 && keysym <= XK_9) return static_cast<int32_t>(keysym);
  if (keysym >= XK_F1 && keysym <= XK_F12) return static_cast<int32_t>(keysym - XK_F1) + VK_F1;
  for (const TKeyOfSym& entry : kKeyOfSym)
    if (entry.Sym == keysym) return entry.Key;
  return 0;
}

}  // namespace vexo::win::detail
