// Description statements of a schema object: the statement that stores its comment text
// in the database, chosen by the object's server type. Names go through QuoteName (or
// become string literals of the name as the system table holds it, where the server looks
// them up there); the description is always a string literal of the object's dialect.
#include <array>

#include "core/qvrDBOptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Clt.h"
#include "schema_kinds/qvrComp_Ctr.h"
#include "schema_kinds/qvrComp_Dmn.h"
#include "schema_kinds/qvrComp_Exc.h"
#include "schema_kinds/qvrComp_Gnr.h"
#include "schema_kinds/qvrComp_Idx.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrComp_Rol.h"
#include "schema_kinds/qvrComp_Sch.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Trg.h"
#include "schema_kinds/qvrComp_Udf.h"
#include "schema_kinds/qvrComp_Viw.h"
#include "schema_kinds/qvrPlainName.h"

namespace {

// A string_view has no operator+ with std::string here, so the + chains below wrap it in
// std::string(kCrLf), while += takes it as it is.
constexpr std::string_view kCrLf = sLineBreak;

// The cast gives null for a null pointer or for an object that is no routine, so both count as
// "not a function" and callers need no check of their own.
bool IsFunctionRoutine(const TObject* o) {
  auto* prc = dynamic_cast<const TPrcData*>(o);
  return prc != nullptr && prc->IsFunction;
}

// ---- InterBase/Firebird ----

// The kinds that have a row of their own in the InterBase/Firebird table.
enum TIBKind : std::uint8_t {
  // The order matters twice. The values index kIBRows, and GetIBDescriptionDDL compares ranges:
  // kinds below ibOtherField have a row, and kinds from ibCollation on have no plain DESCRIBE
  // form. A new kind with a row must go before ibOtherField, with its row at the same position in
  // the table.
  ibDomain,
  ibTable,
  ibView,
  ibProcedure,
  ibTrigger,
  ibException,
  ibIndex,
  ibUdf,
  ibGenerator,
  ibRole,
  ibCollation,
  ibColumn,
  ibParameter,
  ibOtherField,  // a column holder without a table, view or routine parent
  ibOther
};

// Each text ends in a space or in "= ", so the quoted name or literal is appended directly. An
// empty text means that the kind has no statement of that form or that GetIBDescriptionDDL builds
// it by hand.
struct TIBRow {
  std::string_view SysUpdate;    // udSysTables, before the description
  std::string_view SysWhere;     // udSysTables, before the name literal
  std::string_view Describe;     // udDescribe keyword
  std::string_view Comment;      // udComment keyword (procedures pick theirs by IsFunction)
  std::string_view Description;  // InterBase 2020 keyword
};

// Rows for ibDomain .. ibParameter; the column and parameter rows hold only keywords.
constexpr std::array<TIBRow, ibOtherField> kIBRows = {{
    {"UPDATE RDB$FIELDS SET RDB$DESCRIPTION = ", "WHERE RDB$FIELD_NAME = ", "DESCRIBE DOMAIN ",
     "COMMENT ON DOMAIN ", "ALTER DESCRIPTION FOR DOMAIN "},
    {"UPDATE RDB$RELATIONS SET RDB$DESCRIPTION = ", "WHERE RDB$RELATION_NAME = ", "DESCRIBE TABLE ",
     "COMMENT ON TABLE ", "ALTER DESCRIPTION FOR TABLE "},
    {"UPDATE RDB$RELATIONS SET RDB$DESCRIPTION = ", "WHERE RDB$RELATION_NAME = ", "DESCRIBE VIEW ",
     "COMMENT ON VIEW ", "ALTER DESCRIPTION FOR VIEW "},
    {"UPDATE RDB$PROCEDURES SET RDB$DESCRIPTION = ", "WHERE RDB$PROCEDURE_NAME = ",
     "DESCRIBE PROCEDURE ", "COMMENT ON PROCEDURE ", "ALTER DESCRIPTION FOR PROCEDURE "},
    {"UPDATE RDB$TRIGGERS SET RDB$DESCRIPTION = ", "WHERE RDB$TRIGGER_NAME = ", "DESCRIBE TRIGGER ",
     "COMMENT ON TRIGGER ", "ALTER DESCRIPTION FOR TRIGGER "},
    {"UPDATE RDB$EXCEPTIONS SET RDB$DESCRIPTION = ", "WHERE RDB$EXCEPTION_NAME = ",
     "DESCRIBE EXCEPTION ", "COMMENT ON EXCEPTION ", "ALTER DESCRIPTION FOR EXCEPTION "},
    {"UPDATE RDB$INDICES SET RDB$DESCRIPTION = ", "WHERE RDB$INDEX_NAME = ", "DESCRIBE INDEX ",
     "COMMENT ON INDEX ", "ALTER DESCRIPTION FOR INDEX "},
    {"UPDATE RDB$FUNCTIONS SET RDB$DESCRIPTION = ", "WHERE RDB$FUNCTION_NAME = ",
     "DESCRIBE FUNCTION ", "COMMENT ON EXTERNAL FUNCTION ",
     "ALTER DESCRIPTION FOR EXTERNAL FUNCTION "},
    {"UPDATE RDB$GENERATORS SET RDB$DESCRIPTION = ", "WHERE RDB$GENERATOR_NAME = ",
     "DESCRIBE GENERATOR ", "COMMENT ON GENERATOR ", "ALTER DESCRIPTION FOR GENERATOR "},
    {"UPDATE RDB$ROLES SET RDB$DESCRIPTION = ", "WHERE RDB$ROLE_NAME = ", "DESCRIBE ROLE ",
     "COMMENT ON ROLE ", "ALTER DESCRIPTION FOR ROLE "},
    {"", "", "", "COMMENT ON COLLATION ", "ALTER DESCRIPTION FOR COLLATION "},
    {"", "", "DESCRIBE FIELD ", "COMMENT ON COLUMN ", "ALTER DESCRIPTION FOR COLUMN "},
    {"", "", "DESCRIBE PARAMETER ", "COMMENT ON PARAMETER ", "ALTER DESCRIPTION FOR PARAMETER "},
}};
// Catches an enumerator slipped in between ibParameter and ibOtherField. It does not count the
// initializers: a row left out of the table compiles and leaves empty texts in the last row, with
// the rows after the gap shifted by one.
static_assert(kIBRows.size() == ibParameter + 1);

// Fields are sorted out first because their kind depends on the parent: the same field class is a
// column under a table or view and a parameter under a routine. For all other objects the first
// matching class decides.
TIBKind IBKindOf(const TDbObj* o) {
  if (auto* fld = dynamic_cast<const TFldData*>(o)) {
    if (IsA<TTblData>(fld->Parent) || IsA<TViwData>(fld->Parent)) return ibColumn;
    if (IsA<TPrcData>(fld->Parent)) return ibParameter;
    return ibOtherField;
  }
  if (IsA<TDmnData>(o)) return ibDomain;
  if (IsA<TTblData>(o)) return ibTable;
  if (IsA<TViwData>(o)) return ibView;
  if (IsA<TPrcData>(o)) return ibProcedure;
  if (IsA<TTrgData>(o)) return ibTrigger;
  if (IsA<TExcData>(o)) return ibException;
  if (IsA<TIdxData>(o)) return ibIndex;
  if (IsA<TUdfData>(o)) return ibUdf;
  if (IsA<TGnrData>(o)) return ibGenerator;
  if (IsA<TRolData>(o)) return ibRole;
  if (IsA<TCltData>(o)) return ibCollation;
  return ibOther;
}

// ---- Microsoft SQL Server ----

struct TMSSQLLevel {
  // One level of the property's address, such as TABLE plus a table name. The name is kept
  // unquoted because it ends up inside a string literal, not as an identifier. A level with an
  // empty Type or Name is left out of the call.
  std::string Type;
  std::string Name;
};
using TMSSQLLevels = std::array<TMSSQLLevel, 3>;

// Shared by the SQL Server, ASA and Oracle forms. The view refers to a string literal, so it stays
// valid after the call.
std::string_view RoutineWord(const TObject* o) {
  return IsFunctionRoutine(o) ? "FUNCTION" : "PROCEDURE";
}

// The (type, name) levels of the extended property; all empty for a kind without one.
TMSSQLLevels MSSQLLevelsOf(TDbObj* o) {
  const std::string& name = o->GetName();
  if (IsA<TSchData>(o)) return {{{"SCHEMA", name}, {}, {}}};
  // A domain sits at level 1 under its schema; its physical type decides whether the server knows
  // it as an XML schema collection or as a type.
  if (auto* dmn = dynamic_cast<TDmnData*>(o)) {
    std::string type =
        dmn->PhysicalType == "XML SCHEMA COLLECTION" ? "XML SCHEMA COLLECTION" : "TYPE";
    return {{{"SCHEMA", o->Schema}, {type, name}, {}}};
  }
  if (IsA<TTblData>(o)) return {{{"SCHEMA", o->Schema}, {"TABLE", name}, {}}};
  if (IsA<TViwData>(o)) return {{{"SCHEMA", o->Schema}, {"VIEW", name}, {}}};
  if (IsA<TPrcData>(o)) return {{{"SCHEMA", o->Schema}, {std::string(RoutineWord(o)), name}, {}}};
  if (auto* fld = dynamic_cast<TFldData*>(o)) {
    // Schema and level 1 name come from the parent, since a column or parameter is addressed
    // through the object that holds it. For column Id of table dbo.Orders the levels are SCHEMA
    // dbo, TABLE Orders, COLUMN Id.
    TDbObj* p = fld->Parent;
    if (IsA<TTblData>(p))
      return {{{"SCHEMA", p->Schema}, {"TABLE", p->GetName()}, {"COLUMN", name}}};
    if (IsA<TViwData>(p))
      return {{{"SCHEMA", p->Schema}, {"VIEW", p->GetName()}, {"COLUMN", name}}};
    if (IsA<TPrcData>(p))
      return {{{"SCHEMA", p->Schema},
               {std::string(RoutineWord(p)), p->GetName()},
               {"PARAMETER", name}}};
    return {};
  }
  if (auto* trg = dynamic_cast<TTrgData*>(o)) {
    // A trigger without a schema belongs to no table and is itself level 0; otherwise it is level
    // 2 under its table.
    if (trg->Schema.empty()) return {{{"TRIGGER", name}, {}, {}}};
    return {{{"SCHEMA", trg->Schema}, {"TABLE", trg->TableName}, {"TRIGGER", name}}};
  }
  if (auto* idx = dynamic_cast<TIdxData*>(o)) {
    // The index knows only the name of its relation, so the owner's views are searched for
    // "schema.name", for example "dbo.Orders". If there is no match, or the owner is not a TObjs,
    // the relation is taken to be a table.
    auto* objs = dynamic_cast<TObjs*>(o->Owner);
    bool onView = objs != nullptr && objs->FindView(idx->Schema + "." + idx->TableName) != nullptr;
    return {
        {{"SCHEMA", idx->Schema}, {onView ? "VIEW" : "TABLE", idx->TableName}, {"INDEX", name}}};
  }
  return {};
}

}  // namespace

