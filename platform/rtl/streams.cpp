/*
 * Moves bytes to and from memory or Linux files behind one stream interface. The base class builds
 * its sizing, whole-buffer and copying routines on the Read, Write and Seek of the concrete
 * stream; Read and Write may transfer less than asked, and the whole-buffer routines loop until
 * done or throw. The memory stream keeps its own position beside a byte array, while the file
 * stream relies on the kernel's file offset. Loading and saving files passes through a short-lived
 * file stream, whose destructor closes the descriptor.
 */
#include "vexo/rtl/streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"

namespace vexo::rtl {
namespace {

constexpr int64_t kStreamCopyChunk = 64 * 1024;
// Linux moves at most this much in one read or write call.
constexpr int64_t kStreamMaxSystemTransfer = 0x7FFFF000;

// A position plus an offset, saturated instead of overflowing.
int64_t StreamOffsetPosition(int64_t base, int64_t offset) {
  int64_t result;
  if (!__builtin_add_overflow(base, offset, &result)) return result;
  // An addition overflows only when both operands have the same sign, so the sign of offset tells
  // which limit was passed.
  return offset > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

String StreamErrorReason(int error) {
  return UTF8Decode(std::strerror(error));
}

// The error code comes in as an argument because building the message could change errno.
[[noreturn]] void ThrowFileStreamOpenError(const String& fileName, bool create, int error) {
  const String detail = u" file \"" + fileName + u"\". " + StreamErrorReason(error);
  if (create) throw EFCreateError(u"Cannot create" + detail);
  throw EFOpenError(u"Cannot open" + detail);
}

// The open(2) flags of a file stream mode; -1 for a mode that names no access.
int StreamOpenFlags(uint16_t mode) {
  // All bits of fmCreate must be present; a mode sharing just some of them falls through to the
  // access bits below.
  if ((mode & fmCreate) == fmCreate) return O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC;
  switch (mode & 3) {
    case fmOpenRead:
      return O_RDONLY | O_CLOEXEC;
    case fmOpenWrite:
      return O_WRONLY | O_CLOEXEC;
    case fmOpenReadWrite:
      return O_RDWR | O_CLOEXEC;
    default:
      return -1;
  }
}

}  // namespace

// TStream

int64_t TStream::Size() {
  // The size is found by seeking to the end, so the old position is read first and put back
  // afterwards.
  const int64_t position = Seek(0, TSeekOrigin::soCurrent);
  const int64_t size = Seek(0, TSeekOrigin::soEnd);
  Seek(position, TSeekOrigin::soBeginning);
  return size;
}

void TStream::ReadBuffer(void* buffer, int64_t count) {
  auto* bytes = static_cast<uint8_t*>(buffer);
  int64_t done = 0;
  while (done < count) {
    const int64_t read = Read(bytes + done, count - done);
    // Zero counts as failure too: the stream ended before count bytes arrived. The bytes already
    // read stay in the buffer.
    if (read <= 0) throw EReadError("Stream read error");
    done += read;
  }
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  int64_t done = 0;
  while (done < count) {
    const int64_t written = Write(bytes + done, count - done);
    if (written <= 0) throw EWriteError("Stream write error");
    done += written;
  }
}

// A count of 0 means the whole source from its beginning; otherwise copying starts at the source's
// current position, and a negative count copies nothing. For 150000 bytes the chunks are 65536,
// 65536 and 18928. If the source ends early, ReadBuffer throws after the earlier chunks have been
// written.
int64_t TStream::CopyFrom(TStream& source, int64_t count) {
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  TBytes chunk(static_cast<size_t>(std::clamp<int64_t>(count, 0, kStreamCopyChunk)));
  int64_t copied = 0;
  while (copied < count) {
    const int64_t n = std::min<int64_t>(count - copied, kStreamCopyChunk);
    source.ReadBuffer(chunk.data(), n);
    WriteBuffer(chunk.data(), n);
    copied += n;
  }
  return copied;
}

// TMemoryStream

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
  const int64_t size = Size();
  // Seek does not limit the position, so it may lie before the start or past the end; both read as
  // nothing.
  if (count <= 0 || fPosition < 0 || fPosition >= size) return 0;
  const int64_t n = std::min(count, size - fPosition);
  std::memcpy(buffer, fData.data() + fPosition, static_cast<size_t>(n));
  fPosition += n;
  return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
  if (count <= 0 || fPosition < 0) return 0;
  const int64_t end = StreamOffsetPosition(fPosition, count);
  // Growing must come before the copy, as it may move the data. SetSize leaves fPosition alone
  // here because end is beyond it. An end saturated by StreamOffsetPosition is too large to
  // allocate and surfaces as EStreamError.
  if (end > Size()) SetSize(end);
  std::memcpy(fData.data() + fPosition, buffer, static_cast<size_t>(count));
  fPosition = end;
  return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  switch (origin) {
    case TSeekOrigin::soBeginning:
      fPosition = offset;
      break;
    case TSeekOrigin::soCurrent:
      fPosition = StreamOffsetPosition(fPosition, offset);
      break;
    case TSeekOrigin::soEnd:
      fPosition = StreamOffsetPosition(Size(), offset);
      break;
  }
  return fPosition;
}

void TMemoryStream::SetSize(int64_t size) {
  size = std::max<int64_t>(size, 0);
  try {
    fData.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    throw EStreamError("Out of memory while expanding memory stream");
  } catch (const std::length_error&) {
    throw EStreamError("Out of memory while expanding memory stream");
  }
  // Shrinking pulls the position back to the new end: position 10 with size 4 becomes 4.
  fPosition = std::min(fPosition, size);
}

void TMemoryStream::Clear() {
  // Swapping with a temporary hands the storage over to be freed at once, where a resize to zero
  // would keep the capacity.
  TBytes().swap(fData);
  fPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& stream) {
  stream.SetPosition(0);
  const int64_t count = stream.Size();
  SetSize(count);
  if (count != 0) stream.ReadBuffer(fData.data(), count);
}

void TMemoryStream::LoadFromFile(const String& fileName) {
  TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(file);
}

// Writes the whole content whatever fPosition is, and leaves fPosition unchanged.
void TMemoryStream::SaveToStream(TStream& stream) {
  if (!fData.empty()) stream.WriteBuffer(fData.data(), Size());
}

void TMemoryStream::SaveToFile(const String& fileName) {
  TFileStream file(fileName, fmCreate);
  SaveToStream(file);
}

// TFileStream

TFileStream::TFileStream(const String& fileName, uint16_t mode) : fFileName(fileName) {
  const bool create = (mode & fmCreate) == fmCreate;
  const int flags = StreamOpenFlags(mode);
  // A name holding U+0000 would open the file that its first part names.
  if (flags < 0 || fFileName.find(u'\0') != String::npos) ThrowFileStreamOpenError(fFileName, create, EINVAL);

  const std::string path = UTF8Encode(fFileName);
  int handle;
  do {
    handle = ::open(path.c_str(), flags, 0666);
  } while (handle < 0 && errno == EINTR);
  if (handle < 0) ThrowFileStreamOpenError(fFileName, create, errno);

  // Linux opens a directory for reading without complaint, so it is turned down here. The handle
  // has to be closed before throwing, since the destructor does not run for an object whose
  // constructor failed.
  struct stat info;
  if (::fstat(handle, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(handle);
    ThrowFileStreamOpenError(fFileName, create, EISDIR);
  }
  fHandle = handle;
}

TFileStream::~TFileStream() {
  if (fHandle >= 0) ::close(fHandle);
}

// Gives a short count at the end of the file or on an error. ReadBuffer then calls again, gets 0
// and throws.
int64_t TFileStream::Read(void* buffer, int64_t count) {
  auto* bytes = static_cast<uint8_t*>(buffer);
  int64_t done = 0;
  while (done < count) {
    const ssize_t n =
        ::read(fHandle, bytes + done, static_cast<size_t>(std::min(count - done, kStreamMaxSystemTransfer)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

int64_t TFileStream::Write(const void* buffer, int64_t count) {
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  int64_t done = 0;
  while (done < count) {
    const ssize_t n =
        ::write(fHandle, bytes + done, static_cast<size_t>(std::min(count - done, kStreamMaxSystemTransfer)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
  int whence = SEEK_SET;
  if (origin == TSeekOrigin::soCurrent) whence = SEEK_CUR;
  if (origin == TSeekOrigin::soEnd) whence = SEEK_END;
  return ::lseek(fHandle, offset, whence);
}

void TFileStream::SetSize(int64_t size) {
  if (::ftruncate(fHandle, size) != 0) {
    // errno is saved before the message is built, which could overwrite it.
    const int error = errno;
    throw EOSError(StreamErrorReason(error), error);
  }
  // ftruncate leaves the file offset where it was, so an offset beyond the new end is moved back.
  if (Position() > size) Seek(0, TSeekOrigin::soEnd);
}

}  // namespace vexo::rtl
