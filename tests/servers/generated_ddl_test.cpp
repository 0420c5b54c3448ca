// The DDL script writer's output run on real servers: PostgreSQL 15 and MariaDB in scratch
// folders, Firebird 3 on an embedded database file, SQLite for the Local SQL and generic
// server types. Each schema is written once, then run through the server's own command-line
// client in phases: entry by entry (the create texts and those of the kinds that only the
// walk writes, then the alter texts, the empty-body texts the walk writes, a column added
// and dropped on each table, and the drop texts),
// once whole, and as the per-object files (the body files, then the header files in place
// of the routines' and triggers' bodies). The test checks that every text outside the short
// list of refusals below is accepted, that names, descriptions and defaults read back from
// the catalog equal the model, that a canary table outlives names built to escape their
// quotes, and that the drop texts remove what the script made.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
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
#include "schema_kinds/qvrComp_Evt.h"
#include "schema_kinds/qvrComp_Gnr.h"
#include "schema_kinds/qvrComp_Idx.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Trg.h"
#include "schema_kinds/qvrViewOrder.h"

namespace {

// ------------------------------------------------------------------------ refusals

// A text of the writer that the server refuses, as the kinds write it on purpose. Text is a
// piece of the refused entry that no other entry of its phase holds. Catalog lists,
// separated by "|", what the refusal changes in the catalog ("kind name" or "kind name:
// description"): for a create text what the catalog then lacks, for a drop text what it
// then keeps, for a column text what the catalog then has more. The per-object files hold
// the create texts, so a create row stands for the body and header files too, and the
// header files run in place of the body files only for routines and triggers, so a files
// row stands for both.
struct TRefusal {
  const char* Server;
  // "create", "walk" (the kinds that only the walk writes), "alter", "empty" (the empty-body
  // texts of the walk), "column" (a column added and dropped), "drop", "files" (the body
  // files) or "headers" (the header files)
  const char* Phase;
  const char* Text;
  const char* Reason;
  const char* Catalog;
};

const TRefusal kRefusals[] = {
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
    {"Generic4", "column", "ALTER TABLE [t]](c INT);DROP TABLE canary;--] ADD",
     "SQLite has no escape for ']' inside brackets", ""},
    {"Generic4", "column", "ALTER TABLE [t]](c INT);DROP TABLE canary;--] DROP",
     "SQLite has no escape for ']' inside brackets", ""},
    {"Generic4", "column", "ALTER TABLE [Quoted Column] ADD",
     "the table was not made: the name of its column is refused", ""},
    {"Generic4", "column", "ALTER TABLE [Quoted Column] DROP",
     "the table was not made: the name of its column is refused", ""},
};

// Whether a row of RowPhase stands for the texts of Phase.
bool Covers(const std::string& RowPhase, const std::string& Phase) {
  if (RowPhase == Phase) return true;
  if (Phase == "files") return RowPhase == "create";
  if (Phase == "headers") return RowPhase == "create" || RowPhase == "files";
  return false;
}

std::vector<const TRefusal*> RefusalsOf(const std::string& Server, const std::string& Phase) {
  std::vector<const TRefusal*> out;
  for (const TRefusal& r : kRefusals)
    if (Server == r.Server && Covers(r.Phase, Phase)) out.push_back(&r);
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

// "kind name" of the kinds that only the walk writes (the script has no place for them).
std::vector<std::string> WalkItems(TObjs& Objs) {
  std::vector<std::string> out;
  struct TListKind {
    TStringList* List;
    const char* Kind;
  } lists[] = {{Objs.Publications(), "publication"},
               {Objs.Operators(), "operator"},
               {Objs.OperatorClasses(), "opclass"}};
  for (const TListKind& l : lists)
    for (int i = 0; i < l.List->Count(); ++i)
      if (TDbObj* o = At(l.List, i)) out.push_back(std::string(l.Kind) + " " + o->GetName());
  // An operator class made without a family makes the family of its name.
  for (int i = 0; i < Objs.OperatorClasses()->Count(); ++i)
    if (TDbObj* o = At(Objs.OperatorClasses(), i)) out.push_back("opfamily " + o->GetName());
  return out;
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
  for (int i = 0; i < Objs.Procedures()->Count(); ++i) {
    auto* p = dynamic_cast<TPrcData*>(At(Objs.Procedures(), i));
    for (int j = 0; j < p->Params()->Count(); ++j) {
      TDbObj* f = At(p->Params(), j);
      add("parameter", p->GetName() + "." + f->GetName(), f->Description);
    }
  }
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
  // Where the server has schemas: a statement after which bare names no longer reach the
  // structure's schema (the column texts run after it).
  std::string ElsewhereSetup;
};

// The drop texts in the reverse of the script's order of kinds, with Walked first those of
// the kinds that only the walk writes.
std::vector<std::string> DropEntries(TObjs& Objs, bool Walked) {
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
  if (Walked) {
    drops(Objs.OperatorClasses(), all);
    drops(Objs.Operators(), all);
    drops(Objs.Publications(), all);
  }
  drops(Objs.Grants(), all);
  drops(Objs.Roles(), all);
  drops(Objs.Triggers(), all);
  drops(Objs.Procedures(), all);
  // Each view before the views it selects from: the reverse of the script's order.
  std::vector<TDbObj*> views = ViewsInDependencyOrder(*Objs.Views());
  for (auto view = views.rbegin(); view != views.rend(); ++view)
    if (std::string text = (*view)->GetDropDDL(); !text.empty()) out.push_back(text + ";");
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

// The kinds in the script's order.
constexpr TKindList kScriptKinds[] = {klSchemas,    klUDFs,    klCollations,  klDomains,
                                      klTables,     klIndices, klConstraints, klExceptions,
                                      klGenerators, klViews,   klProcedures,  klTriggers,
                                      klEvents,     klRoles,   klGrants};

std::vector<TDbObj*> KindOrder(TObjs& Objs, std::initializer_list<TKindList> Kinds) {
  std::vector<TDbObj*> out;
  for (TKindList kind : Kinds) {
    TStringList* list = Objs.KindList(kind);
    for (int i = 0; i < list->Count(); ++i)
      if (TDbObj* o = At(list, i)) out.push_back(o);
  }
  return out;
}

std::vector<TDbObj*> KindOrder(TObjs& Objs) {
  std::vector<TDbObj*> out;
  for (TKindList kind : kScriptKinds)
    for (TDbObj* o : KindOrder(Objs, {kind})) out.push_back(o);
  return out;
}

// The script frames these texts as compound bodies (SET TERM, DELIMITER).
bool IsCompound(const TDbObj* Obj) {
  return IsA<TPrcData>(Obj) || IsA<TTrgData>(Obj) || IsA<TEvtData>(Obj);
}

// The entries that run Text as the script runs an object of its kind: a compound body in
// the client's frame, anything else ended by ";".
std::vector<std::string> Framed(TFraming Framing, const std::string& Text, bool Compound) {
  if (!Compound || Framing == TFraming::None) return {Text + ";"};
  if (Framing == TFraming::SetTerm) return {"SET TERM ^ ;\r\n", Text + "\r\n^", "SET TERM ; ^\r\n"};
  return {"DELIMITER //", Text + "\r\n//", "DELIMITER ;"};
}

void Append(std::vector<std::string>& Entries, std::vector<std::string> More) {
  for (std::string& e : More) Entries.push_back(std::move(e));
}

// The create texts of the kinds that only the walk writes, as it writes them.
std::vector<std::string> WalkEntries(TObjs& Objs) {
  std::vector<std::string> out;
  for (TDbObj* o : KindOrder(Objs, {klPublications, klOperators, klOperatorClasses}))
    out.push_back(o->GetCreateSQL() + ";");
  return out;
}

// The alter texts of the kinds that have one of their own (routines, triggers, exceptions).
std::vector<std::string> AlterEntries(TObjs& Objs, TFraming Framing) {
  std::vector<std::string> out;
  for (TDbObj* o : KindOrder(Objs, {klExceptions, klProcedures, klTriggers}))
    Append(out, Framed(Framing, o->GetAlterDDL(), IsCompound(o)));
  return out;
}

// The texts that give each routine and trigger its empty body, as the walk writes them
// before something the body uses is dropped.
std::vector<std::string> EmptyBodyEntries(TObjs& Objs, TFraming Framing) {
  std::vector<std::string> out;
  for (TDbObj* o : KindOrder(Objs, {klProcedures, klTriggers})) {
    auto* prc = dynamic_cast<TPrcData*>(o);
    const std::string empty =
        prc != nullptr ? prc->GetEmptyBody() : static_cast<TTrgData*>(o)->GetEmptyBody();
    const std::string saved = o->Source;
    o->SetSource(empty);
    std::string text = o->GetAlterDDL();
    o->Source = saved;
    Append(out, Framed(Framing, text, true));
  }
  return out;
}

// A column added to each table and dropped again, each text after Setup: a statement that
// makes the session find bare names elsewhere than in the structure's schema, so that a
// text naming the table without its schema misses it.
std::vector<std::string> ColumnEntries(TObjs& Objs, const std::string& Setup) {
  std::vector<std::string> out;
  for (TDbObj* o : KindOrder(Objs, {klTables})) {
    TFldData column(&Objs, o);
    column.SetName("Added Column");
    column.TableName = o->GetName();
    column.Schema = o->Schema;
    column.DataType = 1;  // INTEGER
    out.push_back(Setup + column.GetCreateSQL() + ";");
    out.push_back(Setup + column.GetDropDDL() + ";");
  }
  return out;
}

// Whether Entry is the script's entry of an object whose create text is Text.
bool IsEntryOf(const std::string& Entry, const std::string& Text) {
  if (Entry.compare(0, Text.size(), Text) != 0) return false;
  const std::string rest = Entry.substr(Text.size());
  return rest == ";" || rest == "\r\n^" || rest == "\r\n//";
}

// The objects that have a create text, in the order of their entries in the script; one
// that the script leaves out (a key that a MySQL table writes inline) follows the object
// before it in the order of kinds.
std::vector<TDbObj*> ScriptOrder(TObjs& Objs, const std::vector<std::string>& Script) {
  std::vector<std::pair<size_t, TDbObj*>> placed;
  size_t last = 0;
  for (TDbObj* o : KindOrder(Objs)) {
    const std::string text = o->GetCreateDDL();
    if (text.empty()) continue;
    for (size_t i = 0; i < Script.size(); ++i)
      if (IsEntryOf(Script[i], text)) {
        last = i;
        break;
      }
    placed.emplace_back(last, o);
  }
  std::stable_sort(placed.begin(), placed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TDbObj*> out;
  for (const auto& p : placed) out.push_back(p.second);
  return out;
}

// The text of a routine's or a trigger's header file; empty for the other kinds.
std::string HeaderText(TDbObj* Obj) {
  if (auto* prc = dynamic_cast<TPrcData*>(Obj)) return prc->GetEmptyCreateDDL();
  if (auto* trg = dynamic_cast<TTrgData*>(Obj)) return trg->GetHeaderDDL();
  return "";
}

// A key or index that its table's text holds (MySQL), which has no file of its own.
bool WrittenInline(TObjs& Objs, TDbObj* Obj) {
  const std::string* table = nullptr;
  if (auto* idx = dynamic_cast<TIdxData*>(Obj)) table = &idx->TableName;
  if (auto* ctr = dynamic_cast<TCtrData*>(Obj)) table = &ctr->TableName;
  if (table == nullptr) return false;
  for (TDbObj* t : KindOrder(Objs, {klTables}))
    if (t->GetName() == *table) return static_cast<TTblData*>(t)->WritesInline(Obj);
  return false;
}

// The per-object files of Folder, run in the script's order: the body files, or with
// Headers the header files in place of the bodies of routines and triggers. Each file must
// hold its object's text, every file must belong to an object, and a key that its table's
// file holds has no file.
std::vector<std::string> FileEntries(TObjs& Objs, const std::vector<std::string>& Script,
                                     const std::string& Folder, bool Headers, TFraming Framing) {
  std::map<std::string, std::string> files;  // by name: the text
  for (const auto& f : std::filesystem::directory_iterator(Folder)) {
    const std::string name = f.path().filename().string();
    if (name.size() > 4 && name.substr(name.size() - 4) == ".sql")
      files[name] = ReadWholeFile(f.path().string());
  }
  std::set<std::string> used;
  auto take = [&](const std::string& Text, const std::string& Suffix, TDbObj* Obj) {
    for (const auto& [name, text] : files) {
      if (text != Text || used.count(name) != 0) continue;
      if (name.size() < Suffix.size() || name.substr(name.size() - Suffix.size()) != Suffix)
        continue;
      used.insert(name);
      return text;
    }
    ADD_FAILURE() << "no " << Suffix << " file holds the text of " << Obj->GetName();
    return Text;
  };
  std::vector<std::string> out;
  for (TDbObj* o : ScriptOrder(Objs, Script)) {
    if (WrittenInline(Objs, o)) continue;
    const std::string header = HeaderText(o);
    std::string body = take(o->GetCreateDDL(), "_body.sql", o);
    if (!header.empty()) {
      std::string h = take(header, "_header.sql", o);
      if (Headers) body = h;
    }
    Append(out, Framed(Framing, body, IsCompound(o)));
  }
  for (const auto& [name, text] : files)
    EXPECT_TRUE(used.count(name) != 0) << "a file of no object: " << name;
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
    TScratchFolder folder("files");
    objs.OutputFolder = folder.Path();
    objs.BuildScript();
    objs.OutputFolder.clear();
    for (int i = 0; i < objs.Lines()->Count(); ++i) create_.push_back((*objs.Lines())[i]);
    ModelItems(objs, c_.Kinds, modelNames_, modelDescriptions_);
    walkNames_ = WalkItems(objs);
    for (const TRefusal* r : RefusalsOf(c_.Name, "drop"))
      for (const std::string& m : Split(r->Catalog, '|')) kept_.push_back(m);
    if (!c_.Schema.Prologue.empty()) c_.Server->Run(c_.Server->OwnDatabase(), c_.Schema.Prologue);

    std::vector<TEntryRun> created;
    {
      SCOPED_TRACE(c_.Name + ", entry by entry");
      NewDatabase("entries");
      created = RunPhase("entries", "create", create_);
      RunPhase("entries", "walk", WalkEntries(objs));
      walked_ = true;
      CheckCatalog("entries", "after the create and walk entries", "create", true);
      // The alter and empty-body texts change bodies only, the column texts undo themselves:
      // the catalog keeps its names and descriptions.
      RunPhase("entries", "alter", AlterEntries(objs, c_.Framing));
      CheckCatalog("entries", "after the alter entries", "create", true);
      RunPhase("entries", "empty", EmptyBodyEntries(objs, c_.Framing));
      CheckCatalog("entries", "after the empty-body entries", "create", true);
      RunPhase("entries", "column", ColumnEntries(objs, c_.ElsewhereSetup));
      CheckCatalog("entries", "after a column added to and dropped from each table", "create",
                   false, "column");
      RunPhase("entries", "drop", DropEntries(objs, true));
      CheckCatalog("entries", "after the drop entries", "", false);
    }
    DropRoles("entries");
    {
      SCOPED_TRACE(c_.Name + ", whole script");
      NewDatabase("whole");
      TClientRun run = c_.Server->Run("whole", Joined(create_));
      EXPECT_EQ(run.Errors, static_cast<int>(RefusalsOf(c_.Name, "create").size()))
          << "the whole script through the client:\n"
          << run.Output;
      CheckCatalog("whole", "after the whole script", "create", true);
      TClientRun drop = c_.Server->Run("whole", Joined(DropEntries(objs, false)));
      EXPECT_EQ(drop.Errors, static_cast<int>(RefusalsOf(c_.Name, "drop").size()))
          << "the drop texts through the client:\n"
          << drop.Output;
      CheckCatalog("whole", "after the drop texts", "", false);
    }
    DropRoles("whole");
    // The files carry no descriptions: only the names are compared.
    for (bool headers : {false, true}) {
      const std::string phase = headers ? "headers" : "files";
      SCOPED_TRACE(c_.Name + (headers ? ", header files" : ", body files"));
      NewDatabase(phase);
      RunPhase(phase, phase, FileEntries(objs, create_, folder.Path(), headers, c_.Framing));
      CheckCatalog(phase, "after the " + phase + " files", phase, false);
      // The roles belong to the server: the drop texts take them, with what they were granted.
      c_.Server->Run(phase, Joined(DropEntries(objs, false)));
      DropRoles(phase);
    }
    if (!c_.Schema.Epilogue.empty()) c_.Server->Run(c_.Server->OwnDatabase(), c_.Schema.Epilogue);
    Summary(created);
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started);
    std::printf("[ servers ] %s: %.1f s\n", c_.Name.c_str(), seconds.count());
  }

 private:
  void NewDatabase(const std::string& Db) {
    walked_ = false;
    c_.Server->CreateDatabase(Db);
    std::string setup = c_.DatabaseSetup;
    if (size_t at = setup.find("{db}"); at != std::string::npos) setup.replace(at, 4, Db);
    if (!setup.empty()) c_.Server->Run(Db, setup);
    // Unquoted, so that the DROP TABLE of an escaped name finds it.
    TClientRun canary =
        c_.Server->Run(Db, std::string("CREATE TABLE ") + kCanary + " (x INTEGER);");
    ASSERT_FALSE(canary.Failed()) << canary.Output;
  }

  void DropRoles(const std::string& Db) {
    if (!c_.DropRoles.empty()) c_.Server->Run(Db, c_.DropRoles);
  }

  std::vector<TEntryRun> RunPhase(const std::string& Db, const std::string& Phase,
                                  const std::vector<std::string>& Entries) {
    std::vector<TEntryRun> runs = RunEntries(*c_.Server, Db, Entries, c_.Framing);
    CheckRefusals(Phase, runs);
    return runs;
  }

  // Every refused entry is on the list for this server and phase, and every row on the
  // list is refused: a row that is accepted now is to be removed.
  void CheckRefusals(const std::string& Phase, const std::vector<TEntryRun>& Runs) {
    SCOPED_TRACE("phase " + Phase);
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
        if (!matching.empty()) refused_.emplace_back(Phase, rows[matching.front()]);
      } else {
        for (size_t i : matching)
          ADD_FAILURE() << "expected refusal now accepted, remove its row: " << rows[i]->Text
                        << "\n(" << rows[i]->Reason << ")";
      }
    }
    for (size_t i = 0; i < rows.size(); ++i)
      EXPECT_LE(hits[i], 1) << "the row matches more than one text: " << rows[i]->Text;
  }