// Entry point for all dialects. An empty result means there is nothing to script: the object is
// excluded, the descriptions option is off, or the server or kind has no form. Neither this method
// nor the dialect methods test for an empty Description, so such an object still gets a statement.
std::string TDbObj::GetDescriptionDDL() {
  if (NoScript || (GetOwnerOptions() & optDescriptions) == 0) return "";
  switch (GetServerType()) {
    case stInterBase:
      return GetIBDescriptionDDL();
    case stASA:
      return GetASADescriptionDDL();
    case stMySQL:
      return GetMySQLDescriptionDDL();
    case stOracle:
      return GetOracleDescriptionDDL();
    case stMSSQL:
      return GetMSSQLDescriptionDDL();
    case stPostgreSQL:
      return GetPGDescriptionDDL();
    default:
      return "";
  }
}

TUpdateDescriptionType TDbObj::GetUpdateDescriptionType() const {
  TIBServerOptions* ib = GetIBServerOptions();
  // The value for other servers is only a fallback; the mode is read from the options only when
  // the InterBase options exist.
  if (GetServerType() != stInterBase || ib == nullptr) return udDescribe;
  const TUpdateDescriptionType mode = ib->IBCompareOptions()->UpdateDescriptionMode;
  // Firebird 3 and 4 refuse updates of their system tables; they take COMMENT ON.
  const TIBSQLServerVersionType v = ib->SQLServerVersion;
  // Only the system table mode is replaced. With st_Firebird_30, udSysTables becomes udComment,
  // while udDescribe is returned unchanged.
  if (mode == udSysTables && (v == st_Firebird_30 || v == st_Firebird_40)) return udComment;
  return mode;
}

