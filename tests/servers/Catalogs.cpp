// Catalog queries of the server tests; see Catalogs.h.
#include "Catalogs.h"

#include <algorithm>

namespace {

// Puts results into a fixed order, since servers promise none for rows without ORDER BY; two lists
// can then be compared entry by entry. V is taken by value, so the sort leaves the caller's list
// as it was. Equal entries stay: two PostgreSQL overloads of f give "routine f" twice.
std::vector<std::string> Sorted(std::vector<std::string> V) {
  std::sort(V.begin(), V.end());
  return V;
}

// Reads a query that should give one value. An empty list, meaning no such row, becomes the same
// "~null~" that Wrap writes for an SQL NULL, so callers see one answer for both. With several rows
// the one the server sent first wins.
std::string First(const std::vector<std::string>& V) {
  return V.empty() ? "~null~" : V.front();
}

// ------------------------------------------------------------------------ PostgreSQL

class TPGCatalog : public TCatalog {
 public:
  // The namespaces that hold what the test made (n), system ones left out.
  static constexpr const char* kOurs =
      "n.nspname NOT LIKE 'pg\\_%' AND n.nspname <> 'information_schema'";

  // Sends several SELECTs as one script. Wrap marks their values, so Query gathers them into one
  // list whichever statement they came from. A SELECT added here has to yield one wrapped column
  // made of kind, blank and name, and its kind belongs in Kinds too.
  std::vector<std::string> Names(TDbServer& S, const std::string& Db) override {
    // The condition speaks of the alias n, so a SELECT that uses it must bring in pg_namespace
    // under that alias. The backslash makes the underscore literal: pg_toast is left out, while a
    // schema called pgdata is kept.
    const std::string ours = kOurs;
    // An index named in some constraint's conindid is skipped, so a primary key shows as
    // "constraint t_pkey" and not as an index too. attnum > 0 drops system columns such as ctid;
    // attisdropped drops removed columns, whose rows stay in pg_attribute. conrelid <> 0 leaves
    // out the constraints of domains. Internal triggers are those PostgreSQL makes itself, for
    // foreign keys among others. A table has a row type of typtype 'c' as well, so the relkind 'c'
    // test lets through just free-standing composite types, listed as domains. Roles belong to the
    // whole server, not to Db.
    std::string sql =
        "SELECT " +
        S.Wrap(
            "CASE c.relkind WHEN 'r' THEN 'table ' WHEN 'v' THEN 'view ' WHEN 'S' THEN "
            "'sequence ' ELSE 'index ' END || c.relname") +
        " FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE " + ours +
        " AND (c.relkind IN ('r', 'v', 'S') OR (c.relkind = 'i' AND NOT EXISTS (SELECT 1 FROM "
        "pg_constraint k WHERE k.conindid = c.oid)));\n"
        "SELECT " +
        S.Wrap("'column ' || c.relname || '.' || a.attname") +
        " FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid "
        "= c.relnamespace WHERE " +
        ours +
        " AND c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped;\n"
        "SELECT " +
        S.Wrap("'constraint ' || k.conname") +
        " FROM pg_constraint k JOIN pg_namespace n ON n.oid = k.connamespace WHERE " + ours +
        " AND k.conrelid <> 0;\n"
        "SELECT " +
        S.Wrap("'routine ' || p.proname") +
        " FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE " + ours + ";\n" +
        "SELECT " + S.Wrap("'trigger ' || t.tgname") +
        " FROM pg_trigger t WHERE NOT t.tgisinternal;\n"
        "SELECT " +
        S.Wrap("'domain ' || t.typname") +
        " FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace WHERE " + ours +
        " AND (t.typtype = 'd' OR (t.typtype = 'c' AND EXISTS (SELECT 1 FROM pg_class r WHERE "
        "r.oid = t.typrelid AND r.relkind = 'c')));\n"
        "SELECT " +
        S.Wrap("'schema ' || n.nspname") + " FROM pg_namespace n WHERE " + ours +
        " AND n.nspname <> 'public';\n"
        "SELECT " +
        S.Wrap("'role ' || rolname") +
        " FROM pg_roles WHERE rolname NOT LIKE 'pg\\_%' AND rolname NOT IN ('postgres', "
        "'AppOwner');\n"
        "SELECT " +
        S.Wrap("'operator ' || o.oprname") +
        " FROM pg_operator o JOIN pg_namespace n ON n.oid = o.oprnamespace WHERE " + ours + ";\n" +
        // A class made without a family makes a family of its name, which its drop must take.
        "SELECT " + S.Wrap("'opclass ' || c.opcname") +
        " FROM pg_opclass c JOIN pg_namespace n ON n.oid = c.opcnamespace WHERE " + ours + ";\n" +
        "SELECT " + S.Wrap("'opfamily ' || f.opfname") +
        " FROM pg_opfamily f JOIN pg_namespace n ON n.oid = f.opfnamespace WHERE " + ours + ";\n";
    return Sorted(S.Query(Db, sql));
  }

