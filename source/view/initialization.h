// Start-up and shutdown of the view's units, called in this order by InitializeView (initialization.cpp).
#pragma once

namespace vexo::detail {

// Makes the tag registry with the built-in element classes; later calls do nothing. The first
// document and the first registration call it too.
void InitializeElementRegistry();
void RegisterFormElements();          // the form elements' tags, after the built-in ones
void RegisterSvgElements();           // the SVG tags, after the form elements
void RegisterMouseEventProperties();  // describes the mouse event's published properties
void RegisterTableProperties();       // describes the table's published properties
void FinalizeSelfStyles();            // frees both style sheet caches

}  // namespace vexo::detail
