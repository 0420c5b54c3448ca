// The DDL script writer: the header by server type, the fixed order of kinds with their
// empty lines and terminators, the routine framing, the MSSQL SET states, the PostgreSQL
// owner and description statements, and the per-object files in a real folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/qvrDBOptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Clt.h"
#include "schema_kinds/qvrComp_Ctr.h"
#include "schema_kinds/qvrComp_Dmn.h"
#include "schema_kinds/qvrComp_Evt.h"
#include "schema_kinds/qvrComp_Exc.h"
#include "schema_kinds/qvrComp_Gnr.h"
#include "schema_kinds/qvrComp_Gnt.h"
#include "schema_kinds/qvrComp_Idx.h"
#include "schema_kinds/qvrComp_Pkg.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrComp_Rol.h"
#include "schema_kinds/qvrComp_Sch.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Trg.h"
#include "schema_kinds/qvrComp_Udf.h"
#include "schema_kinds/qvrComp_Viw.h"
#include "schema_kinds/qvrScriptWriter.h"

namespace {

using Entries = std::vector<std::string>;

// A kind object with a fixed create text, so the writer's own work is what is checked.
template <class Base>
class Fixed : public Base {
 public:
  using Base::Base;
  // Both getters return this text word for word. An empty Text stands for an object with nothing
  // to write, which some cases below rely on.
  std::string Text;
  std::string GetCreateDDL() override { return Text; }
  // The script path honours the inherited NoScript flag and then yields an empty string, while
  // GetCreateDDL ignores the flag.
  std::string GetCreateSQL() override { return this->NoScript ? std::string() : Text; }
};

// Builds a Fixed object of the wanted kind, names it, gives it its text and files it in Objs. The
// name is set before AddObject, so the object is filed under it. The returned pointer lets a case
// set further fields, such as Kind or OwnerName, after filing but before the build.
template <class Base, class... Extra>
Fixed<Base>* Put(TObjs& Objs, const std::string& Name, const std::string& Text, Extra... More) {
  // More carries constructor arguments beyond the owner. TGnrData, for one, is put with an
  // additional nullptr.
  auto* obj = new Fixed<Base>(&Objs, More...);
  obj->SetName(Name);
  obj->Text = Text;
  Objs.AddObject(obj, false);
  return obj;
}

// A structure whose header is empty unless a case asks for one.
void Quiet(TObjs& Objs, TServerType Type) {
  // A case that wants a header turns its own switches back on after this call, so Quiet has to run
  // before the case's fill function.
  Objs.SetServerType(Type);
  Objs.ScriptOptions()->Connect = false;
  Objs.ScriptOptions()->SQLDialect = false;
  Objs.ScriptOptions()->DBCharSet = false;
}

// The opposite of Quiet: switches on the three header options and leaves the server type alone.
void Loud(TObjs& Objs) {
  Objs.ScriptOptions()->Connect = true;
  Objs.ScriptOptions()->SQLDialect = true;
  Objs.ScriptOptions()->DBCharSet = true;
}

// Copies the list into a vector so that EXPECT_EQ can compare whole scripts and print both sides.
// An element is one list entry, not one text line: an entry may hold line breaks of its own, as
// "USE shop;\r\n" does.
Entries Lines(const TStringList& List) {
  Entries out;
  for (int i = 0; i < List.Count(); ++i) out.push_back(List[i]);
  return out;
}

// Runs a full build and returns a copy of its lines, so a later build on the same structure does
// not change an earlier result. Tests call it twice in a row to show that a build starts afresh
// and does not add to the last one.
Entries Script(TObjs& Objs) {
  Objs.BuildScript();
  return Lines(*Objs.Lines());
}

// Lets an expected script be put together from a header, a middle part and runs of empty lines, in
// the order given.
Entries Join(std::initializer_list<Entries> Parts) {
  Entries out;
  for (const Entries& p : Parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// What a structure without objects leaves after its header: the kinds write their separating empty
// lines even when they hold nothing. The other tests split the same nine, for instance six before
// the procedures, one before the events and two after the roles.
const Entries kNineBlanks(9, "");

// A real folder that lives as long as the variable. The tests declare it before the TObjs that
// writes into it, so the structure is destroyed first and the folder goes afterwards.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp replaces the six X characters in place, so it needs the writable buffer of a local
    // string and not a literal. The name is joined without a slash, so GetTempDir has to end in a
    // separator for the folder to lie inside the temporary directory.
    std::string pattern = GetTempDir() + "qvr_writer_XXXXXX";
    path_ = mkdtemp(pattern.data());
  }
  // remove_all deletes a symbolic link itself and not its target, so clearing a folder that holds
  // links leaves the other folder's files alone.
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::string& Path() const { return path_; }
  std::string File(const std::string& Name) const { return path_ + "/" + Name; }
  // Counts the direct entries of the folder without descending. Comparing it with the number of
  // expected files shows that no additional file was written.
  int FileCount() const {
    int n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(path_)) ++n;
    return n;
  }

 private:
  std::string path_;
};

// Collects the messages sent to the global ErrorHook for the length of one test. The lambda holds
// a pointer to this guard, so the guard must stay alive, and in place, while the hook can still be
// called.
struct HookGuard {
  std::vector<std::string> Seen;
  HookGuard() {
    ErrorHook = [this](const std::string& m) { Seen.push_back(m); };
  }
  // Puts back the default hook and not whatever was set before. This also covers a test that sets
  // the hook to nullptr midway, so the next test starts from the normal state.
  ~HookGuard() { ErrorHook = DefaultErrorHook; }
};

// ------------------------------------------------------------------------ header