  // pg_description holds the comments of many catalogs in one table, so one SELECT per catalog is
  // built and the results are merged and sorted as in Names.
  std::vector<std::string> Descriptions(TDbServer& S, const std::string& Db) override {
    // Descriptions of the objects in the namespaces the test made.
    auto described = [&S](const std::string& What, const std::string& Catalog,
                          const std::string& Join) {
      // An oid is unique only within its catalog, so classoid must match as well, or a routine's
      // comment could land on a table with the same number. The catalog's name is cut from Catalog
      // at the first blank: "pg_class o" gives 'pg_class'::regclass. Catalog therefore has to
      // carry the alias o, and Join has to supply n for kOurs. What is an SQL expression, so fixed
      // words in it need their own single quotes.
      return "SELECT " + S.Wrap(What + " || ': ' || d.description") +
             " FROM pg_description d JOIN " + Catalog + " ON o.oid = d.objoid AND d.classoid = '" +
             Catalog.substr(0, Catalog.find(' ')) + "'::regclass " + Join + " WHERE " + kOurs +
             ";\n";
    };
    // objsubid is 0 for a comment on the relation itself and the column's number for one on a
    // column: a comment on the second column of t has 2. Without the test for 0, column comments
    // would be listed again under their table. A trigger has no schema of its own and takes that
    // of its table. The schema query joins pg_namespace to itself so that kOurs can be applied,
    // and skips public, which carries a comment from the start.
    std::string sql =
        described(
            "CASE o.relkind WHEN 'r' THEN 'table ' WHEN 'v' THEN 'view ' WHEN 'i' THEN 'index ' "
            "ELSE 'sequence ' END || o.relname",
            "pg_class o", "JOIN pg_namespace n ON n.oid = o.relnamespace AND d.objsubid = 0") +
        described("'column ' || o.relname || '.' || a.attname", "pg_class o",
                  "JOIN pg_namespace n ON n.oid = o.relnamespace JOIN pg_attribute a ON "
                  "a.attrelid = o.oid AND a.attnum = d.objsubid AND d.objsubid > 0") +
        described("'trigger ' || o.tgname", "pg_trigger o",
                  "JOIN pg_class r ON r.oid = o.tgrelid JOIN pg_namespace n ON n.oid = "
                  "r.relnamespace") +
        described("'routine ' || o.proname", "pg_proc o",
                  "JOIN pg_namespace n ON n.oid = o.pronamespace") +
        described("'domain ' || o.typname", "pg_type o",
                  "JOIN pg_namespace n ON n.oid = o.typnamespace") +
        described("'schema ' || o.nspname", "pg_namespace o",
                  "JOIN pg_namespace n ON n.oid = o.oid AND o.nspname <> 'public'");
    return Sorted(S.Query(Db, sql));
  }

