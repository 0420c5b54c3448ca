// The schemas of the server tests; see Schemas.h.
#include "Schemas.h"

#include "SchemaBuilder.h"
#include "core/qvrDBOptions.h"
#include "platform/rtl/StringList.h"
#include "schema_kinds/qvrComp_Clt.h"
#include "schema_kinds/qvrComp_Udf.h"

namespace {

std::unique_ptr<TObjs> NewObjs(TServerType Type) {
  auto objs = std::make_unique<TObjs>();
  objs->SetServerType(Type);
  objs->ScriptOptions()->Connect = false;
  objs->ScriptOptions()->SQLDialect = false;
  objs->ScriptOptions()->DBCharSet = false;
  return objs;
}

// A table whose name, and one whose column name, closes its quotes Q early where the
// dialect's quoting lets it, and then drops the canary in a statement of its own.
void EscapingTables(TBuilder& B, char Q, bool Describe) {
  // Short enough for Firebird 3's 31-byte names.
  TTblData* t = B.Table(std::string("t") + Q + "(c INT);DROP TABLE canary;--",
                        Describe ? "A name with a quote in it" : "");
  B.Column(t, "c", {kInteger});
  TTblData* u = B.Table("Quoted Column", Describe ? "A column with a quote in its name" : "");
  B.Column(u, std::string("c") + Q + " INT);DROP TABLE canary;--", {kInteger}, true, "",
           Describe ? "Its column" : "");
}

// Privilege elements of the model's privilege set.
constexpr int kInsert = 1, kUpdate = 2, kDelete = 3, kSelect = 4, kExecute = 5;

// ------------------------------------------------------------------------ the shared part

// What differs between the servers in the tables, keys and grants that every server schema
// has.
struct TSalesDialect {
  char Quote;                // the identifier quote in SQL written by hand (checks, views)
  const char* Reserved;      // a reserved word as a column name, as the server stores it
  const char* QuotedColumn;  // a column name holding the dialect's quote character
  TSQLDataType Decimal;      // the exact numeric type
  const char* AccountsKey;   // the names of the two primary keys
  const char* LinesKey;
  TObjType GranteeKind;  // how a role that receives a grant is named
  // The default 0 of an exact numeric column as the catalog gives it back (MariaDB
  // stores it in the column's scale).
  const char* ZeroDefault;
};

struct TSalesTables {
  TTblData* Accounts;
  TTblData* Lines;
  TIdxData* LinesByQty;
};

std::string Quoted(char Q, const std::string& Name) {
  return Q + Name + Q;
}

// The accounts and order lines with their keys, check and indices, and the tables with
// names that escape their quotes; the caller adds its server's own columns.
TSalesTables SalesTables(TBuilder& B, TSchemaCase& C, const TSalesDialect& D) {
  TTblData* acc = B.Table("Customer Accounts", "Table: " + std::string(kHardText));
  B.Column(acc, "Id", {kInteger}, false, "", "Key column");
  B.Column(acc, "Full Name", {kVarChar, 80}, false, "'it''s \\ $$ */'", kHardText);
  B.Column(acc, D.Reserved, {kInteger}, true, "7", "Reserved word");
  B.Column(acc, D.QuotedColumn, {kVarChar, 40}, true, "'say \"hi\"'");
  B.Column(acc, "Opened", {kDate}, true, "'2024-01-02'");
  B.Column(acc, "Stamp", {kTimestamp});
  B.Column(acc, "Score", {kDouble}, true, "1.5");
  B.Column(acc, "Amount", {D.Decimal, 0, 12, 2}, false, "0");
  B.Column(acc, "Small", {kSmallInt});
  B.Column(acc, "Big", {kBigInt});
  B.Column(acc, "Code", {kChar, 3}, true, "'ab\\'");
  C.Defaults = {{"Customer Accounts", "Full Name", "it's \\ $$ */"},
                {"Customer Accounts", D.Reserved, "7"},
                {"Customer Accounts", D.QuotedColumn, "say \"hi\""},
                {"Customer Accounts", "Opened", "2024-01-02"},
                {"Customer Accounts", "Amount", D.ZeroDefault},
                {"Customer Accounts", "Code", "ab\\"}};

  TTblData* lines = B.Table("Order Lines", "Lines of an order");
  B.Column(lines, "Line No", {kInteger}, false);
  B.Column(lines, "Account", {kInteger}, false);
  B.Column(lines, "Qty", {D.Decimal, 0, 10, 3}, false, "1");
  B.Column(lines, "select", {kVarChar, 20});

  EscapingTables(B, D.Quote, true);

  B.Constraint(ckPrimaryKey, D.AccountsKey, acc, {"Id"});
  B.Constraint(ckUnique, "Unique Full Name", acc, {"Full Name"});
  B.Constraint(ckPrimaryKey, D.LinesKey, lines, {"Line No"});
  B.ForeignKey("Lines To Accounts", lines, {"Account"}, acc, {"Id"})->OnDelete = raCascade;
  B.Check("Score Not Negative", acc, "(" + Quoted(D.Quote, "Score") + " >= 0)");
  TIdxData* byQty = B.Index("Lines By Qty", lines, {"Qty", "select"}, false);
  B.Index("Accounts By Code", acc, {"Code"}, true);
  return {acc, lines, byQty};
}

// Two roles, one a member of the other, with grants on the tables and the routine "Tax Of".
void SalesGrants(TBuilder& B, TObjType GranteeKind) {
  B.Role("Report Reader");
  B.Role("Order Clerk");
  B.Grant({kSelect}, "Customer Accounts", otTable, "Report Reader", GranteeKind);
  B.Grant({kSelect, kInsert, kUpdate, kDelete}, "Order Lines", otTable, "Order Clerk", GranteeKind);
  B.Grant({kExecute}, "Tax Of", otProcedure, "Report Reader", GranteeKind);
  B.Grant({}, "Report Reader", otRole, "Order Clerk", GranteeKind);
  TGntData* qty = B.Grant({kUpdate}, "Order Lines", otTable, "Report Reader", GranteeKind);
  qty->Columns()->Add("Qty");
  qty->GrantOption = 1;
}

// Gives the index's columns their sort order and prefix length (0: none).
void SortColumns(TIdxData* Index, int SortOrder, int Length = 0) {
  TStringList* columns = Index->Columns();
  for (int i = 0; i < columns->Count(); ++i) {
    auto* f = new TFldData(Index->Owner, nullptr);
    f->SetName(columns->Strings(i));
    f->SortOrder = SortOrder;
    f->Length = Length;
    columns->SetObject(i, f);
  }
}

TDbObj* Named(TStringList* List, const std::string& Name) {
  for (int i = 0; i < List->Count(); ++i)
    if (auto* o = dynamic_cast<TDbObj*>(List->Objects(i)); o != nullptr && o->GetName() == Name)
      return o;
  return nullptr;
}

// ------------------------------------------------------------------------ views, keys, grants

// "A Sicht" selects from "Z Sicht", whose key sorts after it, and "Z Sicht" from a column
// of the accounts; From qualifies the table and the view where the server needs it.
void ViewsOnViews(TBuilder& B, char Q, const std::string& From) {
  TViwData* z = B.View("Z Sicht", "SELECT " + Quoted(Q, "Id") + ", " + Quoted(Q, "Full Name") +
                                      " FROM " + From + Quoted(Q, "Customer Accounts"));
  TViwData* a = B.View("A Sicht", "SELECT " + Quoted(Q, "Id") + " FROM " + From +
                                      Quoted(Q, "Z Sicht") + " WHERE " + Quoted(Q, "Id") + " > 0");
  AddDependency(a->Owner, a, z, "", 0, 0);
}

// Two tables that each hold a CHECK constraint named "positive", for the servers that keep
// constraint names per table.
void SameNamedChecks(TBuilder& B, char Q) {
  for (const char* name : {"Stock Here", "Stock There"}) {
    TTblData* t = B.Table(name);
    B.Column(t, "Qty", {kInteger});
    B.Check("positive", t, "(" + Quoted(Q, "Qty") + " > 0)");
  }
}

// A role that holds every grant WITH GRANT OPTION: on a table, on a column, on the view
// "Account Names" and on the routine "Tax Of"; with RoleMember it is also made a member of
// "Report Reader" WITH ADMIN OPTION, named as a role. Their drops must leave the role
// nothing, so that it is dropped.
void GrantsWithTheirOption(TBuilder& B, TObjType GranteeKind, bool RoleMember) {
  B.Role("Auditor");
  auto withOption = [](TGntData* G) { G->GrantOption = 1; };
  withOption(B.Grant({kSelect, kInsert}, "Customer Accounts", otTable, "Auditor", GranteeKind));
  withOption(B.Grant({kSelect}, "Account Names", otView, "Auditor", GranteeKind));
  TGntData* column = B.Grant({kUpdate}, "Customer Accounts", otTable, "Auditor", GranteeKind);
  column->Columns()->Add("Full Name");
  withOption(column);
  withOption(B.Grant({kExecute}, "Tax Of", otProcedure, "Auditor", GranteeKind));
  if (RoleMember) withOption(B.Grant({}, "Report Reader", otRole, "Auditor", otRole));
}

}  // namespace

