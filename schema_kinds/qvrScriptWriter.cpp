// The DDL script writer: a whole structure as one script (a header by server type, then
// every object kind after kind in a fixed order, each text followed by the terminator, with
// the framing that the target tool needs around routine, trigger and event bodies) and, when
// an output folder is set, one file per object. The kind classes build the texts; this unit
// only chooses, orders, terminates and wraps them.
#include "schema_kinds/qvrScriptWriter.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "core/qvrDBOptions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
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
#include "schema_kinds/qvrDatabaseName.h"
#include "schema_kinds/qvrViewOrder.h"

namespace {

constexpr std::string_view kCRLF = sLineBreak;

TDbObj* ObjAt(const TStringList* List, int Index) {
  return dynamic_cast<TDbObj*>(List->Objects(Index));
}

std::string CRLFThen(std::string_view S) {
  return std::string(kCRLF) + std::string(S);
}

// A text inside a one-line comment of the header.
std::string InComment(std::string_view Text) {
  return SafeCommentText(Text, true);
}

// Where each object's text comes from.
enum class TTextSource : std::uint8_t { CreateDDL, CreateSQL };

// How one kind writer treats each object of its list.
struct TKindRule {
  TKindList List;
  TTextSource Text;
  bool SetLines;        // MSSQL SET lines before the object
  bool EmptyLine;       // an empty line after the object
  bool Extras;          // owner and description statements after it
  bool Framed = false;  // the text may hold a compound body (AddObjectText)
};

constexpr TKindRule kUDFRule{klUDFs, TTextSource::CreateDDL, false, true, true};
constexpr TKindRule kCollationRule{klCollations, TTextSource::CreateSQL, true, false, true};
constexpr TKindRule kDomainRule{klDomains, TTextSource::CreateDDL, true, true, true};
constexpr TKindRule kTableRule{klTables, TTextSource::CreateDDL, true, true, true};
constexpr TKindRule kIndexRule{klIndices, TTextSource::CreateDDL, true, false, true};
constexpr TKindRule kExceptionRule{klExceptions, TTextSource::CreateDDL, true, true, true};
constexpr TKindRule kGeneratorRule{klGenerators, TTextSource::CreateDDL, true, false, true};
constexpr TKindRule kViewRule{klViews, TTextSource::CreateDDL, true, true, true};
constexpr TKindRule kEventRule{klEvents, TTextSource::CreateSQL, true, false, true, true};
constexpr TKindRule kRoleRule{klRoles, TTextSource::CreateSQL, true, false, true};
constexpr TKindRule kGrantRule{klGrants, TTextSource::CreateSQL, false, false, true};

// The keys and indexes that a MySQL table text has already defined inline. The script
// leaves them out of the index and constraint sections, where the server would refuse a
// second definition ("Duplicate key name", "Multiple primary key defined").
class TInlineKeys {
 public:
  explicit TInlineKeys(TObjs& Objs) {
    TStringList* tables = Objs.Tables();
    for (int i = 0; i < tables->Count(); ++i)
      if (auto* tbl = dynamic_cast<TTblData*>(tables->Objects(i)))
        tables_.emplace(tbl->GetName(), tbl);
  }

  bool Holds(const TDbObj* Obj) const {
    const std::string* table = nullptr;
    if (auto* idx = dynamic_cast<const TIdxData*>(Obj)) table = &idx->TableName;
    if (auto* ctr = dynamic_cast<const TCtrData*>(Obj)) table = &ctr->TableName;
    if (table == nullptr) return false;
    auto found = tables_.find(*table);
    return found != tables_.end() && found->second->WritesInline(Obj);
  }

