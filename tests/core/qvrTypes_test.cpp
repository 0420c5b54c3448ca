/*
 * Compares the SQL helpers' output byte for byte with the expected text, including line ends,
 * letter case and trailing spaces. The terminator and the literal quoting depend on the server
 * type, the other helpers on their arguments alone. The Oracle tests pass one string through
 * several calls, so they also show that each call replaces the old text instead of appending to
 * it.
 */
#include "core/qvrTypes.h"

#include <gtest/gtest.h>

TEST(StatementTerminator, EveryServerCode) {
  for (int code = 0; code <= 13; ++code) {
    const auto type = static_cast<TServerType>(code);
    std::string expected = ";\r\n";
    if (code == stASA || code == stASE) expected = "\r\ngo\r\n";
    if (code == stMSSQL) expected = "\r\nGO\r\n";
    EXPECT_EQ(StatementTerminator(type), expected) << "server type " << code;
  }
}

TEST(StatementKindNames, CodesInOrder) {
  const char* names[] = {"Connect",  "ReConnect", "CreateDb",   "Set",          "BlobFile",
                         "Commit",   "Statement", "Comment",    "Procedure",    "Trigger",
                         "SetNames", "CharSet",   "SqlDialect", "Description",  "Select",
                         "Insert",   "Update",    "Delete",     "ExecuteBlock", "Package"};
  // Position is what counts here, since the kind's code is the index into the table. The bound
  // comes from the header, so a new kind needs its name added to the local array too, or the loop
  // reads past its end.
  for (int i = 0; i < StatementKindCount; ++i) EXPECT_EQ(StatementKindNames[i], names[i]);
  EXPECT_EQ(StatementKindNames[skPackage], "Package");
}

TEST(QuoteStringLiteral, PerServerType) {
  using namespace std::string_literals;
  struct Case {
    TServerType type;
    // Held as std::string because two of the values end in a zero byte, at which a plain C string
    // would stop.
    std::string value;
    std::string expected;
  } cases[] = {
      {stMySQL, "a'b", R"('a\'b')"},
      {stMySQL, R"(a\nb)", R"('a\\nb')"},  // a backslash and n stay, the backslash doubles
      {stMySQL, "a\nb", R"('a\nb')"},      // a real line feed becomes backslash n
      {stMySQL, "\"\t\r\b\x1a"s + '\0', R"('\"\t\r\b\z\0')"},
      {stMySQL, "\\\\", R"('\\\\')"},  // inserted backslashes are not escaped again
      {stPostgreSQL, "O'Neil", "'O''Neil'"},
      {stPostgreSQL, "a\nb\r", "'a\nb\r'"},  // line breaks stay
      // Escapes only mean something in an escape-string literal.
      {stPostgreSQL, R"(a\b)", R"(E'a\x5cb')"},
      {stPostgreSQL, "a\tb", R"(E'a\tb')"},
      {stPostgreSQL, "x\by'"s + '\0', R"(E'x\by''\x00')"},
      {stNone, "O'Neil", "'O''Neil'"},
      {stOracle, "it''s", "'it''''s'"},
      {stMSSQL, "\xe9t\xe9'", "'\xe9t\xe9'''"},  // bytes >= 0x80 pass unchanged
      {stMySQL, "\xe9\xff", "'\xe9\xff'"},
      {stPostgreSQL, "\x80", "'\x80'"},
  };
  for (const auto& c : cases) EXPECT_EQ(QuoteStringLiteral(c.value, c.type), c.expected) << c.value;
  for (int code : {0, 1, 3, 6, 11, 13})
    EXPECT_EQ(QuoteStringLiteral("", static_cast<TServerType>(code)), "''") << code;
}

TEST(OracleClauses, PhysicalAttributes) {
  std::string text;
  OraclePhysicalAttributes({}, text);
  EXPECT_EQ(text, "");
  OraclePhysicalAttributes({10, 0, 0, 0, "", ""}, text);
  EXPECT_EQ(text, "pctfree 10");
  // A zero number leaves its clause out: 10, 0, 0, 255 gives just pctfree and maxtrans, joined by
  // a line break and three spaces.
  OraclePhysicalAttributes({10, 0, 0, 255, "", ""}, text);
  EXPECT_EQ(text, "pctfree 10\r\n   maxtrans 255");
  // The storage text starts on a line of its own, but the logging word follows it after three
  // spaces without a line break.
  OraclePhysicalAttributes({0, 40, 2, 0, "(initial 64K)", "nologging"}, text);
  EXPECT_EQ(text, "pctused 40\r\n   initrans 2\r\n   storage\r\n(initial 64K)   nologging");
}

TEST(OracleClauses, TypeModifiersKeepWordsApart) {
  std::string text;
  // Every word brings its own trailing space, so the result ends in one and can be joined directly
  // to what follows. Contradictory flags are not filtered, as the next call shows.
  OracleTypeModifiers({false, true, false, false, true}, text);
  EXPECT_EQ(text, "OVERRIDING NOT FINAL ");
  OracleTypeModifiers({true, true, true, true, true}, text);
  EXPECT_EQ(text, "OVERRIDING NOT INSTANTIABLE NOT FINAL INSTANTIABLE FINAL ");
  OracleTypeModifiers({}, text);
  EXPECT_EQ(text, "");
}

TEST(InCharSet, BytesOnBothHalves) {
  // Where char is signed, \xe9 is -23, so a lookup has to go through unsigned char to find the
  // upper half.
  const TCharSet set("az\xe9\xff");
  EXPECT_TRUE(InCharSet('a', set));
  EXPECT_TRUE(InCharSet('\xe9', set));
  EXPECT_TRUE(InCharSet('\xff', set));
  EXPECT_FALSE(InCharSet('b', set));
  EXPECT_FALSE(InCharSet('\xe8', set));
  // A search through a C string could match its terminator here; the zero byte must not count as a
  // member.
  EXPECT_FALSE(InCharSet('\0', TCharSet()));
}

TEST(QualifiedName, PrefixAndName) {
  EXPECT_EQ(QualifiedName("", "T"), "T");
  EXPECT_EQ(QualifiedName("S", "T"), "S.T");
  // The prefix alone decides about the dot, so it stays even when no name follows.
  EXPECT_EQ(QualifiedName("S", ""), "S.");
}