TEST(ScriptWriter, HeaderByServerType) {
  struct Case {
    const char* what;
    TServerType type;
    std::function<void(TObjs&)> fill;
    Entries header;
  } cases[] = {
      {"IB with all script options off", stInterBase, [](TObjs&) {}, {}},
      {"IB ODS line whatever the options",
       stInterBase,
       [](TObjs& o) {
         // Quiet has switched the three header options off, yet the version line is expected. The
         // first case, which sets no version data, expects nothing at all.
         auto* db = o.IBOptions()->IBDatabaseOptions();
         db->ServerVersion = "WI-V2.5.9";
         db->ODSMajor = 11;
         db->ODSMinor = 2;
       },
       {"/* Server Version: WI-V2.5.9.  ODS Version: 11.2. */\r\n"}},
      {"IB full header",
       stInterBase,
       [](TObjs& o) {
         // The character set is given in lower case and comes out as WIN1252 in both places. The
         // quote in the password is doubled, so it's becomes 'it''s' and the literal stays closed.
         // CREATE DATABASE with its clauses is one entry with line breaks inside.
         Loud(o);
         o.IBOptions()->SetDBCharSet("win1252");
         o.IBOptions()->IBDatabaseOptions()->PageSize = 8192;
         o.ConnectionOptions()->DatabaseName = "/data/x.fdb";
         o.ConnectionOptions()->UserName = "SYSDBA";
         o.ConnectionOptions()->Password = "it's";
       },
       {"SET NAMES WIN1252;\r\n", "SET SQL DIALECT 3;\r\n",
        "CREATE DATABASE '/data/x.fdb'\r\n USER 'SYSDBA' PASSWORD 'it''s'\r\nPAGE_SIZE 8192  "
        "DEFAULT CHARACTER SET WIN1252;\r\n"}},
      {"IB dialect 1, no login",
       stInterBase,
       [](TObjs& o) {
         // With all three options on, dialect 1 still writes no SET SQL DIALECT line, and no
         // character set means no SET NAMES. The empty user name drops the whole USER and PASSWORD
         // clause, so the statement ends right after the file name.
         Loud(o);
         o.IBOptions()->SQLDialect = 1;
         o.ConnectionOptions()->DatabaseName = "x.fdb";
         o.ConnectionOptions()->UserName.clear();
       },
       {"CREATE DATABASE 'x.fdb';\r\n"}},
      {"MySQL USE",
       stMySQL,
       [](TObjs& o) {
         o.ScriptOptions()->Connect = true;
         o.ConnectionOptions()->DatabaseName = "shop";
       },
       {"USE shop;\r\n"}},
      {"MySQL database name that is not a word",
       stMySQL,
       [](TObjs& o) {
         // The name is put in backticks and its own backtick is doubled, so the semicolon and the
         // word after it stay part of the name and do not start a second statement.
         o.ScriptOptions()->Connect = true;
         o.ConnectionOptions()->DatabaseName = "my`db; DROP";
       },
       {"USE `my``db; DROP`;\r\n"}},
      {"MySQL without Connect",
       stMySQL,
       [](TObjs& o) { o.ConnectionOptions()->DatabaseName = "shop"; },
       {}},
      {"Oracle masks the password",
       stOracle,
       [](TObjs& o) {
         // The line is itself an SQL comment, so running the script does not connect. The password
         // must show as stars: its plain text may not reach a script that people pass around.
         o.ScriptOptions()->Connect = true;
         o.ConnectionOptions()->UserName = "scott";
         o.ConnectionOptions()->Password = "tiger";
         o.ConnectionOptions()->DatabaseName = "orcl";
       },
       {"-- CONNECT scott/*****@orcl;\r\n"}},
      {"Oracle without password",
       stOracle,
       [](TObjs& o) {
         // Connect and a user name are not enough here: with the password empty the whole line is
         // left out, not written with a gap.
         o.ScriptOptions()->Connect = true;
         o.ConnectionOptions()->UserName = "scott";
         o.ConnectionOptions()->Password.clear();
       },
       {}},
      {"MSSQL always starts with both SET lines",
       stMSSQL,
       [](TObjs&) {},
       {"SET QUOTED_IDENTIFIER OFF\r\ngo\r\n", "SET ANSI_NULLS OFF\r\ngo\r\n"}},
      {"MSSQL USE first",
       stMSSQL,
       [](TObjs& o) {
         // USE has to come ahead of the SET pair. An entry carries its own go on a line of its own
         // plus a closing line break.
         o.ScriptOptions()->Connect = true;
         o.ConnectionOptions()->DatabaseName = "Sales";
       },
       {"USE Sales\r\ngo\r\n", "SET QUOTED_IDENTIFIER OFF\r\ngo\r\n",
        "SET ANSI_NULLS OFF\r\ngo\r\n"}},
      {"PostgreSQL database comment without Connect",
       stPostgreSQL,
       [](TObjs& o) { o.ConnectionOptions()->DatabaseName = "a*/b"; },
       {"/* Database: a* /b */"}},
      {"ASA has no header",
       stASA,
       [](TObjs& o) {
         o.ScriptOptions()->Connect = true;
         o.ConnectionOptions()->DatabaseName = "x";
       },
       {}},
  };
  // A fresh structure per case keeps one case's options from leaking into the next. Quiet runs
  // before fill, so what appears in the header comes from the case itself.
  for (const Case& c : cases) {
    TObjs objs;
    Quiet(objs, c.type);
    c.fill(objs);
    EXPECT_EQ(Script(objs), Join({c.header, kNineBlanks})) << c.what;
  }
}

// With Connect on, the ASE header describes the database in comment lines, moves to master, drops
// and creates the database, returns to it, sets its options and ends with a checkpoint. The move
// to master must precede the drop, since a database in use cannot be dropped.
TEST(ScriptWriter, ASEHeaderRecreatesTheDatabase) {
  TObjs objs;
  Quiet(objs, stASE);
  objs.ScriptOptions()->Connect = true;
  objs.ConnectionOptions()->DatabaseName = "sales";
  TASEDatabaseOptions* ase = objs.ASEOptions()->ASEDatabaseOptions();
  ase->HeaderText = "Prod\r\ncreate table x";  // a line break must not leave the comment
  ase->Size = "100 MB";
  ase->Owner = "sa";
  // The bit number is the index given to GetOptionName. Bits 3 and 0 make the value 9, and the
  // header lists option 0 before option 3: the order follows the bit number, not the order in
  // which the bits were set.
  ase->OptionSet = (1u << 3) | (1u << 0);
  Entries header = {
      "-- Prod create table x",
      "-- Database: sales",
      "-- Size    : 100 MB",
      "-- Owner   : sa",
      "",
      "use sales\r\ngo\r\n",
      "use master\r\ngo\r\n",
      "if exists( select 1 from master.dbo.sysdatabases where name = 'sales')\r\n"
      "  drop database sales\r\ngo\r\n",
      "create database sales\r\ngo\r\n",
      "use sales\r\ngo\r\n",
      "exec master.dbo.sp_dboption sales, '" + ase->GetOptionName(0) + "', True\r\ngo\r\n",
      "exec master.dbo.sp_dboption sales, '" + ase->GetOptionName(3) + "', True\r\ngo\r\n",
      "checkpoint\r\ngo\r\n"};
  // The nine empty lines follow as for the other server types, because the structure holds no
  // objects.
  EXPECT_EQ(Script(objs), Join({header, kNineBlanks}));
}

// ------------------------------------------------------------------------ order

TEST(ScriptWriter, KindsInFixedOrderWithTheirEmptyLines) {
  TObjs objs;
  // For DB2 the writer adds no header and ends statements with a plain semicolon, so the expected
  // list shows little besides the order and the empty lines.
  Quiet(objs, stDB2);
  // Filed in scrambled order: the script order comes from the writer alone.
  Put<TGntData>(objs, "", "GRANT X");
  Put<TRolData>(objs, "O", "O");
  Put<TEvtData>(objs, "N", "N");
  Put<TTrgData>(objs, "R", "R");
  Put<TPrcData>(objs, "P", "P");
  Put<TViwData>(objs, "V", "V");
  // The nullptr passes through Put's parameter pack to the object's constructor.
  Put<TGnrData>(objs, "G", "G", nullptr);
  Put<TExcData>(objs, "E", "");  // no text: the terminator alone
  Put<TCtrData>(objs, "K", "K");
  Put<TPkgData>(objs, "PK", "PKG");  // packages are Oracle's only
  Put<TIdxData>(objs, "I", "I");
  Put<TTblData>(objs, "T", "T");
  Put<TDmnData>(objs, "D", "D");
  Put<TCltData>(objs, "C", "C");
  Put<TUdfData>(objs, "U", "U");
  Put<TSchData>(objs, "S", "S");
  // Read without the blanks, the order is S, U, C, D, T, I, K, E, G, V, P, R, N, O and then the
  // grant. K is preceded by a comment with its name, E leaves a lone semicolon, and PKG must not
  // turn up anywhere. The roles follow the events without an empty line between them.
  Entries expected = {"",   "S;", "",   "",   "U;", "",         "",   "C;", "",
                      "D;", "",   "T;", "",   "I;", "/* K */",  "K;", "",   ";",
                      "",   "",   "G;", "",   "V;", "",         "P;", "",   "R;",
                      "",   "",   "N;", "O;", "",   "GRANT X;", ""};
  EXPECT_EQ(Script(objs), expected);
  // A second build gives the same text.
  EXPECT_EQ(Script(objs), expected);
}