// ------------------------------------------------------------------------ PostgreSQL

namespace {

// A procedure (PostgreSQL 11 and later) with an IN and an INOUT parameter.
void PostgreSQLProcedure(TBuilder& B) {
  TPrcData* log = B.Routine(
      "Log Line", false, "BEGIN\r\n  RAISE NOTICE '% it''s $$ */', note;\r\n  total := 1;\r\nEND;",
      "Procedure: it's */ $$");
  B.Param(log, "note", {kText}, 1);
  B.Param(log, "total", {kInteger}, 3);
  log->Language = "plpgsql";
  log->OwnerName = "AppOwner";
  B.Add(log);
}

// An operator and an operator class, which only the dependency walk writes: on the
// server's own comparison functions, so that they need nothing else of the schema.
void PostgreSQLOperators(TObjs& Objs, const std::string& Schema) {
  auto* op = new TOprData(&Objs);
  op->SetName("===");
  op->Schema = Schema;
  op->Procedure = "int4eq";
  op->LeftArg = "int4";
  op->RightArg = "int4";
  op->Restrict = "eqsel";
  op->Join = "eqjoinsel";
  Objs.AddObject(op, true);

  auto* opc = new TOpcData(&Objs);
  opc->SetName("Int Ops");
  opc->Schema = Schema;
  opc->ForType = "int4";
  opc->IndexMethod = "btree";
  const char* symbols[] = {"<", "<=", "=", ">=", ">"};
  for (int i = 0; i < 5; ++i) {
    auto* item = new TOpcOprData;
    item->Strategy = i + 1;
    item->OperatorName = symbols[i];
    opc->Operators()->AddObject(symbols[i], item);
  }
  auto* cmp = new TOpcFncData;
  cmp->Owner = opc;
  cmp->Support = 1;
  cmp->FunctionName = "btint4cmp";
  cmp->ArgTypes()->Add("int4");
  cmp->ArgTypes()->Add("int4");
  opc->Functions()->AddObject("btint4cmp", cmp);
  Objs.AddObject(opc, true);
}

}  // namespace

