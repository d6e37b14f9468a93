/*
 * Decodes a GIF held in memory with giflib and plays its frames back onto a screen bitmap.
 * Decoding stores each frame as palette indices with its position, timing and disposal, so no
 * frame is turned into colours until it is painted. A byte budget taken from the image limit is
 * charged for the screens first and then for each frame before its rows are read. Playback is
 * incremental: selecting a frame disposes of the one shown, paints forward from there, and replays
 * from the first frame when asked to go back.
 */
#include "vexo/gfx/gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "vexo/gfx/image_limits.h"
#include "vexo/gfx/pixels.h"
#include "vexo/rtl/exceptions.h"

namespace vexo::gfx {
namespace {

// The reader's place in the caller's bytes. Position never passes the end of Data, so the
// subtraction in ReadGifBytes cannot wrap.
struct TGifSource {
  std::span<const uint8_t> Data;
  size_t Position = 0;
};

int ReadGifBytes(GifFileType* gif, GifByteType* buffer, int length) {
  auto* source = static_cast<TGifSource*>(gif->UserData);
  // A negative length counts as zero, and near the end fewer bytes than asked are returned, which
  // giflib takes as a read error.
  const size_t count = std::min(size_t(std::max(length, 0)), source->Data.size() - source->Position);
  std::memcpy(buffer, source->Data.data() + source->Position, count);
  source->Position += count;
  return int(count);
}

class TGifFile {
 public:
  // giflib keeps the address of the source for its callbacks, so the source must outlive this
  // object; Read declares it first for that reason.
  explicit TGifFile(TGifSource& source) { fGif = DGifOpen(&source, ReadGifBytes, nullptr); }
  ~TGifFile() {
    if (fGif) DGifCloseFile(fGif, nullptr);
  }
  TGifFile(const TGifFile&) = delete;
  TGifFile& operator=(const TGifFile&) = delete;
  GifFileType* operator->() const { return fGif; }
  GifFileType* get() const { return fGif; }

 private:
  GifFileType* fGif = nullptr;
};

TGifDisposal DisposalOf(int mode) {
  switch (mode) {
    case DISPOSE_DO_NOT:
      return TGifDisposal::Keep;
    case DISPOSE_BACKGROUND:
      return TGifDisposal::RestoreBackground;
    case DISPOSE_PREVIOUS:
      return TGifDisposal::RestorePrevious;
    default:
      return TGifDisposal::Unspecified;
  }
}

std::vector<TRGBA> ColoursOf(const ColorMapObject* map) {
  // There are always 256 entries, so any index byte can be looked up without a check. Entries the
  // map does not define, or all of them without a map, are opaque black.
  std::vector<TRGBA> colours(256, TRGBA{0, 0, 0, 255});
  if (!map || !map->Colors) return colours;
  for (int i = 0; i < std::min(map->ColorCount, 256); ++i)
    colours[size_t(i)] = {map->Colors[i].Blue, map->Colors[i].Green, map->Colors[i].Red, 255};
  return colours;
}

// Reads the rows of the current image in stored order (interlaced images in their four passes).
bool ReadGifRows(GifFileType* gif, int32_t width, int32_t height, bool interlaced,
                 std::vector<uint8_t>& out) {
  out.resize(size_t(width) * size_t(height));
  auto readRow = [&](int32_t y) {
    return DGifGetLine(gif, &out[size_t(y) * size_t(width)], width) == GIF_OK;
  };
  if (!interlaced) {
    for (int32_t y = 0; y < height; ++y)
      if (!readRow(y)) return false;
    return true;
  }
  // For a height of 10 the passes store rows 0 and 8, then 4, then 2 and 6, then 1, 3, 5, 7 and 9.
  static constexpr int32_t kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int32_t y = kStart[pass]; y < height; y += kStep[pass])
      if (!readRow(y)) return false;
  return true;
}

// Skips the LZW data of an image that has no pixels.
bool SkipGifImageData(GifFileType* gif) {
  int codeSize = 0;
  GifByteType* block = nullptr;
  if (DGifGetCode(gif, &codeSize, &block) != GIF_OK) return false;
  // giflib sets the block to null at the end of the data; stopping sooner would leave the next
  // record read in the middle of this one.
  while (block)
    if (DGifGetCodeNext(gif, &block) != GIF_OK) return false;
  return true;
}

// giflib keeps a record of every image descriptor it reads, growing their array by one each time;
// the reader has copied what it needs, so the records go at once and the array never grows.
void ForgetGifImageRecords(GifFileType* gif) {
  // The count has to be cleared along with the array, since giflib uses it as the index of the
  // next record. The current descriptor in gif->Image has its own colour map and stays usable.
  GifFreeSavedImages(gif);
  gif->ImageCount = 0;
}

// A frame's own colour map costs this much besides its pixels.
constexpr uint64_t kGifColourMapBytes = 256 * sizeof(TRGBA);

}  // namespace