TEST(ScriptWriter, RoutinesAreFramedForTheTargetTool) {
  struct Case {
    const char* what;
    TServerType type;
    // These two switches decide which lists are filled. They separate a frame written per list
    // (InterBase) from one written per routine (MySQL) and show that an empty list gets no frame.
    bool procedure, trigger;
    Entries section;  // between the generators' blank line and the events
  } cases[] = {
      {"IB: one SET TERM pair per non-empty list",
       stInterBase,
       true,
       true,
       {"SET TERM ^ ;\r\n", "P\r\n^", "", "SET TERM ; ^\r\n", "SET TERM ^ ;\r\n", "R\r\n^", "",
        "SET TERM ; ^\r\n"}},
      {"IB: procedures only",
       stInterBase,
       true,
       false,
       {"SET TERM ^ ;\r\n", "P\r\n^", "", "SET TERM ; ^\r\n"}},
      {"IB: no routines, no SET TERM", stInterBase, false, false, {}},
      {"Oracle ends each body with a slash", stOracle, true, true, {"P\r\n/", "", "R\r\n/", ""}},
      {"MySQL frames each in DELIMITER lines",
       stMySQL,
       true,
       true,
       {"DELIMITER //", "P\r\n//", "DELIMITER ;", "", "DELIMITER //", "R\r\n//", "DELIMITER ;",
        ""}},
  };
  for (const Case& c : cases) {
    TObjs objs;
    Quiet(objs, c.type);
    // The one-letter texts hold no semicolon, so what is checked is the framing itself. A routine
    // body normally contains semicolons, which is why the tool needs another terminator around it.
    if (c.procedure) Put<TPrcData>(objs, "P", "P");
    if (c.trigger) Put<TTrgData>(objs, "R", "R");
    Put<TRolData>(objs, "O", "O");  // after the triggers the terminator is ";" again
    // Six empty lines belong to the kinds before the procedures. With the one before the role and
    // the two after it they make up the nine of an empty structure.
    Entries before(6, "");
    EXPECT_EQ(Script(objs), Join({before, c.section, {"", "O;", "", ""}})) << c.what;
    // The writer changes Terminator while it writes routines and must put it back. A leftover ^ or
    // // would end the statements that follow with the wrong mark.
    EXPECT_EQ(objs.Terminator, ";") << c.what;
  }
}

// Events are framed by the routines' rule: on MySQL each event sits in its own DELIMITER
// frame and ends with "//", whether its body is compound or a single statement; every other
// server type ends it with the terminator alone.
TEST(ScriptWriter, EventsAreFramedAsRoutinesAre) {
  // The compound body has semicolons at line ends, where a client would cut it without a frame.
  // The simple text has none, yet the same frame is expected, so the writer need not look into the
  // body.
  const std::string compound =
      "CREATE EVENT purge ON SCHEDULE EVERY 1 DAY DO\r\nBEGIN\r\n  DELETE FROM a;\r\n"
      "  DELETE FROM b;\r\nEND";
  const std::string simple = "CREATE EVENT purge ON SCHEDULE EVERY 1 DAY DO DELETE FROM a";
  struct Case {
    const char* what;
    TServerType type;
    std::string text;
    Entries section;  // between the triggers' blank line and the roles
  } cases[] = {
      {"MySQL: a compound body in a DELIMITER frame",
       stMySQL,
       compound,
       {"DELIMITER //", compound + "\r\n//", "DELIMITER ;"}},
      {"MySQL: a single-statement body framed the same way",
       stMySQL,
       simple,
       {"DELIMITER //", simple + "\r\n//", "DELIMITER ;"}},
      {"ASA: the terminator alone", stASA, "E", {"E\r\ngo"}},
      {"IB: ';' again after the routines' SET TERM", stInterBase, "E", {"E;"}},
      {"Oracle: ';' again after the routines' slash", stOracle, "E", {"E;"}},
  };
  for (const Case& c : cases) {
    TObjs objs;
    Quiet(objs, c.type);
    // The procedure makes the writer switch terminators before it reaches the event. The InterBase
    // and Oracle cases depend on that to show the semicolon is back in time.
    Put<TPrcData>(objs, "P", "P");
    Put<TEvtData>(objs, "purge", c.text);
    Put<TRolData>(objs, "O", "O");
    // Only the end of the script is compared: the event's section plus three entries, namely the
    // role and two empty lines. For a MySQL case that is 3 + 3, the last six entries, so the
    // procedure's own framing lies outside the comparison.
    Entries script = Script(objs);
    // The roles after the events keep the plain terminator.
    Entries tail(script.end() - static_cast<std::ptrdiff_t>(c.section.size()) - 3, script.end());
    EXPECT_EQ(tail, Join({c.section, {c.type == stASA ? "O\r\ngo" : "O;", "", ""}})) << c.what;
    // For ASA the normal terminator is a line break followed by go, so that value and not a
    // semicolon must be left in place after the build.
    EXPECT_EQ(objs.Terminator, c.type == stASA ? "\r\ngo" : ";") << c.what;
  }
}

// The statements of a script as the MySQL command-line client cuts them: "DELIMITER x" at
// the start of a statement switches the delimiter, and a statement ends at a line that ends
// with the current delimiter.
Entries MySQLClientStatements(const Entries& Script) {
  // The entries are joined into one text first, because a client sees lines and knows nothing of
  // list entries. A statement may span several entries, and an entry may hold several lines.
  std::string text;
  for (const std::string& e : Script) text += e + "\r\n";
  Entries out;
  std::string delimiter = ";", statement;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 2;
    // The command counts only while no statement is open; inside a body the same words are
    // ordinary text. The prefix with its blank is ten characters long, so "DELIMITER //" leaves
    // "//".
    if (statement.empty() && line.rfind("DELIMITER ", 0) == 0) {
      delimiter = line.substr(10);
      continue;
    }
    // Empty lines between statements are dropped. Within an open statement they are kept, so the
    // text can be compared with the original.
    if (statement.empty() && line.empty()) continue;
    statement += statement.empty() ? line : "\r\n" + line;
    // The length test comes first because the subtraction in the comparison would wrap around for
    // a line shorter than the delimiter. With "//" in force a line ending in "(1);" does not end
    // the statement.
    if (line.size() < delimiter.size() ||
        line.compare(line.size() - delimiter.size(), delimiter.size(), delimiter) != 0)
      continue;
    // Takes off the delimiter and then the line break in front of it: "END\r\n//" becomes
    // "END\r\n" and then "END", the text as it was filed.
    statement.resize(statement.size() - delimiter.size());
    while (!statement.empty() && (statement.back() == '\n' || statement.back() == '\r'))
      statement.pop_back();
    out.push_back(statement);
    statement.clear();
  }
  // Text without a closing delimiter is returned with a mark, so a missing terminator makes the
  // comparison fail instead of vanishing.
  if (!statement.empty()) out.push_back("unended: " + statement);
  return out;
}