  // pg_attrdef has a row just for columns with a stored expression, so a column without one gives
  // no row and First answers "~null~". The table is looked up by name in whatever schema it lies,
  // so the name should be unique in the database.
  std::string DefaultOf(TDbServer& S, const std::string& Db, const std::string& Table,
                        const std::string& Column) override {
    // adbin is a parsed tree, which pg_get_expr turns back into SQL. The text is PostgreSQL's own
    // form, not what the test wrote: a default of 'a' on a text column reads 'a'::text.
    return First(S.Query(
        Db, "SELECT " + S.Wrap("pg_get_expr(d.adbin, d.adrelid)") +
                " FROM pg_attrdef d JOIN pg_attribute a ON a.attrelid = d.adrelid AND a.attnum = "
                "d.adnum JOIN pg_class c ON c.oid = a.attrelid WHERE c.relname = " +
                Literal(Table) + " AND a.attname = " + Literal(Column) + ";"));
  }

  // These words must match the prefixes that Names writes. "domain" also stands for composite
  // types.
  std::vector<std::string> Kinds() const override {
    return {"table",   "view",   "sequence", "index", "column",   "constraint", "routine",
            "trigger", "domain", "schema",   "role",  "operator", "opclass",    "opfamily"};
  }
  // Shorter than Kinds: Descriptions has no query for constraints, roles, operators, opclasses or
  // opfamilies.
  std::vector<std::string> DescribedKinds() const override {
    return {"table",   "view",    "sequence", "index", "column",
            "trigger", "routine", "domain",   "schema"};
  }
};

// ------------------------------------------------------------------------ MariaDB

class TMariaCatalog : public TCatalog {
 public:
  // Labels are built with CONCAT because || means a logical OR in MariaDB's default SQL mode.
  std::vector<std::string> Names(TDbServer& S, const std::string& Db) override {
    // DATABASE() is the database the client was opened on, which is Db, so its name need not be
    // put into the SQL. The text follows directly after a schema column in the conditions below.
    const std::string here = " = DATABASE()";
    // STATISTICS has a row per column of an index, so an index over (a, b) would appear twice
    // without DISTINCT. An index that shares its name with a primary or foreign key of the same
    // table is left to the constraint list. Constraints are not made distinct: two tables with
    // primary keys give "constraint PRIMARY" twice. Columns are joined to TABLES to keep those of
    // views out. Roles are read from mysql.user and so are those of the whole server.
    std::string sql =
        "SELECT " +
        S.Wrap(
            "CONCAT(CASE TABLE_TYPE WHEN 'VIEW' THEN 'view ' WHEN 'SEQUENCE' THEN 'sequence ' "
            "ELSE 'table ' END, TABLE_NAME)") +
        " FROM information_schema.TABLES WHERE TABLE_SCHEMA" + here + ";\n" + "SELECT " +
        S.Wrap("CONCAT('column ', c.TABLE_NAME, '.', c.COLUMN_NAME)") +
        " FROM information_schema.COLUMNS c JOIN information_schema.TABLES t ON t.TABLE_SCHEMA = "
        "c.TABLE_SCHEMA AND t.TABLE_NAME = c.TABLE_NAME WHERE t.TABLE_TYPE = 'BASE TABLE' AND "
        "c.TABLE_SCHEMA" +
        here + ";\n" + "SELECT DISTINCT " + S.Wrap("CONCAT('index ', s.INDEX_NAME)") +
        " FROM information_schema.STATISTICS s WHERE s.TABLE_SCHEMA" + here +
        " AND NOT EXISTS (SELECT 1 FROM information_schema.TABLE_CONSTRAINTS k WHERE "
        "k.TABLE_SCHEMA = s.TABLE_SCHEMA AND k.TABLE_NAME = s.TABLE_NAME AND k.CONSTRAINT_NAME = "
        "s.INDEX_NAME AND k.CONSTRAINT_TYPE <> 'UNIQUE');\n" +
        // A unique constraint is a unique index to MariaDB: it is listed among the indexes.
        "SELECT " + S.Wrap("CONCAT('constraint ', CONSTRAINT_NAME)") +
        " FROM information_schema.TABLE_CONSTRAINTS WHERE CONSTRAINT_TYPE <> 'UNIQUE' AND "
        "CONSTRAINT_SCHEMA" +
        here + ";\n" + "SELECT " + S.Wrap("CONCAT('routine ', ROUTINE_NAME)") +
        " FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA" + here + ";\n" + "SELECT " +
        S.Wrap("CONCAT('trigger ', TRIGGER_NAME)") +
        " FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA" + here + ";\n" + "SELECT " +
        S.Wrap("CONCAT('role ', User)") + " FROM mysql.user WHERE is_role = 'Y';\n";
    return Sorted(S.Query(Db, sql));
  }