// Classifies the object once, then picks the syntax: the InterBase 2020 statement goes ahead of
// the configured mode, and everything else follows GetUpdateDescriptionType.
std::string TDbObj::GetIBDescriptionDDL() {
  const TServerType st = GetServerType();
  const std::string desc = QuoteStringLiteral(Description, st);
  const TIBKind kind = IBKindOf(this);
  auto* fld = dynamic_cast<TFldData*>(this);
  // Also guards the use of fld: IBKindOf returns these two kinds only for a TFldData, so fld is
  // not null wherever isField holds. fieldPath must not be called otherwise.
  const bool isField = kind == ibColumn || kind == ibParameter;
  // "parent.name" of the column and parameter forms.
  auto fieldPath = [&] {
    const std::string parent = fld->Parent != nullptr ? fld->Parent->GetName() : std::string();
    return QuoteName(parent) + "." + QuoteName(GetName());
  };

  TIBServerOptions* ib = GetIBServerOptions();
  // The range test keeps the index inside kIBRows. Kinds without a row fall through to the mode
  // switch below. A column NAME of table CUST gives ALTER DESCRIPTION FOR COLUMN, the path
  // CUST.NAME with both parts passed through QuoteName, then SET and the text on the next line.
  if (ib != nullptr && ib->SQLServerVersion == st_InterBase_2020 && kind < ibOtherField) {
    std::string s(kIBRows[kind].Description);
    s += isField ? fieldPath() : QuoteName(GetName());
    return s + " SET" + std::string(kCrLf) + desc;
  }

  switch (GetUpdateDescriptionType()) {
    case udSysTables: {
      // The rows hold the names as the dialect stored them: a name written bare is found
      // only by its upper-cased form.
      auto stored = [&](const std::string& name) {
        return QuoteStringLiteral(IBStoredName(*this, name), st);
      };
      // A column or parameter name is unique only within its relation or procedure, so the WHERE
      // clause needs both names. That does not fit the single-name shape of the rows, whose system
      // table texts are empty for these two kinds.
      if (kind == ibColumn || kind == ibParameter) {
        const bool column = kind == ibColumn;
        std::string s = column ? "UPDATE RDB$RELATION_FIELDS SET RDB$DESCRIPTION = "
                               : "UPDATE RDB$PROCEDURE_PARAMETERS SET RDB$DESCRIPTION = ";
        s += kCrLf;
        s += desc;
        s += kCrLf;
        s += column ? "WHERE RDB$RELATION_NAME = " : "WHERE RDB$PROCEDURE_NAME = ";
        s += stored(fld->TableName);
        s += column ? " AND RDB$FIELD_NAME = " : " AND RDB$PARAMETER_NAME = ";
        return s + stored(GetName());
      }
      if (kind == ibOtherField) return "";
      // No UPDATE exists for these kinds, so the description goes through MakeComment instead of
      // into a statement. Together with the returns above, this leaves only ibDomain to ibRole for
      // the row lookup that follows.
      if (kind == ibCollation || kind == ibOther) return MakeComment(Description);
      const TIBRow& row = kIBRows[kind];
      std::string s(row.SysUpdate);
      s += kCrLf;
      s += desc;
      s += kCrLf;
      s += row.SysWhere;
      return s + stored(GetName());
    }
    case udDescribe: {
      // The DESCRIBE form puts the field first and its holder after it, as in DESCRIBE FIELD NAME
      // TABLE CUST, so fieldPath cannot be used. The holder's word must match its kind, hence the
      // test for a view.
      if (kind == ibColumn) {
        std::string s = "DESCRIBE FIELD " + QuoteName(GetName());
        s += IsA<TViwData>(fld->Parent) ? " VIEW " : " TABLE ";
        return s + QuoteName(fld->TableName) + std::string(kCrLf) + desc;
      }
      if (kind == ibParameter) {
        return "DESCRIBE PARAMETER " + QuoteName(GetName()) + " PROCEDURE " +
               QuoteName(fld->TableName) + std::string(kCrLf) + desc;
      }
      // Columns and parameters have already returned, so this stops collations, whose Describe
      // text is empty, and the two kinds that lie past the end of kIBRows.
      if (kind >= ibCollation) return "";
      return std::string(kIBRows[kind].Describe) + QuoteName(GetName()) + std::string(kCrLf) + desc;
    }
    case udComment: {
      // The limit is higher than in the DESCRIBE case because collations, columns and parameters
      // all have a Comment text.
      if (kind >= ibOtherField) return "";
      std::string s(kIBRows[kind].Comment);
      // Functions share ibProcedure with procedures, and the row can hold only one keyword, so it
      // is replaced here before the name is appended.
      if (kind == ibProcedure && IsFunctionRoutine(this)) s = "COMMENT ON FUNCTION ";
      s += isField ? fieldPath() : QuoteName(GetName());
      return s + " IS" + std::string(kCrLf) + desc;
    }
    default:
      return "";
  }
}

