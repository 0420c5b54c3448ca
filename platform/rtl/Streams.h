// Byte streams: a file stream on a POSIX file and a memory stream. Failures raise the
// stream exceptions.
#pragma once

#include <cstdint>
#include <string>

#include "platform/rtl/Object.h"

enum class TSeekOrigin : unsigned char { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
 public:
  std::string ClassName() const override { return "TStream"; }
  // Reads up to count bytes; the number read.
  virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
  virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
  virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
  virtual std::int64_t Size();
  virtual void SetSize(std::int64_t size) = 0;

  std::int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
  void SetPosition(std::int64_t position) { Seek(position, TSeekOrigin::soBeginning); }
  // Exactly count bytes or EReadError "Stream read error".
  void ReadBuffer(void* buffer, std::int64_t count);
  // Exactly count bytes or EWriteError "Stream write error".
  void WriteBuffer(const void* buffer, std::int64_t count);
  // Copies count bytes from source (all of it from its start when count is 0).
  std::int64_t CopyFrom(TStream& source, std::int64_t count);
  // The rest of the stream from the current position.
  std::string ReadAll();
  // ReadAll with room: the bytes go into a buffer that has room for twice their number
  // (plus two), reserved but not touched, so that a caller can widen every line break to
  // CR LF in place instead of copying the text. Untouched room costs no memory.
  std::string ReadAllWithRoomToWiden();

 private:
  // Reads the rest of the stream into out (empty; room may be reserved in it) and returns it.
  std::string ReadInto(std::string out);
};

// File modes, combinable as in the original library: an access mode, a share mode, or
// fmCreate on its own.
inline constexpr std::uint16_t fmOpenRead = 0x0000;
inline constexpr std::uint16_t fmOpenWrite = 0x0001;
inline constexpr std::uint16_t fmOpenReadWrite = 0x0002;
inline constexpr std::uint16_t fmShareDenyNone = 0x0040;
inline constexpr std::uint16_t fmShareDenyWrite = 0x0020;
inline constexpr std::uint16_t fmCreate = 0xFF00;
// Added to fmCreate: a link standing under the name is not followed, and only a regular
// file that no other name shares is replaced, so a file outside the intended folder can
// never be overwritten through the name.
inline constexpr std::uint16_t fmNoFollow = 0x0004;

class TFileStream : public TStream {
 public:
  // Raises EFOpenError "Cannot open file \"<name>\". <reason>" or, for fmCreate,
  // EFCreateError "Cannot create file \"<name>\". <reason>". A folder cannot be opened.
  TFileStream(const std::string& fileName, std::uint16_t mode);
  ~TFileStream() override;
  std::string ClassName() const override { return "TFileStream"; }
  const std::string& FileName() const { return fileName_; }

  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override;
  void SetSize(std::int64_t size) override;

 private:
  // fmCreate | fmNoFollow: opens without following a link and without truncating, checks
  // what was opened, then empties it.
  void CreateWithoutLinks();

  std::string fileName_;
  int fd_ = -1;
};

class TMemoryStream : public TStream {
 public:
  std::string ClassName() const override { return "TMemoryStream"; }
  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override { return static_cast<std::int64_t>(data_.size()); }
  void SetSize(std::int64_t size) override;

  const char* Memory() const { return data_.data(); }
  const std::string& Data() const { return data_; }
  void Clear();
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;
  void LoadFromStream(TStream& stream);

 private:
  std::string data_;
  std::int64_t position_ = 0;
};
