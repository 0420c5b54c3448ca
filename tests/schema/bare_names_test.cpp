// The dialects that write names bare (InterBase/Firebird outside dialect 3, the generic
// server type outside quote styles 2 to 4, Adaptive Server Enterprise): a plain identifier
// stays as it is, anything else goes in double quotes with the inner ones doubled. And
// PostgreSQL names longer than the server keeps, refused through the error hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/qvrDBOptions.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Tbl.h"

namespace {

const char* const kHostile = "X (C INT);DROP TABLE CANARY;--";

struct TMode {
  const char* what;
  TServerType type;
  std::uint8_t dialect;  // InterBase/Firebird SQL dialect
  std::uint8_t style;    // generic QuoteStyle
  TIBSQLServerVersionType version = st_Firebird_30;
};

const TMode kBareModes[] = {
    {"IB dialect 1", stInterBase, 1, 0},
    {"IB dialect 2", stInterBase, 2, 0},
    {"IB dialect 3, unknown version", stInterBase, 3, 0,
     static_cast<TIBSQLServerVersionType>(IBVersionCount)},
    {"generic style 0", stGeneric, 3, 0},
    {"generic style 1", stGeneric, 3, 1},
    {"generic style 5", stGeneric, 3, 5},
    {"ASE", stASE, 3, 0},
};

std::unique_ptr<TObjs> Structure(const TMode& M) {
  auto objs = std::make_unique<TObjs>();
  objs->SetServerType(M.type);
  objs->IBOptions()->SetSQLDialect(M.dialect);
  objs->IBOptions()->SQLServerVersion = M.version;
  objs->QuoteStyle = M.style;
  return objs;
}

// Names that no server reads as one bare name: each is written in double quotes, its own
// double quotes doubled.
TEST(BareNames, NameThatIsNotPlainIsDoubleQuoted) {
  const struct {
    const char* name;
    const char* quoted;
  } cases[] = {
      {"my table", "\"my table\""},
      {"a\"b", "\"a\"\"b\""},
      {"x;y", "\"x;y\""},
      {"a--b", "\"a--b\""},
      {"f(x", "\"f(x\""},
      {"a.b", "\"a.b\""},
      {"na\xc3\xafve", "\"na\xc3\xafve\""},
      {"2db", "\"2db\""},
      {"a'b", "\"a'b\""},
      {"a`b", "\"a`b\""},
      {"a]b", "\"a]b\""},
      {"a\r\nb", "\"a\r\nb\""},
      {"\"", "\"\"\"\""},
      {kHostile, "\"X (C INT);DROP TABLE CANARY;--\""},
      {"x\"; DROP TABLE y; --", "\"x\"\"; DROP TABLE y; --\""},
  };
  for (const TMode& m : kBareModes) {
    auto objs = Structure(m);
    TDbObj obj(objs.get());
    for (const auto& c : cases)
      EXPECT_EQ(obj.QuoteName(c.name), c.quoted) << m.what << ": " << c.name;
    EXPECT_EQ(obj.QuoteName(""), "") << m.what;
  }
}

// A plain identifier of the dialect stays bare, byte for byte, reserved words included (the
// server refuses a reserved word bare, and in dialect 1 quoted as well).
TEST(BareNames, PlainIdentifierStaysBare) {
  const char* const everywhere[] = {"ORDERS", "orders", "Order_Lines2", "A$B", "SELECT", "order",
                                    "x",      "T1"};
  for (const TMode& m : kBareModes) {
    auto objs = Structure(m);
    TDbObj obj(objs.get());
    for (const char* name : everywhere) EXPECT_EQ(obj.QuoteName(name), name) << m.what;
  }
  // What only some of them read bare.
  const struct {
    TServerType type;
    const char* name;
    const char* written;
  } cases[] = {
      {stInterBase, "_x", "\"_x\""},   {stGeneric, "_x", "_x"},       {stASE, "_x", "_x"},
      {stInterBase, "#t", "\"#t\""},   {stGeneric, "#t", "\"#t\""},   {stASE, "#t", "#t"},
      {stInterBase, "a@b", "\"a@b\""}, {stGeneric, "a@b", "\"a@b\""}, {stASE, "a@b", "a@b"},
      {stInterBase, "$a", "\"$a\""},   {stGeneric, "$a", "\"$a\""},   {stASE, "$a", "\"$a\""},
  };
  for (const auto& c : cases) {
    auto objs = Structure({"", c.type, 1, 0});
    TDbObj obj(objs.get());
    EXPECT_EQ(obj.QuoteName(c.name), c.written) << int(c.type) << " " << c.name;
  }
}

// Dialect 3 of a known version keeps its own rule: lower case and reserved words quoted.
TEST(BareNames, DialectThreeUnchanged) {
  auto objs = Structure({"", stInterBase, 3, 0});
  TDbObj obj(objs.get());
  EXPECT_EQ(obj.QuoteName("orders"), "\"orders\"");
  EXPECT_EQ(obj.QuoteName("ORDERS"), "ORDERS");
  EXPECT_EQ(obj.QuoteName("SELECT"), "\"SELECT\"");
  EXPECT_EQ(obj.QuoteName(kHostile), "\"X (C INT);DROP TABLE CANARY;--\"");
}

// The whole CREATE and DROP of a table named to end its statement early: in every bare mode
// the name stays one quoted name in both texts.
TEST(BareNames, TableNamedToEndItsStatementStaysOneName) {
  for (const TMode& m : kBareModes) {
    auto objs = Structure(m);
    auto* t = new TTblData(objs.get());
    t->SetName(kHostile);
    auto* f = new TFldData(objs.get(), t);
    f->SetName("c");
    f->TableName = kHostile;
    f->DataType = 1;  // INTEGER
    t->Columns()->AddObject("c", f);
    objs->AddObject(t, true);
    const std::string create = t->GetCreateDDL();
    EXPECT_NE(create.find("\"X (C INT);DROP TABLE CANARY;--\""), std::string::npos)
        << m.what << ": " << create;
    EXPECT_EQ(create.find("CANARY;--("), std::string::npos) << m.what << ": " << create;
    EXPECT_NE(t->GetDropDDL().find("\"X (C INT);DROP TABLE CANARY;--\""), std::string::npos)
        << m.what;
  }
}

// The executor's own quoting follows the same rules (the generic type and ASE included).
TEST(BareNames, DispatchAloneAgrees) {
  EXPECT_EQ(QuoteIdentForServer("my s", stGeneric, st_Firebird_30, 3), "\"my s\"");
  EXPECT_EQ(QuoteIdentForServer("S1", stGeneric, st_Firebird_30, 3), "S1");
  EXPECT_EQ(QuoteIdentForServer("my s", stASE, st_Firebird_30, 3), "\"my s\"");
  EXPECT_EQ(QuoteIdentForServer("my s", stInterBase, st_Firebird_30, 1), "\"my s\"");
  EXPECT_EQ(QuoteIdentForServer("s", stInterBase, st_Firebird_30, 1), "s");
}

// ------------------------------------------------------------------------ PostgreSQL

class PostgreSQLLongNames : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ErrorHook;
    ErrorHook = [this](const std::string& Message) { messages.push_back(Message); };
    objs.SetServerType(stPostgreSQL);
  }
  void TearDown() override { ErrorHook = saved_; }

  std::vector<std::string> messages;
  TObjs objs;

 private:
  TErrorHookProc saved_;
};

