// The DDL script writer's output run on real servers: PostgreSQL 15 and MariaDB in scratch
// folders, Firebird 3 on an embedded database file, SQLite for the Local SQL and generic
// server types. Each schema is written once, then run entry by entry and once whole through
// the server's own command-line client; the test checks that every entry outside the short
// list of refusals below is accepted, that names, descriptions and defaults read back from
// the catalog equal the model, that a canary table outlives names built to escape their
// quotes, and that the drop texts remove what the script made.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Catalogs.h"
#include "DbServers.h"
#include "Schemas.h"
#include "core/qvrDBOptions.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Ctr.h"
#include "schema_kinds/qvrComp_Gnr.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrComp_Tbl.h"

namespace {

// ------------------------------------------------------------------------ refusals

// A text of the writer that the server refuses, as the kinds write it on purpose. Text is a
// piece of the refused entry that no other entry holds. Catalog lists, separated by "|",
// what the refusal changes in the catalog ("kind name" or "kind name: description"): for
// a create text what the catalog then lacks, for a drop text what it then keeps.
struct TRefusal {
  const char* Server;
  const char* Phase;  // "create" or "drop"
  const char* Text;
  const char* Reason;
  const char* Catalog;
};

const TRefusal kRefusals[] = {
    // The description statement of a routine names it with its whole parameter text, the
    // RETURNS clause included; PostgreSQL takes the argument list alone there.
    {"PostgreSQL", "create", "COMMENT ON FUNCTION \"Sales Dept\".\"Tax Of\"",
     "a routine's COMMENT ON names it with its RETURNS clause", "routine Tax Of: Tax of an amount"},
    // The description statement of every domain-kind object says DOMAIN, also for a
    // PostgreSQL type.
    {"PostgreSQL", "create", "COMMENT ON DOMAIN \"Sales Dept\".\"Postal Address\"",
     "a type's COMMENT ON says DOMAIN", "domain Postal Address: Type: it's */ $$"},
    // Only InterBase/Firebird grants write the object's kind word (ON PROCEDURE ...); the
    // other servers read a bare name after ON as a table.
    {"PostgreSQL", "create", "GRANT EXECUTE ON \"Tax Of\"",
     "a grant on a routine has no FUNCTION word after ON", ""},
    {"PostgreSQL", "drop", "REVOKE EXECUTE ON \"Tax Of\"",
     "a revoke on a routine has no FUNCTION word after ON", ""},
    // A grant made WITH GRANT OPTION is revoked with GRANT OPTION FOR, which takes back the
    // option and leaves the privilege, so the role cannot be dropped after it.
    {"PostgreSQL", "drop", "DROP ROLE \"Report Reader\"",
     "the revoke of a grant WITH GRANT OPTION takes back only the option", "role Report Reader"},
    {"MariaDB", "create", "GRANT EXECUTE ON `Tax Of`",
     "a grant on a routine has no FUNCTION word after ON", ""},
    {"MariaDB", "drop", "REVOKE EXECUTE ON `Tax Of`",
     "a revoke on a routine has no FUNCTION word after ON", ""},
    // MariaDB takes a grant option back with REVOKE GRANT OPTION ON ..., without privileges.
    {"MariaDB", "drop", "REVOKE GRANT OPTION FOR UPDATE (`Qty`)",
     "MariaDB has no REVOKE GRANT OPTION FOR with a privilege list", ""},
    // Firebird 3 grants a role to users only; the ROLE word before a role that receives
    // another role is Firebird 4's.
    {"Firebird", "create", "GRANT \"Report Reader\" TO ROLE \"Order Clerk\"",
     "Firebird 3 grants a role to a user, not TO ROLE", ""},
    {"Firebird", "drop", "REVOKE \"Report Reader\" FROM ROLE \"Order Clerk\"",
     "Firebird 3 revokes a role from a user, not FROM ROLE", ""},
    // SQLite reads a name in brackets up to the first "]": it has no escape for that
    // character, so a name holding one cannot be written in this quote style at all.
    {"Generic4", "create", "CREATE TABLE [Quoted Column]([c]] INT)",
     "SQLite has no escape for ']' inside brackets",
     "table Quoted Column|column Quoted Column.c] INT);DROP TABLE canary;--"},
    {"Generic4", "create", "CREATE TABLE [t]](c INT)",
     "SQLite has no escape for ']' inside brackets",
     "table t](c INT);DROP TABLE canary;--|column t](c INT);DROP TABLE canary;--.c"},
    {"Generic4", "drop", "DROP TABLE [t]](c INT)", "SQLite has no escape for ']' inside brackets",
     ""},
    {"Generic4", "drop", "DROP TABLE [Quoted Column]",
     "the table was not made: the name of its column is refused", ""},
};

std::vector<const TRefusal*> RefusalsOf(const std::string& Server, const std::string& Phase) {
  std::vector<const TRefusal*> out;
  for (const TRefusal& r : kRefusals)
    if (Server == r.Server && Phase == r.Phase) out.push_back(&r);
  return out;
}

std::vector<std::string> Split(const std::string& Text, char Sep) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos <= Text.size() && !Text.empty()) {
    size_t end = Text.find(Sep, pos);
    if (end == std::string::npos) end = Text.size();
    out.push_back(Text.substr(pos, end - pos));
    pos = end + 1;
  }
  return out;
}

