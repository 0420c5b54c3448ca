// The fault tests' fixture: a temporary folder with an alias file, the program's component
// stack (database, BDE connection, Local SQL executor) on a real SQLite file in it, every log
// line and error captured, and a second raw SQLite connection to read back what was committed.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "SqliteRows.h"
#include "Unprivileged.h"
#include "core/bde/qvrConnection_BDE.h"
#include "exec/qvrLocalSQLExec.h"
#include "platform/bde/Database.h"

namespace robust {

using Lines = std::vector<std::string>;

// True under the sanitizer run, which makes the big inputs smaller.
inline bool Sanitized() {
  return std::getenv("QVR_SANITIZED") != nullptr;
}

// The folder for the scratch folders: the temporary folder, unless the unprivileged user
// that the permission cases switch to cannot reach it (a private $TMPDIR of mode 0700 when
// the run is root); then /tmp.
inline std::filesystem::path ScratchBase() {
  const std::filesystem::path own = std::filesystem::temp_directory_path();
  for (const std::filesystem::path& candidate : {own, std::filesystem::path("/tmp")}) {
    const TUnprivileged unprivileged;
    struct stat st {};
    // Resolving "candidate/." needs search permission on it and on every folder above it.
    if (::stat((candidate / ".").c_str(), &st) == 0) return candidate;
  }
  return own;
}

// Prints how many cases a table tried, so the test output shows it.
inline void ReportCases(const char* table, std::size_t n) {
  std::printf("robust %s: %zu cases\n", table, n);
  ::testing::Test::RecordProperty(std::string("cases_") + table, static_cast<int>(n));
}

inline void WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadFileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class RobustTest : public ::testing::Test {
 public:
  void SetUp() override {
    std::string tmpl = (ScratchBase() / "robust_XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl + "/";
    // Others may read it: the read-only case runs file access as an unprivileged user.
    ::chmod(tmpl.c_str(), 0755);
    const char* old = std::getenv("LOCALSQL_ALIASES");
    hadAliases = old != nullptr;
    if (hadAliases) oldAliases = old;
    SetAlias(dir + "test.db", true);
    MakeStack();
  }
  void TearDown() override {
    exec.reset();
    conn.reset();
    db.reset();
    if (hadAliases)
      ::setenv("LOCALSQL_ALIASES", oldAliases.c_str(), 1);
    else
      ::unsetenv("LOCALSQL_ALIASES");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Points the alias ROBUST at a database file.
  void SetAlias(const std::string& path, bool create) {
    dbFile = path;
    WriteFile(dir + "aliases.ini", "[ROBUST]\nDRIVER=SQLITE\nPATH=" + path +
                                       "\nCREATE=" + (create ? "TRUE" : "FALSE") + "\n");
    ::setenv("LOCALSQL_ALIASES", (dir + "aliases.ini").c_str(), 1);
  }

  void MakeStack() {
    db = std::make_unique<TDatabase>(nullptr);
    db->SetName("Database");
    db->AliasName = "ROBUST";
    db->DatabaseName = "robustdb";
    conn = std::make_unique<TQVRConnectionBDE>(nullptr);
    conn->SetName("QVRConnectionBDE");
    conn->SetDatabase(db.get());
    conn->OnErrorMessage = [this](TObject*, const std::string& t) { connErrors.push_back(t); };
    exec = std::make_unique<TLocalSQLExec>(nullptr);
    exec->SetName("LocalSQLExec");
    exec->SetQVRConnection(conn.get());
    exec->OnLogNextLine = [this](TObject*, const std::string& t) {
      ++logCount;
      if (keepLog) log.push_back(t);
    };
    exec->OnErrorMessage = [this](TObject*, const std::string& t) { errors.push_back(t); };
  }

  std::string Script(const std::string& name, const std::string& bytes) {
    WriteFile(dir + name, bytes);
    return dir + name;
  }
  // Loads a script file written from bytes.
  void Load(const std::string& bytes) { exec->LoadFromFile(Script("script.sql", bytes)); }

  // Runs the loaded statements as the program's "Execute" does.
  bool RunAsForm() {
    conn->SetConnected(true);
    const bool ok = exec->Execute();
    conn->SetConnected(false);
    return ok;
  }

  // The rows of a query on the database file as "a|b" lines, through a raw connection;
  // an error comes back as one line "error: <message>".
  Lines Read(const std::string& sql) const { return ReadSqliteRows(dbFile, sql); }

  // Runs SQL on the database file through a raw connection of its own (setting up data).
  void Prepare(const std::string& sql) const {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(dbFile.c_str(), &raw), SQLITE_OK);
    char* msg = nullptr;
    const int rc = sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &msg);
    const std::string text = msg ? msg : "";
    sqlite3_free(msg);
    sqlite3_close(raw);
    ASSERT_EQ(rc, SQLITE_OK) << text;
  }

  int CountLog(const std::string& prefix) const {
    int n = 0;
    for (const std::string& l : log) n += l.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  std::string LastLog() const { return log.empty() ? std::string() : log.back(); }

  std::string dir;
  std::string dbFile;
  std::unique_ptr<TDatabase> db;
  std::unique_ptr<TQVRConnectionBDE> conn;
  std::unique_ptr<TLocalSQLExec> exec;
  Lines log;
  bool keepLog = true;  // off for the huge scripts: only the count is kept
  std::size_t logCount = 0;
  Lines errors;      // the executor's (and during a load the parser's) error events
  Lines connErrors;  // the connection's own error events

 private:
  bool hadAliases = false;
  std::string oldAliases;
};

}  // namespace robust
