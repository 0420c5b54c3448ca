// Names quoted by a structure of the generic server type, run through SQLite (which reads
// all three quote styles): no name may carry a statement of its own out of its quotes, and
// names in single or double quotes come back exactly as written. (SQLite's brackets cannot
// hold a "]" at all, so there a doubled one is refused instead of read back.)
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "schema/qvrClasses.h"

namespace {

bool HasTable(sqlite3* db, const std::string& name) {
  sqlite3_stmt* st = nullptr;
  EXPECT_EQ(
      sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?", -1,
                         &st, nullptr),
      SQLITE_OK);
  sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
  const bool found = sqlite3_step(st) == SQLITE_ROW;
  sqlite3_finalize(st);
  return found;
}

TEST(GenericQuoting, CraftedNamesStayInsideTheirQuotes) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("generic_quoting_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "names.db").string();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE orders (id INTEGER)", nullptr, nullptr, nullptr),
            SQLITE_OK);

  struct Case {
    std::uint8_t style;
    const char* name;
    bool readBack;
  } cases[] = {
      {2, "a'b", true},  {2, "p' (x INTEGER); DROP TABLE orders; --", true},
      {3, "a\"b", true}, {3, "q\" (x INTEGER); DROP TABLE orders; --", true},
      {4, "a[b", true},  {4, "r] (x INTEGER); DROP TABLE orders; --", false},
  };
  for (const Case& c : cases) {
    TObjs objs;
    objs.SetServerType(stGeneric);
    objs.QuoteStyle = c.style;
    TDbObj obj(&objs);
    // sqlite3_exec runs every statement of the text, as a script client does.
    const std::string sql =
        "CREATE TABLE " + obj.QuoteName(c.name) + " (" + obj.QuoteName("c") + " INTEGER)";
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    if (c.readBack) {
      EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (err != nullptr ? err : "");
      EXPECT_TRUE(HasTable(db, c.name)) << sql;
    }
    sqlite3_free(err);
    EXPECT_TRUE(HasTable(db, "orders")) << sql;
  }
  sqlite3_close(db);
  std::filesystem::remove_all(dir);
}

}  // namespace