// PostgreSQL keeps 63 bytes of a name and cuts the rest, so two long names alike in those
// bytes would be one object. A longer name is reported through the error hook, and an empty
// quoted name, which the server refuses, stands in its place.
TEST_F(PostgreSQLLongNames, LongerThanTheServerKeepsIsRefused) {
  TDbObj obj(&objs);
  const std::string keeps(63, 'a');
  EXPECT_EQ(obj.QuoteName(keeps), keeps);
  EXPECT_EQ(obj.QuoteName(std::string(62, 'a') + "B"), "\"" + std::string(62, 'a') + "B\"");
  EXPECT_TRUE(messages.empty());

  const std::string cut = std::string(63, 'a') + "1";
  EXPECT_EQ(obj.QuoteName(cut), "\"\"");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Name refused, longer than the 63 bytes PostgreSQL keeps: " + cut);
  // Bytes count, not letters: 32 two-byte letters are 64 bytes.
  std::string wide;
  for (int i = 0; i < 32; ++i) wide += "\xc3\xa9";
  EXPECT_EQ(obj.QuoteName(wide), "\"\"");
  EXPECT_EQ(messages.size(), 2u);
}

// Two tables whose names share their first 63 bytes: neither text names the other table.
TEST_F(PostgreSQLLongNames, TwoLongTablesNeverBecomeOne) {
  const std::string stem(63, 't');
  for (const char* tail : {"_1", "_2"}) {
    auto* t = new TTblData(&objs);
    t->SetName(stem + tail);
    objs.AddObject(t, true);
  }
  for (int i = 0; i < objs.Tables()->Count(); ++i) {
    auto* t = dynamic_cast<TTblData*>(objs.Tables()->Objects(i));
    EXPECT_EQ(t->GetCreateDDL().find(stem), std::string::npos) << t->GetCreateDDL();
    EXPECT_EQ(t->GetDropDDL().find("DROP TABLE " + stem), std::string::npos) << t->GetDropDDL();
  }
  EXPECT_FALSE(messages.empty());
  // A long schema is refused alike; a short name in it is still written.
  TTblData in(&objs);
  in.Schema = stem + "_s";
  in.SetName("t");
  EXPECT_EQ(in.GetQualifiedName(), "\"\".t");
}

}  // namespace
