// Database faults under a real run: a database that cannot be opened, a read-only file or
// folder, another connection holding the write lock, the file filling up, the blob file
// shrinking under a run. Each fault is reported through the executor's or the connection's
// error event, counted where the run counts it, and leaves committed data as it was.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>

#include "RobustFixture.h"
#include "Unprivileged.h"
#include "platform/rtl/Exceptions.h"

namespace robust {
namespace {

constexpr const char* kTwoWrites =
    "create table t (a integer);\r\n"
    "insert into t values (1);\r\n";

using DatabaseFaultTest = RobustTest;

// The connect fails: the connection reports it, every statement that needs the database
// then fails and is counted, and nothing is created where the alias points.
TEST_F(DatabaseFaultTest, UnopenableDatabaseIsReportedAndEveryStatementFails) {
  struct Case {
    const char* name;
    std::function<void(RobustTest&)> arrange;
    const char* connError;  // part of the connection's message
  };
  const Case cases[] = {
      {"missing folder", [](RobustTest& t) { t.SetAlias(t.dir + "nofolder/x.db", false); },
       "Database file not found"},
      {"folder cannot be made",
       [](RobustTest& t) {
         WriteFile(t.dir + "afile", "x");
         t.SetAlias(t.dir + "afile/sub/x.db", true);
       },
       "Cannot create folder"},
      {"file is a folder",
       [](RobustTest& t) {
         ::mkdir((t.dir + "d.db").c_str(), 0755);
         t.SetAlias(t.dir + "d.db", true);
       },
       "unable to open database file"},
      {"file is no database",
       [](RobustTest& t) {
         WriteFile(t.dir + "junk.db", std::string(4096, '\x5A'));
         t.SetAlias(t.dir + "junk.db", false);
       },
       "file is not a database"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    errors.clear();
    connErrors.clear();
    c.arrange(*this);
    Load(kTwoWrites);
    ASSERT_EQ(exec->StatementCount(), 2);
    EXPECT_FALSE(RunAsForm());
    EXPECT_FALSE(conn->GetConnected());
    ASSERT_FALSE(connErrors.empty());
    EXPECT_NE(connErrors[0].find(c.connError), std::string::npos) << connErrors[0];
    // The connection's own reports are not counted; the two failed statements are.
    EXPECT_EQ(exec->ErrorCount, 2);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Disconnected from database...");
    EXPECT_EQ(LastLog(), "< Script executed: 2 errors... >");
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "nofolder"));
  EXPECT_EQ(ReadFileBytes(dir + "junk.db"), std::string(4096, '\x5A'));
  ReportCases("unopenable_database", std::size(cases));
}

// A database the user may read but not write: reads work, every write is refused and
// counted, and the file keeps its rows.
TEST_F(DatabaseFaultTest, ReadOnlyDatabaseRefusesWritesAndKeepsItsRows) {
  struct Case {
    const char* name;
    mode_t folderMode, fileMode;
    const char* error;
  };
  const Case cases[] = {
      {"read-only file", 0755, 0444, "readonly database"},
      {"read-only folder", 0555, 0666, "readonly database"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    const std::string folder = dir + c.name + "/";
    ::mkdir(folder.c_str(), 0755);
    SetAlias(folder + "ro.db", false);
    Prepare("create table t (a integer); insert into t values (1);");
    ::chmod(dbFile.c_str(), c.fileMode);
    ::chmod(folder.c_str(), c.folderMode);
    Load(
        "insert into t values (2);\n"
        "create table u (a integer);\n"
        "select count(*) from t;\n");
    {
      TUnprivileged guard;
      // Where write permission cannot be dropped, the case proves nothing.
      const std::string probe = c.fileMode == 0444 ? dbFile : folder + "probe";
      const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT, 0644);
      if (fd >= 0) {
        ::close(fd);
        if (probe != dbFile) ::unlink(probe.c_str());
        ::chmod(folder.c_str(), 0755);
        GTEST_SKIP() << "write permission cannot be dropped here";
      }
      EXPECT_FALSE(RunAsForm());
    }
    ::chmod(folder.c_str(), 0755);
    EXPECT_TRUE(connErrors.empty()) << connErrors[0];
    EXPECT_EQ(exec->ErrorCount, 2);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    EXPECT_EQ(LastLog(), "< Script executed: 2 errors... >");
    EXPECT_EQ(Read("select a from t"), Lines{"1"});
    EXPECT_EQ(Read("select count(*) from sqlite_master where name = 'u'"), Lines{"0"});
  }
  ReportCases("read_only_database", std::size(cases));
}

// Another connection holds a write transaction, from the start or from a statement on:
// each write then fails with the busy error after the layer's short busy wait, what was
// committed before stays, and break-on-error stops at the first refusal.
TEST_F(DatabaseFaultTest, LockedDatabaseReportsBusyInsteadOfHanging) {
  struct Case {
    const char* name;
    int lockBefore;  // index of the statement before which the lock is taken
    bool breakOnError;
    int errorCount;
    Lines rows;
    const char* tableU;  // whether table u exists afterwards
  };
  const Case cases[] = {
      {"locked from the start", 0, false, 4, {"1"}, "0"},
      {"locked mid-run", 2, false, 2, {"1", "2"}, "1"},
      {"locked mid-run, break on error", 2, true, 1, {"1", "2"}, "1"},
  };
  const auto started = std::chrono::steady_clock::now();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    errors.clear();
    SetAlias(dir + "lock" + std::to_string(c.lockBefore) + std::to_string(c.breakOnError) + ".db",
             true);
    Prepare("create table t (a integer); insert into t values (1);");
    Load(
        "insert into t values (2);\n"
        "create table u (a integer);\n"
        "insert into t values (3);\n"
        "create table w (a integer);\n"
        "select count(*) from t;\n");
    exec->BreakOnError = c.breakOnError;
    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(dbFile.c_str(), &locker), SQLITE_OK);
    auto lock = [&] {
      ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE; INSERT INTO t VALUES (99);", nullptr,
                             nullptr, nullptr),
                SQLITE_OK);
    };
    if (c.lockBefore == 0) lock();
    exec->OnBeforeStatementExecute = [&](TObject*, int index) {
      if (index == c.lockBefore && c.lockBefore > 0) lock();
    };
    EXPECT_FALSE(RunAsForm());
    sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(locker);
    exec->OnBeforeStatementExecute = nullptr;

    EXPECT_EQ(exec->ErrorCount, c.errorCount);
    ASSERT_EQ(errors.size(), static_cast<std::size_t>(c.errorCount));
    for (const std::string& e : errors) EXPECT_NE(e.find("locked"), std::string::npos) << e;
    EXPECT_EQ(CountLog("< Break on Error! >"), c.breakOnError ? 1 : 0);
    EXPECT_EQ(LastLog(), "< Script executed: " + std::to_string(c.errorCount) + " errors... >");
    EXPECT_EQ(Read("select a from t order by a"), c.rows);
    EXPECT_EQ(Read("select count(*) from sqlite_master where name = 'u'"), Lines{c.tableU});
  }
  // A loose bound that only a hang breaks: each refusal waits about one second.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
  ReportCases("locked_database", std::size(cases));
}

