// Grants: the privilege words, the generic GRANT and REVOKE texts, the Oracle forms and the
// Microsoft SQL Server / Adaptive Server Enterprise forms.
#include "schema_kinds/qvrComp_Gnt.h"

#include <iterator>

#include "core/qvrDBOptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "schema_kinds/qvrComp_Dmn.h"
#include "schema_kinds/qvrComp_Pkg.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrPlainName.h"
#include "schema_kinds/qvrQuotedNames.h"

const std::string_view PrivilegeWords[TPrivilegeSet::Size] = {
    "ALL",                    // 0
    "INSERT",                 // 1
    "UPDATE",                 // 2
    "DELETE",                 // 3
    "SELECT",                 // 4
    "EXECUTE",                // 5
    "REFERENCES",             // 6
    "CONNECT",                // 7
    "",                       // 8
    "CREATE DATABASE LINK",   // 9
    "CREATE SEQUENCE",        // 10
    "CREATE SESSION",         // 11
    "CREATE TRIGGER",         // 12
    "CREATE PROCEDURE",       // 13
    "CREATE TYPE",            // 14
    "CREATE SYNONYM",         // 15
    "CREATE PUBLIC SYNONYM",  // 16
    "DROP SYNONYM",           // 17
    "DROP PUBLIC SYNONYM",    // 18
    "CREATE TABLE",           // 19
    "CREATE VIEW",            // 20
    "CREATE INDEXTYPE",       // 21
    "CREATE RULE",            // 22
    "CREATE DEFAULT",         // 23
    "CREATE FUNCTION",        // 24
    "CREATE DATABASE",        // 25
    "BACKUP DATABASE",        // 26
    "BACKUP LOG",             // 27
    "DUMP DATABASE",          // 28
    "DUMP TRANSACTION",       // 29
    "VIEW ANY DATABASE",      // 30
    "TRUNCATE TABLE",         // 31
    "UPDATE STATISTICS",      // 32
    "DELETE STATISTICS",      // 33
    "UNLIMITED TABLESPACE",   // 34
    "DROP TABLE",             // 35
    "DROP VIEW",              // 36
    "DROP TRIGGER",           // 37
    "DROP PROCEDURE",         // 38
    "DROP SEQUENCE",          // 39
    "DROP TYPE",              // 40
    "DROP INDEXTYPE",         // 41
    "FORCE ANY TRANSACTION",  // 42
    "USAGE",                  // 43
    "",                       // 44
    "",                       // 45
    "",                       // 46
    "",                       // 47
};
static_assert(std::size(PrivilegeWords) == TPrivilegeSet::Size);

