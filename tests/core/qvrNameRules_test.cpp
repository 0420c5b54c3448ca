// The rules of what may stand bare, one per kind of name, and the delimiting of the rest.
#include <gtest/gtest.h>

#include "core/qvrNameRules.h"

namespace {

// The rows are chosen to tell the rules apart: a leading digit fails the database and Oracle
// rules, a leading underscore only Oracle's, and "$" or "#" fails the first two.
TEST(NameRules, OnePredicatePerRule) {
  const struct {
    const char* text;
    bool word, database, qualified, oracle;
  } cases[] = {
      {"ORDERS", true, true, true, true},       {"orders_2", true, true, true, true},
      {"_x", true, true, true, false},          {"2db", true, false, true, false},
      {"A$B", false, false, true, true},        {"A#B", false, false, true, true},
      {"SCOTT.EMP", false, false, true, false}, {"my db", false, false, false, false},
      {"a;b", false, false, false, false},      {"na\xc3\xafve", false, false, false, false},
      {"", false, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsPlainWord(c.text), c.word);
    EXPECT_EQ(IsPlainDatabaseName(c.text), c.database);
    // Of the four, only this rule accepts empty text, so a true result doesn't prove there is a
    // name.
    EXPECT_EQ(IsPlainQualifiedName(c.text), c.qualified);
    EXPECT_EQ(IsPlainOracleName(c.text), c.oracle);
  }
}

TEST(NameRules, EncloseDoublesTheClosingCharacter) {
  EXPECT_EQ(EncloseIdent("a]b", '[', ']'), "[a]]b]");
  EXPECT_EQ(EncloseIdent("a[b", '[', ']'), "[a[b]");
  EXPECT_EQ(EncloseIdent("a\"b", '"', '"'), "\"a\"\"b\"");
  EXPECT_EQ(EncloseIdent("", '`', '`'), "``");
  EXPECT_TRUE(IsDelimited("`a``b`", '`', '`'));
  // The lone inner backtick would end the name early; doubled, as above, it counts as content.
  EXPECT_FALSE(IsDelimited("`a`b`", '`', '`'));
  // EncloseIdent yields this very text for an empty name, so its output doesn't always pass
  // IsDelimited.
  EXPECT_FALSE(IsDelimited("``", '`', '`'));
}

}  // namespace