  // The catalog after the texts of Phase ran (every phase but the drops makes the model,
  // less what the refusals of Phase leave out, and more what those of ExtraPhase leave
  // behind) or, with no phase, after the drop texts. Described also compares the
  // descriptions and the defaults.
  void CheckCatalog(const std::string& Db, const std::string& When, const std::string& Phase,
                    bool Described, const std::string& ExtraPhase = "") {
    SCOPED_TRACE(When);
    TCatalog& cat = *c_.Catalog;
    auto items = [this](const std::string& Of) {
      std::set<std::string> out;
      for (const TRefusal* r : RefusalsOf(c_.Name, Of))
        for (const std::string& m : Split(r->Catalog, '|')) out.insert(m);
      return out;
    };
    const std::set<std::string> missing = items(Phase);
    std::vector<std::string> names = cat.Names(*c_.Server, Db);
    std::vector<std::string> made = modelNames_;
    if (walked_) made.insert(made.end(), walkNames_.begin(), walkNames_.end());
    std::vector<std::string> want =
        Phase.empty() ? Filtered(kept_, cat.Kinds(), {}) : Filtered(made, cat.Kinds(), missing);
    for (const std::string& extra : items(ExtraPhase)) want.push_back(extra);
    want.push_back("table " + c_.CanaryTable);
    want.push_back("column " + c_.CanaryTable + "." + c_.CanaryColumn);
    std::sort(want.begin(), want.end());
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), "table " + c_.CanaryTable))
        << "the canary table is gone";
    EXPECT_TRUE(names == want) << "catalog names differ from the model:" << Difference(want, names);
    if (!Described) return;
    std::vector<std::string> descriptions = cat.Descriptions(*c_.Server, Db);
    std::vector<std::string> wantDescriptions =
        Filtered(modelDescriptions_, cat.DescribedKinds(), missing);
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

  // For the closing note: what the server accepted of the create texts, and what it
  // refused in each phase, and why.
  void Summary(const std::vector<TEntryRun>& Created) {
    std::printf("[ servers ] %s accepted:\n", c_.Name.c_str());
    for (const TEntryRun& run : Created)
      if (!run.Refused) std::printf("    %s\n", FirstLine(run.Text).c_str());
    std::printf("[ servers ] %s refused, as listed:\n", c_.Name.c_str());
    for (const auto& [phase, r] : refused_)
      std::printf("    %s: %s -- %s\n", phase.c_str(), r->Text, r->Reason);
  }

  TServerCase& c_;
  std::vector<std::string> create_;
  std::vector<std::string> modelNames_, modelDescriptions_;
  std::vector<std::string> walkNames_;  // what the walk entries make
  bool walked_ = false;                 // the walk entries ran in the current database
  std::vector<std::string> kept_;       // what the drop refusals leave behind
  std::vector<std::pair<std::string, const TRefusal*>> refused_;
};

// ------------------------------------------------------------------------ the servers

// Once for a server version before 14, which has no CREATE OR REPLACE TRIGGER, and once
// for 14 and later.
TEST(GeneratedDDL, PostgreSQL) {
  for (TPGSQLServerVersionType version : {st_PostgreSQL_13x, st_PostgreSQL_14x}) {
    SCOPED_TRACE("server version " + std::to_string(static_cast<int>(version)));
    TServerCase c{"PostgreSQL", MakePostgreSQL(), PostgreSQLCatalog(), PostgreSQLSchema(version)};
    // The script runs in the structure's schema, as the executor's schema switch sets it.
    c.DatabaseSetup = "ALTER DATABASE \"{db}\" SET search_path = \"Sales Dept\", public;";
    c.DropRoles =
        "DROP OWNED BY \"Report Reader\", \"Order Clerk\";\nDROP ROLE IF EXISTS \"Report "
        "Reader\";\nDROP ROLE IF EXISTS \"Order Clerk\";";
    c.ElsewhereSetup = "SET search_path = public;\r\n";
    TSuite(c).Run();
  }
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
