// Raising SQLite failures as the database error, with SQLite's own message.
#pragma once

#include <string>

struct sqlite3;

// Raises EDatabaseError with sqlite3_errmsg of db (or the code's text when db is null).
[[noreturn]] void RaiseSqliteError(sqlite3* db, int code);
