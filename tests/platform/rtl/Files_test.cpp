// File helpers and streams on real files in a temporary folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Streams.h"

namespace {

// Exercises the name, file and stream helpers on real files, folders, links and a pipe, checking
// results, file contents and exact error texts. The fixture builds a folder with sub/deeper inside
// it before each TEST_F and removes the whole tree afterwards, so no test sees another's files.
// Write creates input without the helpers under test and returns its full path. File streams sit
// in blocks of their own, so that they are closed before the file is read back or opened again.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps runs going on at the same time apart. The final slash is needed because
    // the tests append bare names to dir_.
    dir_ = GetTempDir() + "rtl_files_" + std::to_string(::getpid()) + "/";
    // One call must create the test folder, sub and deeper. If it fails, gtest skips the test body
    // but still runs TearDown.
    ASSERT_TRUE(ForceDirectories(dir_ + "sub/deeper"));
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& bytes) {
    // The unnamed stream is closed at the end of this statement, so the bytes are in the file
    // before the path is returned.
    std::ofstream(dir_ + name, std::ios::binary) << bytes;
    return dir_ + name;
  }
  std::string dir_;
};

// The last separator of either kind splits the name: the path keeps it and the folder drops it,
// except that "/root" keeps "/" as its folder. The extension starts at the last dot of the file
// part, so "a.b/c" has none.
TEST(FileNames, SplitAtEitherSeparator) {
  struct {
    const char* name;
    const char* path;
    const char* dir;
    const char* file;
    const char* ext;
  } const cases[] = {
      {"/a/b/c.sql", "/a/b/", "/a/b", "c.sql", ".sql"},
      {"C:\\data\\x.SQL", "C:\\data\\", "C:\\data", "x.SQL", ".SQL"},
      {"mixed\\dir/y", "mixed\\dir/", "mixed\\dir", "y", ""},
      {"plain.tar.gz", "", "", "plain.tar.gz", ".gz"},
      {"/root", "/", "/", "root", ""},
      {"a.b/c", "a.b/", "a.b", "c", ""},
      {"dir/", "dir/", "dir", "", ""},
      {"", "", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExtractFilePath(c.name), c.path);
    EXPECT_EQ(ExtractFileDir(c.name), c.dir);
    EXPECT_EQ(ExtractFileName(c.name), c.file);
    EXPECT_EQ(ExtractFileExt(c.name), c.ext);
  }
  EXPECT_EQ(IncludeTrailingPathDelimiter("a"), "a/");
  // A backslash already counts as a delimiter, and an empty name stays empty instead of turning
  // into the root folder.
  EXPECT_EQ(IncludeTrailingPathDelimiter("a\\"), "a\\");
  EXPECT_EQ(IncludeTrailingPathDelimiter(""), "");
}

TEST_F(Files, FolderIsNotAFile) {
  const std::string file = Write("f.txt", "x");
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(dir_ + "sub"));
  EXPECT_FALSE(FileExists(dir_ + "missing"));
  EXPECT_TRUE(DirectoryExists(dir_ + "sub/deeper"));
  EXPECT_FALSE(DirectoryExists(file));
  EXPECT_FALSE(DeleteFile(dir_ + "sub/deeper"));  // folders are not deleted
  EXPECT_TRUE(DirectoryExists(dir_ + "sub/deeper"));
  EXPECT_FALSE(ForceDirectories(file + "/x"));  // a file is in the way
  EXPECT_TRUE(DeleteFile(file));
  EXPECT_FALSE(FileExists(file));
}