std::string FirstLine(const std::string& Text) {
  size_t start = Text.find_first_not_of(" \r\n");
  if (start == std::string::npos) return "";
  size_t end = Text.find_first_of("\r\n", start);
  return Text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// ------------------------------------------------------------------------ the model

struct TModelKinds {
  bool UniqueIsIndex = false;  // MariaDB lists unique constraints among the indexes
};

TDbObj* At(const TStringList* List, int I) {
  return dynamic_cast<TDbObj*>(List->Objects(I));
}

// "kind name" and "kind name: description" of everything the model makes.
void ModelItems(TObjs& Objs, const TModelKinds& Kinds, std::vector<std::string>& Names,
                std::vector<std::string>& Descriptions) {
  auto add = [&](const std::string& Kind, const std::string& Name, const std::string& Desc) {
    Names.push_back(Kind + " " + Name);
    if (!Desc.empty()) Descriptions.push_back(Kind + " " + Name + ": " + Desc);
  };
  struct TListKind {
    TStringList* List;
    const char* Kind;
  } lists[] = {{Objs.Views(), "view"},           {Objs.Procedures(), "routine"},
               {Objs.Triggers(), "trigger"},     {Objs.Generators(), "sequence"},
               {Objs.Domains(), "domain"},       {Objs.Indices(), "index"},
               {Objs.Schemas(), "schema"},       {Objs.Roles(), "role"},
               {Objs.Exceptions(), "exception"}, {Objs.UDFs(), "udf"},
               {Objs.Collations(), "collation"}};
  for (const TListKind& l : lists)
    for (int i = 0; i < l.List->Count(); ++i)
      if (TDbObj* o = At(l.List, i)) add(l.Kind, o->GetName(), o->Description);
  for (int i = 0; i < Objs.Tables()->Count(); ++i) {
    auto* t = dynamic_cast<TTblData*>(At(Objs.Tables(), i));
    add("table", t->GetName(), t->Description);
    for (int j = 0; j < t->Columns()->Count(); ++j) {
      TDbObj* f = At(t->Columns(), j);
      add("column", t->GetName() + "." + f->GetName(), f->Description);
    }
  }
  for (int i = 0; i < Objs.Constraints()->Count(); ++i) {
    auto* c = dynamic_cast<TCtrData*>(At(Objs.Constraints(), i));
    if (c == nullptr || c->GetName().empty()) continue;
    bool asIndex = Kinds.UniqueIsIndex && c->Kind == ckUnique;
    add(asIndex ? "index" : "constraint", c->GetName(), "");
  }
}

bool KindIn(const std::string& Item, const std::vector<std::string>& Kinds) {
  std::string kind = Item.substr(0, Item.find(' '));
  return std::find(Kinds.begin(), Kinds.end(), kind) != Kinds.end();
}

std::vector<std::string> Filtered(std::vector<std::string> Items,
                                  const std::vector<std::string>& Kinds,
                                  const std::set<std::string>& Missing) {
  std::vector<std::string> out;
  for (std::string& s : Items)
    if (KindIn(s, Kinds) && Missing.count(s) == 0) out.push_back(std::move(s));
  std::sort(out.begin(), out.end());
  return out;
}

// Items of Want that Got lacks, and items of Got that Want lacks, as one message.
std::string Difference(const std::vector<std::string>& Want, const std::vector<std::string>& Got) {
  std::string s;
  for (const std::string& w : Want)
    if (!std::binary_search(Got.begin(), Got.end(), w)) s += "\n  missing: " + w;
  for (const std::string& g : Got)
    if (!std::binary_search(Want.begin(), Want.end(), g)) s += "\n  extra:   " + g;
  return s;
}

// ------------------------------------------------------------------------ the runs

// How the client reads statements that hold the terminator: Firebird's SET TERM, MySQL's
// DELIMITER. An entry inside such a frame runs on its own with the frame's opening line.
enum class TFraming { None, SetTerm, Delimiter };

struct TEntryRun {
  std::string Text;
  bool Refused = false;
  std::string Output;
};

std::vector<TEntryRun> RunEntries(TDbServer& Server, const std::string& Db,
                                  const std::vector<std::string>& Entries, TFraming Framing) {
  std::vector<TEntryRun> out;
  std::string frame;  // the opening line of the frame the entries stand in
  for (const std::string& e : Entries) {
    std::string line = FirstLine(e);
    if (line.empty()) continue;
    if (Framing == TFraming::SetTerm && line.rfind("SET TERM ", 0) == 0) {
      frame = line == "SET TERM ^ ;" ? line : "";
      continue;
    }
    if (Framing == TFraming::Delimiter && line.rfind("DELIMITER ", 0) == 0) {
      frame = line == "DELIMITER ;" ? "" : line;
      continue;
    }
    std::string text = frame.empty() ? e : frame + "\r\n" + e + "\r\n";
    TClientRun run = Server.Run(Db, text);
    out.push_back({e, run.Failed(), run.Output});
  }
  return out;
}

struct TServerCase {
  TServerCase(std::string AName, std::unique_ptr<TDbServer> AServer,
              std::unique_ptr<TCatalog> ACatalog, TSchemaCase ASchema)
      : Name(std::move(AName)),
        Server(std::move(AServer)),
        Catalog(std::move(ACatalog)),
        Schema(std::move(ASchema)) {}
  std::string Name;
  std::unique_ptr<TDbServer> Server;
  std::unique_ptr<TCatalog> Catalog;
  TSchemaCase Schema;
  TFraming Framing = TFraming::None;
  TModelKinds Kinds;
  std::string DatabaseSetup;           // run in each new database first; "{db}" stands for its name
  std::string CanaryTable = "canary";  // as the catalog names it
  std::string CanaryColumn = "x";
  // Removes the model's roles, whatever the drop texts did, so that the whole script
  // starts as the entries did (roles belong to the server, not to one database).
  std::string DropRoles;
};

// The drop texts in the reverse of the script's order of kinds.
std::vector<std::string> DropEntries(TObjs& Objs) {
  std::vector<std::string> out;
  auto drops = [&](TStringList* List, const std::function<bool(TDbObj*)>& Take) {
    for (int i = List->Count() - 1; i >= 0; --i) {
      TDbObj* o = At(List, i);
      if (o == nullptr || !Take(o)) continue;
      std::string text = o->GetDropDDL();
      if (!text.empty()) out.push_back(text + ";");
    }
  };
  auto all = [](TDbObj*) { return true; };
  drops(Objs.Grants(), all);
  drops(Objs.Roles(), all);
  drops(Objs.Triggers(), all);
  drops(Objs.Procedures(), all);
  drops(Objs.Views(), all);
  drops(Objs.Generators(), all);
  drops(Objs.Exceptions(), all);
  for (TConstraintKind kind : {ckCheck, ckForeignKey, ckUnique, ckPrimaryKey})
    drops(Objs.Constraints(),
          [kind](TDbObj* o) { return static_cast<TCtrData*>(o)->Kind == kind; });
  drops(Objs.Indices(), all);
  drops(Objs.Tables(), all);
  drops(Objs.Domains(), all);
  drops(Objs.Collations(), all);
  drops(Objs.UDFs(), all);
  drops(Objs.Schemas(), all);
  return out;
}

std::string Joined(const std::vector<std::string>& Entries) {
  std::string s;
  for (const std::string& e : Entries) s += e + "\r\n";
  return s;
}

class TSuite {
 public:
  explicit TSuite(TServerCase& C) : c_(C) {}

  void Run() {
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(c_.Server->Start()) << c_.Server->Problem();
    TObjs& objs = *c_.Schema.Objs;
    objs.BuildScript();
    for (int i = 0; i < objs.Lines()->Count(); ++i) create_.push_back((*objs.Lines())[i]);
    drop_ = DropEntries(objs);
    ModelItems(objs, c_.Kinds, modelNames_, modelDescriptions_);
    for (const TRefusal* r : RefusalsOf(c_.Name, "create"))
      for (const std::string& m : Split(r->Catalog, '|')) missing_.insert(m);
    for (const TRefusal* r : RefusalsOf(c_.Name, "drop"))
      for (const std::string& m : Split(r->Catalog, '|')) kept_.push_back(m);
    if (!c_.Schema.Prologue.empty()) c_.Server->Run(c_.Server->OwnDatabase(), c_.Schema.Prologue);

    {
      SCOPED_TRACE(c_.Name + ", entry by entry");
      NewDatabase("entries");
      std::vector<TEntryRun> created = RunEntries(*c_.Server, "entries", create_, c_.Framing);
      CheckRefusals("create", created);
      CheckCatalog("entries", "after the create entries", true);
      std::vector<TEntryRun> dropped = RunEntries(*c_.Server, "entries", drop_, TFraming::None);
      CheckRefusals("drop", dropped);
      CheckCatalog("entries", "after the drop entries", false);
      Summary(created);
    }
    if (!c_.DropRoles.empty()) c_.Server->Run("entries", c_.DropRoles);
    {
      SCOPED_TRACE(c_.Name + ", whole script");
      NewDatabase("whole");
      TClientRun run = c_.Server->Run("whole", Joined(create_));
      EXPECT_EQ(run.Errors, static_cast<int>(RefusalsOf(c_.Name, "create").size()))
          << "the whole script through the client:\n"
          << run.Output;
      CheckCatalog("whole", "after the whole script", true);
      TClientRun drop = c_.Server->Run("whole", Joined(drop_));
      EXPECT_EQ(drop.Errors, static_cast<int>(RefusalsOf(c_.Name, "drop").size()))
          << "the drop texts through the client:\n"
          << drop.Output;
      CheckCatalog("whole", "after the drop texts", false);
    }
    if (!c_.DropRoles.empty()) c_.Server->Run("whole", c_.DropRoles);
    if (!c_.Schema.Epilogue.empty()) c_.Server->Run(c_.Server->OwnDatabase(), c_.Schema.Epilogue);
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started);
    std::printf("[ servers ] %s: %.1f s\n", c_.Name.c_str(), seconds.count());
  }

 private:
  void NewDatabase(const std::string& Db) {
    c_.Server->CreateDatabase(Db);
    std::string setup = c_.DatabaseSetup;
    if (size_t at = setup.find("{db}"); at != std::string::npos) setup.replace(at, 4, Db);
    if (!setup.empty()) c_.Server->Run(Db, setup);
    // Unquoted, so that the DROP TABLE of an escaped name finds it.
    TClientRun canary =
        c_.Server->Run(Db, std::string("CREATE TABLE ") + kCanary + " (x INTEGER);");
    ASSERT_FALSE(canary.Failed()) << canary.Output;
  }

  // Every refused entry is on the list for this server and phase, and every row on the
  // list is refused: a row that is accepted now is to be removed.
  void CheckRefusals(const std::string& Phase, const std::vector<TEntryRun>& Runs) {
    std::vector<const TRefusal*> rows = RefusalsOf(c_.Name, Phase);
    std::vector<int> hits(rows.size(), 0);
    for (const TEntryRun& run : Runs) {
      std::vector<size_t> matching;
      for (size_t i = 0; i < rows.size(); ++i)
        if (run.Text.find(rows[i]->Text) != std::string::npos) matching.push_back(i);
      if (run.Refused) {
        EXPECT_FALSE(matching.empty()) << "refused " << Phase << " text:\n"
                                       << run.Text << "\nserver said:\n"
                                       << run.Output;
        for (size_t i : matching) ++hits[i];
        if (!matching.empty()) refused_.push_back(rows[matching.front()]);
      } else {
        for (size_t i : matching)
          ADD_FAILURE() << "expected refusal now accepted, remove its row: " << rows[i]->Text
                        << "\n(" << rows[i]->Reason << ")";
      }
    }
    for (size_t i = 0; i < rows.size(); ++i)
      EXPECT_LE(hits[i], 1) << "the row matches more than one text: " << rows[i]->Text;
  }

  void CheckCatalog(const std::string& Db, const std::string& When, bool Made) {
    SCOPED_TRACE(When);
    TCatalog& cat = *c_.Catalog;
    std::vector<std::string> names = cat.Names(*c_.Server, Db);
    std::vector<std::string> want;
    want = Made ? Filtered(modelNames_, cat.Kinds(), missing_) : Filtered(kept_, cat.Kinds(), {});
    want.push_back("table " + c_.CanaryTable);
    want.push_back("column " + c_.CanaryTable + "." + c_.CanaryColumn);
    std::sort(want.begin(), want.end());
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), "table " + c_.CanaryTable))
        << "the canary table is gone";
    EXPECT_TRUE(names == want) << "catalog names differ from the model:" << Difference(want, names);
    if (!Made) return;
    std::vector<std::string> descriptions = cat.Descriptions(*c_.Server, Db);
    std::vector<std::string> wantDescriptions =
        Filtered(modelDescriptions_, cat.DescribedKinds(), missing_);
    EXPECT_TRUE(descriptions == wantDescriptions) << "catalog descriptions differ from the model:"
                                                  << Difference(wantDescriptions, descriptions);
    for (const TDefaultCheck& d : c_.Schema.Defaults) {
      std::string stored = cat.DefaultOf(*c_.Server, Db, d.Table, d.Column);
      std::vector<std::string> value =
          c_.Server->Query(Db, "SELECT " + c_.Server->Wrap(stored) + c_.Server->NoTable() + ";");
      EXPECT_EQ(value, std::vector<std::string>{d.Value})
          << "default of " << d.Table << "." << d.Column << ", stored as " << stored;
    }
  }

  // For the closing note: what the server accepted and what it refused, and why.
  void Summary(const std::vector<TEntryRun>& Created) {
    std::printf("[ servers ] %s accepted:\n", c_.Name.c_str());
    for (const TEntryRun& run : Created)
      if (!run.Refused) std::printf("    %s\n", FirstLine(run.Text).c_str());
    std::printf("[ servers ] %s refused, as listed:\n", c_.Name.c_str());
    for (const TRefusal* r : refused_) std::printf("    %s -- %s\n", r->Text, r->Reason);
  }

  TServerCase& c_;
  std::vector<std::string> create_, drop_;
  std::vector<std::string> modelNames_, modelDescriptions_;
  std::set<std::string> missing_;  // what the create refusals leave out
  std::vector<std::string> kept_;  // what the drop refusals leave behind
  std::vector<const TRefusal*> refused_;
};

