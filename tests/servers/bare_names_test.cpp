// Names that could end a statement, run on the servers of the dialects that write names
// bare: SQLite for the generic server type with quote style 0, Firebird 3 on a database of
// SQL dialect 1. Every name either reads back as one name or its statement is refused, and
// the canary table stands either way. And PostgreSQL names longer than the server keeps,
// refused before the server can cut two of them into one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "Catalogs.h"
#include "DbServers.h"
#include "core/qvrDBOptions.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Tbl.h"

namespace {

struct TNameCase {
  std::string Table;   // as the model names it
  std::string Column;  // as the model names it
  std::string Stored;  // "table T" as the catalog names it; empty: the server refuses it
};

TTblData* AddTable(TObjs& Objs, const std::string& Name, const std::string& Column) {
  auto* t = new TTblData(&Objs);
  t->SetName(Name);
  auto* f = new TFldData(&Objs, t);
  f->SetName(Column);
  f->TableName = Name;
  f->DataType = 1;  // INTEGER
  t->Columns()->AddObject(Column, f);
  Objs.AddObject(t, true);
  return t;
}

std::vector<std::string> Tables(TCatalog& Catalog, TDbServer& Server, const std::string& Db) {
  std::vector<std::string> out;
  for (std::string& n : Catalog.Names(Server, Db))
    if (n.rfind("table ", 0) == 0 || n.rfind("column ", 0) == 0) out.push_back(std::move(n));
  std::sort(out.begin(), out.end());
  return out;
}

// Each table's create and drop text run on their own, then the whole script in a second
// database: what the cases expect is made or refused, the canary stands throughout, and the
// drops leave only the canary.
void RunCases(TDbServer& Server, TCatalog& Catalog, TObjs& Objs,
              const std::vector<TNameCase>& Cases, const std::string& Canary,
              void (TDbServer::*Create)(const std::string&)) {
  std::vector<TTblData*> tables;
  for (const TNameCase& c : Cases) tables.push_back(AddTable(Objs, c.Table, c.Column));
  const std::vector<std::string> canaryOnly = {"column canary.x", "table canary"};
  // SQLite keeps the canary's name as written, Firebird upper-cases it.
  auto lower = [&](std::vector<std::string> V) {
    for (std::string& s : V) {
      if (s == "table " + Canary) s = "table canary";
      if (s == "column " + Canary + ".X") s = "column canary.x";
    }
    std::sort(V.begin(), V.end());
    return V;
  };
  auto standing = [&](const std::string& Db) {
    const std::vector<std::string> names = lower(Tables(Catalog, Server, Db));
    return std::binary_search(names.begin(), names.end(), "table canary");
  };

  (Server.*Create)("each");
  ASSERT_FALSE(Server.Run("each", "CREATE TABLE canary (x INTEGER);").Failed());
  std::vector<std::string> want = canaryOnly;
  int refused = 0;
  for (size_t i = 0; i < Cases.size(); ++i) {
    const TNameCase& c = Cases[i];
    const std::string text = tables[i]->GetCreateDDL() + ";";
    TClientRun run = Server.Run("each", text);
    EXPECT_EQ(run.Failed(), c.Stored.empty()) << text << "\n" << run.Output;
    if (c.Stored.empty()) {
      ++refused;
      continue;
    }
    want.push_back(c.Stored);
    want.push_back("column " + c.Stored.substr(6) + "." + c.Column);
  }
  EXPECT_TRUE(standing("each")) << "the canary table is gone";
  EXPECT_EQ(lower(Tables(Catalog, Server, "each")), lower(want));
  for (size_t i = 0; i < Cases.size(); ++i) {
    const std::string text = tables[i]->GetDropDDL() + ";";
    EXPECT_EQ(Server.Run("each", text).Failed(), Cases[i].Stored.empty()) << text;
  }
  EXPECT_EQ(lower(Tables(Catalog, Server, "each")), lower(canaryOnly)) << "after the drops";

  (Server.*Create)("whole");
  ASSERT_FALSE(Server.Run("whole", "CREATE TABLE canary (x INTEGER);").Failed());
  Objs.BuildScript();
  std::string script;
  for (int i = 0; i < Objs.Lines()->Count(); ++i) script += (*Objs.Lines())[i] + "\r\n";
  TClientRun run = Server.Run("whole", script);
  EXPECT_EQ(run.Errors, refused) << script << "\n" << run.Output;
  EXPECT_TRUE(standing("whole")) << "the canary table is gone";
  EXPECT_EQ(lower(Tables(Catalog, Server, "whole")), lower(want)) << script;
}

// Without a database name and a character set the script has no header lines.
std::unique_ptr<TObjs> Structure(TServerType Type) {
  auto objs = std::make_unique<TObjs>();
  objs->SetServerType(Type);
  return objs;
}

const char* const kEscape = "X (C INT);DROP TABLE CANARY;--";

// Quote style 0, the value after construction: plain names bare as before, every other name
// one double-quoted name that SQLite reads back as written.
TEST(BareNamesOnServers, GenericQuoteStyleZeroOnSQLite) {
  std::unique_ptr<TDbServer> server = MakeSQLite();
  ASSERT_TRUE(server->Start()) << server->Problem();
  auto objs = Structure(stGeneric);
  ASSERT_EQ(objs->QuoteStyle, 0);
  const std::vector<TNameCase> cases = {
      {"Orders", "c", "table Orders"},
      {"Order_Lines2", "Qty", "table Order_Lines2"},
      {kEscape, "c", std::string("table ") + kEscape},
      {"Quoted Column", "c\" INT);DROP TABLE canary;--", "table Quoted Column"},
      {"it\"s", "c", "table it\"s"},
      {"semi;colon", "c", "table semi;colon"},
      {"dash--dash", "c", "table dash--dash"},
      {"paren(x", "c", "table paren(x"},
      {"dot.ted", "c", "table dot.ted"},
      {"na\xc3\xafve", "c", "table na\xc3\xafve"},
      {"2nd", "c", "table 2nd"},
      // A reserved word is a plain identifier and stays bare: SQLite refuses it cleanly.
      {"select", "c", ""},
  };
  RunCases(*server, *SQLiteCatalog(), *objs, cases, "canary", &TDbServer::CreateDatabase);
}

// Dialect 1 has no quoted names (a double-quoted text is a string), so a name that is no
// plain identifier is refused; before, the escaping name dropped the canary.
TEST(BareNamesOnServers, FirebirdDialectOneRefusesWhatItCannotName) {
  std::unique_ptr<TDbServer> server = MakeFirebird();
  ASSERT_TRUE(server->Start()) << server->Problem();
  auto objs = Structure(stInterBase);
  objs->IBOptions()->SetSQLServerVersion(st_Firebird_30);
  objs->IBOptions()->SetSQLDialect(1);
  const std::vector<TNameCase> cases = {
      {"ORDERS", "C", "table ORDERS"},
      {"order_lines2", "QTY", "table ORDER_LINES2"},  // a bare name is upper-cased
      {"A$B", "C", "table A$B"},
      {kEscape, "C", ""},
      {"QUOTED_COLUMN", "C\" INT);DROP TABLE CANARY;--", ""},
      {"ORDER LINES", "C", ""},
      {"IT\"S", "C", ""},
      {"SEMI;COLON", "C", ""},
      {"DOT.TED", "C", ""},
      {"NA\xc3\x8fVE", "C", ""},
      // A reserved word stays bare, as before; the server refuses it.
      {"ORDER", "C", ""},
  };
  RunCases(*server, *FirebirdCatalog(), *objs, cases, "CANARY", &TDbServer::CreateDialect1Database);
}

std::string AsWritten(const std::string& Name) {
  return Name;
}

// Dialect 1 keeps only plain names, upper-cased.
std::string UpperCased(const std::string& Name) {
  std::string s;
  for (unsigned char c : Name) s += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return s;
}

// Names built at random (a fixed seed) from plain pieces and pieces that can end a word, a
// literal, a statement or a comment; one script creates a table of each. Afterwards the
// catalog holds, besides the canary, exactly the names that were not refused, each as the
// server stores it (Stored), and each refusal is one error of the run.
void RunRandomNames(TDbServer& Server, TCatalog& Catalog, TObjs& Objs,
                    void (TDbServer::*Create)(const std::string&),
                    std::string (*Stored)(const std::string&)) {
  static const char* const kPieces[] = {
      "a",      "B",   "x1", "_", "$",  "9",  " ", "\"", "'",        ";",  "--",
      "(",      ")",   ",",  ".", "/*", "*/", "`", "]",  "\xc3\xa9", "\t", "DROP TABLE canary",
      "select", "END",
  };
  std::uint32_t seed = 24;
  auto next = [&seed](std::uint32_t N) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % N;
  };
  std::vector<std::string> names;
  std::vector<std::string> folded;  // no two names that a server may fold into one
  while (names.size() < 300) {
    std::string name;
    for (std::uint32_t i = 0, n = 1 + next(4); i < n; ++i)
      name += kPieces[next(std::size(kPieces))];
    const std::string key = UpperCased(name);
    if (name.size() > 24 || std::find(folded.begin(), folded.end(), key) != folded.end()) continue;
    folded.push_back(key);
    names.push_back(name);
    AddTable(Objs, name, "c");
  }
  (Server.*Create)("random");
  ASSERT_FALSE(Server.Run("random", "CREATE TABLE canary (x INTEGER);").Failed());
  Objs.BuildScript();
  std::string script;
  for (int i = 0; i < Objs.Lines()->Count(); ++i) script += (*Objs.Lines())[i] + "\r\n";
  TClientRun run = Server.Run("random", script);