// Walks the records of a GIF, keeping each frame's indices; the caller's image receives them.
class TGifReader {
 public:
  static std::unique_ptr<TGifImage> Read(std::span<const uint8_t> data, int32_t maxFrames) {
    TGifSource source{data};
    TGifFile gif(source);
    if (!gif.get() || gif->SWidth <= 0 || gif->SHeight <= 0) return nullptr;
    // Two screens (the composite and the one a "restore to previous" frame saves) plus every index.
    const uint64_t screenBytes = uint64_t(gif->SWidth) * uint64_t(gif->SHeight) * 4;
    if (!ImageSizeFits(gif->SWidth, gif->SHeight) || 2 * screenBytes > MaxImagePixelBytes()) return nullptr;
    uint64_t budget = MaxImagePixelBytes() - 2 * screenBytes;

    std::unique_ptr<TGifImage> image(new TGifImage());
    image->fColours = ColoursOf(gif->SColorMap);
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    bool controlRead = false;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    // The frame count is tested first, so nothing after the last wanted frame is read.
    while (image->FrameCount() < std::min(maxFrames, kMaxGifFrames) &&
           DGifGetRecordType(gif.get(), &record) == GIF_OK && record != TERMINATE_RECORD_TYPE) {
      if (record == EXTENSION_RECORD_TYPE) {
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif.get(), &code, &block) != GIF_OK) break;
        // The first byte of a block is its length, and the control fields need four bytes after
        // it.
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
          controlRead = DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK;
        // The remaining sub-blocks must be consumed before another record can be read. A failure
        // here still yields the frames gathered so far.
        while (block)
          if (DGifGetExtensionNext(gif.get(), &block) != GIF_OK) return Finish(std::move(image), gif.get());
      } else if (record == IMAGE_DESC_RECORD_TYPE) {
        if (DGifGetImageDesc(gif.get()) != GIF_OK) break;
        ForgetGifImageRecords(gif.get());
        const GifImageDesc& desc = gif->Image;
        TGifImage::TFrame frame;
        // Without a transparent colour the index is -1, which no index byte equals, so Paint needs
        // no separate flag.
        frame.Info = {desc.Left,
                      desc.Top,
                      desc.Width,
                      desc.Height,
                      uint16_t(control.DelayTime),
                      int16_t(control.TransparentColor),
                      DisposalOf(control.DisposalMode),
                      controlRead};
        const uint64_t indexBytes = uint64_t(std::max(desc.Width, 0)) * uint64_t(std::max(desc.Height, 0));
        const uint64_t frameBytes = indexBytes + (desc.ColorMap ? kGifColourMapBytes : 0);
        // Running over the budget refuses the whole image, unlike truncated data. A 100 by 50
        // frame with its own map costs 5000 + 1024 = 6024 bytes.
        if (frameBytes > budget) return nullptr;
        budget -= frameBytes;
        if (desc.ColorMap) frame.Colours = ColoursOf(desc.ColorMap);
        const bool read = indexBytes == 0
                              ? SkipGifImageData(gif.get())
                              : ReadGifRows(gif.get(), desc.Width, desc.Height, desc.Interlace, frame.Pixels);
        if (!read) break;  // cut short: keep the complete frames
        image->fFrames.push_back(std::move(frame));
        // A control block applies to one image only, so the next frame starts from the defaults
        // unless it brings its own.
        control = {DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        controlRead = false;
      } else {
        break;
      }
    }
    return Finish(std::move(image), gif.get());
  }

 private:
  static std::unique_ptr<TGifImage> Finish(std::unique_ptr<TGifImage> image, GifFileType* gif) {
    if (image->fFrames.empty()) return nullptr;
    // The screen has the logical size from the header, not that of a frame, and is made only once
    // there is a frame to show.
    image->fScreen = std::make_unique<TBitmap32>(gif->SWidth, gif->SHeight);
    return image;
  }
};

