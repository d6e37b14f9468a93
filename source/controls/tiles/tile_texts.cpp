/*
 * Supplies the tile panel's look: one constant style sheet and the function that writes a tile as
 * an anchor. The two are tied by class names, so renaming panel, info, paneltitle or desc must be
 * done in both.
 */
#include "controls/tiles/tile_texts.h"

#include "vexo/rtl/sysutils.h"

namespace vexo::detail {

// The transitions repeat on purpose: the engine collects each declared one.
const char16_t* const kTileStyleSheet =
    u" body {background-color: #333; font-family: Segoe UI Light; } .main {width:95%; height: 100%; margin: "
    u"10 "
    u"20 20 20;} a {text-decoration: none}.title {font-size: 30px; margin: 20 30 10 5; color: "
    u"white}.paneltitle "
    u"{display: inline-block; font-size: 26px; color: white; }.panel { display: inline-block; "
    u"draggable:true; "
    u"margin: 5 5 5 5; padding: 5 5 5 5; width: 360px; height: 120px; opacity: 0.7; border: solid 1px; "
    u"border-color: #333; transition: left 0.8s; transition: top 0.8s; transition: border-color 0.2s;  "
    u"transition: opacity 0.2s;  position: relative;}.panel:hover {border-color: white;  opacity: 0.99; "
    u"}.desc "
    u"{font-size: 14px; margin: 10 0 0 0; color: white; }.info { font-size: 14px; float: right; color: "
    u"white; "
    u"font-weight: bold; margin-right: 5}";

// The mask drops the top byte, so the colour fills exactly six digits behind the fixed e0:
// 0xFF1BA1E2 becomes #e01BA1E2. Width and height are written inline and so override the sheet's
// 360 by 120 pixels. The id must arrive encoded because it sits inside a quoted attribute.
String TileMarkup(const TTileFields& Tile) {
  return u"<a id=\"" + Tile.EncodedId + u"\" href=\"1\" class=\"panel\" style=\"background-color: #e0" +
         rtl::IntToHex(Tile.Color & 0xFFFFFF, 6) + u"; width: " + rtl::IntToStr(Tile.Width) +
         u"px; height: " + rtl::IntToStr(Tile.Height) + u"px;\"><div class=\"info\">" + Tile.Info +
         u"</div><table style=\"width: 100%\"><tr><td style=\"vertical-align: top\"><img src=\"" +
         rtl::IntToStr(Tile.ImageIndex) + u"\"/></td><td><div class=\"paneltitle\">" + Tile.Caption +
         u"</div><div class=\"desc\">" + Tile.Description + u"</div></td></tr></table></a>";
}

}  // namespace vexo::detail