  // A comment that was not set is an empty string here and not NULL, hence the tests against ''.
  // The limit to base tables matters for table comments too, since MariaDB reports the word VIEW
  // as the comment of a view.
  std::vector<std::string> Descriptions(TDbServer& S, const std::string& Db) override {
    const std::string here = " = DATABASE()";
    std::string sql =
        "SELECT " + S.Wrap("CONCAT('table ', TABLE_NAME, ': ', TABLE_COMMENT)") +
        " FROM information_schema.TABLES WHERE TABLE_TYPE = 'BASE TABLE' AND TABLE_COMMENT <> '' "
        "AND TABLE_SCHEMA" +
        here + ";\n" + "SELECT " +
        S.Wrap("CONCAT('column ', c.TABLE_NAME, '.', c.COLUMN_NAME, ': ', c.COLUMN_COMMENT)") +
        " FROM information_schema.COLUMNS c JOIN information_schema.TABLES t ON t.TABLE_SCHEMA = "
        "c.TABLE_SCHEMA AND t.TABLE_NAME = c.TABLE_NAME WHERE t.TABLE_TYPE = 'BASE TABLE' AND "
        "c.COLUMN_COMMENT <> '' AND c.TABLE_SCHEMA" +
        here + ";\n" + "SELECT " +
        S.Wrap("CONCAT('routine ', ROUTINE_NAME, ': ', ROUTINE_COMMENT)") +
        " FROM information_schema.ROUTINES WHERE ROUTINE_COMMENT <> '' AND ROUTINE_SCHEMA" + here +
        ";\n";
    return Sorted(S.Query(Db, sql));
  }

  // Table and Column are compared as values, so they go through Literal and not through the
  // backquotes of an identifier.
  std::string DefaultOf(TDbServer& S, const std::string& Db, const std::string& Table,
                        const std::string& Column) override {
    return First(S.Query(Db, "SELECT " + S.Wrap("COLUMN_DEFAULT") +
                                 " FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                 "DATABASE() AND TABLE_NAME = " +
                                 Literal(Table) + " AND COLUMN_NAME = " + Literal(Column) + ";"));
  }

