// Byte streams: a file stream on a POSIX file descriptor and a growable memory stream.
#include "platform/rtl/Streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"

namespace {

// strerror_r comes in two shapes (XSI returns int, GNU returns the text); pick by overload.
[[maybe_unused]] const char* ErrorText(int result, const char* buf) {
  // The XSI variant writes the message into buf and returns 0 on success, so a non-zero result
  // means the contents of buf can't be relied on.
  return result == 0 ? buf : "Unknown error";
}
// The GNU variant may return a pointer to a static text and leave the buffer untouched, so the
// returned pointer is used and the buffer ignored. One of the two overloads stays uncalled on a
// given platform, hence maybe_unused.
[[maybe_unused]] const char* ErrorText(const char* result, const char*) {
  return result;
}

std::string SystemError(int err) {
  char buf[256] = {};
  return ErrorText(strerror_r(err, buf, sizeof buf), buf);
}

// 65536 bytes. A copy of 150000 bytes runs as 65536, 65536 and 18928.
constexpr std::int64_t kChunk = 1 << 16;  // copy buffer size

}  // namespace

// Measures by seeking to the end and back, so the position is moved for a moment and then
// restored. The current position must be taken first, because the seek to the end loses it.
std::int64_t TStream::Size() {
  const std::int64_t pos = Seek(0, TSeekOrigin::soCurrent);
  const std::int64_t size = Seek(0, TSeekOrigin::soEnd);
  Seek(pos, TSeekOrigin::soBeginning);
  return size;
}

