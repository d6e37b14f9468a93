// The clip and transform a scene draws under, kept in the exported markup as groups.
//
// The GDI canvas leaves both in its device context, where written elements never see them. Before
// each element the export compares the context's clip (by identity: a changed clip is a new one)
// and world transform with those of the groups it has open; on a change it closes them and opens a
// group clipped to the clip's device rectangles (none while the clip is the scene's own) and,
// inside it, a group with the transform (none for the identity).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "vexo/gdi/dc.h"
#include "vexo/gdi/region.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/svg_writer.h"

namespace vexo {

class TSVGGroups {
 public:
  // A scene starts on DC (null: nothing to keep): nothing is open, and its clip now is the scene's.
  void BeginScene(const gdi::TDC* DC);
  // Opens the groups of DC's clip and transform around what W writes next, when they changed.
  void Enter(THtSVGWriter& W, const gdi::TDC* DC);
  // The end tags of the groups still open.
  String Closing() const;

 private:
  struct TState {
    // The clip's device rectangles; none while the scene's own clip (or no clip) holds.
    std::optional<std::vector<rtl::TRect>> Clip;
    gdi::TXForm Transform;
    friend bool operator==(const TState&, const TState&) = default;
  };

  // The rectangles of Clip as a state holds them; worked out again only when the clip changed.
  std::optional<std::vector<rtl::TRect>> ClipOf(std::shared_ptr<const gdi::TRegion> Clip);
  void Open(THtSVGWriter& W, const TState& State);

  std::optional<std::vector<rtl::TRect>> SceneClip;
  std::shared_ptr<const gdi::TRegion> SeenClip;
  TState Current;
  int32_t OpenGroups = 0;
  int32_t ClipPaths = 0;
};

}  // namespace vexo