TSchemaCase PostgreSQLSchema(TPGSQLServerVersionType Version) {
  TSchemaCase c;
  c.Objs = NewObjs(stPostgreSQL);
  c.Objs->PGSQLOptions()->SQLServerVersion = Version;
  TBuilder b(*c.Objs, "Sales Dept");
  c.Prologue = "CREATE ROLE \"AppOwner\";";
  c.Epilogue = "DROP ROLE \"AppOwner\";";

  TSchData* sch = b.SchemaObject("Sales Dept", "Schema: " + std::string(kHardText));
  sch->OwnerName = "AppOwner";
  b.Domain("Money Amount", {kNumeric, 0, 12, 2}, "0", "(VALUE >= 0)", "Money, never below zero");
  TDmnData* address = b.Domain("Postal Address", {0}, "", "", "Type: it's */ $$");
  address->OwnerName = "AppOwner";
  address->PGType()->IsType = true;
  for (auto [name, type] :
       {std::pair<const char*, TType>{"Street", {kVarChar, 80}}, {"Zip Code", {kChar, 5}}}) {
    auto* f = new TFldData(c.Objs.get(), address);
    f->SetName(name);
    f->DataType = type.Code;
    f->Length = type.Length;
    address->PGType()->Attributes()->AddObject(name, f);
  }

  // Roles and users are one kind to PostgreSQL: a role receives grants by its bare name.
  TSalesTables t = SalesTables(b, c,
                               {'"', "order", "Mixed\"Quote", kNumeric, "Customer Accounts PK",
                                "Order Lines PK", otUser, "0"});
  t.Accounts->OwnerName = "AppOwner";
  b.DomainColumn(t.Accounts, "Balance", "Money Amount");
  b.Column(t.Accounts, "Active", {kBoolean}, false, "true");
  b.Column(t.Accounts, "Notes", {kText});
  b.Column(t.Accounts, "Data", {kBytea});
  c.Defaults.push_back({"Customer Accounts", "Active", "true"});
  t.LinesByQty->Description = "Index: it's */";
  TIdxData* byName = b.Index("Accounts By Lower Name", t.Accounts, {}, false);
  byName->SetSource("(lower(\"Full Name\"))");
  b.Generator("Invoice No", "1000", "5", "Sequence: " + std::string(kHardText));

  b.View(
      "Account Names",
      "SELECT \"Id\", \"Full Name\", 'it''s */ $$ \\' AS \"Quip\" FROM \"Sales Dept\".\"Customer "
      "Accounts\"",
      "View: " + std::string(kHardText));

  TPrcData* tax = b.Routine("Tax Of", true, "SELECT $1 * 0.2 + 0 * length('$$ */ \\ it''s')",
                            "Tax of an amount");
  b.Param(tax, "amount", {kNumeric, 0, 12, 2});
  tax->ResultType = "numeric";
  tax->Language = "sql";
  tax->OwnerName = "AppOwner";
  b.Add(tax);

  TPrcData* touch = b.Routine("Touch Row", true,
                              "BEGIN\r\n  NEW.\"Qty\" := COALESCE(NEW.\"Qty\", 1);\r\n  RETURN NEW;"
                              "\r\nEND;");
  touch->ResultType = "trigger";
  touch->Language = "plpgsql";
  b.Add(touch);
  // An event trigger's function returns no value, as a procedure does.
  TPrcData* noteDdl = b.Routine("Note DDL", true, "BEGIN\r\n  RAISE NOTICE 'ddl';\r\nEND;");
  noteDdl->ResultType = "event_trigger";
  noteDdl->Language = "plpgsql";
  b.Add(noteDdl);

  PostgreSQLProcedure(b);
  PostgreSQLOperators(*c.Objs, "Sales Dept");

  TTrgData* trg = b.Trigger("Touch Lines", t.Lines, 1, teInsert | teUpdate,
                            "EXECUTE PROCEDURE \"Sales Dept\".\"Touch Row\"()");
  trg->ForEachRow = true;
  trg->Description = "Trigger: $$ it's";

  SalesGrants(b, otUser);
  ViewsOnViews(b, '"', "\"Sales Dept\".");
  SameNamedChecks(b, '"');
  GrantsWithTheirOption(b, otUser, true);
  return c;
}

