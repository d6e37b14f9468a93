// What vexo-view does with a link the user clicked: the panel itself never opens, fetches or runs
// what a link names.
#pragma once

#include <vexo/controls/panel/panel.h>

enum class TLinkFollowed { InPage, LocalPage, NotOpened };

// "#id": that element scrolled to the view's top. A name the document's confined resolver accepts
// (inside the page's folder) ending ".htm" or ".html": that page loaded. Anything else is left.
TLinkFollowed FollowLink(vexo::THtPanel& Panel, const vexo::String& Href);
