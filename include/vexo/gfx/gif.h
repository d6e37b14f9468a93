// GIF images with their frames, on giflib.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "vexo/gfx/bitmap32.h"
#include "vexo/gfx/export.h"
#include "vexo/gfx/image_limits.h"

namespace vexo::gfx {

// What a frame asks done with its area before the next frame is drawn.
enum class TGifDisposal { Unspecified, Keep, RestoreBackground, RestorePrevious };

struct TGifFrameInfo {
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  // Hundredths of a second exactly as stored; 0 stays 0 (callers choose what it means).
  uint16_t Delay = 0;
  int16_t TransparentIndex = -1;  // -1: none
  TGifDisposal Disposal = TGifDisposal::Unspecified;
  // Whether a graphic control extension came before the frame (delay, disposal and transparency
  // are its values; without one they are the defaults above).
  bool HasControlExtension = false;
};

// A decoded GIF. Frames are kept as giflib's indexed rasters and composited into one screen buffer
// on selection, so memory stays near one byte per frame pixel plus two screens; both are checked
// against MaxImagePixelBytes() before the frames are decoded (see image_limits.h).
class VEXO_GFX_API TGifImage {
 public:
  // Null for data that is not a GIF with at least one frame, or whose frames exceed the cap; never
  // throws. A file cut short keeps the frames read completely. Reading stops after maxFrames
  // frames (at most kMaxGifFrames): 1 reads the first frame without the rest.
  static std::unique_ptr<TGifImage> Decode(std::span<const uint8_t> data, int32_t maxFrames = kMaxGifFrames);
  ~TGifImage();
  TGifImage(const TGifImage&) = delete;
  TGifImage& operator=(const TGifImage&) = delete;

  int32_t Width() const { return fScreen->Width(); }
  int32_t Height() const { return fScreen->Height(); }
  int32_t FrameCount() const { return int32_t(fFrames.size()); }
  const TGifFrameInfo& Frame(int32_t index) const { return fFrames.at(size_t(index)).Info; }

  // The whole logical screen after frames 0..index, premultiplied (areas no frame drew stay
  // transparent). Steps forward from the selected frame; a step back starts again at frame 0.
  // rtl::EArgumentOutOfRangeException for an index outside 0..FrameCount() - 1.
  const TBitmap32& SelectFrame(int32_t index);
  // Frame `index`'s own raster (Width x Height of its info), premultiplied, its transparent index
  // clear. rtl::EArgumentOutOfRangeException for an index outside 0..FrameCount() - 1.
  std::unique_ptr<TBitmap32> FrameBitmap(int32_t index) const;

 private:
  struct TFrame {
    TGifFrameInfo Info;
    std::vector<TRGBA> Colours;   // the frame's own colour map, 256 entries; empty: the global one
    std::vector<uint8_t> Pixels;  // Width x Height indices, rows top-down
  };
  TGifImage() = default;
  void Reset();
  void DisposeSelected();
  void Draw(const TFrame& frame);
  // Writes the frame's pixels that land inside `target`, with the frame's corner at (left, top).
  void Paint(const TFrame& frame, TBitmap32& target, int32_t left, int32_t top) const;

  std::vector<TRGBA> fColours;  // the global colour map, 256 entries
  std::vector<TFrame> fFrames;
  std::unique_ptr<TBitmap32> fScreen;
  std::unique_ptr<TBitmap32> fSaved;  // the screen before a "restore to previous" frame
  int32_t fSelected = -1;

  friend class TGifReader;
};

}  // namespace vexo::gfx