// ------------------------------------------------------------------------ MariaDB

TSchemaCase MariaDBSchema() {
  TSchemaCase c;
  c.Objs = NewObjs(stMySQL);
  c.Objs->MySQLOptions()->SQLServerVersion = st_MariaDB_10x;
  TBuilder b(*c.Objs, "");

  // MariaDB names every primary key PRIMARY.
  TSalesTables t = SalesTables(
      b, c, {'`', "order", "Back`Quote", kDecimal, "PRIMARY", "PRIMARY", otUser, "0.00"});
  b.Column(t.Accounts, "Notes", {kText});
  b.Column(t.Accounts, "Data", {kBlob});

  TViwData* names =
      b.View("Account Names",
             "SELECT `Id`, `Full Name`, 'it''s */ $$ \\\\' AS `Quip` FROM `Customer Accounts`",
             "View: " + std::string(kHardText));
  names->Algorithm = "MERGE";
  names->SqlSecurity = "INVOKER";

  TPrcData* tax = b.Routine("Tax Of", true, "RETURN amount * 0.2 + 0 * LENGTH('$$ */ it''s');",
                            "Tax of an amount");
  b.Param(tax, "amount", {kDecimal, 0, 12, 2});
  b.Output(tax, "Result", {kDecimal, 0, 12, 2});
  b.Add(tax);

  TPrcData* count = b.Routine("Count Lines", false,
                              "BEGIN\r\n  SELECT COUNT(*) INTO total FROM `Order Lines`;\r\n  "
                              "SELECT 'done; */ $$' AS `Note`;\r\nEND");
  b.Param(count, "total", {kInteger}, 2);
  count->Characteristics = (1u << mcReadsSQLData) | (1u << mcSecurityInvoker);
  b.Add(count);

  b.Trigger("Touch Lines", t.Lines, 1, teInsert,
            "BEGIN\r\n  SET NEW.`Qty` = COALESCE(NEW.`Qty`, 1);\r\n  SET NEW.`select` = "
            "'it''s;';\r\nEND");
  b.Trigger("Audit Lines", t.Lines, 2, teDelete,
            "BEGIN\r\n  SET @deleted = OLD.`Line No`;\r\n  SET @note = 'gone; */';\r\nEND");

  // MariaDB has sequences; a key part with a prefix length, sorted descending, in an index
  // of a given method; table options.
  b.Generator("Invoice No", "1000", "5");
  TIdxData* byName = b.Index("Accounts By Name", t.Accounts, {"Full Name"}, false);
  byName->IndexOptions()->IndexMethod = "BTREE";
  SortColumns(byName, 2, 10);
  t.Lines->MySQLOptions()->Engine = "InnoDB";
  t.Lines->MySQLOptions()->DefaultCharset = "utf8mb4";
  tax->Characteristics = (1u << mcDeterministic) | (1u << mcNoSQL);

  SalesGrants(b, otUser);
  ViewsOnViews(b, '`', "");
  SameNamedChecks(b, '`');
  GrantsWithTheirOption(b, otUser, true);
  return c;
}

