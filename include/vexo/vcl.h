// Everything of the control layer: #include <vexo/vcl.h> and link vexovcl.
#pragma once

// Library
#include "vexo/vcl/export.h"

// Components, controls and messages
#include "vexo/vcl/application.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/component.h"
#include "vexo/vcl/component_text.h"
#include "vexo/vcl/control.h"
#include "vexo/vcl/custom_control.h"
#include "vexo/vcl/forward.h"
#include "vexo/vcl/graphic_control.h"
#include "vexo/vcl/hints.h"
#include "vexo/vcl/label.h"
#include "vexo/vcl/menu_item.h"
#include "vexo/vcl/messages.h"
#include "vexo/vcl/modal_result.h"
#include "vexo/vcl/owner_draw.h"
#include "vexo/vcl/popup_menu.h"
#include "vexo/vcl/popup_style_hook.h"
#include "vexo/vcl/registration.h"
#include "vexo/vcl/screen.h"
#include "vexo/vcl/scroll_bar.h"
#include "vexo/vcl/timer.h"
#include "vexo/vcl/touch_manager.h"
#include "vexo/vcl/win_control.h"

// Form controls
#include "vexo/vcl/buttons.h"
#include "vexo/vcl/category_buttons.h"
#include "vexo/vcl/combo_box.h"
#include "vexo/vcl/date_time_picker.h"
#include "vexo/vcl/dialogs.h"
#include "vexo/vcl/edit.h"
#include "vexo/vcl/font.h"
#include "vexo/vcl/form.h"
#include "vexo/vcl/headless.h"
#include "vexo/vcl/list_box.h"
#include "vexo/vcl/memo.h"
#include "vexo/vcl/panel.h"
#include "vexo/vcl/speed_button.h"
#include "vexo/vcl/status_bar.h"
#include "vexo/vcl/tab_set.h"

// Colours and styles
#include "vexo/vcl/graphic.h"
#include "vexo/vcl/graphics.h"
#include "vexo/vcl/picture.h"
#include "vexo/vcl/style_hooks.h"
#include "vexo/vcl/style_services.h"

// Data links and in-memory data sets
#include "vexo/vcl/data_link.h"
#include "vexo/vcl/data_set.h"
#include "vexo/vcl/mem_data_set.h"

// Image lists
#include "vexo/vcl/image_list.h"

// Printing
#include "vexo/vcl/metafile.h"
#include "vexo/vcl/printers.h"
