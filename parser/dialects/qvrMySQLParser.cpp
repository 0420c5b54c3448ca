// MySQL/MariaDB reserved-word list and identifier quoting.
#include "parser/dialects/qvrMySQLParser.h"

#include <iterator>

#include "parser/dialects/qvrWordIndex.h"
#include "platform/rtl/StrUtils.h"

namespace {

// clang-format off
constexpr std::string_view kMySQLReservedWords[] = {
    "ADD", "ALL", "ALTER", "ANALYZE", "AND", "AS", "ASC", "ASENSITIVE", "BEFORE", "BETWEEN",
    "BIGINT", "BINARY", "BLOB", "BOTH", "BY", "CALL", "CASCADE", "CASE", "CHANGE", "CHAR",
    "CHARACTER", "CHECK", "COLLATE", "COLUMN", "CONDITION", "CONNECTION", "CONSTRAINT", "CONTINUE",
    "CONVERT", "CREATE", "CROSS", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP",
    "CURRENT_USER", "CURSOR", "DATABASE", "DATABASES", "DAY_HOUR", "DAY_MICROSECOND", "DAY_MINUTE",
    "DAY_SECOND", "DEC", "DECIMAL", "DECLARE", "DEFAULT", "DELAYED", "DELETE", "DESC", "DESCRIBE",
    "DETERMINISTIC", "DISTINCT", "DISTINCTROW", "DIV", "DOUBLE", "DROP", "DUAL", "EACH", "ELSE",
    "ELSEIF", "ENCLOSED", "ESCAPED", "EXISTS", "EXIT", "EXPLAIN", "FALSE", "FETCH", "FLOAT", "FOR",
    "FORCE", "FOREIGN", "FROM", "FULLTEXT", "GOTO", "GRANT", "GROUP", "HAVING", "HIGH_PRIORITY",
    "HOUR_MICROSECOND", "HOUR_MINUTE", "HOUR_SECOND", "IF", "IGNORE", "IN", "INDEX", "INFILE",
    "INNER", "INOUT", "INSENSITIVE", "INSERT", "INT", "INTEGER", "INTERVAL", "INTO", "IS",
    "ITERATE", "JOIN", "KEY", "KEYS", "KILL", "LEADING", "LEAVE", "LEFT", "LIKE", "LIMIT", "LINES",
    "LOAD", "LOCALTIME", "LOCALTIMESTAMP", "LOCK", "LONG", "LONGBLOB", "LONGTEXT", "LOOP",
    "LOW_PRIORITY", "MATCH", "MEDIUMBLOB", "MEDIUMINT", "MEDIUMTEXT", "MIDDLEINT",
    "MINUTE_MICROSECOND", "MINUTE_SECOND", "MOD", "MODIFIES", "NATURAL", "NOT",
    "NO_WRITE_TO_BINLOG", "NULL", "NUMERIC", "ON", "OPTIMIZE", "OPTION", "OPTIONALLY", "OR",
    "ORDER", "OUT", "OUTER", "OUTFILE", "PRECISION", "PRIMARY", "PROCEDURE", "PURGE", "READ",
    "READS", "REAL", "REFERENCES", "REGEXP", "RELEASE", "RENAME", "REPEAT", "REPLACE", "REQUIRE",
    "RESTRICT", "RETURN", "REVOKE", "RIGHT", "RLIKE", "SCHEMA", "SCHEMAS", "SECOND_MICROSECOND",
    "SELECT", "SENSITIVE", "SEPARATOR", "SET", "SHOW", "SMALLINT", "SONAME", "SPATIAL", "SPECIFIC",
    "SQL", "SQLEXCEPTION", "SQLSTATE", "SQLWARNING", "SQL_BIG_RESULT", "SQL_CALC_FOUND_ROWS",
    "SQL_SMALL_RESULT", "SSL", "STARTING", "STRAIGHT_JOIN", "TABLE", "TERMINATED", "THEN",
    "TINYBLOB", "TINYINT", "TINYTEXT", "TO", "TRAILING", "TRIGGER", "TRUE", "UNDO", "UNION",
    "UNIQUE", "UNLOCK", "UNSIGNED", "UPDATE", "USAGE", "USE", "USING", "UTC_DATE", "UTC_TIME",
    "UTC_TIMESTAMP", "VALUES", "VARBINARY", "VARCHAR", "VARCHARACTER", "VARYING", "WHEN", "WHERE",
    "WHILE", "WITH", "WRITE", "XOR", "YEAR_MONTH", "ZEROFILL", "FIELD"};
// clang-format on

static_assert(std::size(kMySQLReservedWords) == 215);

}  // namespace

// The extern declaration in the header gives this constant external linkage, which a constexpr
// object would not have by itself, so it has to stand outside the unnamed namespaces. The extent
// 215 is part of the type: when a word is added or removed, the number changes here, in the
// static_assert and in the header together, or the build fails.
constexpr std::span<const std::string_view, 215> MySQLReservedWords{kMySQLReservedWords};

namespace {

// Sorted while compiling, so a lookup does not depend on the order in which units are initialised
// at start-up. The entries are views of the listed words, not copies.
constexpr TWordIndex kReservedIndex{MySQLReservedWords};

bool IsBareIdentChar(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || IsAsciiDigit(c) || c == '_' || c == '$';
}

// Lower case is quoted to keep the name's case; any other character outside the bare
// identifier characters, or a leading digit (which could read as a number), is quoted so
// that the name cannot change the statement around it.
bool NeedsQuote(std::string_view name) {
  if (name.empty()) return false;
  // A leading digit decides even when every character would pass the loop below: 2024_LOG is
  // quoted, LOG_2024 is not.
  if (IsAsciiDigit(static_cast<unsigned char>(name[0]))) return true;
  // One failing character is enough: ORDER ID is quoted for its blank, and a name with UTF-8
  // letters for their bytes above 0x7F.
  for (char c : name)
    if (!IsBareIdentChar(static_cast<unsigned char>(c))) return true;
  // The index compares exactly and the list is in upper case. No folding is needed here because a
  // name with a lower-case letter has already returned true: KEYS is found and quoted, KEYS2 is
  // not found and stays bare.
  return kReservedIndex.Contains(name);
}

}  // namespace

void QuoteIdentMySQL(std::string_view Name, std::string& Result) {
  // Built apart from Result, so that Name may be a view of Result's own text. An empty name stays
  // empty, without quotes.
  std::string out = NeedsQuote(Name) ? EncloseIdent(Name, '`', '`') : std::string(Name);
  Result = std::move(out);
}