  // Has no "domain" or "schema", unlike PostgreSQL's list. A unique constraint is to be looked for
  // under "index".
  std::vector<std::string> Kinds() const override {
    return {"table",      "view",    "sequence", "index", "column",
            "constraint", "routine", "trigger",  "role"};
  }
  // Must stay in step with the SELECTs in Descriptions; a comment on an index, for one, is not
  // read.
  std::vector<std::string> DescribedKinds() const override {
    return {"table", "column", "routine"};
  }
};

// ------------------------------------------------------------------------ Firebird

class TFBCatalog : public TCatalog {
 public:
  // The system tables keep names in blank-padded CHAR columns, so each name is trimmed before it
  // is joined to others. The system flag can be NULL, and COALESCE makes that count as 0, a user's
  // object.
  std::vector<std::string> Names(TDbServer& S, const std::string& Db) override {
    // IIF over 'table' and 'view' gives a CHAR as long as the longer word, so 'view' comes back
    // with a blank at its end; the TRIM around it keeps "view V" from having two blanks. The same
    // holds for 'routine' and 'udf'. Indexes and triggers that Firebird made for a constraint are
    // left out, as the constraint is listed itself. NOT NULL is skipped because Firebird stores it
    // as a constraint of its own. A column declared with a plain type gets a hidden domain such as
    // RDB$1, which the STARTING WITH test removes.
    std::string sql =
        "SELECT " +
        S.Wrap(
            "TRIM(IIF(RDB$VIEW_BLR IS NULL, 'table', 'view')) || ' ' || TRIM(RDB$RELATION_NAME)") +
        " FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0;\n"
        "SELECT " +
        S.Wrap("'column ' || TRIM(f.RDB$RELATION_NAME) || '.' || TRIM(f.RDB$FIELD_NAME)") +
        " FROM RDB$RELATION_FIELDS f JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = "
        "f.RDB$RELATION_NAME WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 AND r.RDB$VIEW_BLR IS "
        "NULL;\n"
        "SELECT " +
        S.Wrap("'index ' || TRIM(i.RDB$INDEX_NAME)") +
        " FROM RDB$INDICES i WHERE COALESCE(i.RDB$SYSTEM_FLAG, 0) = 0 AND NOT EXISTS (SELECT 1 "
        "FROM RDB$RELATION_CONSTRAINTS k WHERE k.RDB$INDEX_NAME = i.RDB$INDEX_NAME);\n"
        "SELECT " +
        S.Wrap("'constraint ' || TRIM(k.RDB$CONSTRAINT_NAME)") +
        " FROM RDB$RELATION_CONSTRAINTS k JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = "
        "k.RDB$RELATION_NAME WHERE k.RDB$CONSTRAINT_TYPE <> 'NOT NULL' AND "
        "COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0;\n"
        "SELECT " +
        S.Wrap("'routine ' || TRIM(RDB$PROCEDURE_NAME)") +
        " FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0;\n"
        // A function of a module is an external function; the others are routines.
        "SELECT " +
        S.Wrap(
            "TRIM(IIF(RDB$MODULE_NAME IS NULL, 'routine', 'udf')) || ' ' || "
            "TRIM(RDB$FUNCTION_NAME)") +
        " FROM RDB$FUNCTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0;\n"
        "SELECT " +
        S.Wrap("'collation ' || TRIM(RDB$COLLATION_NAME)") +
        " FROM RDB$COLLATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0;\n"
        "SELECT " +
        S.Wrap("'trigger ' || TRIM(t.RDB$TRIGGER_NAME)") +
        " FROM RDB$TRIGGERS t WHERE COALESCE(t.RDB$SYSTEM_FLAG, 0) = 0 AND NOT EXISTS (SELECT 1 "
        "FROM RDB$CHECK_CONSTRAINTS k WHERE k.RDB$TRIGGER_NAME = t.RDB$TRIGGER_NAME);\n"
        "SELECT " +
        S.Wrap("'sequence ' || TRIM(RDB$GENERATOR_NAME)") +
        " FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0;\n"
        "SELECT " +
        S.Wrap("'domain ' || TRIM(RDB$FIELD_NAME)") +
        " FROM RDB$FIELDS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$FIELD_NAME NOT STARTING "
        "WITH 'RDB$';\n"
        "SELECT " +
        S.Wrap("'exception ' || TRIM(RDB$EXCEPTION_NAME)") +
        " FROM RDB$EXCEPTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0;\n"
        "SELECT " +
        S.Wrap("'role ' || TRIM(RDB$ROLE_NAME)") +
        " FROM RDB$ROLES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0;\n";
    return Sorted(S.Query(Db, sql));
  }