 private:
  std::unordered_map<std::string_view, TTblData*> tables_;  // by exact name
};

// One object's entry: its text and the terminator. A text that may hold a compound body
// (BEGIN ...; ...; END) is framed for MySQL in DELIMITER lines and ended with the frame's
// "//": the client ends a statement at the first ";" outside quotes and comments, so without
// the frame it would send the body cut after its first statement. The terminator stays ";"
// for what follows.
void AddObjectText(TObjs& Objs, const std::string& Text, bool Framed) {
  TStringList* lines = Objs.Lines();
  if (!Framed || Objs.ServerType() != stMySQL) {
    lines->Add(Text + Objs.Terminator);
    return;
  }
  lines->Add("DELIMITER //");
  lines->Add(Text + CRLFThen("//"));
  lines->Add("DELIMITER ;");
}

// One object of a kind writer, as its rule says.
void WriteKindObject(TObjs& Objs, const TKindRule& Rule, TDbObj* Obj, const TInlineKeys* Inline) {
  TStringList* lines = Objs.Lines();
  // A key that its table's text holds has no file of its own either, as it has no entry.
  const bool inlined = Inline != nullptr && Inline->Holds(Obj);
  if (!inlined) Objs.SaveObjectFiles(Obj);
  if (Rule.SetLines) Objs.SetMSSQLOptions(Obj->QuotedIdentifier, Obj->AnsiNulls);
  if (!inlined) {
    std::string text =
        Rule.Text == TTextSource::CreateSQL ? Obj->GetCreateSQL() : Obj->GetCreateDDL();
    AddObjectText(Objs, text, Rule.Framed);
    if (Rule.EmptyLine) lines->Add("");
  }
  if (Rule.Extras) Objs.WriteObjectExtras(Obj, lines);
}

void WriteKind(TObjs& Objs, const TKindRule& Rule, const TInlineKeys* Inline = nullptr) {
  TStringList* list = Objs.KindList(Rule.List);
  for (int i = 0; i < list->Count(); ++i)
    if (TDbObj* obj = ObjAt(list, i)) WriteKindObject(Objs, Rule, obj, Inline);
}

// Procedures and triggers: InterBase/Firebird frames the list in SET TERM and ends each
// body with "^", Oracle ends each with "/", MySQL frames each as AddObjectText does.
void WriteRoutines(TObjs& Objs, const TStringList* List) {
  TServerType type = Objs.ServerType();
  TStringList* lines = Objs.Lines();
  bool setTerm = type == stInterBase && List->Count() > 0;
  if (setTerm) {
    lines->Add("SET TERM ^ ;" + std::string(kCRLF));
    Objs.Terminator = CRLFThen("^");
  }
  if (type == stOracle) Objs.Terminator = CRLFThen("/");
  for (int i = 0; i < List->Count(); ++i) {
    TDbObj* obj = ObjAt(List, i);
    if (obj == nullptr) continue;
    Objs.SaveObjectFiles(obj);
    Objs.SetMSSQLOptions(obj->QuotedIdentifier, obj->AnsiNulls);
    AddObjectText(Objs, obj->GetCreateDDL(), true);
    lines->Add("");
    Objs.WriteObjectExtras(obj, lines);
  }
  if (setTerm) {
    lines->Add("SET TERM ; ^" + std::string(kCRLF));
    Objs.Terminator = ";";
  }
  if (type == stOracle) Objs.Terminator = ";";
}

// The word of the PostgreSQL owner statement; empty where the class has none.
std::string OwnerStatementWord(TDbObj* Obj) {
  if (auto* sch = dynamic_cast<TSchData*>(Obj))
    return sch->GetName() == "public" ? std::string() : "ALTER SCHEMA";
  if (IsA<TTblData>(Obj)) return "ALTER TABLE";
  if (auto* dmn = dynamic_cast<TDmnData*>(Obj)) {
    bool isType = dmn->PGType() != nullptr && dmn->PGType()->IsType;
    return isType ? "ALTER TYPE" : "ALTER DOMAIN";
  }
  if (auto* prc = dynamic_cast<TPrcData*>(Obj)) return "ALTER " + prc->PGKindWord();
  if (IsA<TViwData>(Obj)) return "ALTER VIEW";
  return "";
}

// The kind word of the per-object file names and the header file's text, by the first
// class that matches.
struct TFileKind {
  bool (*Test)(const TDbObj*);
  const char* Word;
  std::string (*Header)(TDbObj*);  // null: no header file
};

std::string PrcHeader(TDbObj* Obj) {
  return static_cast<TPrcData*>(Obj)->GetEmptyCreateDDL();
}

std::string TrgHeader(TDbObj* Obj) {
  return static_cast<TTrgData*>(Obj)->GetHeaderDDL();
}

constexpr TFileKind kFileKinds[] = {
    {IsA<TPrcData>, "procedure", PrcHeader}, {IsA<TViwData>, "view", nullptr},
    {IsA<TTrgData>, "trigger", TrgHeader},   {IsA<TTblData>, "table", nullptr},
    {IsA<TIdxData>, "index", nullptr},       {IsA<TEvtData>, "event", nullptr},
    {IsA<TDmnData>, "domain", nullptr},      {IsA<TRolData>, "role", nullptr},
    {IsA<TGntData>, "grant", nullptr},       {IsA<TUdfData>, "udf", nullptr},
    {IsA<TExcData>, "exception", nullptr},   {IsA<TCtrData>, "constraint", nullptr},
    {IsA<TGnrData>, "generator", nullptr},   {IsA<TCltData>, "collation", nullptr},
};
static_assert(std::size(kFileKinds) == 14);

const TFileKind* FileKindOf(const TDbObj* Obj) {
  for (const TFileKind& kind : kFileKinds)
    if (kind.Test(Obj)) return &kind;
  return nullptr;
}

}  // namespace