// Turns the short count that Read reports at the end of the data or on an error into an exception.
// A count of zero or less does nothing. Bytes read before the failure have already been consumed
// and stored in buffer.
void TStream::ReadBuffer(void* buffer, std::int64_t count) {
  if (count > 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count) {
  if (count > 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count) {
  // Zero means the whole source: it is rewound, and Size leaves it at the start again, ready for
  // the loop. An empty source then gives count 0, and the loop doesn't run.
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  std::string buffer(static_cast<size_t>(count < kChunk ? count : kChunk), '\0');
  std::int64_t left = count;  // bytes still to copy
  while (left > 0) {
    const std::int64_t n = left < kChunk ? left : kChunk;
    source.ReadBuffer(buffer.data(), n);
    WriteBuffer(buffer.data(), n);
    left -= n;
  }
  return count;
}

std::string TStream::ReadAll() {
  const std::int64_t pos = Position();
  const std::int64_t size = Size();
  std::string out;
  if (size > pos) {
    out.resize(static_cast<size_t>(size - pos));
    // The first resize makes room for the expected bytes, the second cuts the string to what Read
    // really delivered.
    out.resize(static_cast<size_t>(Read(out.data(), static_cast<std::int64_t>(out.size()))));
  }
  // A stream that grows while read, or one whose size is not known, yields the rest too.
  char buf[4096];
  for (std::int64_t n; (n = Read(buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  return out;
}

TFileStream::TFileStream(const std::string& fileName, std::uint16_t mode) : fileName_(fileName) {
  // fmCreate occupies the whole high byte, so all its bits must be present. fmNoFollow lies in the
  // low byte and can be added without disturbing this test.
  if ((mode & fmCreate) == fmCreate) {
    if ((mode & fmNoFollow) != 0) {
      CreateWithoutLinks();
      return;
    }
    fd_ = ::open(fileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0)
      throw EFCreateError("Cannot create file \"" + fileName + "\". " + SystemError(errno));
    return;
  }
  int flags = O_RDONLY;
  // The two lowest bits hold the access mode; fmOpenRead is 0 and keeps the O_RDONLY default.
  if ((mode & 3) == fmOpenWrite) flags = O_WRONLY;
  if ((mode & 3) == fmOpenReadWrite) flags = O_RDWR;
  fd_ = ::open(fileName.c_str(), flags | O_CLOEXEC);
  if (fd_ < 0) throw EFOpenError("Cannot open file \"" + fileName + "\". " + SystemError(errno));
  // POSIX lets a directory be opened read-only, so open succeeding doesn't prove that this is a
  // file. The descriptor must be closed here by hand, since the destructor doesn't run for an
  // object whose constructor throws.
  struct stat st {};
  if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw EFOpenError("Cannot open file \"" + fileName + "\". " + SystemError(EISDIR));
  }
}

// The checks look at the open descriptor, not at the name again, so the file that was checked is
// the same one that gets emptied.
void TFileStream::CreateWithoutLinks() {
  const std::string failure = "Cannot create file \"" + fileName_ + "\". ";
  // O_NONBLOCK: a FIFO under the name fails at once instead of waiting for a reader.
  fd_ = ::open(fileName_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    // With O_NOFOLLOW, open reports ELOOP when the last part of the path is a symbolic link.
    if (errno == ELOOP) throw EFCreateError(failure + "The name is a symbolic link.");
    throw EFCreateError(failure + SystemError(errno));
  }
  struct stat st {};
  // Collects the reason for refusing; empty means accepted. The order of the chain matters:
  // ftruncate comes last, after every check has passed, so a refused file keeps its contents.
  std::string refusal;
  if (::fstat(fd_, &st) != 0)
    refusal = SystemError(errno);
  else if (!S_ISREG(st.st_mode))
    refusal = "The name is not a regular file.";
  else if (st.st_nlink > 1)
    refusal = "The file has other names (hard links).";
  else if (::ftruncate(fd_, 0) != 0)
    refusal = SystemError(errno);
  if (refusal.empty()) return;
  ::close(fd_);
  fd_ = -1;
  throw EFCreateError(failure + refusal);
}

TFileStream::~TFileStream() {
  if (fd_ >= 0) ::close(fd_);
}

// A single read may deliver less than asked, so the loop goes on until count is reached. End of
// file and an error both stop it and show up as a short count. A call interrupted by a signal is
// repeated.
std::int64_t TFileStream::Read(void* buffer, std::int64_t count) {
  auto* p = static_cast<char*>(buffer);
  std::int64_t done = 0;  // bytes read so far
  while (done < count) {
    const ssize_t n = ::read(fd_, p + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

std::int64_t TFileStream::Write(const void* buffer, std::int64_t count) {
  const auto* p = static_cast<const char*>(buffer);
  std::int64_t done = 0;  // bytes written so far
  while (done < count) {
    const ssize_t n = ::write(fd_, p + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    // A result of 0 also ends the loop, which would otherwise spin without progress. WriteBuffer
    // reports the shortfall as EWriteError.
    if (n <= 0) break;
    done += n;
  }
  return done;
}

// Returns the new absolute offset, or -1 when lseek fails.
std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  int whence = SEEK_SET;
  if (origin == TSeekOrigin::soCurrent) whence = SEEK_CUR;
  if (origin == TSeekOrigin::soEnd) whence = SEEK_END;
  return ::lseek(fd_, static_cast<off_t>(offset), whence);
}

std::int64_t TFileStream::Size() {
  struct stat st {};
  // fstat gives the size without moving the file offset; the seeking version in TStream is the
  // fallback.
  if (::fstat(fd_, &st) != 0) return TStream::Size();
  return st.st_size;
}

void TFileStream::SetSize(std::int64_t size) {
  if (size < 0 || ::ftruncate(fd_, static_cast<off_t>(size)) != 0)
    throw EWriteError("Stream write error");
  // ftruncate leaves the file offset alone. Without this step, cutting a file to 10 bytes while at
  // offset 50 would make the next write land at 50 and leave a gap of zeros.
  if (Position() > size) SetPosition(size);
}

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count) {
  const auto size = static_cast<std::int64_t>(data_.size());
  // The position may lie beyond the end after a Seek or at it after a full read; both give 0
  // bytes.
  if (count <= 0 || position_ >= size) return 0;
  const std::int64_t n = count < size - position_ ? count : size - position_;
  std::memcpy(buffer, data_.data() + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count) {
  if (count <= 0) return 0;
  const std::int64_t end = position_ + count;
  // Grows the data when the write ends past it, and resize fills new bytes with zeros. With 4
  // bytes of data and position 6, writing 2 bytes gives size 8, with bytes 4 and 5 zero.
  if (end > static_cast<std::int64_t>(data_.size())) data_.resize(static_cast<size_t>(end));
  std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
  position_ = end;
  return count;
}

// Positions past the end are accepted and don't change the data; a later Write does the growing.
std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  std::int64_t base = 0;
  if (origin == TSeekOrigin::soCurrent) base = position_;
  if (origin == TSeekOrigin::soEnd) base = static_cast<std::int64_t>(data_.size());
  if (base + offset < 0) return -1;  // the position stays where it was
  position_ = base + offset;
  return position_;
}

void TMemoryStream::SetSize(std::int64_t size) {
  if (size < 0) size = 0;
  data_.resize(static_cast<size_t>(size));
  if (position_ > size) position_ = size;
}

void TMemoryStream::Clear() {
  data_.clear();
  position_ = 0;
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
  // The file is read before anything is replaced, so an exception from ReadFileToString leaves the
  // old data and position in place.
  data_ = ReadFileToString(fileName);
  position_ = 0;
}

void TMemoryStream::SaveToFile(const std::string& fileName) const {
  // The destructor closes the file when the function ends, also when WriteBuffer throws.
  TFileStream stream(fileName, fmCreate);
  stream.WriteBuffer(data_.data(), static_cast<std::int64_t>(data_.size()));
}

void TMemoryStream::LoadFromStream(TStream& stream) {
  // Rewinds the source so that its whole content is taken, wherever its position stood. Afterwards
  // the source is left at its end.
  stream.SetPosition(0);
  data_ = stream.ReadAll();
  position_ = 0;
}