  // Firebird keeps a description in the object's own row, so there is one SELECT per system table
  // and no shared table of comments to join.
  std::vector<std::string> Descriptions(TDbServer& S, const std::string& Db) override {
    // Descriptions set on objects that are not the system's own.
    auto described = [&S](const std::string& What, const std::string& From) {
      // From must already end in a WHERE condition, because the next test is added with AND, and
      // it must name the described table o. RDB$DESCRIPTION is a text blob; the cast makes it an
      // ordinary string and sets a limit of 2000 characters.
      return "SELECT " + S.Wrap(What + " || ': ' || CAST(o.RDB$DESCRIPTION AS VARCHAR(2000))") +
             " FROM " + From + " AND o.RDB$DESCRIPTION IS NOT NULL;\n";
    };
    // Short form for system tables with a fixed kind and a system flag of their own. plain("role",
    // "RDB$ROLES", "RDB$ROLE_NAME") labels rows with 'role ' || TRIM(o.RDB$ROLE_NAME) and reads
    // from RDB$ROLES o.
    auto plain = [&described](const char* Kind, const char* Table, const char* NameField) {
      return described(std::string("'") + Kind + " ' || TRIM(o." + NameField + ")",
                       std::string(Table) + " o WHERE COALESCE(o.RDB$SYSTEM_FLAG, 0) = 0");
    };
    // Relations, columns and functions need described directly, as their kind depends on the row
    // or their name has two parts. Columns of views are included here, although Names lists those
    // of tables only. Parameters of procedures and arguments of functions share the kind
    // "parameter", written as "parameter ROUTINE.NAME: text".
    std::string sql =
        described(
            "TRIM(IIF(o.RDB$VIEW_BLR IS NULL, 'table', 'view')) || ' ' || "
            "TRIM(o.RDB$RELATION_NAME)",
            "RDB$RELATIONS o WHERE COALESCE(o.RDB$SYSTEM_FLAG, 0) = 0") +
        described("'column ' || TRIM(o.RDB$RELATION_NAME) || '.' || TRIM(o.RDB$FIELD_NAME)",
                  "RDB$RELATION_FIELDS o JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = "
                  "o.RDB$RELATION_NAME WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0") +
        plain("routine", "RDB$PROCEDURES", "RDB$PROCEDURE_NAME") +
        described(
            "TRIM(IIF(o.RDB$MODULE_NAME IS NULL, 'routine', 'udf')) || ' ' || "
            "TRIM(o.RDB$FUNCTION_NAME)",
            "RDB$FUNCTIONS o WHERE COALESCE(o.RDB$SYSTEM_FLAG, 0) = 0") +
        described(
            "'parameter ' || TRIM(o.RDB$PROCEDURE_NAME) || '.' || "
            "TRIM(o.RDB$PARAMETER_NAME)",
            "RDB$PROCEDURE_PARAMETERS o WHERE COALESCE(o.RDB$SYSTEM_FLAG, 0) = 0") +
        described(
            "'parameter ' || TRIM(o.RDB$FUNCTION_NAME) || '.' || "
            "TRIM(o.RDB$ARGUMENT_NAME)",
            "RDB$FUNCTION_ARGUMENTS o WHERE COALESCE(o.RDB$SYSTEM_FLAG, 0) = 0") +
        plain("trigger", "RDB$TRIGGERS", "RDB$TRIGGER_NAME") +
        plain("index", "RDB$INDICES", "RDB$INDEX_NAME") +
        plain("sequence", "RDB$GENERATORS", "RDB$GENERATOR_NAME") +
        plain("domain", "RDB$FIELDS", "RDB$FIELD_NAME") +
        plain("exception", "RDB$EXCEPTIONS", "RDB$EXCEPTION_NAME") +
        plain("role", "RDB$ROLES", "RDB$ROLE_NAME");
    return Sorted(S.Query(Db, sql));
  }

