/*
 * Sorts a clicked link into a scroll, a page load or a refusal, touching the panel only in the
 * first two cases, and returns which one it was.
 */
#include "link_follower.h"

#include <vexo/rtl/sysutils.h>
#include <vexo/view/document/local_files.h>

namespace {

bool NamesHtmlPage(const vexo::String& Name) {
  // Lowercasing first lets a name such as "INDEX.HTM" match too.
  const vexo::String name = vexo::rtl::LowerCase(Name);
  return name.ends_with(u".htm") || name.ends_with(u".html");
}

}  // namespace

TLinkFollowed FollowLink(vexo::THtPanel& Panel, const vexo::String& Href) {
  if (Href.starts_with(u"#")) {
    vexo::TElement* target = Panel.Doc()->GetElementbyId(Href.substr(1));
    if (!target) return TLinkFollowed::NotOpened;
    Panel.ScrollIntoTop(target);
    return TLinkFollowed::InPage;
  }
  const vexo::String local = vexo::HtLocalFileName(*Panel.Doc(), Href);
  if (local.empty() || !NamesHtmlPage(local)) return TLinkFollowed::NotOpened;
  Panel.LoadFromFile(local);
  return TLinkFollowed::LocalPage;
}