  std::vector<std::string> got;
  bool canary = false;
  for (const std::string& n : Catalog.Names(Server, "random")) {
    if (n.rfind("table ", 0) != 0) continue;
    if (n == "table canary" || n == "table CANARY") {
      canary = true;
      continue;
    }
    got.push_back(n.substr(6));
  }
  EXPECT_TRUE(canary) << "the canary table is gone";
  int made = 0;
  for (const std::string& name : names) {
    auto at = std::find(got.begin(), got.end(), Stored(name));
    if (at == got.end()) continue;
    ++made;
    got.erase(at);
  }
  EXPECT_TRUE(got.empty()) << "tables no name asked for, first: " << (got.empty() ? "" : got[0]);
  EXPECT_EQ(run.Errors, static_cast<int>(names.size()) - made) << run.Output;
  std::printf("[ servers ] %d of %zu random names made, the others refused\n", made, names.size());
}

TEST(BareNamesOnServers, RandomNamesReadBackOrAreRefused) {
  {
    SCOPED_TRACE("SQLite, generic quote style 0");
    std::unique_ptr<TDbServer> server = MakeSQLite();
    ASSERT_TRUE(server->Start()) << server->Problem();
    auto objs = Structure(stGeneric);
    RunRandomNames(*server, *SQLiteCatalog(), *objs, &TDbServer::CreateDatabase, AsWritten);
  }
  {
    SCOPED_TRACE("Firebird, dialect 1");
    std::unique_ptr<TDbServer> server = MakeFirebird();
    ASSERT_TRUE(server->Start()) << server->Problem();
    auto objs = Structure(stInterBase);
    objs->IBOptions()->SetSQLServerVersion(st_Firebird_30);
    objs->IBOptions()->SetSQLDialect(1);
    RunRandomNames(*server, *FirebirdCatalog(), *objs, &TDbServer::CreateDialect1Database,
                   UpperCased);
  }
}

