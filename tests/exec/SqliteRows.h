// Reading a SQLite file's rows back through a raw connection of its own, the way another
// program would see what was committed.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

// The rows of a query on File as "a|b" lines (NULL as "null"); an error comes back as one
// line "error: <message>".
inline std::vector<std::string> ReadSqliteRows(const std::string& File, const std::string& Sql) {
  sqlite3* raw = nullptr;
  std::vector<std::string> rows;
  if (sqlite3_open_v2(File.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    rows.push_back(std::string("error: ") + sqlite3_errmsg(raw));
    sqlite3_close(raw);
    return rows;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(raw, Sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    rows.push_back(std::string("error: ") + sqlite3_errmsg(raw));
    sqlite3_close(raw);
    return rows;
  }
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::string row;
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
      const unsigned char* v = sqlite3_column_text(st, i);
      row += (i ? "|" : "") + (v ? std::string(reinterpret_cast<const char*>(v)) : "null");
    }
    rows.push_back(row);
  }
  sqlite3_finalize(st);
  sqlite3_close(raw);
  return rows;
}