// Sends the script through the client's cutting rule and expects the six filed texts back, whole
// and in order. Without its frame the procedure would already be cut after "(1);", giving more
// statements than objects.
TEST(ScriptWriter, MySQLClientReadsEachFramedTextAsOneStatement) {
  TObjs objs;
  Quiet(objs, stMySQL);
  Put<TTblData>(objs, "orders", "CREATE TABLE orders (id INT)");
  Put<TPrcData>(objs, "add_order",
                "CREATE PROCEDURE add_order()\r\nBEGIN\r\n  INSERT INTO orders VALUES (1);\r\nEND");
  Put<TTrgData>(objs, "orders_bi",
                "CREATE TRIGGER orders_bi BEFORE INSERT ON orders FOR EACH ROW\r\nBEGIN\r\n"
                "  SET NEW.id = NEW.id + 1;\r\nEND");
  Put<TEvtData>(objs, "purge",
                "CREATE EVENT purge ON SCHEDULE EVERY 1 DAY DO\r\nBEGIN\r\n"
                "  DELETE FROM orders WHERE id < 0;\r\n  DELETE FROM orders WHERE id > 9;\r\nEND");
  Put<TRolData>(objs, "clerk", "CREATE ROLE clerk");
  // The grant object has an empty name; its text alone identifies it.
  Put<TGntData>(objs, "", "GRANT SELECT ON orders TO clerk");
  EXPECT_EQ(MySQLClientStatements(Script(objs)),
            (Entries{"CREATE TABLE orders (id INT)",
                     "CREATE PROCEDURE add_order()\r\nBEGIN\r\n  INSERT INTO orders VALUES "
                     "(1);\r\nEND",
                     "CREATE TRIGGER orders_bi BEFORE INSERT ON orders FOR EACH ROW\r\nBEGIN\r\n"
                     "  SET NEW.id = NEW.id + 1;\r\nEND",
                     "CREATE EVENT purge ON SCHEDULE EVERY 1 DAY DO\r\nBEGIN\r\n"
                     "  DELETE FROM orders WHERE id < 0;\r\n  DELETE FROM orders WHERE id > "
                     "9;\r\nEND",
                     "CREATE ROLE clerk", "GRANT SELECT ON orders TO clerk"}));
}

// ------------------------------------------------------------------------ MySQL keys

// A MySQL table with columns writes its primary and unique keys and its indexes inline; the
// script does not define them a second time, while every other key keeps its ALTER TABLE.
// The per-object files follow the script: an inline key is in its table's file alone.
TEST(ScriptWriter, MySQLKeysWrittenInlineAreNotWrittenAgain) {
  TempFolder folder;
  TObjs objs;
  Quiet(objs, stMySQL);
  // With the folder set, the one build below yields both the script and the files, so both can be
  // held against the same rule.
  objs.OutputFolder = folder.Path();
  // Files a real table, not a Fixed one, because the inline keys appear only in the text that the
  // table builds itself.
  auto table = [&objs](const char* name, bool withColumn) {
    auto* t = new TTblData(&objs);
    t->SetName(name);
    if (withColumn) {
      auto* f = new TFldData(&objs, t);
      f->SetName("id");
      f->TableName = name;
      f->DataType = 8;
      t->Columns()->AddObject("id", f);
    }
    objs.AddObject(t, true);
  };
  table("orders", true);
  table("Lines", true);
  table("bare", false);  // no column list: nothing inline
  // Files a real constraint on the column id. A foreign key also gets the table and column it
  // refers to; the other kinds leave those empty.
  auto key = [&objs](const char* name, TConstraintKind kind, const char* tableName) {
    auto* c = new TCtrData(&objs);
    c->SetName(name);
    c->Kind = kind;
    c->TableName = tableName;
    c->Columns()->Add("id");
    if (kind == ckForeignKey) {
      c->RefTable = "orders";
      c->RefColumns()->Add("id");
    }
    objs.AddObject(c, true);
  };
  key("pk_orders", ckPrimaryKey, "orders");
  key("uq_orders", ckUnique, "orders");
  key("pk_lines", ckPrimaryKey, "Lines");
  // A foreign key is not among the inline ones, so it keeps its ALTER TABLE although its table has
  // a column.
  key("fk_lines", ckForeignKey, "Lines");
  key("pk_bare", ckPrimaryKey, "bare");
  key("pk_other_case", ckPrimaryKey, "ORDERS");  // matched by exact name only
  auto index = [&objs](const char* name, const char* tableName) {
    auto* i = new TIdxData(&objs);
    i->SetName(name);
    i->TableName = tableName;
    i->Columns()->Add("id");
    objs.AddObject(i, true);
  };
  index("ix_orders", "orders");
  index("order", "Lines");  // a reserved word as index name
  index("ix_bare", "bare");

  Entries script = Script(objs);
  // Counts the entries that contain the part, not the occurrences: a CREATE TABLE that mentions a
  // name twice still counts once. The reserved word is searched for with its backticks, since a
  // bare order would also match orders.
  auto count = [&script](const std::string& part) {
    return std::count_if(script.begin(), script.end(), [&part](const std::string& e) {
      return e.find(part) != std::string::npos;
    });
  };
  for (const char* inlineOnly : {"pk_orders", "uq_orders", "pk_lines", "ix_orders", "`order`"})
    EXPECT_EQ(count(inlineOnly), 1) << inlineOnly;  // the CREATE TABLE entry alone
  // A count of one does not say which statement holds the name. These two checks rule out that the
  // single entry is the separate statement.
  EXPECT_EQ(count("ADD CONSTRAINT `pk_orders`"), 0);
  EXPECT_EQ(count("CREATE INDEX `ix_orders`"), 0);
  for (const char* separate : {"ADD CONSTRAINT `fk_lines`", "ADD CONSTRAINT `pk_bare`",
                               "ADD CONSTRAINT `pk_other_case`", "CREATE INDEX `ix_bare`"})
    EXPECT_EQ(count(separate), 1) << separate;
  // The comment with a constraint's name goes with its ALTER TABLE, so a key that is written
  // separately has one.
  EXPECT_EQ(count("/* fk_lines */"), 1);
  EXPECT_EQ(count("/* pk_orders */"), 0);  // no comment for a key left out

  for (const char* inlineOnly : {"constraint_pk_orders", "constraint_uq_orders",
                                 "constraint_pk_lines", "index_ix_orders", "index_order"})
    EXPECT_FALSE(FileExists(folder.File(std::string(inlineOnly) + "_body.sql"))) << inlineOnly;
  for (const char* separate : {"constraint_fk_lines", "constraint_pk_bare",
                               "constraint_pk_other_case", "index_ix_bare", "table_orders"})
    EXPECT_TRUE(FileExists(folder.File(std::string(separate) + "_body.sql"))) << separate;
}

