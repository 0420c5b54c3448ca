// Firebird texts run by isql on an embedded Firebird 3 database: an index sorts as a whole,
// so one whose columns all sort descending is made a descending index, and one that mixes
// the orders is refused, Firebird having no such index.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "DbServers.h"
#include "SchemaBuilder.h"
#include "core/qvrDBOptions.h"

namespace {

TIdxData* SortedIndex(TBuilder& B, TTblData* Table, const char* Name,
                      std::initializer_list<std::pair<const char*, int>> Columns) {
  TIdxData* index = B.Index(Name, Table, {}, false);
  for (auto [column, order] : Columns) {
    auto* f = new TFldData(index->Owner, nullptr);
    f->SetName(column);
    f->SortOrder = order;
    index->Columns()->AddObject(column, f);
  }
  return index;
}

TEST(FirebirdTexts, IndexSortsAsItsColumnsSay) {
  std::unique_ptr<TDbServer> server = MakeFirebird();
  ASSERT_TRUE(server->Start()) << server->Problem();
  TObjs objs;
  objs.SetServerType(stInterBase);
  objs.IBOptions()->SetSQLServerVersion(st_Firebird_30);
  TBuilder build(objs, "");
  TTblData* table = build.Table("Orders");
  build.Column(table, "Placed", {kDate});
  build.Column(table, "No", {kInteger});
  struct Case {
    TIdxData* index;
    const char* type;  // RDB$INDEX_TYPE as text; empty: the index is refused
  } cases[] = {
      {SortedIndex(build, table, "Newest", {{"Placed", 2}, {"No", 2}}), "1"},
      {SortedIndex(build, table, "Oldest", {{"Placed", 0}, {"No", 1}}), "0"},
      {SortedIndex(build, table, "Mixed", {{"Placed", 2}, {"No", 0}}), ""},
  };
  server->CreateDatabase("sorted");
  TClientRun made = server->Run("sorted", table->GetCreateDDL() + ";");
  ASSERT_FALSE(made.Failed()) << made.Output;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index->GetName());
    const std::string text = c.index->GetCreateDDL();
    EXPECT_EQ(server->Run("sorted", text + ";").Failed(), *c.type == '\0') << text;
    std::vector<std::string> type = server->Query(
        "sorted", "SELECT " + server->Wrap("COALESCE(RDB$INDEX_TYPE, 0)") +
                      " FROM RDB$INDICES WHERE RDB$INDEX_NAME = '" + c.index->GetName() + "';");
    EXPECT_EQ(type, *c.type == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.type})
        << text;
  }
}

}  // namespace