std::string TDbObj::GetASADescriptionDDL() {
  const std::string desc = QuoteStringLiteral(Description, GetServerType());
  // A field is handled before the keyword switch because its name needs the table in front. One
  // without a table name goes on to the switch like any other object.
  if (auto* fld = dynamic_cast<TFldData*>(this); fld != nullptr && !fld->TableName.empty()) {
    return "COMMENT ON COLUMN " + QuoteName(fld->TableName) + "." + QuoteName(GetName()) + " IS" +
           std::string(kCrLf) + desc;
  }
  std::string_view keyword;
  switch (GetObjType()) {
    case otTable:
      keyword = "TABLE";
      break;
    case otProcedure:
      keyword = RoutineWord(this);
      break;
    case otTrigger:
      keyword = "TRIGGER";
      break;
    case otIndex:
      keyword = "INDEX";
      break;
    case otDomain:
      keyword = "DOMAIN";
      break;
    case otView:
      keyword = "VIEW";
      break;
    case otGenerator:
      keyword = "SEQUENCE";
      break;
    case otRole:
      keyword = "ROLE";
      break;
    case otPackage:
      keyword = "PACKAGE";
      break;
    // Kinds without a keyword give no statement at all, unlike the Oracle form, which returns a
    // placeholder comment.
    default:
      return "";
  }
  return "COMMENT ON " + std::string(keyword) + " " + QuoteName(GetName()) + " IS" +
         std::string(kCrLf) + desc;
}