// ------------------------------------------------------------------------ MSSQL

TEST(ScriptWriter, MSSQLStatesCarryFromObjectToObject) {
  TObjs objs;
  Quiet(objs, stMSSQL);
  // Both tables want both states on. The SET pair is expected before T1 alone, since T2 finds the
  // states as it needs them.
  for (const char* name : {"T1", "T2"}) {
    auto* t = Put<TTblData>(objs, name, name);
    t->QuotedIdentifier = true;
    t->AnsiNulls = true;
  }
  // The view's QuotedIdentifier is left at its default, off, so it needs that one SET line.
  // ANSI_NULLS is still on from the tables and is not repeated.
  auto* v = Put<TViwData>(objs, "V", "V");
  v->AnsiNulls = true;                                 // only the changed state is written
  Put<TSchData>(objs, "DBO", "SCH")->AltName = "DBO";  // a built-in schema is not created
  const std::string go = "\r\ngo";
  Entries expected = {"SET QUOTED_IDENTIFIER OFF" + go + "\r\n",
                      "SET ANSI_NULLS OFF" + go + "\r\n",
                      "",
                      "",
                      "",
                      "",
                      "SET QUOTED_IDENTIFIER ON" + go + "\r\n",
                      "SET ANSI_NULLS ON" + go + "\r\n",
                      "T1" + go,
                      "",
                      "T2" + go,
                      "",
                      "",
                      "",
                      "SET QUOTED_IDENTIFIER OFF" + go + "\r\n",
                      "V" + go,
                      "",
                      "",
                      "",
                      ""};
  EXPECT_EQ(Script(objs), expected);
  // The last object left ANSI_NULLS on, yet both states must read off after the build. The header
  // writes both as OFF, so the remembered states have to agree with it, or the next build would
  // leave out a SET line that it needs.
  EXPECT_FALSE(objs.QuotedIdentState);
  EXPECT_FALSE(objs.AnsiNullsState);
  EXPECT_EQ(Script(objs), expected);
}

// The script walks the constraints once per kind: defaults on MSSQL, then primary keys, foreign
// keys and checks, with an empty line after a pass that wrote something. The objects are filed in
// another order to show that the passes decide.
TEST(ScriptWriter, ConstraintsInPassesByKind) {
  struct Case {
    TServerType type;
    Entries header, constraints;
  } cases[] = {
      {stDB2,
       {},
       {"/* PK */", "PK;", "", "/* FK */", "/* alt */", "FK;", "", "/* CK */", "CK;", ""}},
      {stMSSQL,
       {"SET QUOTED_IDENTIFIER OFF\r\ngo\r\n", "SET ANSI_NULLS OFF\r\ngo\r\n"},
       {"/* DF */", "DF\r\ngo", "", "/* PK */", "PK\r\ngo", "", "/* FK */", "/* alt */", "FK\r\ngo",
        "", "/* CK */", "CK\r\ngo", ""}},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    TObjs objs;
    Quiet(objs, c.type);
    objs.OutputFolder = folder.Path();
    // NN belongs to no pass for either server, and DF to none on DB2. Leaving them out must not
    // add an empty line.
    struct {
      const char* name;
      TConstraintKind kind;
    } rows[] = {{"CK", ckCheck},
                {"DF", ckDefault},
                {"FK", ckForeignKey},
                {"NN", ckNotNull},
                {"PK", ckPrimaryKey}};
    for (const auto& r : rows) {
      auto* ctr = Put<TCtrData>(objs, r.name, r.name);
      ctr->Kind = r.kind;
      if (r.kind == ckForeignKey) ctr->AltName = "alt";
    }
    // Four empty lines before the constraints and five after them are the nine of an empty
    // structure; what lies between comes from the passes.
    Entries expected = Join({c.header, {"", "", "", ""}, c.constraints, {"", "", "", "", ""}});
    EXPECT_EQ(Script(objs), expected) << int(c.type);
    // MSSQL files every constraint, the kinds the script leaves out included.
    bool mssql = c.type == stMSSQL;
    // On DB2 a kind missing from the script gets no file either. On MSSQL the file is written
    // though NN is absent from the script.
    EXPECT_EQ(FileExists(folder.File("constraint_NN_body.sql")), mssql);
    EXPECT_EQ(FileExists(folder.File("constraint_DF_body.sql")), mssql);
    EXPECT_TRUE(FileExists(folder.File("constraint_PK_body.sql")));
  }
}

// ------------------------------------------------------------------------ PostgreSQL

TEST(ScriptWriter, PostgreSQLOwnerAndDescriptionStatements) {
  TObjs objs;
  Quiet(objs, stPostgreSQL);
  // The public schema gets neither a create nor an owner statement, although both a text and an
  // owner are set. Its description is still written.
  auto* pub = Put<TSchData>(objs, "public", "SCH");
  pub->OwnerName = "bob";
  pub->Description = "the default";
  Put<TSchData>(objs, "sales", "SCH")->OwnerName = "bob";
  auto* typ = Put<TDmnData>(objs, "t_money", "TYP");
  typ->OwnerName = "bob";
  // This flag makes the owner statement say ALTER TYPE for the object.
  typ->PGType()->IsType = true;
  auto* tbl = Put<TTblData>(objs, "orders", "TBL");
  tbl->OwnerName = "bob";
  // The column hangs on the table and is not filed in the structure itself. Its description
  // follows the table's create and owner statements.
  auto* col = new TFldData(&objs, tbl);
  col->SetName("id");
  col->TableName = "orders";
  col->Description = "key";
  tbl->Columns()->AddObject("id", col);
  // The space and the semicolon force quotes around the whole owner, so the part after the
  // semicolon remains part of the role's name.
  Put<TViwData>(objs, "v1", "VIW")->OwnerName = "Bob Smith; DROP";
  auto* fn = Put<TPrcData>(objs, "f1", "FN");
  fn->IsFunction = true;
  fn->OwnerName = "bob";
  fn->Description = "adds";

  // For one object the order is create text, owner, description, with an empty line after each
  // statement; f1 shows all three. The description texts are taken from the objects themselves, so
  // this test checks their place and terminator and not their wording.
  Entries expected = {"",
                      pub->GetDescriptionDDL() + ";",
                      "",
                      "SCH;",
                      "",
                      "ALTER SCHEMA sales OWNER TO bob;",
                      "",
                      "",
                      "",
                      "",
                      "TYP;",
                      "",
                      "ALTER TYPE t_money OWNER TO bob;",
                      "",
                      "TBL;",
                      "",
                      "ALTER TABLE orders OWNER TO bob;",
                      "",
                      col->GetDescriptionDDL() + ";",
                      "",
                      "",
                      "",
                      "VIW;",
                      "",
                      "ALTER VIEW v1 OWNER TO \"Bob Smith; DROP\";",
                      "",
                      "FN;",
                      "",
                      "ALTER FUNCTION f1" + fn->GetParamText(false) + " OWNER TO bob;",
                      "",
                      fn->GetDescriptionDDL() + ";",
                      "",
                      "",
                      "",
                      ""};
  EXPECT_EQ(Script(objs), expected);
}