namespace {
// Privilege elements by name, for the word orders below.
enum : int {
  pAll = 0,
  pInsert = 1,
  pUpdate = 2,
  pDelete = 3,
  pSelect = 4,
  pExecute = 5,
  pReferences = 6,
  pConnect = 7,
  pTruncateTable = 31,
  pUpdateStatistics = 32,
  pDeleteStatistics = 33,
  pUsage = 43,
};

constexpr int kTablePrivileges[] = {pDelete,           pInsert,          pSelect,
                                    pUpdate,           pReferences,      pTruncateTable,
                                    pUpdateStatistics, pDeleteStatistics};
constexpr int kAnyObjectPrivileges[] = {pConnect, pExecute, pUsage};
constexpr int kOracleObjectPrivileges[] = {pDelete, pInsert,     pSelect,
                                           pUpdate, pReferences, pExecute};
constexpr int kOracleSystemPrivileges[] = {9,  11, 16, 15, 14, 19, 20, 12, 13, 10, 21,
                                           18, 17, 40, 35, 36, 37, 38, 39, 41, 34, 42};
constexpr int kStatementGrantPrivileges[] = {25, 23, 24, 13, 22, 19, 20,
                                             26, 27, 28, 29, 30, 31, 32};
constexpr int kStatementRevokePrivileges[] = {25, 23, 24, 13, 22, 19, 20, 26, 27, 28, 29, 30};

// The five privileges that InterBase/Firebird and MSSQL texts write as "ALL".
constexpr TPrivilegeSet kAllTablePrivileges{pInsert, pUpdate, pDelete, pSelect, pReferences};

// Appends the word of every element of Order that Set holds, joined by ", ".
template <std::size_t N>
void AddWords(const TPrivilegeSet& Set, const int (&Order)[N], std::string& List) {
  for (int element : Order) {
    if (!Set.Contains(element)) continue;
    if (!List.empty()) List += ", ";
    List += PrivilegeWords[element];
  }
}

template <std::size_t N>
std::string Words(const TPrivilegeSet& Set, const int (&Order)[N]) {
  std::string list;
  AddWords(Set, Order, list);
  return list;
}

struct TKindWord {
  TObjType Kind;
  std::string_view Word;
};
constexpr TKindWord kGranteeWords[] = {
    {otProcedure, "PROCEDURE "}, {otTrigger, "TRIGGER "}, {otUdf, "FUNCTION "},
    {otView, "VIEW "},           {otRole, "ROLE "},       {otPackage, "PACKAGE "},
};
// InterBase/Firebird: a view is granted on as a table is, with no word ("ON VIEW" is no
// form of its GRANT).
constexpr TKindWord kObjectWords[] = {
    {otProcedure, "PROCEDURE "}, {otTrigger, "TRIGGER "},    {otUdf, "FUNCTION "},
    {otException, "EXCEPTION "}, {otGenerator, "SEQUENCE "}, {otPackage, "PACKAGE "},
};

// The servers that name the kind of a routine after ON: a function and a procedure are
// different objects there.
bool NamesRoutineKind(TServerType Type) {
  return Type == stInterBase || Type == stPostgreSQL || Type == stMySQL;
}

// PostgreSQL and MySQL name a role that receives a grant as they name a user.
bool NamesRoleGranteeBare(TServerType Type) {
  return Type == stPostgreSQL || Type == stMySQL;
}

template <std::size_t N>
std::string_view KindWord(const TKindWord (&Table)[N], TObjType Kind) {
  for (const TKindWord& entry : Table)
    if (entry.Kind == Kind) return entry.Word;
  return {};
}

// Sets the InterBase/Firebird SQL dialect for the lifetime of the guard.
class TDialectGuard {
 public:
  TDialectGuard(TIBServerOptions* Options, TIBSQLDialectType Dialect) : options_(Options) {
    if (options_ == nullptr) return;
    saved_ = options_->SQLDialect;
    options_->SQLDialect = Dialect;
  }
  ~TDialectGuard() {
    if (options_ != nullptr) options_->SQLDialect = saved_;
  }
  TDialectGuard(const TDialectGuard&) = delete;
  TDialectGuard& operator=(const TDialectGuard&) = delete;

 private:
  TIBServerOptions* options_;
  TIBSQLDialectType saved_ = 0;
};
}  // namespace

// Oracle objects are created with each part of their name quoted by the dialect's rule (a
// lower-case or reserved name is quoted), so a grant on one names it so. A routine, a
// package or a type is named as its own texts name it. ObjectName is the object's key,
// [schema "."] name; the object it keys gives the two parts exactly, and without one the
// schema ends at the first dot.
std::string TGntData::GrantObjectName() {
  if (GetServerType() != stOracle) return QuoteName(ObjectName);
  const std::string_view key = ObjectName;
  const size_t dot = key.find('.');
  const std::string_view schema =
      dot == std::string_view::npos ? std::string_view() : key.substr(0, dot);
  const std::string_view name = dot == std::string_view::npos ? key : key.substr(dot + 1);
  const auto* objs = dynamic_cast<const TObjs*>(Owner);
  switch (ObjectKind) {
    case otProcedure:
      if (TPrcData* routine = objs == nullptr ? nullptr : objs->FindProcedure(key))
        return OracleRoutineName(*this, routine->Schema, routine->GetName());
      return OracleRoutineName(*this, schema, name);
    case otPackage:
      if (TPkgData* package = objs == nullptr ? nullptr : objs->FindPackage(key))
        return package->PackageName();
      return OracleRoutineName(*this, schema, name);
    case otDomain:
      if (TDmnData* type = FindStructureType(*this, key)) return type->OracleTypeName();
      return OracleRoutineName(*this, schema, name);
    case otTable:
    case otView:
    case otGenerator:
      if (dot == std::string_view::npos) return QuoteName(name);
      return QuoteName(schema) + "." + QuoteName(name);
    default:
      return PlainOrQuotedName(*this, ObjectName);
  }
}