// Only tables and fields have a form here; every other kind gives an empty string.
std::string TDbObj::GetMySQLDescriptionDDL() {
  const std::string desc = QuoteStringLiteral(Description, stMySQL);
  if (IsA<TTblData>(this)) return "ALTER TABLE " + QuoteName(GetName()) + " COMMENT = " + desc;
  if (auto* fld = dynamic_cast<TFldData*>(this)) {
    // MySQL has no statement for a column comment alone. MODIFY COLUMN replaces the whole
    // definition, and attributes that are not repeated are lost, so GetColumnDef has to supply the
    // full definition of the column, not just its type.
    return "ALTER TABLE " + QuoteName(fld->TableName) + " MODIFY COLUMN " + QuoteName(GetName()) +
           " " + fld->GetColumnDef() + " COMMENT " + desc;
  }
  return "";
}

std::string TDbObj::GetOracleDescriptionDDL() {
  const std::string desc = QuoteStringLiteral(Description, GetServerType());
  // Built once because the column, trigger and general forms all end the same way.
  const std::string tail = " IS" + std::string(kCrLf) + desc;
  if (auto* fld = dynamic_cast<TFldData*>(this)) {
    std::string t = QuoteName(fld->TableName);
    // The schema comes from the parent, not from the field. Without a parent or a parent schema
    // the table name stands alone.
    if (!t.empty() && fld->Parent != nullptr && !fld->Parent->Schema.empty())
      t = QuoteName(fld->Parent->Schema) + "." + t;
    return "COMMENT ON COLUMN " + t + "." + QuoteName(GetName()) + tail;
  }
  if (auto* trg = dynamic_cast<TTrgData*>(this)) {
    // The result is a SQL comment, not an empty string, so a caller that tests for emptiness still
    // sees text to script.
    if (trg->TableName.empty()) return "/* COMMENT ON... */";
    // With a schema known, both parts are taken from the parent object; otherwise the table name
    // stored in the trigger is used without a prefix.
    std::string t = trg->Parent != nullptr && !trg->Parent->Schema.empty()
                        ? QuoteName(trg->Parent->Schema) + "." + QuoteName(trg->Parent->GetName())
                        : QuoteName(trg->TableName);
    return "COMMENT ON TRIGGER " + t + "." + QuoteName(GetName()) + tail;
  }
  std::string_view keyword;
  switch (GetObjType()) {
    case otTable:
      keyword = "TABLE";
      break;
    case otProcedure:
      keyword = RoutineWord(this);
      break;
    case otTrigger:
      keyword = "TRIGGER";
      break;
    case otIndex:
      keyword = "INDEX";
      break;
    case otDomain:
      keyword = "TYPE";
      break;
    case otView:
      keyword = "VIEW";
      break;
    case otGenerator:
      keyword = "SEQUENCE";
      break;
    case otRole:
      keyword = "ROLE";
      break;
    case otPackage:
      keyword = "PACKAGE";
      break;
    // Same placeholder as for a trigger without a table.
    default:
      return "/* COMMENT ON... */";
  }
  return "COMMENT ON " + std::string(keyword) + " " + GetQualifiedName() + tail;
}