// The role after OWNER TO is quoted by PostgreSQL's rule, as a CREATE ROLE of it would be:
// bare, AppOwner would name the role appowner, and user is a reserved word.
TEST(ScriptWriter, PostgreSQLOwnerIsTheRoleAsNamed) {
  struct {
    const char* owner;
    const char* written;
  } const cases[] = {
      {"app_owner", "app_owner"},
      {"AppOwner", "\"AppOwner\""},
      {"user", "\"user\""},
      {"Bob Smith", "\"Bob Smith\""},
  };
  for (const auto& c : cases) {
    TObjs objs;
    Quiet(objs, stPostgreSQL);
    auto* tbl = Put<TTblData>(objs, "Orders", "TBL");
    // The schema is lower case and stays bare, while the capital in Orders forces quotes. The
    // table's name thus follows the same rule as the owner.
    tbl->Schema = "sales";
    tbl->OwnerName = c.owner;
    Entries script = Script(objs);
    // Searches for the whole statement, so a wrongly quoted owner gives a count of zero.
    EXPECT_EQ(std::count(script.begin(), script.end(),
                         "ALTER TABLE sales.\"Orders\" OWNER TO " + std::string(c.written) + ";"),
              1)
        << c.owner;
  }
}

// A procedure is altered as a PROCEDURE from server version 11 on, which has procedures.
TEST(ScriptWriter, PostgreSQLProcedureOwnerByServerVersion) {
  for (TPGSQLServerVersionType version : {st_PostgreSQL_10x, st_PostgreSQL_11x}) {
    TObjs objs;
    Quiet(objs, stPostgreSQL);
    objs.PGSQLOptions()->SQLServerVersion = version;
    // IsFunction is left unset, so the object is a procedure. For version 10 the statement still
    // has to say FUNCTION.
    auto* prc = Put<TPrcData>(objs, "p", "PRC");
    prc->OwnerName = "bob";
    const std::string word = version == st_PostgreSQL_11x ? "PROCEDURE" : "FUNCTION";
    Entries script = Script(objs);
    EXPECT_EQ(std::count(script.begin(), script.end(), "ALTER " + word + " p() OWNER TO bob;"), 1)
        << word;
  }
}

// ------------------------------------------------------------------------ IB descriptions

TEST(ScriptWriter, IBDescriptionModeDuringTheBuild) {
  struct Case {
    TServerType type;
    TIBSQLServerVersionType version;
    // The first value is the option as the user set it, the second what an object sees while its
    // text is being built. The mode is replaced just for InterBase types set to udSysTables:
    // Firebird versions get udComment, InterBase versions udDescribe.
    TUpdateDescriptionType before, during;
  } cases[] = {
      {stInterBase, st_Firebird_20, udSysTables, udComment},
      {stInterBase, st_Firebird_25, udSysTables, udComment},
      // Firebird 3 and 4 refuse DESCRIBE as well as system-table updates.
      {stInterBase, st_Firebird_30, udSysTables, udComment},
      {stInterBase, st_Firebird_40, udSysTables, udComment},
      {stInterBase, st_InterBase_6x, udSysTables, udDescribe},
      {stInterBase, st_InterBase_2020, udSysTables, udDescribe},
      {stInterBase, st_Firebird_25, udDescribe, udDescribe},
      {stMSSQL, st_Firebird_25, udSysTables, udSysTables},
  };
  for (const Case& c : cases) {
    // A table that notes the description mode at the moment the writer asks for its text. Reading
    // the option before or after the build would miss a change that is undone at the end.
    struct Probe : TTblData {
      using TTblData::TTblData;
      // Must be set before the build, because GetCreateDDL writes through it without a check.
      TUpdateDescriptionType* seen = nullptr;
      std::string GetCreateDDL() override {
        *seen = Owner->IBOptions()->IBCompareOptions()->UpdateDescriptionMode;
        return "T";
      }
    };
    TObjs objs;
    Quiet(objs, c.type);
    objs.IBOptions()->SQLServerVersion = c.version;
    objs.IBOptions()->IBCompareOptions()->UpdateDescriptionMode = c.before;
    // Starts as the value to be replaced. If the writer never asked for the text, the cases that
    // expect udComment or udDescribe would fail.
    TUpdateDescriptionType seen = udSysTables;
    auto* probe = new Probe(&objs);
    probe->seen = &seen;
    probe->SetName("T");
    objs.AddObject(probe, true);
    objs.BuildScript();
    EXPECT_EQ(seen, c.during) << int(c.version);
    // The replacement is for the build alone; the user's own setting has to survive it.
    EXPECT_EQ(objs.IBOptions()->IBCompareOptions()->UpdateDescriptionMode, c.before);
  }
}

// ------------------------------------------------------------------------ files

TEST(ScriptWriter, PerObjectFilesInTheOutputFolder) {
  TempFolder folder;
  TObjs objs;
  Quiet(objs, stInterBase);
  objs.OutputFolder = folder.Path();
  // Real routines are used here, not Fixed ones, since the header and the body are two different
  // texts for the same object.
  auto* prc = new TPrcData(&objs);
  prc->SetName("P1");
  prc->SetSource("BEGIN\r\n  SUSPEND;\r\nEND");
  objs.AddObject(prc, true);
  auto* trg = new TTrgData(&objs);
  trg->SetName("TR1");
  trg->TableName = "T1";
  trg->SetSource("AS BEGIN NEW.ID = 1; END");
  objs.AddObject(trg, true);
  Put<TSchData>(objs, "S", "CREATE SCHEMA S");
  Put<TGntData>(objs, "", "GRANT ALL ON T1 TO U1");
  Put<TTblData>(objs, "EMPTY", "");                // no text, no file
  Put<TTblData>(objs, "../up", "CREATE TABLE X");  // stays in the folder
  Put<TViwData>(objs, "a/b\\c", "CREATE VIEW X");  // separators replaced
  Put<TPkgData>(objs, "PK", "CREATE PACKAGE PK");  // not written outside Oracle

  // Taken before the build, so the files are held against what the objects gave beforehand.
  std::string procHeader = prc->GetEmptyCreateDDL();
  std::string procBody = prc->GetCreateDDL();
  std::string trgHeader = trg->GetHeaderDDL();
  // An empty text gets no file. An empty header would therefore show up below as a missing file,
  // which is harder to understand than this message.
  ASSERT_FALSE(procHeader.empty());
  objs.BuildScript();

  // The schema's kind prefix is empty, so its file starts with an underscore. The grant has no
  // name and uses its text instead. "../up" turns into "___up", and after "table_" that makes four
  // underscores. The files hold the bare text without a terminator.
  struct {
    const char* file;
    std::string text;
  } files[] = {
      {"procedure_P1_header.sql", procHeader},
      {"procedure_P1_body.sql", procBody},
      {"trigger_TR1_header.sql", trgHeader},
      {"trigger_TR1_body.sql", trg->GetCreateDDL()},
      {"_S_body.sql", "CREATE SCHEMA S"},
      {"grant_GRANT ALL ON T1 TO U1_body.sql", "GRANT ALL ON T1 TO U1"},
      {"table____up_body.sql", "CREATE TABLE X"},
      {"view_a_b_c_body.sql", "CREATE VIEW X"},
  };
  for (const auto& f : files) {
    ASSERT_TRUE(FileExists(folder.File(f.file))) << f.file;
    EXPECT_EQ(ReadFileToString(folder.File(f.file)), f.text) << f.file;
  }
  // The exact count shows that EMPTY and the package left no file and that no name led out of the
  // folder unnoticed.
  EXPECT_EQ(folder.FileCount(), static_cast<int>(std::size(files)));

  // A second build replaces the files.
  prc->SetSource("BEGIN END");
  // The new body is shorter than the old one, so the comparison would also catch an end of the old
  // text left in the file.
  objs.BuildScript();
  EXPECT_EQ(ReadFileToString(folder.File("procedure_P1_body.sql")), prc->GetCreateDDL());
}