// Two tables whose names share the 63 bytes PostgreSQL keeps, beside a table of just those
// 63 bytes: the long ones are refused (the hook hears of each), so neither their creates nor
// their drops reach the short one, which the server would otherwise have dropped.
TEST(BareNamesOnServers, PostgreSQLRefusesNamesItWouldCut) {
  std::unique_ptr<TDbServer> server = MakePostgreSQL();
  ASSERT_TRUE(server->Start()) << server->Problem();
  std::vector<std::string> refusals;
  const TErrorHookProc saved = ErrorHook;
  ErrorHook = [&](const std::string& Message) { refusals.push_back(Message); };
  auto objs = Structure(stPostgreSQL);
  const std::string stem(63, 'k');
  const std::vector<TNameCase> cases = {
      {stem, "c", "table " + stem},
      {stem + "_1", "c", ""},
      {stem + "_2", "c", ""},
  };
  RunCases(*server, *PostgreSQLCatalog(), *objs, cases, "canary", &TDbServer::CreateDatabase);
  ErrorHook = saved;
  EXPECT_FALSE(refusals.empty());
  for (const std::string& r : refusals)
    EXPECT_EQ(r.rfind("Name refused, longer than the 63 bytes PostgreSQL keeps: " + stem + "_", 0),
              0u)
        << r;
}

// A word that PostgreSQL 15 reserves and the dialect's word list does not hold is written
// bare like any plain name: the server refuses that statement alone, and the canary stands.
TEST(BareNamesOnServers, PostgreSQLRefusesAWordItReservesBeyondTheList) {
  std::unique_ptr<TDbServer> server = MakePostgreSQL();
  ASSERT_TRUE(server->Start()) << server->Problem();
  auto objs = Structure(stPostgreSQL);
  const std::vector<TNameCase> cases = {
      {"window", "c", ""},
      {"orders", "c", "table orders"},
  };
  RunCases(*server, *PostgreSQLCatalog(), *objs, cases, "canary", &TDbServer::CreateDatabase);
}

}  // namespace
