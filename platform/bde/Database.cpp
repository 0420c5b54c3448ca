// The database component on SQLite, and the session of live database components.
#include "platform/bde/Database.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/bde/Aliases.h"
#include "platform/bde/Query.h"
#include "platform/bde/SqliteError.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"

namespace {

// A locked database answers "database is locked" after this wait instead of hanging.
constexpr int BusyTimeoutMs = 1000;

std::vector<TDatabase*>& Session() {
  static std::vector<TDatabase*> databases;
  return databases;
}

std::uint64_t& SessionCounter() {
  static std::uint64_t version = 0;
  return version;
}

}  // namespace

TDatabase::TDatabase(TComponent* AOwner) : TComponent(AOwner) {
  Session().push_back(this);
  ++SessionCounter();
}

TDatabase::~TDatabase() {
  auto& s = Session();
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  ++SessionCounter();
  // Closing must not throw out of a destructor; a failing close only loses the handle.
  try {
    Disconnect();
  } catch (const Exception&) {
  }
}

TDatabase* TDatabase::FindDatabase(std::string_view Name) {
  for (TDatabase* db : Session())
    if (AnsiSameText(db->DatabaseName, Name)) return db;
  return nullptr;
}

std::uint64_t TDatabase::SessionVersion() {
  return SessionCounter();
}

void TDatabase::SetConnected(bool Value) {
  if (Value == Connected()) return;
  if (Value)
    Connect();
  else
    Disconnect();
}

void TDatabase::Connect() {
  // Nothing reads SQLite's memory statistics; without them an allocation takes no lock. The
  // setting only takes before SQLite starts, so it is made once, ahead of the first open.
  static const bool memStatusOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
  (void)memStatusOff;
  const TAliasInfo alias = ResolveAlias(AliasName);
  // One thread uses a connection at a time, so SQLite need not lock it on every call.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  if (alias.Create) {
    const std::string dir = ExtractFileDir(alias.Path);
    if (!dir.empty() && !DirectoryExists(dir) && !ForceDirectories(dir))
      throw EDatabaseError("Cannot create folder " + dir + " for alias " + alias.Name);
    flags |= SQLITE_OPEN_CREATE;
  } else if (!FileExists(alias.Path)) {
    throw EDatabaseError("Database file not found: " + alias.Path + " (alias " + alias.Name + ")");
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(alias.Path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string msg = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    throw EDatabaseError(msg + ": " + alias.Path);
  }
  sqlite3_busy_timeout(db, BusyTimeoutMs);
  // Reading the schema now refuses a file that is no database at connect time.
  rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    std::string msg = sqlite3_errmsg(db);
    sqlite3_close(db);
    throw EDatabaseError(msg + ": " + alias.Path);
  }
  handle_ = db;
  fileName_ = alias.Path;
}

void TDatabase::Disconnect() {
  if (handle_ == nullptr) return;
  // Queries close first so that no statement keeps the connection busy.
  while (!queries_.empty()) queries_.back()->DatabaseClosed();
  sqlite3* db = handle_;
  handle_ = nullptr;
  // An open transaction ends with the connection (SQLite rolls it back).
  if (sqlite3_close(db) != SQLITE_OK) sqlite3_close_v2(db);
}

void TDatabase::Execute(const char* sql) {
  if (handle_ == nullptr) throw EDatabaseError("Database " + DatabaseName + " is not connected");
  int rc = sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) RaiseSqliteError(handle_, rc);
}

void TDatabase::StartTransaction() {
  Execute("BEGIN");
}
void TDatabase::Commit() {
  Execute("COMMIT");
}
void TDatabase::Rollback() {
  Execute("ROLLBACK");
}

bool TDatabase::InTransaction() const {
  return handle_ != nullptr && sqlite3_get_autocommit(handle_) == 0;
}

void TDatabase::AttachQuery(TQuery* Query) {
  if (std::find(queries_.begin(), queries_.end(), Query) == queries_.end())
    queries_.push_back(Query);
}

void TDatabase::DetachQuery(TQuery* Query) {
  queries_.erase(std::remove(queries_.begin(), queries_.end(), Query), queries_.end());
}