// Names that become the same file name once made safe, or one name in two schemas, each
// keep a file of their own: no text is lost, and a second build gives the same names.
TEST(ScriptWriter, EachObjectKeepsAFileOfItsOwn) {
  struct Case {
    const char* what;
    TServerType type;
    std::function<void(TObjs&)> fill;
    size_t files;  // one per text
  } cases[] = {
      {"names alike after the separators are replaced", stDB2,
       [](TObjs& o) {
         // All three names become a_b once made safe, so two of them need a different file name.
         Put<TViwData>(o, "a/b", "CREATE VIEW slash");
         Put<TViwData>(o, "a\\b", "CREATE VIEW backslash");
         Put<TViwData>(o, "a_b", "CREATE VIEW underscore");
       },
       3},
      {"one table name in two schemas", stPostgreSQL,
       [](TObjs& o) {
         for (const char* schema : {"sales", "Stock"}) {
           auto* t = new Fixed<TTblData>(&o);
           t->Schema = schema;  // before filing: the key holds the schema
           t->SetName("orders");
           t->Text = std::string("CREATE TABLE ") + schema + ".orders";
           o.AddObject(t, true);
         }
       },
       2},
      {"a procedure's header and body share the suffix", stInterBase,
       [](TObjs& o) {
         // Both names become p_1. A procedure writes a header and a body, so two procedures give
         // four texts.
         for (const char* name : {"p/1", "p_1"}) {
           auto* p = new TPrcData(&o);
           p->SetName(name);
           p->SetSource(std::string("BEGIN /* ") + name + " */ END");
           o.AddObject(p, true);
         }
       },
       4},
      {"an MSSQL constraint filed twice in one build keeps its name", stMSSQL,
       [](TObjs& o) {
         // The slash makes both names PK_A, so the two must get different files. If the second
         // filing within a build took a new name, more than two files would appear.
         Put<TCtrData>(o, "PK/A", "ALTER TABLE A ADD PRIMARY KEY")->Kind = ckPrimaryKey;
         Put<TCtrData>(o, "PK_A", "ALTER TABLE B ADD PRIMARY KEY")->Kind = ckPrimaryKey;
       },
       2},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    TObjs objs;
    Quiet(objs, c.type);
    objs.OutputFolder = folder.Path();
    c.fill(objs);
    std::vector<std::string> texts;
    // These lists cover the objects the cases file. A case with another kind has to add its list
    // here, or the count check below stops it.
    for (TKindList list : {klTables, klViews, klProcedures, klConstraints}) {
      TStringList* items = objs.KindList(list);
      for (int i = 0; i < items->Count(); ++i) {
        auto* obj = dynamic_cast<TDbObj*>(items->Objects(i));
        texts.push_back(obj->GetCreateDDL());
        if (auto* p = dynamic_cast<TPrcData*>(obj)) texts.push_back(p->GetEmptyCreateDDL());
      }
    }
    ASSERT_EQ(texts.size(), c.files);
    // The folder is not emptied between the builds. If the second build chose other names, the old
    // files would remain and there would be more files than texts.
    for (int build = 0; build < 2; ++build) {
      objs.BuildScript();
      std::vector<std::string> found;
      for (auto& e : std::filesystem::directory_iterator(folder.Path()))
        found.push_back(ReadFileToString(e.path().string()));
      // A directory is read in no particular order, so both sides are sorted. This compares the
      // set of texts; which object owns which name is checked after the loop.
      std::sort(found.begin(), found.end());
      std::vector<std::string> want = texts;
      std::sort(want.begin(), want.end());
      EXPECT_EQ(found, want) << "build " << build;
    }
  }
  // Which object gets which name: the first in list order keeps the plain one.
  TempFolder folder;
  TObjs objs;
  Quiet(objs, stDB2);
  objs.OutputFolder = folder.Path();
  Put<TViwData>(objs, "a/b", "slash");
  Put<TViwData>(objs, "a_b", "underscore");
  objs.BuildScript();
  // The order is read from the list and not assumed, so the test does not depend on how the slash
  // and the underscore sort.
  const bool slashFirst = objs.Views()->Strings(0) == "a/b";
  EXPECT_EQ(ReadFileToString(folder.File("view_a_b_body.sql")),
            slashFirst ? "slash" : "underscore");
  // The number stands before the "_body" suffix and starts at 2 for the second object with the
  // same safe name.
  EXPECT_EQ(ReadFileToString(folder.File("view_a_b_2_body.sql")),
            slashFirst ? "underscore" : "slash");
}

// A link standing in the output folder is not followed: the file it points to, inside or
// outside the folder, stays as it was, and the refusal goes to the hook.
TEST(ScriptWriter, LinksInTheOutputFolderAreNotFollowed) {
  TempFolder folder, outside;
  HookGuard hook;
  const std::string victim = outside.File("victim.txt");
  {
    // The inner block closes the stream, so the four bytes are in the file before the build
    // starts.
    TFileStream keep(victim, fmCreate);
    keep.WriteBuffer("keep", 4);
  }
  std::filesystem::create_symlink(victim, folder.File("table_orders_body.sql"));
  // This link points to a file that does not exist. Following it would create planted.sql in the
  // other folder, which is checked separately from overwriting an existing file.
  std::filesystem::create_symlink(outside.File("planted.sql"), folder.File("view_v1_body.sql"));
  TObjs objs;
  Quiet(objs, stPostgreSQL);
  objs.OutputFolder = folder.Path();
  Put<TTblData>(objs, "orders", "CREATE TABLE orders");
  Put<TViwData>(objs, "v1", "CREATE VIEW v1");
  // An ordinary name after the two links shows that a refusal does not stop the files that follow.
  Put<TViwData>(objs, "v2", "CREATE VIEW v2");
  Entries script = Script(objs);
  EXPECT_EQ(ReadFileToString(victim), "keep");
  EXPECT_FALSE(std::filesystem::exists(outside.File("planted.sql")));
  EXPECT_EQ(ReadFileToString(folder.File("view_v2_body.sql")), "CREATE VIEW v2");
  // Two links give two messages, while v2 gives none.
  ASSERT_EQ(hook.Seen.size(), 2u);
  for (const std::string& m : hook.Seen)
    EXPECT_NE(m.find("The name is a symbolic link."), std::string::npos) << m;
  // A refused file concerns the folder alone; the statement is still in the script.
  EXPECT_EQ(std::count(script.begin(), script.end(), "CREATE TABLE orders;"), 1);
  EXPECT_EQ(std::count(script.begin(), script.end(), "CREATE VIEW v1;"), 1);
}