// Builds one call to the extended property procedure. The levels from MSSQLLevelsOf become
// numbered parameter pairs that address the object.
std::string TDbObj::GetMSSQLDescriptionDDL() {
  if (Owner == nullptr) return "";
  TMSSQLServerOptions* ms = Owner->MSSQLOptions();
  if (ms->SQLServerVersion == st_MSSQL2000) return "";
  const TMSSQLLevels levels = MSSQLLevelsOf(this);
  // Level 0 is the root of the address, so nothing can be scripted without it. This covers
  // unsupported kinds, whose levels are all empty, as well as a table whose Schema is empty.
  if (levels[0].Type.empty() || levels[0].Name.empty()) return "";

  const TServerType st = GetServerType();
  const int level = ms->MSSQLDatabaseOptions()->CompatibilityLevel;
  // Levels 1 to 90 call the procedure through dbo; 100 and above go through sys, and so does 0.
  std::string s = level != 0 && level <= 90 ? "exec dbo.sp_addextendedproperty "
                                            : "exec sys.sp_addextendedproperty ";
  // The N prefix makes the literals Unicode, so characters outside the database code page survive.
  s += "@name=N" + QuoteStringLiteral("MS_Description", st);
  s += ", @value=N" + QuoteStringLiteral(Description, st);
  for (int i = 0; i < 3; ++i) {
    const TMSSQLLevel& l = levels[static_cast<size_t>(i)];
    // Empty levels are skipped but the numbering stays. A schema yields only @level0type and
    // @level0name, a table adds the level 1 pair, and a column adds level 2.
    if (l.Type.empty() || l.Name.empty()) continue;
    const std::string n = std::to_string(i);
    s += ", @level" + n + "type=N" + QuoteStringLiteral(l.Type, st);
    s += ", @level" + n + "name=N" + QuoteStringLiteral(l.Name, st);
  }
  return s;
}