// The database file reaches its page limit in the middle of a run: the statement that
// grows it fails with the full-disk error and is rolled back; what was committed stays.
TEST_F(DatabaseFaultTest, FullDatabaseFailsTheGrowingStatementOnly) {
  struct Case {
    bool breakOnError;
    int errorCount;
  };
  const Case cases[] = {{false, 2}, {true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.breakOnError ? "break on error" : "go on after errors");
    log.clear();
    errors.clear();
    SetAlias(dir + (c.breakOnError ? "full1.db" : "full0.db"), true);
    Prepare("create table t (id integer primary key, data blob); insert into t values (1, x'01');");
    Load(
        "insert into t (id, data) values (2, x'02');\n"
        "create table marker (a integer);\n"
        // The limit cannot go below the file's size: the file may not grow any more.
        "PRAGMA max_page_count = 1;\n"
        "insert into t (id, data)\n"
        "  with recursive c(x) as (select 3 union all select x + 1 from c where x < 200)\n"
        "  select x, randomblob(4000) from c;\n"
        "insert into t (id, data) values (300, randomblob(100000));\n"
        "select count(*) from t;\n");
    exec->BreakOnError = c.breakOnError;
    EXPECT_FALSE(RunAsForm());
    EXPECT_EQ(exec->ErrorCount, c.errorCount);
    ASSERT_EQ(errors.size(), static_cast<std::size_t>(c.errorCount));
    for (const std::string& e : errors) EXPECT_NE(e.find("full"), std::string::npos) << e;
    EXPECT_EQ(Read("select id, hex(data) from t order by id"), (Lines{"1|01", "2|02"}));
    EXPECT_EQ(Read("select count(*) from marker"), Lines{"0"});
    EXPECT_EQ(Read("pragma integrity_check"), Lines{"ok"});
  }
  ReportCases("full_database", std::size(cases));
}