// ------------------------------------------------------------------------ the servers

TEST(GeneratedDDL, PostgreSQL) {
  TServerCase c{"PostgreSQL", MakePostgreSQL(), PostgreSQLCatalog(), PostgreSQLSchema()};
  // The script runs in the structure's schema, as the executor's schema switch sets it.
  c.DatabaseSetup = "ALTER DATABASE \"{db}\" SET search_path = \"Sales Dept\", public;";
  c.DropRoles =
      "DROP OWNED BY \"Report Reader\", \"Order Clerk\";\nDROP ROLE IF EXISTS \"Report Reader\";\n"
      "DROP ROLE IF EXISTS \"Order Clerk\";";
  TSuite(c).Run();
}

TEST(GeneratedDDL, MariaDB) {
  TServerCase c{"MariaDB", MakeMariaDB(), MariaDBCatalog(), MariaDBSchema()};
  c.Framing = TFraming::Delimiter;
  c.Kinds.UniqueIsIndex = true;
  c.DropRoles = "DROP ROLE IF EXISTS `Report Reader`; DROP ROLE IF EXISTS `Order Clerk`;";
  TSuite(c).Run();
}

TEST(GeneratedDDL, Firebird) {
  TServerCase c{"Firebird", MakeFirebird(), FirebirdCatalog(), FirebirdSchema()};
  c.Framing = TFraming::SetTerm;
  c.CanaryTable = "CANARY";
  c.CanaryColumn = "X";
  TSuite(c).Run();
}