std::string SafeFileNamePart(std::string_view Name) {
  std::string s(Name);
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '/' || c == '\\' || c == 0) {
      s[i] = '_';
      continue;
    }
    if (c != '.' || i + 1 >= s.size() || s[i + 1] != '.') continue;
    while (i < s.size() && s[i] == '.') s[i++] = '_';
    --i;
  }
  return s;
}

// ------------------------------------------------------------------------ the script

void TObjs::BuildScript() {
  TIBCompareOptions* compare = IBOptions()->IBCompareOptions();
  TUpdateDescriptionType mode = compare->UpdateDescriptionMode;
  if (ServerType() == stInterBase && mode == udSysTables) {
    // Firebird 2 to 4 take COMMENT ON (3 and 4 refuse DESCRIBE as well).
    TIBSQLServerVersionType v = IBOptions()->GetSQLServerVersion();
    bool comments = v >= st_Firebird_20 && v <= st_Firebird_40;
    compare->SetUpdateDescriptionMode(comments ? udComment : udDescribe);
  }
  TStringList* lines = Lines();
  lines->Clear();
  objectFileNames_.clear();
  TServerType type = ServerType();
  Terminator = type == stASA || type == stMSSQL || type == stASE ? CRLFThen("go") : ";";

  WriteHeader(lines);
  lines->Add("");
  WriteSchemas();
  lines->Add("");
  WriteUDFs();
  lines->Add("");
  WriteCollations();
  lines->Add("");
  WriteDomains();
  WriteTables();
  WriteIndices();
  WritePackages();
  WriteConstraints();
  WriteExceptions();
  lines->Add("");
  WriteGenerators();
  lines->Add("");
  WriteViews();
  WriteProcedures();
  WriteTriggers();
  lines->Add("");
  WriteEvents();
  WriteRoles();
  lines->Add("");
  WriteGrants();
  lines->Add("");

  QuotedIdentState = false;
  AnsiNullsState = false;
  objectFileNames_.clear();
  compare->SetUpdateDescriptionMode(mode);
}

void TObjs::SaveScriptTo(TStringList* Dest) {
  Lines()->Clear();
  BuildScript();
  if (Dest != nullptr) Dest->AddStrings(*Lines());
  Lines()->Clear();
}

