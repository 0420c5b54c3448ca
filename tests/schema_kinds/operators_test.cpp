// PostgreSQL operators and operator classes: keys, operand-type texts and the CREATE and
// DROP texts with their item lines.
#include <gtest/gtest.h>

#include <functional>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema_kinds/qvrComp_Opc.h"
#include "schema_kinds/qvrComp_Opr.h"

namespace {

// Checks the exact text that PostgreSQL operators and operator classes give for their keys,
// captions, CREATE and DROP statements and item lines. Most tests walk a table of cases: each
// builds an object, sets its fields and compares whole strings, so a changed space, comma or line
// break fails. The fixture gives every test that uses it a fresh structure, set to PostgreSQL
// before the body runs. The plain tests pass a null owner or none at all, as their texts need no
// server type.
struct PgFixture : ::testing::Test {
  TObjs objs;
  void SetUp() override { objs.SetServerType(stPostgreSQL); }
};

// An empty operand becomes NONE in its own position, so a left-hand and a right-hand unary
// operator of one name get different keys: with only int4 on the right the key is ".+ (NONE,
// int4)", with only int4 on the left ".+ (int4, NONE)".
TEST(Operators, ArgTypesAndKey) {
  struct Case {
    const char* left;
    const char* right;
    const char* args;
  } cases[] = {
      {"", "int4", "(NONE, int4)"},
      {"int4", "", "(int4, NONE)"},
      {"", "", "(NONE, NONE)"},
      {"int4", "text", "(int4, text)"},
  };
  for (const Case& c : cases) {
    TOprData op(nullptr);
    op.SetName("+");
    op.LeftArg = c.left;
    op.RightArg = c.right;
    EXPECT_EQ(op.GetArgTypes(), c.args);
    EXPECT_EQ(op.GetKey(), std::string(".+ ") + c.args);  // the point stays without a schema
    EXPECT_EQ(op.GetCaption(), op.GetKey());
  }
}

// CREATE leaves out the clause of an empty operand, while DROP still writes both positions: with
// only RightArg "text", CREATE has just RIGHTARG = text and DROP has (NONE, text). The operator's
// name stays bare, but the procedure name "My Eq" is quoted.
TEST_F(PgFixture, OperatorCreateAndDrop) {
  struct Case {
    const char* what;
    std::function<void(TOprData&)> fill;
    const char* create;
    const char* drop;
  } cases[] = {
      {"procedure only", [](TOprData&) {}, "CREATE OPERATOR public.===(\r\nPROCEDURE = \"My Eq\")",
       "DROP OPERATOR public.===(NONE, NONE)"},
      {"hashes and merges",
       [](TOprData& o) {
         o.Hashes = true;
         o.Merges = true;
       },
       "CREATE OPERATOR public.===(\r\nPROCEDURE = \"My Eq\",\r\nHASHES,\r\nMERGES)",
       "DROP OPERATOR public.===(NONE, NONE)"},
      {"every clause",
       [](TOprData& o) {
         o.LeftArg = "int4";
         o.RightArg = "int4";
         o.Commutator = "===";
         o.Negator = "!==";
         o.Restrict = "eqsel";
         o.Join = "eqjoinsel";
         o.Hashes = true;
         o.Sort1 = "<";
         o.Sort2 = ">";
         o.LtCmp = "<<";
         o.GtCmp = ">>";
       },
       "CREATE OPERATOR public.===(\r\nPROCEDURE = \"My Eq\",\r\nLEFTARG = int4,\r\n"
       "RIGHTARG = int4,\r\nCOMMUTATOR = ===,\r\nNEGATOR = !==,\r\nRESTRICT = eqsel,\r\n"
       "JOIN = eqjoinsel,\r\nHASHES,\r\nSORT1 = <,\r\nSORT2 = >,\r\nLTCMP = <<,\r\nGTCMP = >>)",
       "DROP OPERATOR public.===(int4, int4)"},
      {"no schema writes no point",
       [](TOprData& o) {
         o.Schema.clear();
         o.RightArg = "text";
       },
       "CREATE OPERATOR ===(\r\nPROCEDURE = \"My Eq\",\r\nRIGHTARG = text)",
       "DROP OPERATOR ===(NONE, text)"},
  };
  for (const Case& c : cases) {
    TOprData op(&objs);
    op.SetName("===");
    op.Schema = "public";
    op.Procedure = "My Eq";
    // Runs after the defaults are set, so a case can also take one back, as the one that clears
    // the schema does.
    c.fill(op);
    EXPECT_EQ(op.GetCreateDDL(), c.create) << c.what;
    EXPECT_EQ(op.GetDropDDL(), c.drop) << c.what;
  }
}

// Returns a new item that the caller must take over: ItemLines holds it in a unique_ptr, the class
// cases hand it to the Operators list.
TOpcOprData* OprItem(int Strategy, const char* Op, const char* Left, const char* Right) {
  auto* item = new TOpcOprData;
  item->Strategy = Strategy;
  item->OperatorName = Op;
  item->LeftType = Left;
  item->RightType = Right;
  return item;
}

// Owner is the operator class the item belongs to; null is enough for a plain name such as cmp.
TOpcFncData* FncItem(TDbObj* Owner, int Support, const char* Name,
                     std::initializer_list<const char*> Args) {
  auto* item = new TOpcFncData;
  item->Owner = Owner;
  item->Support = Support;
  item->FunctionName = Name;
  for (const char* a : Args) item->ArgTypes()->Add(a);
  return item;
}

// An operator item without operand types writes no brackets, and one type alone brings NONE for
// the other. A function item keeps its brackets even with no arguments, as "cmp()" shows.
TEST(Operators, ItemLines) {
  struct Case {
    const char* left;
    const char* right;
    const char* text;
  } cases[] = {
      {"", "", "OPERATOR 1 <"},
      {"int4", "", "OPERATOR 1 < (int4, NONE)"},
      {"", "int4", "OPERATOR 1 < (NONE, int4)"},
      {"int4", "int8", "OPERATOR 1 < (int4, int8)"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TOpcOprData> item(OprItem(1, "<", c.left, c.right));
    EXPECT_EQ(item->GetText(), c.text);
  }
  std::unique_ptr<TOpcFncData> none(FncItem(nullptr, 1, "cmp", {}));
  EXPECT_EQ(none->GetText(), "FUNCTION 1 cmp()");
  std::unique_ptr<TOpcFncData> two(FncItem(nullptr, 2, "cmp", {"int4", "int8"}));
  EXPECT_EQ(two->GetText(), "FUNCTION 2 cmp(int4, int8)");
}

// Items come out as operators, then functions, then storage, whichever of them are present, with a
// comma between two items and none after the last.
TEST_F(PgFixture, OperatorClassCreateAndDrop) {
  struct Case {
    const char* what;
    std::function<void(TOpcData&)> fill;
    const char* create;
  } cases[] = {
      {"two operators only",
       [](TOpcData& c) {
         c.Operators()->AddObject("<", OprItem(1, "<", "", ""));
         c.Operators()->AddObject("=", OprItem(3, "=", "", ""));
       },
       "CREATE OPERATOR CLASS public.\"My Ops\" FOR TYPE int4 USING btree AS\r\n"
       "OPERATOR 1 <,\r\nOPERATOR 3 ="},
      {"storage only", [](TOpcData& c) { c.Storage = "int4"; },
       "CREATE OPERATOR CLASS public.\"My Ops\" FOR TYPE int4 USING btree AS\r\nSTORAGE int4"},
      {"operators, functions and storage",
       [](TOpcData& c) {
         c.IsDefault = true;
         c.Operators()->AddObject("<", OprItem(1, "<", "int4", ""));
         // The list keys "f" and "g" appear nowhere in the expected text; the function's name and
         // arguments come from the item itself.
         c.Functions()->AddObject("f", FncItem(&c, 1, "My Cmp", {"int4", "int4"}));
         c.Functions()->AddObject("g", FncItem(&c, 2, "hash", {}));
         c.Storage = "int4";
       },
       "CREATE OPERATOR CLASS public.\"My Ops\" DEFAULT FOR TYPE int4 USING btree AS\r\n"
       "OPERATOR 1 < (int4, NONE),\r\nFUNCTION 1 \"My Cmp\"(int4, int4),\r\n"
       "FUNCTION 2 hash(),\r\nSTORAGE int4"},
      {"functions end the list",
       [](TOpcData& c) {
         c.Operators()->AddObject("<", OprItem(1, "<", "", ""));
         c.Functions()->AddObject("f", FncItem(&c, 1, "cmp", {}));
       },
       "CREATE OPERATOR CLASS public.\"My Ops\" FOR TYPE int4 USING btree AS\r\n"
       "OPERATOR 1 <,\r\nFUNCTION 1 cmp()"},
  };
  for (const Case& c : cases) {
    TOpcData opc(&objs);
    opc.SetName("My Ops");
    opc.Schema = "public";
    opc.ForType = "int4";
    opc.IndexMethod = "btree";
    c.fill(opc);
    EXPECT_EQ(opc.GetCreateDDL(), c.create) << c.what;
    // The family the CREATE made goes, and the class with it.
    EXPECT_EQ(opc.GetDropDDL(), "DROP OPERATOR FAMILY public.\"My Ops\" USING btree");
    // Key and caption carry the index method but neither the schema nor quotes, unlike the DDL,
    // although the schema here is "public".
    EXPECT_EQ(opc.GetKey(), "My Ops(btree)");
    EXPECT_EQ(opc.GetCaption(), "My Ops(btree)");
  }
}

// A function item filed among the operators must stop the CREATE with an invalid cast instead of
// being written or skipped.
TEST_F(PgFixture, OperatorClassRejectsAForeignItem) {
  TOpcData opc(&objs);
  opc.SetName("ops");
  opc.Operators()->AddObject("x", new TOpcFncData);
  EXPECT_THROW(opc.GetCreateDDL(), EInvalidCast);
}

}  // namespace