std::unique_ptr<TGifImage> TGifImage::Decode(std::span<const uint8_t> data, int32_t maxFrames) {
  try {
    return TGifReader::Read(data, maxFrames);
  } catch (...) {  // out of memory: no image
    return nullptr;
  }
}

TGifImage::~TGifImage() = default;

// Clears the screen and marks no frame as shown, so SelectFrame paints from frame 0 again.
void TGifImage::Reset() {
  Fill(*fScreen, {0, 0, Width(), Height()}, 0);
  fSelected = -1;
}

// Undoes the shown frame as its disposal asks, before the next one is painted; fSelected must not
// be negative. Restoring the background clears the frame's rectangle to 0 rather than to a palette
// colour.
void TGifImage::DisposeSelected() {
  const TGifFrameInfo& info = fFrames[size_t(fSelected)].Info;
  if (info.Disposal == TGifDisposal::RestoreBackground) {
    Fill(*fScreen, {info.Left, info.Top, info.Left + info.Width, info.Top + info.Height}, 0);
  } else if (info.Disposal == TGifDisposal::RestorePrevious && fSaved) {
    CopyRect(*fScreen, {0, 0, Width(), Height()}, *fSaved, {0, 0, Width(), Height()});
  }
}

// A frame without pixels (0 wide or high) draws nothing.
void TGifImage::Paint(const TFrame& frame, TBitmap32& target, int32_t left, int32_t top) const {
  const TGifFrameInfo& info = frame.Info;
  if (frame.Pixels.empty()) return;
  const std::vector<TRGBA>& colours = frame.Colours.empty() ? fColours : frame.Colours;
  const int32_t right = std::min(left + info.Width, target.Width());
  const int32_t bottom = std::min(top + info.Height, target.Height());
  // The loops clip to the target while the indices stay relative to the frame: with left at -3,
  // the first pixel painted is x = 0 and reads index 3 of the row.
  for (int32_t y = std::max(top, 0); y < bottom; ++y) {
    TRGBA* row = target.ScanLine(y);
    const uint8_t* indices = &frame.Pixels[size_t(y - top) * size_t(info.Width)];
    for (int32_t x = std::max(left, 0); x < right; ++x) {
      const uint8_t index = indices[x - left];
      // Transparent pixels are skipped, leaving what the target already shows.
      if (index != info.TransparentIndex) row[x] = colours[index];
    }
  }
}

void TGifImage::Draw(const TFrame& frame) {
  Paint(frame, *fScreen, frame.Info.Left, frame.Info.Top);
}

// Paints one frame alone at its own size, without the frames beneath it and without touching the
// playback state.
std::unique_ptr<TBitmap32> TGifImage::FrameBitmap(int32_t index) const {
  if (index < 0 || index >= FrameCount()) {
    throw rtl::EArgumentOutOfRangeException("TGifImage::FrameBitmap: no such frame");
  }
  const TFrame& frame = fFrames[size_t(index)];
  auto bitmap = std::make_unique<TBitmap32>(frame.Info.Width, frame.Info.Height);
  Paint(frame, *bitmap, 0, 0);
  return bitmap;
}

const TBitmap32& TGifImage::SelectFrame(int32_t index) {
  if (index < 0 || index >= FrameCount()) {
    throw rtl::EArgumentOutOfRangeException("TGifImage::SelectFrame: no such frame");
  }
  // Frames build on one another, so going back means replaying: from frame 4 to frame 2, the
  // screen is cleared and frames 0, 1 and 2 are painted. Asking for the shown frame again does no
  // work.
  if (index < fSelected || fSelected < 0) Reset();
  while (fSelected < index) {
    if (fSelected >= 0) DisposeSelected();
    const TFrame& next = fFrames[size_t(fSelected + 1)];
    // The screen is saved after the previous frame's disposal and before this one is painted, so
    // that DisposeSelected can bring back exactly what lay beneath it.
    if (next.Info.Disposal == TGifDisposal::RestorePrevious) {
      if (!fSaved) fSaved = std::make_unique<TBitmap32>(Width(), Height());
      CopyRect(*fSaved, {0, 0, Width(), Height()}, *fScreen, {0, 0, Width(), Height()});
    }
    Draw(next);
    ++fSelected;
  }
  // This is the shared screen, not a copy: the next call that selects another frame paints over
  // it.
  return *fScreen;
}

}  // namespace vexo::gfx