// Runs the loaded script as the program does in a child process: Arrange sets up the child
// (a limit, a file system of its own) and returns why it could not, or nothing; Finish runs
// after the run. The child's error events come back one per line; an exception that escapes
// the run comes back as "escaped: <message>".
Lines RunInChild(RobustTest& t, const std::function<std::string()>& arrange,
                 const std::function<void()>& finish) {
  int fds[2];
  if (::pipe(fds) != 0) return {"pipe failed"};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    std::string out = arrange();
    if (out.empty()) {
      t.exec->OnErrorMessage = [&out](TObject*, const std::string& e) { out += e + "\n"; };
      try {
        t.RunAsForm();
      } catch (const Exception& e) {
        out += "escaped: " + e.Message() + "\n";
      }
      finish();
    } else {
      out = "unavailable: " + out + "\n";
    }
    if (::write(fds[1], out.data(), out.size()) < 0) ::_exit(2);
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, n);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  Lines lines;
  for (std::size_t p = 0, e; (e = text.find('\n', p)) != std::string::npos; p = e + 1)
    lines.push_back(text.substr(p, e - p));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) lines.push_back("child died");
  return lines;
}

// In the child: files may not grow past limit bytes. A write past it fails with EFBIG.
std::string LimitFileSize(rlim_t limit) {
  ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing us
  const rlimit lim{limit, limit};
  return ::setrlimit(RLIMIT_FSIZE, &lim) == 0 ? "" : std::strerror(errno);
}

// In the child: a file system of size bytes of its own, mounted on folder in a mount
// namespace of the child's own, so that a write beyond it fails with ENOSPC, as on a full
// disk. Needs the right to mount (root).
std::string MountSmallDisk(const std::string& folder, const char* size) {
  if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("tmpfs", folder.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) != 0)
    return std::string("mount: ") + std::strerror(errno);
  return "";
}