TEST_F(Files, OpenErrorsNameTheFile) {
  struct {
    std::string name;
    std::uint16_t mode;
    bool create;  // EFCreateError rather than EFOpenError
    const char* reason;
  } const cases[] = {
      {dir_ + "missing", fmOpenRead, false, "No such file or directory"},
      {dir_ + "sub", fmOpenRead | fmShareDenyNone, false, "Is a directory"},
      {dir_ + "sub", fmCreate, true, "Is a directory"},
      {dir_ + "nodir/x", fmCreate, true, "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string verb = c.create ? "Cannot create file \"" : "Cannot open file \"";
    try {
      TFileStream s(c.name, c.mode);
      ADD_FAILURE() << "opened";
    } catch (const EFCreateError& e) {
      // Both handlers check c.create, so an error of the wrong class fails even if its text is
      // right.
      EXPECT_TRUE(c.create);
      EXPECT_EQ(e.Message(), verb + c.name + "\". " + c.reason);
    } catch (const EFOpenError& e) {
      EXPECT_FALSE(c.create);
      EXPECT_EQ(e.Message(), verb + c.name + "\". " + c.reason);
    }
  }
  EXPECT_THROW(ReadFileToString(dir_ + "sub"), EFOpenError);
  EXPECT_THROW(ReadFileToString(dir_ + "missing"), EFOpenError);
}

TEST_F(Files, FileStreamReadsWritesAndTruncates) {
  const std::string name = dir_ + "s.bin";
  std::string bytes(100000, '\0');
  // 7 is odd, so the pattern runs through all 256 byte values, zero, CR and LF included, before it
  // repeats.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  {
    TFileStream s(name, fmCreate);
    s.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    EXPECT_EQ(s.Size(), 100000);
  }
  EXPECT_EQ(ReadFileToString(name), bytes);
  {
    TFileStream s(name, fmOpenRead);
    // Only 10 of the 100000 bytes are left from here. Read returns that short count, while
    // ReadBuffer treats it as an error; the position is set again in between because Read moved it
    // to the end.
    s.SetPosition(99990);
    char buf[20];
    EXPECT_EQ(s.Read(buf, 20), 10);
    s.SetPosition(99990);
    EXPECT_THROW(s.ReadBuffer(buf, 20), EReadError);
    char one = 0;
    EXPECT_THROW(s.WriteBuffer(&one, 1), EWriteError);  // read-only
  }
  {
    TFileStream s(name, fmCreate);  // truncates
    EXPECT_EQ(s.Size(), 0);
  }
  EXPECT_EQ(ReadFileToString(name), "");
}

TEST_F(Files, CreateWithoutLinksReplacesOnlyAPlainFileOfItsOwn) {
  const std::string outside = Write("outside.txt", "keep");
  const std::string fifo = dir_ + "pipe";
  // Nothing ever reads this pipe, so an ordinary blocking open for writing would hang the test
  // instead of failing.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink(outside, dir_ + "soft");
  std::filesystem::create_symlink(dir_ + "nowhere", dir_ + "dangling");
  std::filesystem::create_hard_link(outside, dir_ + "hard");
  struct {
    const char* name;
    const char* reason;  // empty: created
  } const cases[] = {
      {"soft", "The name is a symbolic link."},
      {"dangling", "The name is a symbolic link."},
      {"hard", "The file has other names (hard links)."},
      {"pipe", "The name is not a regular file."},
      {"sub", "Is a directory"},
      {"fresh.sql", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = dir_ + c.name;
    try {
      TFileStream s(name, fmCreate | fmNoFollow);
      s.WriteBuffer("new", 3);
      // Reached only if the create succeeded, so a name that should be refused fails here.
      EXPECT_STREQ(c.reason, "");
    } catch (const EFCreateError& e) {
      EXPECT_EQ(e.Message(), "Cannot create file \"" + name + "\". " + c.reason);
    }
  }
  // A refusal must also leave the target alone: "keep" would be lost if the soft or hard link had
  // been emptied, and "nowhere" would exist if the dangling link had been followed.
  EXPECT_EQ(ReadFileToString(outside), "keep");
  EXPECT_FALSE(std::filesystem::exists(dir_ + "nowhere"));
  EXPECT_EQ(ReadFileToString(dir_ + "fresh.sql"), "new");
  {
    TFileStream s(dir_ + "fresh.sql", fmCreate | fmNoFollow);  // a file of its own is emptied
    EXPECT_EQ(s.Size(), 0);
  }
  EXPECT_EQ(ReadFileToString(dir_ + "fresh.sql"), "");
}

TEST_F(Files, MemoryStream) {
  TMemoryStream m;
  m.WriteBuffer("hello", 5);
  m.SetPosition(1);
  EXPECT_EQ(m.ReadAll(), "ello");
  // Two back from the end of "hello" is position 3, so "LOW" overwrites "lo" and adds one byte,
  // leaving the position at 6.
  m.Seek(-2, TSeekOrigin::soEnd);
  m.WriteBuffer("LOW", 3);
  EXPECT_EQ(m.Data(), "helLOW");
  EXPECT_EQ(m.Seek(-99, TSeekOrigin::soCurrent), -1);
  EXPECT_EQ(m.Position(), 6);
  // The position is at the end here, yet the whole content is saved, not just what follows the
  // position.
  m.SaveToFile(dir_ + "m.bin");
  TMemoryStream n;
  n.LoadFromFile(dir_ + "m.bin");
  EXPECT_EQ(n.Data(), "helLOW");
  TFileStream f(dir_ + "m.bin", fmOpenRead);
  TMemoryStream copy;
  // A count of 0 copies the whole source, here six bytes.
  EXPECT_EQ(copy.CopyFrom(f, 0), 6);
  EXPECT_EQ(copy.Data(), "helLOW");
}

}  // namespace
