/*
 * Loads fonts from files or memory into a private list and finds them again by family name.
 * AddFile only reads the bytes and passes them to AddMemory, which opens each face of the font or
 * collection and keeps those that have a family name.
 */
#include "vexo/gfx/private_fonts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "vexo/rtl/sysutils.h"

namespace vexo::gfx {
namespace {

// A collection header may claim any number of faces; real collections hold a few dozen.
constexpr int32_t kMaxFacesPerFont = 256;

// Owns the descriptor, so every early return in ReadRegularFile closes it.
class TFileDescriptor {
 public:
  explicit TFileDescriptor(int fd) : fFd(fd) {}
  ~TFileDescriptor() {
    if (fFd >= 0) ::close(fFd);
  }
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;
  int get() const { return fFd; }

 private:
  int fFd;
};

// The whole of a regular file no larger than `limit`; empty otherwise.
rtl::TBytes ReadRegularFile(const std::string& path, uint64_t limit) {
  // O_NONBLOCK keeps the open from hanging on a pipe with no writer. The type is checked on the
  // open descriptor, not the path, so the file tested is the file read.
  const TFileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat info {};
  if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  if (info.st_size <= 0 || uint64_t(info.st_size) > limit) return {};
  rtl::TBytes bytes(size_t(info.st_size));
  size_t done = 0;
  // A read may deliver less than asked or be interrupted by a signal, so it repeats. If the file
  // shrank after fstat, the loop ends early and the buffer is cut to what arrived.
  while (done < bytes.size()) {
    const ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += size_t(got);
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace

std::vector<String> TPrivateFonts::AddFile(const std::string& path) {
  const rtl::TBytes bytes = ReadRegularFile(path, kMaxFontFileBytes);
  // An unreadable file arrives here as empty data and adds nothing.
  return AddMemory(bytes);
}

std::vector<String> TPrivateFonts::AddMemory(std::span<const uint8_t> data) {
  std::vector<String> added;
  if (data.empty()) return added;
  // The caller's bytes are copied once, and all faces of a collection are opened from that one
  // copy.
  auto copy = std::make_shared<const rtl::TBytes>(data.begin(), data.end());
  std::shared_ptr<TFontFace> first = TFontFace::FromMemory(copy, 0);
  if (!first) return added;
  const int32_t count = std::clamp(first->FaceCount(), 1, kMaxFacesPerFont);
  for (int32_t index = 0; index < count; ++index) {
    std::shared_ptr<TFontFace> face = index == 0 ? first : TFontFace::FromMemory(copy, index);
    // A face that fails to open is skipped without giving up the rest of the collection.
    if (!face || face->Family().empty()) continue;
    // A family with four styles is reported once, though all four faces are stored.
    if (std::find(added.begin(), added.end(), face->Family()) == added.end()) added.push_back(face->Family());
    fFaces.push_back(std::move(face));
  }
  return added;
}

// An exact match of weight and slant wins at once; otherwise the first face added for the family
// is returned, whatever its style. Null means the family is not in the list.
std::shared_ptr<TFontFace> TPrivateFonts::FindFamily(const String& family, bool bold, bool italic) const {
  std::shared_ptr<TFontFace> found;
  for (const auto& face : fFaces) {
    if (!rtl::AnsiSameText(face->Family(), family)) continue;
    if (face->Bold() == bold && face->Italic() == italic) return face;
    if (!found) found = face;
  }
  return found;
}

}  // namespace vexo::gfx