  // A default inherited from a domain is not stored with the column, so such a column gives
  // "~null~". Names are compared in their stored case: a table made as t without quotes has to be
  // asked for as T.
  std::string DefaultOf(TDbServer& S, const std::string& Db, const std::string& Table,
                        const std::string& Column) override {
    // Stored text "DEFAULT 0" becomes "0" once its first 8 characters are cut. "~null~" has 6
    // characters and does not match, so it passes through unchanged; compare accepts text shorter
    // than the prefix.
    std::string text = First(
        S.Query(Db, "SELECT " + S.Wrap("CAST(RDB$DEFAULT_SOURCE AS VARCHAR(2000))") +
                        " FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = " + Literal(Table) +
                        " AND RDB$FIELD_NAME = " + Literal(Column) + ";"));
    // The stored source is the whole clause.
    if (text.compare(0, 8, "DEFAULT ") == 0) text.erase(0, 8);
    return text;
  }

  // "udf" comes from the same SELECT as the functions among the routines, split by whether a
  // module name is stored.
  std::vector<std::string> Kinds() const override {
    return {"table",    "view",   "index",     "column", "constraint", "routine",  "trigger",
            "sequence", "domain", "exception", "role",   "udf",        "collation"};
  }
  // "parameter" occurs here and not in Kinds, because Names does not list parameters; "constraint"
  // and "collation" are the other way round.
  std::vector<std::string> DescribedKinds() const override {
    return {"table",     "view", "column",  "routine", "sequence", "domain",
            "exception", "role", "trigger", "index",   "udf",      "parameter"};
  }
};

// ------------------------------------------------------------------------ SQLite

class TSQLiteCatalog : public TCatalog {
 public:
  // sqlite_master's type column already holds the words used as kinds, so the first SELECT needs
  // no CASE.
  std::vector<std::string> Names(TDbServer& S, const std::string& Db) override {
    std::string sql =
        "SELECT " + S.Wrap("type || ' ' || name") +
        " FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\';\n"
        "SELECT " +
        S.Wrap("'column ' || m.name || '.' || p.name") +
        " FROM sqlite_master m JOIN pragma_table_info(m.name) p WHERE m.type = 'table';\n";
    return Sorted(S.Query(Db, sql));
  }

  // SQLite has no stored comments on objects, so the answer is empty without asking the client.
  // DescribedKinds is empty to match.
  std::vector<std::string> Descriptions(TDbServer&, const std::string&) override { return {}; }

  std::string DefaultOf(TDbServer& S, const std::string& Db, const std::string& Table,
                        const std::string& Column) override {
    return First(S.Query(Db, "SELECT " + S.Wrap("dflt_value") + " FROM pragma_table_info(" +
                                 Literal(Table) + ") WHERE name = " + Literal(Column) + ";"));
  }

  std::vector<std::string> Kinds() const override {
    return {"table", "view", "index", "column", "trigger"};
  }
  std::vector<std::string> DescribedKinds() const override { return {}; }
};

}  // namespace

// Used for names compared as values in the queries above: O'Neil becomes 'O''Neil', and empty text
// becomes ''. A backslash would matter because MariaDB by default reads it as an escape, so one at
// the end would swallow the closing quote.
std::string Literal(const std::string& Text) {
  std::string s = "'";
  for (char c : Text) {
    s += c;
    if (c == '\'') s += c;
  }
  return s + "'";
}

// The classes are local to the anonymous namespace, so these functions are the way to get one. A
// catalog holds no state and can be used for several databases, but it must be paired with a
// server of its own kind, as its SQL is in that server's dialect.
std::unique_ptr<TCatalog> PostgreSQLCatalog() {
  return std::make_unique<TPGCatalog>();
}
std::unique_ptr<TCatalog> MariaDBCatalog() {
  return std::make_unique<TMariaCatalog>();
}
std::unique_ptr<TCatalog> FirebirdCatalog() {
  return std::make_unique<TFBCatalog>();
}
std::unique_ptr<TCatalog> SQLiteCatalog() {
  return std::make_unique<TSQLiteCatalog>();
}