TEST(GeneratedDDL, LocalSQLOnSQLite) {
  TServerCase c{"LocalSQL", MakeSQLite(), SQLiteCatalog(), LocalSQLSchema()};
  TSuite(c).Run();
}

TEST(GeneratedDDL, GenericOnSQLite) {
  for (std::uint8_t style : {2, 3, 4}) {
    SCOPED_TRACE("quote style " + std::to_string(style));
    TServerCase c{"Generic" + std::to_string(style), MakeSQLite(), SQLiteCatalog(),
                  GenericSchema(style)};
    TSuite(c).Run();
  }
}

// InterBase before 2020 and Firebird before 3 take descriptions as updates of the system
// tables (Firebird 3 and 4 get COMMENT ON); Firebird 3 refuses updates of its system tables,
// so each description text's WHERE clause is run in a SELECT of the same table here: it must
// find the object's row. The
// texts of dialect 1 write every name bare, those of dialect 3 quote the lower-case names;
// the engine folds a bare name to upper case alike in either dialect of the database.
TEST(GeneratedDDL, FirebirdSystemTableDescriptionsFindTheirRows) {
  std::unique_ptr<TDbServer> server = MakeFirebird();
  ASSERT_TRUE(server->Start()) << server->Problem();
  for (std::uint8_t dialect : {1, 3}) {
    SCOPED_TRACE("dialect " + std::to_string(dialect));
    TObjs objs;
    objs.SetServerType(stInterBase);
    objs.ScriptOptions()->Connect = false;
    objs.ScriptOptions()->SQLDialect = false;
    objs.ScriptOptions()->DBCharSet = false;
    objs.IBOptions()->SetSQLServerVersion(st_Firebird_25);
    objs.IBOptions()->SetSQLDialect(dialect);
    objs.IBOptions()->IBCompareOptions()->SetUpdateDescriptionMode(udSysTables);
    std::vector<TDbObj*> described;
    auto field = [&](TDbObj* Parent, TStringList* List, const std::string& Name) {
      auto* f = new TFldData(&objs, Parent);
      f->SetName(Name);
      f->TableName = Parent->GetName();
      f->DataType = 1;  // INTEGER
      f->Description = "d";
      List->AddObject(Name, f);
      described.push_back(f);
      return f;
    };
    auto* table = new TTblData(&objs);
    table->SetName("orders");
    field(table, table->Columns(), "Id");
    auto* calc = new TPrcData(&objs);
    calc->SetName("calc");
    calc->SetSource("BEGIN\r\n  EXIT;\r\nEND");
    field(calc, calc->Params(), "amount")->SetObjType(otParameter);
    auto* seq = new TGnrData(&objs, nullptr);
    seq->SetName("seq");
    std::vector<TDbObj*> objects = {table, calc, seq};
    // Only dialect 3 quotes names, so only there can a name hold a quote.
    if (dialect == 3) {
      auto* quoted = new TTblData(&objs);
      quoted->SetName("Order's");
      field(quoted, quoted->Columns(), "it's");
      objects.push_back(quoted);
    }
    for (TDbObj* o : objects) {
      o->Description = "d";
      objs.AddObject(o, true);
      described.push_back(o);
    }

    // The objects alone, without the description updates that the server refuses.
    objs.Options &= ~optDescriptions;
    objs.BuildScript();
    std::vector<std::string> lines;
    for (int i = 0; i < objs.Lines()->Count(); ++i) lines.push_back((*objs.Lines())[i]);
    objs.Options |= optDescriptions;
    const std::string db = "stored" + std::to_string(dialect);
    server->CreateDatabase(db);
    TClientRun made = server->Run(db, Joined(lines));
    ASSERT_FALSE(made.Failed()) << made.Output;

    for (TDbObj* o : described) {
      const std::string text = o->GetDescriptionDDL();
      const size_t set = text.find(" SET RDB$DESCRIPTION = ");
      const size_t where = text.find("WHERE ");
      ASSERT_TRUE(text.rfind("UPDATE ", 0) == 0 && set != std::string::npos &&
                  where != std::string::npos)
          << text;
      const std::string select = "SELECT " + server->Wrap("COUNT(*)") + " FROM " +
                                 text.substr(7, set - 7) + " " + text.substr(where) + ";";
      EXPECT_EQ(server->Query(db, select), std::vector<std::string>{"1"})
          << o->GetName() << ": " << select;
    }
  }
}

}  // namespace