void TObjs::WriteHeader(TStringList* Dest) {
  if (Dest == nullptr) return;
  const std::string& T = Terminator;
  TConnectionOptions* conn = ConnectionOptions();
  const std::string& db = conn->DatabaseName;
  bool connect = ScriptOptions()->Connect;
  TServerType type = ServerType();
  switch (type) {
    case stInterBase: {
      TIBServerOptions* ib = IBOptions();
      TIBDatabaseOptions* dbo = ib->IBDatabaseOptions();
      std::string setNames = ib->GetSetNamesStatement();
      if (ScriptOptions()->DBCharSet && !setNames.empty()) Dest->Add(setNames + T + CRLFThen(""));
      if (ScriptOptions()->SQLDialect && (ib->SQLDialect == 2 || ib->SQLDialect == 3))
        Dest->Add("SET SQL DIALECT 3" + T + CRLFThen(""));
      if (connect && !db.empty()) {
        std::string s = "CREATE DATABASE " + QuoteStringLiteral(db, stInterBase);
        if (!conn->UserName.empty() || !conn->Password.empty()) {
          s += kCRLF;
          if (!conn->UserName.empty())
            s += " USER " + QuoteStringLiteral(conn->UserName, stInterBase);
          if (!conn->Password.empty())
            s += " PASSWORD " + QuoteStringLiteral(conn->Password, stInterBase);
        }
        if (dbo->PageSize != 0) s += CRLFThen("PAGE_SIZE ") + IntToStr(dbo->PageSize);
        if (!ib->DBCharSet().empty())
          s += "  DEFAULT CHARACTER SET " + CharSetName(ib->DBCharSet());
        Dest->Add(s + T + CRLFThen(""));
      }
      if (dbo->ODSMajor != 0)
        Dest->Add("/* Server Version: " + InComment(dbo->ServerVersion) + ".  ODS Version: " +
                  IntToStr(dbo->ODSMajor) + "." + IntToStr(dbo->ODSMinor) + ". */" + CRLFThen(""));
      return;
    }
    case stMySQL:
      if (connect && !db.empty()) Dest->Add("USE " + DatabaseNameFor(type, db) + T + CRLFThen(""));
      return;
    case stOracle:
      // The password is never written, only masked.
      if (connect && !conn->UserName.empty() && !conn->Password.empty())
        Dest->Add("-- CONNECT " + InComment(conn->UserName) + "/*****" + "@" + InComment(db) + T +
                  CRLFThen(""));
      return;
    case stMSSQL:
      if (connect && !db.empty()) Dest->Add("USE " + DatabaseNameFor(type, db) + T + CRLFThen(""));
      // Every script states both settings from its start.
      QuotedIdentState = true;
      AnsiNullsState = true;
      SetMSSQLOptions(false, false);
      return;
    case stPostgreSQL:
      if (!db.empty()) Dest->Add("/* Database: " + SafeCommentText(db, false) + " */");
      return;
    case stASE: {
      TASEDatabaseOptions* ase = ASEOptions()->ASEDatabaseOptions();
      struct TCommentLine {
        const char* Label;
        const std::string& Value;
      };
      const TCommentLine comments[] = {
          {"-- ", ase->HeaderText},        {"-- Database: ", db},
          {"-- Size    : ", ase->Size},    {"-- Owner   : ", ase->Owner},
          {"-- Created : ", ase->Created}, {"-- Options : ", ase->OptionsText},
      };
      for (const TCommentLine& line : comments)
        if (!line.Value.empty()) Dest->Add(line.Label + InComment(line.Value));
      if (!ase->HeaderText.empty()) Dest->Add("");
      if (!connect || db.empty()) return;
      std::string name = DatabaseNameFor(type, db);
      std::string end = T + CRLFThen("");
      Dest->Add("use " + name + end);
      Dest->Add("use master" + end);
      Dest->Add("if exists( select 1 from master.dbo.sysdatabases where name = " +
                QuoteStringLiteral(db, stASE) + ")" + CRLFThen("  drop database ") + name + end);
      Dest->Add("create database " + name + end);
      Dest->Add("use " + name + end);
      if (ase->OptionSet == 0) return;
      for (int i = 0; i < ASEDatabaseOptionCount; ++i) {
        if ((ase->OptionSet & (1u << i)) == 0) continue;
        std::string option = ase->GetOptionName(static_cast<std::uint8_t>(i));
        Dest->Add("exec master.dbo.sp_dboption " + name + ", " + QuoteStringLiteral(option, stASE) +
                  ", True" + end);
      }
      Dest->Add("checkpoint" + end);
      return;
    }
    default:
      return;
  }
}

// ------------------------------------------------------------------------ kind writers