// The routine filed under the grant's object as its key, else the first one whose name, or
// schema and name, the object is (a grant names a routine as its owner does, without the
// parameters of the routine's key); null when the structure holds none.
TPrcData* TGntData::GrantedRoutine() const {
  const auto* objs = dynamic_cast<const TObjs*>(Owner);
  if (objs == nullptr) return nullptr;
  if (TPrcData* routine = objs->FindProcedure(ObjectName)) return routine;
  const TStringList* list = objs->Procedures();
  for (int i = 0; i < list->Count(); ++i) {
    auto* routine = dynamic_cast<TPrcData*>(list->Objects(i));
    if (routine == nullptr) continue;
    const std::string& name = routine->GetName();
    if (name == ObjectName && (Schema.empty() || routine->Schema == Schema)) return routine;
    if (!routine->Schema.empty() && routine->Schema + "." + name == ObjectName) return routine;
  }
  return nullptr;
}

// After ON: the kind word and the object. A routine is named with the word of its kind where
// the server tells functions from procedures (without the routine in the structure:
// PostgreSQL's FUNCTION, which every version has, and PROCEDURE elsewhere); PostgreSQL names
// it as its DROP does, schema and parameter types included, since overloads share a name.
std::string TGntData::OnObjectText() {
  const TServerType st = GetServerType();
  std::string s = " ON ";
  if (ObjectKind == otProcedure && NamesRoutineKind(st)) {
    TPrcData* routine = GrantedRoutine();
    const bool function = routine != nullptr ? routine->IsFunction : st == stPostgreSQL;
    s += function ? "FUNCTION " : "PROCEDURE ";
    if (st != stPostgreSQL || routine == nullptr) return s + GrantObjectName();
    if (!routine->Schema.empty()) s += QuoteName(routine->Schema) + ".";
    return s + QuoteName(routine->GetName()) + routine->GetParamText(false);
  }
  if (st == stInterBase) s += KindWord(kObjectWords, ObjectKind);
  return s + GrantObjectName();
}

TGntData::TGntData(TCustomObjs* AOwner)
    : TDbObj(AOwner), columns_(std::make_unique<TStringList>()) {}

TGntData::~TGntData() = default;

std::string TGntData::GetColumnList() {
  if (columns_->Count() == 0) return "";
  return " (" + QuotedNames(*this, *columns_) + ")";
}

std::string TGntData::GetGranteeText() {
  if (GranteeKind == otRole && NamesRoleGranteeBare(GetServerType())) return QuoteName(Grantee);
  return std::string(KindWord(kGranteeWords, GranteeKind)) + OracleBareOrQuotedName(*this, Grantee);
}

std::string TGntData::GetPrivilegeText() {
  if (ObjectKind == otRole || ObjectName.empty()) return GrantedText();
  return GrantedText() + OnObjectText();
}

std::string TGntData::GrantedText() {
  const TServerType st = GetServerType();
  if (ObjectKind == otRole)
    return (st == stASE ? "ROLE " : "") + OracleBareOrQuotedName(*this, ObjectName);

  std::string s;
  if (Privileges.Contains(pAll)) {
    s = "ALL";
  } else if (ObjectKind == otNone || ObjectKind == otTable || ObjectKind == otView) {
    // Only there does ALL stand for exactly these five; elsewhere it grants (and its
    // REVOKE removes) more than was held.
    if (Privileges == kAllTablePrivileges && (st == stInterBase || st == stMSSQL))
      s = "ALL";
    else
      AddWords(Privileges, kTablePrivileges, s);
  }
  AddWords(Privileges, kAnyObjectPrivileges, s);
  return s + GetColumnList();
}