// ------------------------------------------------------------------------ Firebird

namespace {

// The kinds Firebird has beyond the shared ones: a function, a procedure without outputs,
// indices sorted descending and computed, a key with its own descending index, a database
// trigger, an external function and a collation.
void FirebirdKinds(TBuilder& B, TSchemaCase& C, const TSalesTables& T) {
  TObjs& objs = *C.Objs;
  TPrcData* net =
      B.Routine("Net Of", true, "BEGIN\r\n  RETURN amount * 0.8;\r\nEND", "Function: it's */");
  B.Param(net, "AMOUNT", {kNumeric, 0, 12, 2})->Description = "Parameter: the gross";
  B.Output(net, "Result", {kNumeric, 0, 12, 2});
  B.Add(net);
  TPrcData* log = B.Routine("Log Order", false, "BEGIN\r\n  EXIT;\r\nEND");
  B.Param(log, "LINE_NO", {kInteger})->Description = "Parameter: it's the line";
  B.Add(log);

  TIdxData* byOpened = B.Index("Accounts By Opened", T.Accounts, {"Opened", "Stamp"}, false);
  SortColumns(byOpened, 2);
  byOpened->Description = "Index: newest first, it's";
  B.Index("Accounts By Upper Name", T.Accounts, {}, false)->SetSource("(UPPER(\"Full Name\"))");
  auto* linesKey = static_cast<TCtrData*>(Named(objs.Constraints(), "Order Lines PK"));
  linesKey->IndexName = "Order Lines PK Index";
  linesKey->DescIndex = true;

  auto* connect = new TTrgData(&objs);
  connect->SetName("On Connect");
  connect->TableName = "DATABASE";
  connect->DatabaseEvents = "CONNECT";
  connect->Active = true;
  connect->SetSource("AS\r\nBEGIN\r\n  RDB$SET_CONTEXT('USER_SESSION', 'it''s', '1');\r\nEND");
  B.Add(connect);

  auto* udf = new TUdfData(&objs);
  udf->SetName("Abs Value");
  auto* arg = new TFldData(&objs, udf);
  arg->DataType = kDouble;
  udf->Params()->AddObject("", arg);
  udf->Returns()->DataType = kDouble;
  udf->Returns()->ByValue = true;
  udf->EntryPoint = "IB_UDF_abs";
  udf->ModuleName = "ib_udf";
  udf->Description = "External: it's";
  B.Add(udf);

  auto* ci = new TCltData(&objs);
  ci->SetName("Name CI");
  ci->CharSet = "UTF8";
  ci->BaseCollation = "UNICODE";
  ci->AccentSensitive = true;
  B.Add(ci);
}

}  // namespace