void TObjs::WriteSchemas() {
  TStringList* list = Schemas();
  TServerType type = ServerType();
  for (int i = 0; i < list->Count(); ++i) {
    TDbObj* obj = ObjAt(list, i);
    if (obj == nullptr) continue;
    SaveObjectFiles(obj);
    // The built-in schema of PostgreSQL, and an MSSQL schema named like its alternative
    // name, exist already.
    bool builtIn = (type == stPostgreSQL && obj->GetName() == "public") ||
                   (type == stMSSQL && obj->GetName() == obj->AltName);
    if (!builtIn) {
      Lines()->Add(obj->GetCreateDDL() + Terminator);
      Lines()->Add("");
    }
    WriteObjectExtras(obj, Lines());
  }
}

void TObjs::WriteUDFs() {
  WriteKind(*this, kUDFRule);
}

void TObjs::WriteCollations() {
  WriteKind(*this, kCollationRule);
}

void TObjs::WriteDomains() {
  WriteKind(*this, kDomainRule);
}

void TObjs::WriteTables() {
  WriteKind(*this, kTableRule);
}

void TObjs::WriteIndices() {
  TInlineKeys written(*this);
  WriteKind(*this, kIndexRule, &written);
}

void TObjs::WritePackages() {
  if (ServerType() != stOracle) return;
  TStringList* list = Packages();
  for (int i = 0; i < list->Count(); ++i) {
    auto* pkg = dynamic_cast<TPkgData*>(list->Objects(i));
    if (pkg == nullptr) continue;
    SaveObjectFiles(pkg);
    Lines()->Add(pkg->GetHeaderDDL() + CRLFThen("/"));
    Lines()->Add("");
    Lines()->Add(pkg->GetBodyDDL() + CRLFThen("/"));
    Lines()->Add("");
    WriteObjectExtras(pkg, Lines());
  }
}

void TObjs::WriteConstraints() {
  TStringList* list = Constraints();
  auto writeOne = [this](TCtrData* ctr) {
    if (!ctr->GetName().empty()) Lines()->Add("/* " + InComment(ctr->GetName()) + " */");
    if (!ctr->AltName.empty()) Lines()->Add("/* " + InComment(ctr->AltName) + " */");
    SetMSSQLOptions(ctr->QuotedIdentifier, ctr->AnsiNulls);
    Lines()->Add(ctr->GetCreateDDL() + Terminator);
    Lines()->Add("");
  };
  if (ServerType() == stMSSQL) {
    for (int i = 0; i < list->Count(); ++i) {
      TDbObj* obj = ObjAt(list, i);
      if (obj == nullptr) continue;
      SaveObjectFiles(obj);
      auto* ctr = dynamic_cast<TCtrData*>(obj);
      if (ctr != nullptr && ctr->Kind == ckDefault) writeOne(ctr);
    }
  }
  TInlineKeys written(*this);
  constexpr TConstraintKind kPasses[] = {ckPrimaryKey, ckUnique, ckForeignKey, ckCheck};
  for (TConstraintKind kind : kPasses) {
    for (int i = 0; i < list->Count(); ++i) {
      auto* ctr = dynamic_cast<TCtrData*>(list->Objects(i));
      if (ctr == nullptr || ctr->Kind != kind || written.Holds(ctr)) continue;
      SaveObjectFiles(ctr);
      writeOne(ctr);
    }
  }
}

void TObjs::WriteExceptions() {
  WriteKind(*this, kExceptionRule);
}

void TObjs::WriteGenerators() {
  WriteKind(*this, kGeneratorRule);
}

// Each view after the views it selects from.
void TObjs::WriteViews() {
  for (TDbObj* view : ViewsInDependencyOrder(*Views()))
    WriteKindObject(*this, kViewRule, view, nullptr);
}

void TObjs::WriteProcedures() {
  WriteRoutines(*this, Procedures());
}

void TObjs::WriteTriggers() {
  WriteRoutines(*this, Triggers());
}

void TObjs::WriteEvents() {
  WriteKind(*this, kEventRule);
}

void TObjs::WriteRoles() {
  WriteKind(*this, kRoleRule);
}

void TObjs::WriteGrants() {
  WriteKind(*this, kGrantRule);
}

