// Names quoted for Local SQL, read back by SQLite (the engine behind Local SQL here): every
// name must come back exactly as written, whatever it holds.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "parser/dialects/qvrLocalSQLWords.h"

namespace {

// Turns the output-parameter form into a return value so that it can be used inside the SQL
// expression.
std::string Quoted(const std::string& name) {
  std::string r;
  QuoteIdentLocal(name, r);
  return r;
}

TEST(LocalSQLQuoting, NamesSurviveARealEngine) {
  // The process id keeps runs at the same time from sharing one database file.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("dialects_local_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "names.db").string();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);

  const std::string names[] = {
      "orders", "date", "my table", "a\"b", "x\"; DROP TABLE orders; --", "select", "Mixed Case"};
  for (const std::string& name : names) {
    // The name serves as table and as column, so its quoting is tested in both places: a"b gives
    // CREATE TABLE "a""b" ("a""b" INTEGER).
    const std::string sql = "CREATE TABLE " + Quoted(name) + " (" + Quoted(name) + " INTEGER)";
    char* err = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK)
        << sql << ": " << (err ? err : "");
    sqlite3_stmt* st = nullptr;
    // The raw name is bound as a value, so it is compared unquoted with what SQLite stored.
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE name = ?", -1, &st, nullptr),
        SQLITE_OK);
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_ROW) << name;
    sqlite3_finalize(st);
  }
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  // Each table adds one row and no index, so seven names must give seven rows.
  EXPECT_EQ(sqlite3_column_int(st, 0), static_cast<int>(std::size(names)));  // nothing dropped
  sqlite3_finalize(st);
  // Statements must be finalized first, or sqlite3_close reports busy and leaves the connection
  // open.
  sqlite3_close(db);
  std::filesystem::remove_all(dir);
}

}  // namespace
