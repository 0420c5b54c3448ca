// Identifier quoting of each dialect: one table of (name, written form) per dialect. Quote
// characters inside a quoted name are doubled, so a name can never end its identifier early.
#include <gtest/gtest.h>

#include <string>

#include "parser/dialects/qvrASAParser.h"
#include "parser/dialects/qvrDB2Parser.h"
#include "parser/dialects/qvrLocalSQLWords.h"
#include "parser/dialects/qvrMSSQLParser.h"
#include "parser/dialects/qvrMySQLParser.h"
#include "parser/dialects/qvrOracleParser.h"
#include "parser/dialects/qvrPGSQLParser.h"

namespace {

struct TQuoteCase {
  const char* Name;
  const char* Written;
};

template <std::size_t N, class Quote>
void ExpectQuoting(const TQuoteCase (&cases)[N], Quote quote) {
  for (const TQuoteCase& c : cases) {
    std::string result = "stale";
    quote(c.Name, result);
    EXPECT_EQ(result, c.Written) << "name: " << c.Name;
  }
}

TEST(DialectQuoting, ASA) {
  const TQuoteCase cases[] = {
      {"", ""},
      {"select", "\"SELECT\""},  // reserved: upper-cased, then quoted
      {"Remame", "\"REMAME\""},
      {"backup", "\"BACKUP\""},  // from the reserved-word list
      {"orders", "orders"},      // lower case alone is no reason
      {"#tmp$1@x", "#tmp$1@x"},
      {"my table", "\"my table\""},
      {"1abc", "\"1abc\""},
      {"a\"b", "\"a\"\"b\""},
  };
  ExpectQuoting(cases, [](const char* n, std::string& r) { QuoteIdentASA(n, 4, r); });
}

TEST(DialectQuoting, MySQL) {
  const TQuoteCase cases[] = {
      {"", ""},
      {"CUSTOMER", "CUSTOMER"},
      {"CUST_1$", "CUST_1$"},
      {"Customer", "`Customer`"},
      {"SELECT", "`SELECT`"},
      {"FIELD", "`FIELD`"},
      {"MY TABLE", "`MY TABLE`"},  // a blank could split the statement
      {"A;DROP", "`A;DROP`"},
      {"A-B", "`A-B`"},
      {"1E5", "`1E5`"},  // would read as a number
      {"A`B", "`A``B`"},
  };
  ExpectQuoting(cases, QuoteIdentMySQL);
}

TEST(DialectQuoting, Oracle) {
  const TQuoteCase cases[] = {
      {"", ""},
      {"CUSTOMER", "CUSTOMER"},
      {"EMP#1$_X", "EMP#1$_X"},
      {"Customer", "\"Customer\""},
      {"number", "\"number\""},
      {"VARCHAR2", "\"VARCHAR2\""},
      {"_X", "\"_X\""},
      {"A@B", "\"A@B\""},
      {"A\"B", "\"A\"\"B\""},
  };
  ExpectQuoting(cases, QuoteIdentOracle);
}

TEST(DialectQuoting, MSSQL) {
  const TQuoteCase cases[] = {
      {"", ""},
      {"Customer", "Customer"},
      {"#temp", "#temp"},
      {"_x$1@y", "_x$1@y"},
      {"<Label:>", "<Label:>"},  // placeholders stay bare
      {"<a b>", "<a b>"},
      {"<a b", "[<a b]"},  // not a placeholder: quoted like any name
      {"<x>; DROP TABLE y; <z>", "[<x>; DROP TABLE y; <z>]"},
      {"<a]--b>", "[<a]]--b>]"},
      {"@var", "[@var]"},
      {"user", "[user]"},
      {"dummy", "[dummy]"},  // reserved list only
      {"order items", "[order items]"},
      {"a]b", "[a]]b]"},
  };
  ExpectQuoting(cases, QuoteIdentMSSQL);
  EXPECT_FALSE(NeedsQuoteMSSQL(""));
  EXPECT_TRUE(NeedsQuoteMSSQL("SELECT"));
}

TEST(DialectQuoting, PostgreSQL) {
  const TQuoteCase cases[] = {
      {"", ""},
      {"customer", "customer"},
      {"_cust$1", "_cust$1"},
      {"Customer", "\"Customer\""},
      {"user", "\"user\""},
      {"1abc", "\"1abc\""},
      {"a b", "\"a b\""},
      {"a\"b", "\"a\"\"b\""},
  };
  ExpectQuoting(cases, QuoteIdentPG);
  EXPECT_FALSE(NeedsQuotePG(""));
  EXPECT_TRUE(NeedsQuotePG("select"));
}

TEST(DialectQuoting, DB2) {
  const TQuoteCase cases[] = {
      {"", ""},
      {"CUSTOMER", "CUSTOMER"},
      {"A#$@_1", "A#$@_1"},
      {"customer", "\"customer\""},
      {"years", "\"years\""},
      {"TABLESPACE", "\"TABLESPACE\""},
      {"_X", "\"_X\""},
      {"A\"B", "\"A\"\"B\""},
  };
  ExpectQuoting(cases, QuoteIdentDB2);
}

TEST(DialectQuoting, LocalSQL) {
  const TQuoteCase cases[] = {
      {"", ""},
      {"customer", "customer"},
      {"Cust_1$", "Cust_1$"},
      {"date", "\"date\""},
      {"Commited", "\"Commited\""},
      {"my table", "\"my table\""},  // a blank or ";" could change the statement
      {"a;drop", "\"a;drop\""},
      {"1abc", "\"1abc\""},
      {"a\"b", "\"a\"\"b\""},
  };
  ExpectQuoting(cases, QuoteIdentLocal);
}

// The result may be the very string the name is read from.
TEST(DialectQuoting, ResultMayAliasName) {
  std::string s = "my table";
  QuoteIdentLocal(s, s);
  EXPECT_EQ(s, "\"my table\"");
  s = "a]b";
  QuoteIdentMSSQL(s, s);
  EXPECT_EQ(s, "[a]]b]");
  s = "select";
  QuoteIdentASA(s, 4, s);
  EXPECT_EQ(s, "\"SELECT\"");
}

}  // namespace
