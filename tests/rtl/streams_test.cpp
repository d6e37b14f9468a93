/*
 * Exercises memory, byte-array and file streams through the operations they share, checking
 * content, position and size after the steps that change them. The content checks go through one
 * helper that rewinds the stream and reads it whole, so expected results are plain strings. The
 * file tests use a fixture with a temporary directory per test, and reopen the same file to see
 * what earlier streams left on disk. The order of steps within a test matters, because each one
 * starts from the position and content the previous one left.
 */
#include "vexo/rtl/streams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"

namespace vexo::rtl {
namespace {

// Takes the size first, rewinds, then asks for exactly that many bytes; ReadBuffer raises on a
// short read, so a wrong Size() can't pass unnoticed. The stream is left at its end, so check the
// position before calling this.
std::string StreamsTestReadAll(TStream& stream) {
  std::string out(static_cast<size_t>(stream.Size()), '\0');
  stream.SetPosition(0);
  stream.ReadBuffer(out.data(), static_cast<int64_t>(out.size()));
  return out;
}

TEST(MemoryStream, ReadWriteSeekAndSize) {
  TMemoryStream stream;
  stream.WriteBuffer("hello world", 11);
  EXPECT_EQ(stream.Position(), 11);
  EXPECT_EQ(stream.Size(), 11);

  char buffer[8] = {};
  // 11 bytes less 5 gives position 6, the "w", so five bytes remain for the request of eight.
  EXPECT_EQ(stream.Seek(-5, TSeekOrigin::soEnd), 6);
  EXPECT_EQ(stream.Read(buffer, 8), 5);  // short read at the end
  EXPECT_EQ(std::string(buffer, 5), "world");
  EXPECT_EQ(stream.Read(buffer, 8), 0);

  stream.SetPosition(0);
  stream.WriteBuffer("J", 1);
  // The one-byte write left the position at 1, and 1 + 2 gives 3.
  EXPECT_EQ(stream.Seek(2, TSeekOrigin::soCurrent), 3);
  EXPECT_EQ(StreamsTestReadAll(stream), "Jello world");

  stream.SetPosition(13);  // past the end: writing fills the gap with zeros
  stream.WriteBuffer("!", 1);
  // The explicit length is needed because a plain literal would end at the first zero: 11
  // characters, 2 zeros for the gap and the "!" make 14.
  EXPECT_EQ(StreamsTestReadAll(stream), std::string("Jello world\0\0!", 14));

  stream.SetPosition(10);
  // Cutting the stream below the current position pulls the position back from 10 to the new end,
  // 4.
  stream.SetSize(4);
  EXPECT_EQ(stream.Position(), 4);
  EXPECT_EQ(StreamsTestReadAll(stream), "Jell");

  stream.Clear();
  EXPECT_EQ(stream.Size(), 0);
  EXPECT_EQ(stream.Position(), 0);
}

TEST(MemoryStream, ShortTransfersAndBadPositions) {
  TBytesStream stream(TBytes{1, 2, 3});
  uint8_t buffer[4];
  try {
    // Four bytes are demanded where three exist; Read would report a short count, while ReadBuffer
    // treats it as an error.
    stream.ReadBuffer(buffer, 4);
    FAIL() << "no EReadError";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), u"Stream read error");
  }
  // Seeking before the start is not refused; the transfers that follow move 0 bytes and leave the
  // content as it was.
  stream.Seek(-10, TSeekOrigin::soBeginning);
  EXPECT_EQ(stream.Read(buffer, 1), 0);
  EXPECT_EQ(stream.Write(buffer, 1), 0);
  EXPECT_EQ(stream.Bytes(), (TBytes{1, 2, 3}));
}