// A write of the database file fails. The commit it belongs to fails and is rolled back,
// the run goes on, and the file keeps what was committed before. On a full disk (no space
// left) SQLite reports "database or disk is full"; a write that fails for another reason
// (here the file-size limit) is its "disk I/O error".
TEST_F(DatabaseFaultTest, WriteFailureRollsBackAndKeepsTheFileSound) {
  const char* const atDefinition =
      "insert into t values (2, randomblob(400000));\n"
      "create table marker (a integer);\n"
      "insert into t values (3, x'03');\n";
  const char* const atFinalCommit =
      "insert into t values (3, x'03');\n"
      "insert into t values (2, randomblob(400000));\n";
  struct Case {
    const char* name;
    bool fullDisk;  // else the file-size limit
    const char* script;
    Lines errorParts;  // in order; "escaped" for the exception out of the final commit
    Lines rows;
  };
  const Case cases[] = {
      {"full disk, at the commit of a definition statement",
       true,
       atDefinition,
       {"database or disk is full"},
       {"1|1", "3|1"}},
      {"full disk, at the final commit of the run",
       true,
       atFinalCommit,
       {"escaped: database or disk is full"},
       {"1|1"}},
      {"file-size limit, at the commit of a definition statement",
       false,
       atDefinition,
       {"disk I/O error"},
       {"1|1", "3|1"}},
      {"file-size limit, at the final commit of the run",
       false,
       atFinalCommit,
       {"escaped: disk I/O error"},
       {"1|1"}},
  };
  const std::string prepare =
      "create table t (id integer primary key, data blob);"
      "insert into t values (1, x'01');";
  int tried = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string kept = dir + std::to_string(tried) + ".db";  // read back from here
    Lines got;
    Load(c.script);
    if (c.fullDisk) {
      // The database lives on the small disk, which goes with the child: the child copies
      // the file out after the run.
      const std::string disk = dir + "disk" + std::to_string(tried);
      ::mkdir(disk.c_str(), 0755);
      SetAlias(disk + "/full.db", true);
      got = RunInChild(
          *this,
          [&] {
            std::string why = MountSmallDisk(disk, "256k");
            if (why.empty()) Prepare(prepare);
            return why;
          },
          [&] { std::filesystem::copy_file(dbFile, kept); });
      if (!got.empty() && got[0].rfind("unavailable: ", 0) == 0) {
        std::printf("skipped (%s): %s\n", c.name, got[0].c_str());
        continue;
      }
    } else {
      SetAlias(kept, true);
      Prepare(prepare);
      got = RunInChild(
          *this, [] { return LimitFileSize(64 * 1024); }, [] {});
    }
    ++tried;
    dbFile = kept;
    ASSERT_EQ(got.size(), c.errorParts.size()) << (got.empty() ? "" : got[0]);
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_NE(got[i].find(c.errorParts[i]), std::string::npos) << got[i];
    EXPECT_EQ(Read("pragma integrity_check"), Lines{"ok"});
    EXPECT_EQ(Read("select id, length(data) from t order by id"), c.rows);
    EXPECT_EQ(Read("select count(*) from sqlite_master where name = 'marker'"), Lines{"0"});
  }
  ReportCases("disk_full", static_cast<std::size_t>(tried));
}

// The blob file changes between SET BLOBFILE and the statements that read it. A range that
// is no longer there is reported and counted once, its parameter binds NULL and the
// statement still runs; a file removed from its folder stays readable through the open file.
TEST_F(DatabaseFaultTest, BlobFileShrinkingUnderARunIsReportedPerRange) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> fault;
    Lines rows;
    int errorCount;
  };
  const Case cases[] = {
      {"shrunk to 4 bytes",
       [](const std::string& f) { ASSERT_EQ(::truncate(f.c_str(), 4), 0); },
       {"1|F0F1F2F3|blob", "2||null", "3||blob"},
       1},
      {"emptied",
       [](const std::string& f) { ASSERT_EQ(::truncate(f.c_str(), 0), 0); },
       {"1||null", "2||null", "3||blob"},
       2},
      {"deleted",
       [](const std::string& f) { ASSERT_EQ(::unlink(f.c_str()), 0); },
       {"1|F0F1F2F3|blob", "2|F8F9FAFBFCFDFEFF|blob", "3||blob"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    SetAlias(dir + std::string(c.name) + ".db", true);
    std::string bytes;
    for (int i = 0; i < 16; ++i) bytes.push_back(static_cast<char>(0xF0 + i));
    WriteFile(dir + "data.bin", bytes);
    Load(
        "create table b (id integer, data blob);\n"
        "SET BLOBFILE 'data.bin';\n"
        "insert into b values (1, :H00000000_00000004);\n"
        "insert into b values (2, :h00000008_00000008);\n"
        "insert into b values (3, :H00000000_00000000);\n");
    ASSERT_EQ(exec->StatementCount(), 5);
    exec->OnBeforeStatementExecute = [&](TObject*, int index) {
      if (index == 2) c.fault(dir + "data.bin");
    };
    EXPECT_EQ(RunAsForm(), c.errorCount == 0);
    exec->OnBeforeStatementExecute = nullptr;
    EXPECT_EQ(exec->ErrorCount, c.errorCount);
    EXPECT_EQ(errors.size(), static_cast<std::size_t>(c.errorCount));
    EXPECT_EQ(Read("select id, hex(data), typeof(data) from b order by id"), c.rows);
  }
  ReportCases("blob_file_shrinking", std::size(cases));
}

}  // namespace
}  // namespace robust