std::string TGntData::GetCreateDDL() {
  switch (GetServerType()) {
    case stOracle:
      return GetOracleGrantDDL();
    case stMSSQL:
    case stASE:
      return GetTSQLGrantDDL();
    default:
      break;
  }
  if (ObjectKind == otNone && !RawText.empty()) return RawText;
  std::string s = "GRANT " + GetPrivilegeText() + " TO " + GetGranteeText();
  if (GrantOption == 1) s += ObjectKind == otRole ? " WITH ADMIN OPTION" : " WITH GRANT OPTION";
  return s;
}

// Oracle grantees and granted roles stay bare where they are plain (PUBLIC and the
// predefined roles must not be quoted); the object is named as its CREATE names it.
std::string TGntData::GetOracleGrantDDL() {
  if (!RawText.empty()) return "GRANT " + RawText;
  const std::string grantee = PlainOrQuotedName(*this, Grantee);
  if (!ObjectName.empty() && !Grantee.empty()) {
    if (Privileges.Empty())
      return "GRANT " + PlainOrQuotedName(*this, ObjectName) + " TO " + grantee;
    return "GRANT " + Words(Privileges, kOracleObjectPrivileges) + " ON " + GrantObjectName() +
           " TO " + grantee;
  }
  if (ObjectName.empty() && !Grantee.empty() && !Privileges.Empty())
    return "GRANT " + Words(Privileges, kOracleSystemPrivileges) + " TO " + grantee;
  return "";
}

std::string TGntData::GetTSQLGrantDDL() {
  if (!RawText.empty()) return RawText;
  const std::string grantee = QuoteName(Grantee);
  if (Privileges == TPrivilegeSet{pConnect})
    return "GRANT CONNECT TO " + QuoteName(ObjectName) + " AS " + grantee;
  std::string s;
  if (ObjectKind == otRole) {
    s = "GRANT " + std::string(GetServerType() == stASE ? "ROLE " : "") + QuoteName(ObjectName) +
        " TO " + grantee;
    if (GrantOption == 1) s += " WITH ADMIN OPTION";
    return s;
  }
  if (ObjectKind != otNone || !ObjectName.empty())
    s = "GRANT " + GetPrivilegeText() + " TO " + grantee;
  else
    s = "GRANT " + Words(Privileges, kStatementGrantPrivileges) + " TO " + grantee;
  if (GrantOption == 1) s += " WITH GRANT OPTION";
  return s;
}

std::string TGntData::GetDropDDL() {
  if (ObjectKind == otNone)
    return "REVOKE " + Words(Privileges, kStatementRevokePrivileges) + " FROM " +
           OracleBareOrQuotedName(*this, Grantee);
  // The revoke of the privilege (or membership) itself takes its grant (admin) option with
  // it; GRANT OPTION FOR would take only the option and leave the privilege held. MySQL
  // keeps a table's grant option apart from its privileges and revokes it as one more word
  // (its ALL cannot stand beside that word in the REVOKE of one object, so a second REVOKE
  // takes the option); MSSQL revokes a privilege held with its grant option only with CASCADE.
  const TServerType st = GetServerType();
  const bool option = GrantOption == 1 && ObjectKind != otRole;
  const std::string from = " FROM " + GetGranteeText();
  if (!option || (st != stMySQL && st != stMSSQL)) return "REVOKE " + GetPrivilegeText() + from;
  if (st == stMSSQL) return "REVOKE " + GetPrivilegeText() + from + " CASCADE";
  if (Privileges.Contains(pAll) && !ObjectName.empty())
    return "REVOKE " + GetPrivilegeText() + from + ";" + std::string(sLineBreak) +
           "REVOKE GRANT OPTION" + OnObjectText() + from;
  std::string words = GrantedText();
  if (!Privileges.Contains(pAll)) words += words.empty() ? "GRANT OPTION" : ", GRANT OPTION";
  if (!ObjectName.empty()) words += OnObjectText();
  return "REVOKE " + words + from;
}

std::string TGntData::GetKey() {
  TDialectGuard guard(GetIBServerOptions(), 1);
  TNamesAsTheyStand bare(GetServerType() == stInterBase ? Owner : nullptr);
  return GetCreateDDL();
}