void TObjs::SetMSSQLOptions(bool QuotedIdentifier, bool AnsiNulls) {
  if (ServerType() != stMSSQL) return;
  if (QuotedIdentifier != QuotedIdentState) {
    Lines()->Add(std::string("SET QUOTED_IDENTIFIER ") + (QuotedIdentifier ? "ON" : "OFF") +
                 Terminator + CRLFThen(""));
    QuotedIdentState = QuotedIdentifier;
  }
  if (AnsiNulls != AnsiNullsState) {
    Lines()->Add(std::string("SET ANSI_NULLS ") + (AnsiNulls ? "ON" : "OFF") + Terminator +
                 CRLFThen(""));
    AnsiNullsState = AnsiNulls;
  }
}

void TObjs::WriteObjectExtras(TDbObj* Obj, TStringList* Dest) {
  if (Obj == nullptr || Dest == nullptr) return;
  if (ServerType() == stPostgreSQL && !Obj->OwnerName.empty()) {
    std::string word = OwnerStatementWord(Obj);
    if (!word.empty()) {
      std::string s = word + " " + Obj->GetQualifiedName();
      // PostgreSQL identifies a routine by its name and argument types.
      if (auto* prc = dynamic_cast<TPrcData*>(Obj)) s += prc->GetParamText(false);
      // The role quoted by the same rule as every other name, so that a mixed-case
      // or reserved role name is the role meant.
      s += " OWNER TO " + Obj->QuoteName(Obj->OwnerName);
      Dest->Add(s + Terminator);
      Dest->Add("");
    }
  }
  if (!Obj->Description.empty()) {
    Dest->Add(Obj->GetDescriptionDDL() + Terminator);
    Dest->Add("");
  }
  auto writeDescribed = [this, Dest](const TStringList* items) {
    if (items == nullptr) return;
    for (int i = 0; i < items->Count(); ++i) {
      TDbObj* item = ObjAt(items, i);
      if (item != nullptr && !item->Description.empty()) WriteObjectExtras(item, Dest);
    }
  };
  if (auto* tbl = dynamic_cast<TTblData*>(Obj)) writeDescribed(tbl->Columns());
  if (auto* prc = dynamic_cast<TPrcData*>(Obj)) {
    writeDescribed(prc->Params());
    writeDescribed(prc->Outputs());
  }
}

// ------------------------------------------------------------------------ per-object files

void TObjs::SaveObjectFiles(TDbObj* Obj) {
  if (OutputFolder.empty() || Obj == nullptr) return;
  std::string body = Obj->GetCreateDDL();
  const TFileKind* kind = FileKindOf(Obj);
  std::string header = kind != nullptr && kind->Header != nullptr ? kind->Header(Obj) : "";
  if (header.empty() && body.empty()) return;
  std::string name = Obj->GetName().empty() ? Obj->GetKey() : Obj->GetName();
  // Names that differ only in characters made safe ("a/b", "a\b", "a_b"), or the same name
  // in two schemas, would share one file and only the last text would survive: the first
  // object keeps the plain file name, each later one gets "_2", "_3", ... after its name.
  const std::string stem =
      std::string(kind != nullptr ? kind->Word : "") + "_" + SafeFileNamePart(name);
  std::string own = stem;
  for (int n = 2;; ++n) {
    auto [entry, added] = objectFileNames_.try_emplace(own, Obj);
    if (added || entry->second == Obj) break;
    own = stem + "_" + IntToStr(n);
  }
  std::string prefix = OutputFolder + "/" + own + "_";
  if (!header.empty()) WriteObjectFile(prefix + "header.sql", header);
  if (!body.empty()) WriteObjectFile(prefix + "body.sql", body);
}

void TObjs::WriteObjectFile(const std::string& FileName, const std::string& Text) {
  try {
    // A link standing in the folder is refused, never followed out of it.
    TFileStream file(FileName, fmCreate | fmNoFollow);
    file.WriteBuffer(Text.data(), static_cast<std::int64_t>(Text.size()));
  } catch (const Exception& e) {
    // A file that cannot be written does not stop the script.
    if (ErrorHook) ErrorHook(e.Message());
  }
}