TEST(MemoryStream, CopyFromAndLoadFromStream) {
  TBytesStream source(TBytes{'a', 'b', 'c', 'd'});
  source.SetPosition(3);
  TMemoryStream whole;
  EXPECT_EQ(whole.CopyFrom(source, 0), 4);  // 0: the whole source from its start
  EXPECT_EQ(StreamsTestReadAll(whole), "abcd");

  source.SetPosition(1);
  TMemoryStream part;
  EXPECT_EQ(part.CopyFrom(source, 2), 2);
  EXPECT_EQ(StreamsTestReadAll(part), "bc");
  // The copy of two bytes from position 1 left the source at 3, so one byte is left where five are
  // wanted.
  EXPECT_THROW(part.CopyFrom(source, 5), EReadError);

  TMemoryStream loaded;
  // The source no longer stands at its start, so getting "abcd" shows that loading takes the whole
  // source whatever its position.
  loaded.LoadFromStream(source);
  EXPECT_EQ(StreamsTestReadAll(loaded), "abcd");
  TBytesStream saved;
  loaded.SaveToStream(saved);
  EXPECT_EQ(saved.Bytes(), source.Bytes());
}

class FileStreamTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "vexo-streams-XXXXXX";
    // mkdtemp writes the chosen name over the six X characters, so it needs a writable buffer and
    // the string must end with them.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    fDir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(fDir); }

  String PathOf(const String& name) const { return UTF8Decode(fDir.string()) + u"/" + name; }

  std::filesystem::path fDir;
};

TEST_F(FileStreamTest, CreateWriteReadRoundTrip) {
  const String name = PathOf(u"t\u00EBst-\u6587.bin");
  {
    TFileStream file(name, fmCreate);
    file.WriteBuffer("0123456789", 10);
    EXPECT_EQ(file.Size(), 10);
  }
  // Looks the file up by its UTF-8 name, to check how the non-ASCII letters reached the disk.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(UTF8Encode(name))));
  {
    TFileStream file(name, fmOpenReadWrite | fmShareDenyNone);
    // 10 - 3 gives position 7; writing "ab" there makes "0123456ab9" and ends at 9. Cutting to 8
    // bytes then leaves "0123456a" and moves the position back to 8.
    file.Seek(-3, TSeekOrigin::soEnd);
    file.WriteBuffer("ab", 2);
    EXPECT_EQ(file.Position(), 9);
    file.SetSize(8);
    EXPECT_EQ(file.Position(), 8);
  }
  TFileStream file(name, fmOpenRead);
  EXPECT_EQ(StreamsTestReadAll(file), "0123456a");
  char byte;
  EXPECT_EQ(file.Read(&byte, 1), 0);
  EXPECT_THROW(file.WriteBuffer("x", 1), EWriteError);  // opened read-only

  // Creating over an existing file empties it, even though the reader above is still open on it.
  TFileStream truncated(name, fmCreate);
  EXPECT_EQ(truncated.Size(), 0);
}

TEST_F(FileStreamTest, MemoryStreamLoadsAndSavesFiles) {
  const String name = PathOf(u"memory.bin");
  TBytesStream out(TBytes{0, 1, 0xFF});
  out.SaveToFile(name);
  TMemoryStream in;
  in.LoadFromFile(name);
  EXPECT_EQ(StreamsTestReadAll(in), std::string("\0\1\xFF", 3));
}

TEST_F(FileStreamTest, OpenErrorsNameTheFileAndTheReason) {
  const String missing = PathOf(u"missing.txt");
  try {
    TFileStream file(missing, fmOpenRead);
    FAIL() << "no EFOpenError";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), u"Cannot open file \"" + missing + u"\". No such file or directory");
  }
  const String nowhere = PathOf(u"no-dir/new.txt");
  try {
    TFileStream file(nowhere, fmCreate);
    FAIL() << "no EFCreateError";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message(), u"Cannot create file \"" + nowhere + u"\". No such file or directory");
  }
  const String directory = UTF8Decode(fDir.string());
  try {
    // A plain POSIX open for reading succeeds on a directory, so the refusal and its reason are
    // pinned here.
    TFileStream file(directory, fmOpenRead);
    FAIL() << "no EFOpenError";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), u"Cannot open file \"" + directory + u"\". Is a directory");
  }
  EXPECT_THROW(TFileStream(missing, fmOpenWrite), EFOpenError);  // opening never creates

  // A name holding U+0000 must not open the file named by the part before it.
  const String real = PathOf(u"real");
  { TFileStream created(real, fmCreate); }
  // The file "real" exists, so a name cut at the zero would open it and nothing would be thrown.
  EXPECT_THROW(TFileStream(real + String(1, u'\0') + u"x", fmOpenRead), EFOpenError);
}

}  // namespace
}  // namespace vexo::rtl
