// Everything of the view library: #include <vexo/view.h> and link vexoview.
#pragma once

// Library
#include "vexo/view/export.h"
#include "vexo/view/initialization.h"

// Control layer
#include "vexo/vcl.h"

// Direct2D device layer
#include "vexo/backends/d2d/bitmap.h"
#include "vexo/backends/d2d/canvas.h"
#include "vexo/backends/d2d/custom_fonts.h"
#include "vexo/backends/d2d/device_layer.h"
#include "vexo/backends/d2d/font.h"
#include "vexo/backends/d2d/image.h"
#include "vexo/backends/d2d/matrix.h"
#include "vexo/backends/d2d/page.h"
#include "vexo/backends/d2d/path.h"
#include "vexo/backends/d2d/print_canvas.h"
#include "vexo/backends/d2d/text_object.h"

// GDI+-shaped canvas
#include "vexo/backends/gdi/bitmap.h"
#include "vexo/backends/gdi/canvas.h"
#include "vexo/backends/gdi/canvas_gdiv.h"
#include "vexo/backends/gdi/font.h"
#include "vexo/backends/gdi/forward.h"
#include "vexo/backends/gdi/globals.h"
#include "vexo/backends/gdi/image.h"
#include "vexo/backends/gdi/matrix.h"
#include "vexo/backends/gdi/path.h"
#include "vexo/backends/gdi/pen.h"
#include "vexo/backends/gdi/print_canvas.h"
#include "vexo/backends/gdiplus/bitmap.h"
#include "vexo/backends/gdiplus/brush.h"
#include "vexo/backends/gdiplus/canvas.h"
#include "vexo/backends/gdiplus/font.h"
#include "vexo/backends/gdiplus/globals.h"
#include "vexo/backends/gdiplus/image.h"
#include "vexo/backends/gdiplus/initialization.h"
#include "vexo/backends/gdiplus/matrix.h"
#include "vexo/backends/gdiplus/measure.h"
#include "vexo/backends/gdiplus/path.h"
#include "vexo/backends/gdiplus/pen.h"
#include "vexo/backends/gdiplus/print_canvas.h"
#include "vexo/backends/gdiplus/private_fonts.h"
#include "vexo/backends/width_cache/width_rec.h"

// SVG export canvas
#include "vexo/backends/svg/forward.h"
#include "vexo/backends/svg/svg_canvas.h"

// Drawing surface, image cache and bitmap helpers
#include "vexo/view/surface/bitmap_helpers.h"
#include "vexo/view/surface/color_helpers.h"
#include "vexo/view/surface/forward.h"
#include "vexo/view/surface/images.h"
#include "vexo/view/surface/shadow_blur.h"
#include "vexo/view/surface/surface.h"

// Element tree
#include "vexo/view/element/element.h"
#include "vexo/view/element/element_depth.h"
#include "vexo/view/element/element_list.h"
#include "vexo/view/element/element_registry.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/element/forward.h"
#include "vexo/view/element/self_styles.h"

// Form elements
#include "vexo/view/forms/base_input_element.h"
#include "vexo/view/forms/comment_element.h"
#include "vexo/view/forms/field_set_element.h"
#include "vexo/view/forms/frame_elements.h"
#include "vexo/view/forms/hosted_control.h"
#include "vexo/view/forms/input_element.h"
#include "vexo/view/forms/internal_list_box.h"
#include "vexo/view/forms/label_element.h"
#include "vexo/view/forms/select_element.h"
#include "vexo/view/forms/text_area_element.h"

// Replaced elements
#include "vexo/view/replaced/control_classes.h"
#include "vexo/view/replaced/control_element.h"
#include "vexo/view/replaced/forward.h"
#include "vexo/view/replaced/iframe_element.h"
#include "vexo/view/replaced/image_element.h"

// Document
#include "vexo/view/document/document.h"
#include "vexo/view/document/document_events.h"
#include "vexo/view/document/form_values.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/document/layout_lock.h"
#include "vexo/view/document/local_files.h"
#include "vexo/view/document/mouse_event.h"

// Resources
#include "vexo/view/resources/animation_thread.h"
#include "vexo/view/resources/forward.h"
#include "vexo/view/resources/global_services.h"
#include "vexo/view/resources/image_loader.h"
#include "vexo/view/resources/script_adapter.h"
#include "vexo/view/resources/svg_drawing.h"
#include "vexo/view/resources/virtual_images.h"

// Layout
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/forward.h"
#include "vexo/view/layout/intrinsic_size.h"
#include "vexo/view/layout/layout_limits.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/layout/overflow_data.h"

// Paint
#include "vexo/view/paint/forward.h"

// Input
#include "vexo/view/input/forward.h"
#include "vexo/view/input/hit_test.h"

// Paging and printing
#include "vexo/view/print/forward.h"
#include "vexo/view/print/printed_text.h"

// SVG elements
#include "vexo/view/svg/forward.h"
#include "vexo/view/svg/svg_base.h"
#include "vexo/view/svg/svg_containers.h"
#include "vexo/view/svg/svg_foreign_object.h"
#include "vexo/view/svg/svg_reference.h"
#include "vexo/view/svg/svg_root.h"
#include "vexo/view/svg/svg_shapes.h"
#include "vexo/view/svg/svg_style.h"

// Tables
#include "vexo/view/table/forward.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_columns.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"

// Text
#include "vexo/view/text/forward.h"
#include "vexo/view/text/selection.h"
#include "vexo/view/text/text_element.h"
#include "vexo/view/text/word.h"

// Controls: the viewer panel and its hint windows
#include "vexo/controls/bars/forward.h"
#include "vexo/controls/bars/status_bar.h"
#include "vexo/controls/bars/tab_set.h"
#include "vexo/controls/combo/color_combo.h"
#include "vexo/controls/combo/combo_box.h"
#include "vexo/controls/combo/forward.h"
#include "vexo/controls/data/data_registration.h"
#include "vexo/controls/data/db_label.h"
#include "vexo/controls/data/forward.h"
#include "vexo/controls/data/template_panel.h"
#include "vexo/controls/data/templated_comment.h"
#include "vexo/controls/data/templated_doc.h"
#include "vexo/controls/hints/balloon_hint.h"
#include "vexo/controls/hints/float_window.h"
#include "vexo/controls/hints/forward.h"
#include "vexo/controls/hints/notify_window.h"
#include "vexo/controls/menus/forward.h"
#include "vexo/controls/menus/popup_menu.h"
#include "vexo/controls/menus/popup_style_hook.h"
#include "vexo/controls/panel/forward.h"
#include "vexo/controls/panel/panel.h"
#include "vexo/controls/panel/panel_style_hook.h"
#include "vexo/controls/registration.h"
#include "vexo/controls/standard/button.h"
#include "vexo/controls/standard/caption_images.h"
#include "vexo/controls/standard/caption_paint.h"
#include "vexo/controls/standard/category_buttons.h"
#include "vexo/controls/standard/check_box.h"
#include "vexo/controls/standard/combo_list.h"
#include "vexo/controls/standard/forward.h"
#include "vexo/controls/standard/html_toggle.h"
#include "vexo/controls/standard/label.h"
#include "vexo/controls/standard/list_box.h"
#include "vexo/controls/standard/radio_button.h"
#include "vexo/controls/standard/speed_button.h"
#include "vexo/controls/tiles/forward.h"
#include "vexo/controls/tiles/metro_item.h"
#include "vexo/controls/tiles/metro_list.h"
#include "vexo/controls/tiles/metro_panel.h"
