// Raising SQLite failures as the database error.
#include "platform/bde/SqliteError.h"

#include <sqlite3.h>

#include "platform/rtl/Exceptions.h"

void RaiseSqliteError(sqlite3* db, int code) {
  const char* msg = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  throw EDatabaseError(msg != nullptr ? msg : "SQLite error " + std::to_string(code));
}