std::string TDbObj::GetPGDescriptionDDL() {
  // "schema." in front of a name, or nothing without a schema.
  auto prefix = [this](const std::string& schema) {
    return schema.empty() ? std::string() : QuoteName(schema) + ".";
  };
  // Each branch sets the keyword, but sets object only when the name needs more than the qualified
  // name; an object left empty is filled in after the chain.
  std::string keyword;
  std::string object;
  auto* fld = dynamic_cast<TFldData*>(this);
  if (auto* dmn = dynamic_cast<TDmnData*>(this)) {
    keyword = dmn->PGType()->IsType ? "TYPE" : "DOMAIN";
  } else if (IsA<TTblData>(this)) {
    keyword = "TABLE";
  } else if (IsA<TViwData>(this)) {
    keyword = "VIEW";
  } else if (auto* ctr = dynamic_cast<TCtrData*>(this)) {
    // PostgreSQL constraint names are unique only per table, so the statement must name the table
    // after ON. Triggers below follow the same pattern.
    keyword = "CONSTRAINT";
    object = QuoteName(GetName()) + " ON " + prefix(Schema) + QuoteName(ctr->TableName);
  } else if (IsA<TIdxData>(this)) {
    keyword = "INDEX";
  } else if (auto* prc = dynamic_cast<TPrcData*>(this)) {
    // The server names a routine by its arguments alone.
    keyword = prc->PGKindWord();
    // Routines can be overloaded, so the name alone may be ambiguous; the parameter text is
    // appended straight after it.
    object = prefix(Schema) + QuoteName(GetName()) + prc->GetParamText(false);
  } else if (IsA<TGnrData>(this)) {
    keyword = "SEQUENCE";
  } else if (IsA<TSchData>(this)) {
    keyword = "SCHEMA";
  } else if (auto* trg = dynamic_cast<TTrgData*>(this)) {
    keyword = "TRIGGER";
    // The schema is that of the trigger's parent, whereas a constraint uses its own. Without a
    // parent the table name gets no prefix.
    const std::string schema = trg->Parent != nullptr ? trg->Parent->Schema : std::string();
    object = QuoteName(GetName()) + " ON " + prefix(schema) + QuoteName(trg->TableName);
  } else if (fld != nullptr && IsA<TTblData>(fld->Parent)) {
    // Reached only for fields of a table; fields with any other parent end in the empty result
    // below.
    keyword = "COLUMN";
    object = prefix(fld->Parent->Schema) + QuoteName(fld->TableName) + "." + QuoteName(GetName());
  } else {
    return "";
  }
  // Completes the kinds that set only a keyword, such as tables, views, indexes and sequences.
  if (object.empty()) object = GetQualifiedName();
  return "COMMENT ON " + keyword + " " + object + " IS " +
         QuoteStringLiteral(Description, GetServerType());
}