TSchemaCase FirebirdSchema() {
  TSchemaCase c;
  c.Objs = NewObjs(stInterBase);
  c.Objs->IBOptions()->SetSQLServerVersion(st_Firebird_30);
  c.Objs->IBOptions()->SetSQLDialect(3);
  // The descriptions are written under the default description mode.
  TBuilder b(*c.Objs, "");

  b.Domain("Money Amount", {kNumeric, 0, 12, 2}, "0", "(VALUE >= 0)", "Money, never below zero");

  TSalesTables t = SalesTables(b, c,
                               {'"', "ORDER", "Mixed\"Quote", kNumeric, "Customer Accounts PK",
                                "Order Lines PK", otRole, "0"});
  b.DomainColumn(t.Accounts, "Balance", "Money Amount");
  b.Column(t.Accounts, "Notes", {kBlob});
  b.Generator("Invoice No", "", "", "Generator: " + std::string(kHardText));
  auto* exc = new TExcData(c.Objs.get());
  exc->SetName("Bad Order");
  exc->Message = kHardText;
  exc->Description = "Raised for a bad order";
  b.Add(exc);

  b.View("Account Names",
         "SELECT \"Id\", \"Full Name\", 'it''s */ $$ \\' AS \"Quip\" FROM \"Customer Accounts\"",
         "View: " + std::string(kHardText));

  TPrcData* tax =
      b.Routine("Tax Of", false,
                "BEGIN\r\n  \"Result\" = amount * 0.2 + 0 * CHAR_LENGTH('$$ */ it''s;');"
                "\r\n  SUSPEND;\r\nEND",
                "Tax of an amount");
  b.Param(tax, "AMOUNT", {kNumeric, 0, 12, 2});
  b.Output(tax, "Result", {kNumeric, 0, 12, 2});
  b.Add(tax);

  TTrgData* trg = b.Trigger("Touch Lines", t.Lines, 1, teInsert | teUpdate,
                            "AS\r\nBEGIN\r\n  IF (NEW.\"Qty\" IS NULL) THEN NEW.\"Qty\" = 1;\r\n  "
                            "IF (NEW.\"Qty\" < 0) THEN EXCEPTION \"Bad Order\";\r\nEND");
  trg->TypeCode = 17;  // BEFORE INSERT OR UPDATE
  trg->Description = "Trigger: it's */";
  FirebirdKinds(b, c, t);

  SalesGrants(b, otRole);
  static_cast<TRolData*>(Named(c.Objs->Roles(), "Report Reader"))->Description = "Role: it's";
  ViewsOnViews(b, '"', "");
  GrantsWithTheirOption(b, otRole, false);
  return c;
}

// ------------------------------------------------------------------------ SQLite

namespace {

// Tables, indices and views: the texts of these server types that SQLite runs. Their key,
// constraint and trigger texts are the InterBase forms (ALTER TABLE ... ADD CONSTRAINT,
// CREATE TRIGGER ... FOR), which SQLite has no statement for.
void SQLiteObjects(TSchemaCase& C, char Quote) {
  TBuilder b(*C.Objs, "");
  TTblData* acc = b.Table("Customer Accounts");
  b.Column(acc, "Id", {kInteger}, false);
  b.Column(acc, "Full Name", {kVarChar, 80}, false, "'it''s \\ $$ */'");
  b.Column(acc, "order", {kInteger}, true, "7");
  b.Column(acc, "Score", {kDouble}, true, "1.5");
  b.Column(acc, "Opened", {kDate}, true, "'2024-01-02'");
  b.Column(acc, "Code", {kChar, 3}, true, "'ab\\'");
  C.Defaults = {{"Customer Accounts", "Full Name", "it's \\ $$ */"},
                {"Customer Accounts", "order", "7"},
                {"Customer Accounts", "Score", "1.5"},
                {"Customer Accounts", "Opened", "2024-01-02"},
                {"Customer Accounts", "Code", "ab\\"}};
  TTblData* lines = b.Table("Order Lines");
  b.Column(lines, "Line No", {kInteger}, false);
  b.Column(lines, "Account", {kInteger}, false);
  b.Column(lines, "Qty", {kNumeric, 0, 10, 3}, false, "1");
  EscapingTables(b, Quote, false);
  b.Index("Accounts By Code", acc, {"Code", "order"}, true);
  b.Index("Lines By Account", lines, {"Account"}, false);
  b.View("Account Names", "SELECT \"Id\", 'it''s */ $$ \\' AS Quip FROM \"Customer Accounts\"");
}

}  // namespace

TSchemaCase LocalSQLSchema() {
  TSchemaCase c;
  c.Objs = NewObjs(stLocalSQL);
  SQLiteObjects(c, '"');
  return c;
}

TSchemaCase GenericSchema(std::uint8_t QuoteStyle) {
  TSchemaCase c;
  c.Objs = NewObjs(stGeneric);
  c.Objs->QuoteStyle = QuoteStyle;
  SQLiteObjects(c, QuoteStyle == 2 ? '\'' : QuoteStyle == 3 ? '"' : ']');
  return c;
}