TEST(ScriptWriter, FailedFileWriteGoesToTheHookAndTheBuildGoesOn) {
  TempFolder folder;
  HookGuard hook;
  TObjs objs;
  Quiet(objs, stDB2);
  // The subfolder is not created beforehand, so opening a file in it fails for both objects.
  objs.OutputFolder = folder.Path() + "/missing";
  Put<TTblData>(objs, "T", "T");
  Put<TViwData>(objs, "V", "V");
  Entries script = Script(objs);
  // One message per object: the failure for the table does not keep the view from being tried.
  EXPECT_EQ(hook.Seen.size(), 2u);
  for (const std::string& m : hook.Seen) EXPECT_NE(m.find("Cannot create file"), std::string::npos);
  EXPECT_EQ(std::count(script.begin(), script.end(), "V;"), 1);

  ErrorHook = nullptr;  // unassigned: failures are ignored
  EXPECT_NO_THROW(objs.BuildScript());
}

// ------------------------------------------------------------------------ hand-over

TEST(ScriptWriter, SaveScriptToAppendsAndEmptiesLines) {
  // Overrides BuildScript to add a last line. Finding that line in the destination shows that
  // SaveScriptTo goes through the virtual method, so a derived structure's own additions are
  // handed over too.
  struct Marked : TObjs {
    void BuildScript() override {
      TObjs::BuildScript();
      Lines()->Add("marker");
    }
  } objs;
  Quiet(objs, stDB2);
  Put<TTblData>(objs, "T", "T");
  // Left in Lines before the call, this entry must not reach the destination, because the build
  // starts with an empty list.
  objs.Lines()->Add("stale");
  TStringList dest;
  dest.Add("keep");
  objs.SaveScriptTo(&dest);
  Entries got = Lines(dest);
  // Stops the test on a short result, since front and back may not be called on an empty vector.
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(got.front(), "keep");
  EXPECT_EQ(got.back(), "marker");
  EXPECT_EQ(std::count(got.begin(), got.end(), "stale"), 0);
  EXPECT_EQ(std::count(got.begin(), got.end(), "T;"), 1);
  // The lines are handed over and not kept, so the structure holds no second copy of the script.
  EXPECT_EQ(objs.Lines()->Count(), 0);
}

// Separators become underscores. A single dot stays, but in a run of two or more each dot is
// replaced, so the length is kept: "../x" turns two dots and a slash into "___x". No part can then
// name a parent folder.
TEST(ScriptWriter, SafeFileNamePart) {
  struct {
    const char* name;
    const char* expected;
  } cases[] = {
      {"ORDERS", "ORDERS"}, {"a.b", "a.b"},      {"..", "__"}, {"../x", "___x"},
      {"a...b", "a___b"},   {"a\\b/c", "a_b_c"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SafeFileNamePart(c.name), c.expected) << c.name;
  // The length is given explicitly, because a plain literal would end at the zero character and
  // the test would see just "a".
  EXPECT_EQ(SafeFileNamePart(std::string("a\0b", 3)), "a_b");
}

}  // namespace

namespace {

// Within the views each view comes after the views it selects from (a column of a view
// counting as the view); views without a dependency between them, a dependency on a table
// and a circle of views keep key order. The other kinds keep key order whatever their
// dependencies.
TEST(ScriptWriter, ViewsAfterTheViewsTheySelectFrom) {
  for (TServerType type : {stPostgreSQL, stMySQL, stInterBase, stOracle, stMSSQL, stDB2}) {
    SCOPED_TRACE(int(type));
    TObjs objs;
    Quiet(objs, type);
    // The word in front of the name marks the entry, so that views and tables can be picked out of
    // the script again below.
    auto view = [&](const std::string& Name) { return Put<TViwData>(objs, Name, "view " + Name); };
    TViwData* a = view("A Sicht");
    TViwData* b = view("B Sicht");
    TViwData* c1 = view("C1");
    TViwData* c2 = view("C2");
    TViwData* e = view("E");
    view("M Sicht");
    TViwData* y = view("Y Sicht");
    TViwData* z = view("Z Sicht");
    // A dependency can name a column of a view. The column c exists so that B Sicht can depend on
    // Y Sicht through it.
    auto* column = new TFldData(&objs, y);
    column->SetName("c");
    y->Columns()->AddObject("c", column);
    TTblData* t = Put<TTblData>(objs, "A Table", "table A Table");
    TTblData* u = Put<TTblData>(objs, "Z Table", "table Z Table");
    // The first object depends on the second, so A Sicht has to come after Z Sicht although its
    // key sorts first.
    AddDependency(&objs, a, z, "", 0, 0);
    AddDependency(&objs, b, y, "c", 0, 0);
    // These two lines form a circle that no order can satisfy.
    AddDependency(&objs, c1, c2, "", 0, 0);
    AddDependency(&objs, c2, c1, "", 0, 0);
    // A view that depends on itself, or on a table, must not be held back by it.
    AddDependency(&objs, e, e, "", 0, 0);
    AddDependency(&objs, e, t, "", 0, 0);
    // The same kind of dependency between two tables changes nothing: A Table stays ahead of Z
    // Table.
    AddDependency(&objs, t, u, "", 0, 0);
    Entries written;
    // The server types differ in header, framing and terminator. Keeping the marked entries and
    // cutting them at the first semicolon or line break leaves the bare names, so one expected
    // list serves them all.
    for (const std::string& entry : Script(objs))
      if (entry.rfind("view ", 0) == 0 || entry.rfind("table ", 0) == 0)
        written.push_back(entry.substr(0, entry.find_first_of(";\r")));
    // Trace by key order: A, B, C1 and C2 wait for others, so E, M and Y come first. Y releases B,
    // which goes ahead of Z by key; Z then releases A. C1 and C2 wait for each other and follow
    // last, in key order.
    const Entries expected = {"table A Table", "table Z Table", "view E",       "view M Sicht",
                              "view Y Sicht",  "view B Sicht",  "view Z Sicht", "view A Sicht",
                              "view C1",       "view C2"};
    EXPECT_EQ(written, expected);
  }
}

}  // namespace
