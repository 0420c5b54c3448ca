// The scanner through a plain SQL parser: token tables, positions, the reader, the word
// list, comments, the terminator and the invalid-character rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "core/qvrMsgMngr.h"
#include "parser/qvrLocalSQLParser.h"
#include "parser/qvrParser.h"
#include "schema/qvrFldData.h"

namespace {

// One scanned token cut down to what the table tests compare. Operators leave text empty, so Codes
// prints just their number.
struct Tok {
  int code;
  std::string text;  // TokenText for identifiers and words, ValueText otherwise
};

// Errors are swallowed at the event because the tests that care read them from MsgManager or
// install a handler of their own. The server type is set before the source, so scanning starts
// under the right dialect rules.
std::unique_ptr<TCustomSQLParser> MakeParser(std::string_view text, TServerType type = stNone) {
  auto p = TCustomParser::Create<TCustomSQLParser>();
  p->OnErrorMessage = [](TObject*, const std::string&) {};
  p->ServerType = type;
  p->SetSource(std::string(text));
  return p;
}

// Collects tokens up to the first tkEOF. An invalid character also yields tkEOF, so a bad
// character cuts the list short. The guard of 1000 ends the loop if the scanner never reaches the
// end.
std::vector<Tok> Scan(std::string_view text, TServerType type = stNone) {
  auto p = MakeParser(text, type);
  std::vector<Tok> out;
  for (int guard = 0; guard < 1000; ++guard) {
    p->NextToken();
    if (p->Token == tkEOF) break;
    // Codes below 30 are the fixed tokens named in the DisplayNames test; codes from 30 up belong
    // to the word list.
    const bool word = p->Token == tkIdent || p->Token >= 30;
    // These tokens are compared by ValueText, which has the quotes removed and doubled quotes
    // folded: 'it''s' gives it's.
    const bool value = p->Token == tkFloat || p->Token == tkString || p->Token == tkInteger;
    out.push_back({p->Token, word ? p->TokenText : value ? p->ValueText : ""});
  }
  return out;
}

// Joins the tokens into one line, so that a whole scan is compared as a single string: "1..10"
// becomes "4=1 15 2=.10". A string token with an empty value prints as a bare 3.
std::string Codes(const std::vector<Tok>& toks) {
  std::string s;
  for (const Tok& t : toks) {
    if (!s.empty()) s += ' ';
    s += std::to_string(t.code);
    if (!t.text.empty()) s += "=" + t.text;
  }
  return s;
}

// Each row gives a text, the dialect and the expected line from Codes. Blanks inside an operator
// split it under stNone ("< =" is 18 14) but not under stMSSQL, where it is 20. "1..10" scans as
// 1, a dot and the float .10, while "1end" takes the e into the number and leaves ND as an
// identifier. Without MySQL rules a backslash is plain text, so 'x\'y' closes after the backslash,
// Y is an identifier and the last quote opens an empty string.
TEST(Tokenizer, TokenTable) {
  struct Case {
    const char* text;
    TServerType type;
    const char* codes;
  } cases[] = {
      {"( ) , - + * / = . : || [ ] @ \\ % &", stNone,
       "5 6 7 8 9 10 11 14 15 16 17 24 25 26 27 28 29"},
      {"; < > <= >= <> != ==", stNone, "12 18 19 20 21 22 22 23"},
      {"< = > = ! = < >", stNone, "18 14 19 14"},  // "!" alone is invalid and ends the scan
      {"< = > = = = < >", stMSSQL, "20 21 23 22"},
      {"<\r\n\t= ! =", stASE, "20 22"},
      {"1..10", stNone, "4=1 15 2=.10"},
      {"1 .. 10", stNone, "4=1 15 15 4=10"},
      {".5 1.5e-3 5-3", stNone, "2=.5 2=1.5e-3 4=5 8 4=3"},
      {"1end", stNone, "4=1e 1=ND"},
      {"'it''s' \"a\"\"b\" `c``d`", stNone, "3=it's 3=a\"b 3=c`d"},
      {"'a\\nb' 'x\\'y'", stNone, "3=a\\nb 3=x\\ 1=Y 3"},
      {"'open", stNone, "3=open"},
      {"abc Ab$1_x a", stNone, "1=ABC 1=AB$1_X 1=A"},
      {"-- line\r\nx /* block\r\n */ y", stNone, "1=X 1=Y"},
      {"a\x1A"
       "b",
       stNone, "1=A 1=B"},
  };
  for (const Case& c : cases) EXPECT_EQ(Codes(Scan(c.text, c.type)), c.codes) << c.text;
}

// Under stMySQL a backslash escapes the next character: \z gives 0x1A, \0 gives a zero byte, and a
// letter with no special meaning, such as \q, stands for itself.
TEST(Tokenizer, MySQLEscapes) {
  auto toks = Scan("'a\\nb\\r\\t\\b\\z\\0\\q\\'x'", stMySQL);
  ASSERT_EQ(toks.size(), 1u);
  // The expected value is put together from parts because a plain literal would stop at the zero
  // byte. It has 7 characters, the zero and "q'x", 11 in all.
  EXPECT_EQ(toks[0].text, std::string("a\nb\r\t\b\x1A", 7) + std::string(1, '\0') + "q'x");
  // A backslash that ends the text escapes the #0 past the end.
  toks = Scan("'ab\\", stMySQL);
  ASSERT_EQ(toks.size(), 1u);
  // The explicit length 3 keeps the trailing zero byte in the expected string.
  EXPECT_EQ(toks[0].text, std::string("ab\0", 3));
}

TEST(Tokenizer, NumberValues) {
  auto p = MakeParser("42 .5 1.5e-3 -7");
  p->NextToken();
  EXPECT_EQ(p->IntValue, 42);
  p->NextToken();
  EXPECT_DOUBLE_EQ(p->FloatValue, 0.5);
  p->NextToken();
  EXPECT_DOUBLE_EQ(p->FloatValue, 1.5e-3);
  p->NextToken();
  EXPECT_EQ(p->Token, tkMinus);
  // The minus is the current token here, and Expect(tkInteger) accepts it together with the 7 that
  // follows. Code that needs the signed number must take it from ValueText, since IntValue stays
  // 7.
  p->Expect(tkInteger);  // folds the sign into the text only
  EXPECT_EQ(p->ValueText, "-7");
  EXPECT_EQ(p->IntValue, 7);
  EXPECT_FALSE(p->MsgManager()->HasErrors());
}

TEST(Tokenizer, DisplayNames) {
  // The index is the token code, so the order of these entries must match the numbering of the
  // fixed tokens, 0 to 29.
  const char* names[30] = {"<EOF>",
                           "<Ident>",
                           "<Float value>",
                           "<String value>",
                           "<Integer value>",
                           "<(>",
                           "<)>",
                           "<,>",
                           "<->",
                           "<+>",
                           "<*>",
                           "</>",
                           "<Terminator>",
                           "<;>",
                           "<=>",
                           "<.>",
                           "<:>",
                           "<||>",
                           "\"<\"",
                           "\">\"",
                           "\"<=\"",
                           "\">=\"",
                           "[<>]",
                           "<==>",
                           "<[>",
                           "<]>",
                           "<@>",
                           "\\",
                           "%",
                           "<&>"};
  auto p = TCustomParser::Create<TCustomSQLParser>();
  for (int code = 0; code < 30; ++code) {
    std::string name;
    p->GetTokenName(static_cast<TTokenCode>(code), name);
    EXPECT_EQ(name, names[code]) << code;
  }
  std::string name;
  p->GetTokenName(200, name);
  // The backslashes keep the compiler from reading the end of the string as the trigraph for a
  // closing brace.
  EXPECT_EQ(name, "<?\?\?>");
}

// Words are matched without regard to case, so the second ZETA is refused and code 41 ends up with
// no word at all. Several words may share one code, as ZETA and ALPHA do here.
TEST(Tokenizer, WordListFirstWinsAndLastNameInOrder) {
  TResWordList list;
  list.AddWord("ZETA", 40);
  list.AddWord("zeta", 41);  // already present: keeps 40
  list.AddWord("ALPHA", 40);
  bool found = false;
  EXPECT_EQ(list.FindUpper("ZETA", found), 40);
  EXPECT_TRUE(found);
  std::string name;
  list.GetTokenName(40, name);
  EXPECT_EQ(name, "ZETA");  // the last in sorted order of the two with code 40
  list.GetTokenName(41, name);
  EXPECT_EQ(name, "<?\?\?>");
  list.FindUpper("BETA", found);
  EXPECT_FALSE(found);
}

// Lookups follow every change of the list, also one that leaves its count as it was.
TEST(Tokenizer, WordListLookupsFollowEveryChange) {
  // The list keeps a word's code in its object slot. The pointer made here is just a number in
  // disguise and must not be dereferenced.
  const auto code = [](std::uintptr_t c) { return reinterpret_cast<TObject*>(c); };
  TResWordList list;
  list.AddWord("ALPHA", 40);
  list.AddWord("BETA", 41);
  bool found = false;
  ASSERT_EQ(list.FindUpper("BETA", found), 41);  // the lookup tables are built here

  list.Delete(list.IndexOf("BETA"));
  list.AddObject("GAMMA", code(42));
  // The count is back at 2, so lookup tables checked by count alone would still answer 41 for
  // BETA.
  ASSERT_EQ(list.Count(), 2);
  list.FindUpper("BETA", found);
  EXPECT_FALSE(found);
  EXPECT_EQ(list.FindUpper("GAMMA", found), 42);
  EXPECT_TRUE(found);
  EXPECT_EQ(list.TokenNameOf(41), "<?\?\?>");
  EXPECT_EQ(list.TokenNameOf(42), "GAMMA");

  // This changes a code but no word and no count, and both directions must follow: word to code
  // and code to name.
  list.SetObject(list.IndexOf("ALPHA"), code(43));
  EXPECT_EQ(list.FindUpper("ALPHA", found), 43);
  EXPECT_EQ(list.TokenNameOf(40), "<?\?\?>");
  EXPECT_EQ(list.TokenNameOf(43), "ALPHA");

  list.Clear();
  list.Add("DELTA");  // no object: code 0
  // Code 0 is a valid result here, so a caller must look at found and not at the returned code to
  // tell whether the word exists.
  EXPECT_EQ(list.FindUpper("DELTA", found), 0);
  EXPECT_TRUE(found);
  list.FindUpper("ALPHA", found);
  EXPECT_FALSE(found);
}

// The display name follows the last scanned token, whether read after every token or only
// now and then; the end of text keeps the name of the token before it.
TEST(Tokenizer, TokenNameFollowsTheLastToken) {
  auto p = TCustomParser::Create<TLocalSQLParser>();
  EXPECT_EQ(p->TokenName(), "");
  p->SetSource("select x, 'a' 12");
  // The text holds five tokens; the sixth call reaches the end, which is why "<Integer value>"
  // stands here twice.
  const char* names[] = {"SELECT",         "<Ident>",         "<,>",
                         "<String value>", "<Integer value>", "<Integer value>"};
  for (const char* name : names) {
    p->NextToken();
    EXPECT_EQ(p->TokenName(), name);
  }
  EXPECT_EQ(p->Token, tkEOF);
  // A new source on the same parser starts a fresh scan after the earlier one reached its end.
  p->SetSource("x ( select");
  p->NextToken();
  p->NextToken();
  p->NextToken();  // read only after the third token
  EXPECT_EQ(p->TokenName(), "SELECT");
}

// Reserved words keep the source spelling in TokenText and give their upper-case form through
// TokenName. Plain identifiers are upper-cased in TokenText itself. With this parser a
// double-quoted name is an identifier that keeps its quotes and case, whereas the plain parser
// returns it as a string token.
TEST(Tokenizer, WordsKeepTheirCase) {
  auto p = TCustomParser::Create<TLocalSQLParser>();
  p->SetSource("select Foo from \"Q x\"");
  p->NextToken();
  EXPECT_EQ(p->Token, 190 - 1);  // SELECT precedes SET in the table
  EXPECT_EQ(p->TokenText, "select");
  EXPECT_EQ(p->TokenName(), "SELECT");
  p->NextToken();
  EXPECT_EQ(p->TokenText, "FOO");
  p->NextToken();
  EXPECT_EQ(p->Token, tkLocalFrom);
  p->NextToken();
  EXPECT_EQ(p->Token, tkIdent);
  EXPECT_EQ(p->TokenText, "\"Q x\"");
  // IsWord ignores case even for a quoted name, but the quotes must be part of the word passed in.
  EXPECT_TRUE(p->IsWord("\"q X\""));
}

TEST(Tokenizer, PositionsLinesAndColumns) {
  auto p = MakeParser("");
  EXPECT_EQ(p->GetLine(), 1);
  p->NextToken();
  EXPECT_EQ(p->Token, tkEOF);
  EXPECT_EQ(p->TokenStart, 1);

  p = MakeParser("a /* c */ ;");
  EXPECT_EQ(p->GetColumn(), 1);
  p->NextToken();
  EXPECT_EQ(p->TokenText, "A");
  p->NextToken();
  EXPECT_EQ(p->Token, tkTerminator);
  EXPECT_EQ(p->TokenStart, 2);  // right after the letter: the comment belongs to neither
  p->NextToken();
  EXPECT_EQ(p->TokenStart, 12);  // the end position, one past the last character
  EXPECT_EQ(p->Pos, 12);

  // LF is column 0 of the line it opens; CR is an ordinary character of its line.
  p = MakeParser("ab\r\ncd\nef");
  EXPECT_EQ(p->GetLine(), 1);
  p->NextChar();
  p->NextChar();
  EXPECT_EQ(p->Ch, '\r');
  EXPECT_EQ(p->GetColumn(), 3);
  p->NextChar();
  EXPECT_EQ(p->Ch, '\n');
  EXPECT_EQ(p->GetLine(), 2);
  EXPECT_EQ(p->GetColumn(), 0);
  p->NextChar();
  EXPECT_EQ(p->GetColumn(), 1);
  // Peeking looks one and two characters ahead without moving: the reader stays on c and sees d,
  // then the LF.
  EXPECT_EQ(p->PeekChar(), 'd');
  EXPECT_EQ(p->PeekChar2(), '\n');
  // The scan continues from the current character, so the first call returns CD and the second EF.
  p->NextToken();
  p->NextToken();
  EXPECT_EQ(p->TokenText, "EF");  // the last character of the text included
  EXPECT_EQ(p->GetLine(), 3);
  EXPECT_EQ(p->NextChar(), '\0');
  // The text has nine characters, so 10 is the end position, and NextChar returns #0 there.
  EXPECT_EQ(p->Pos, 10);
}

// A terminator made of letters is matched without a check for a word boundary. "goal" therefore
// yields a terminator and then AL.
TEST(Tokenizer, WordTerminatorSplitsIdentifiers) {
  auto p = MakeParser("goal go");
  p->SetTerminator("go");
  p->NextToken();
  EXPECT_EQ(p->Token, tkTerminator);
  p->NextToken();
  EXPECT_EQ(p->TokenText, "AL");
  p->NextToken();
  EXPECT_EQ(p->Token, tkTerminator);
}

// CommentText holds the last comment passed on the way to a token. A line comment runs up to the
// LF and so includes the CR; an empty block comment replaces the earlier text with an empty one.
TEST(Tokenizer, Comments) {
  auto p = MakeParser("-- rest\r\nx/**/y/* a\r\nb */");
  p->NextToken();
  EXPECT_EQ(p->CommentText, " rest\r");
  EXPECT_EQ(p->GetLine(), 2);
  p->NextToken();
  EXPECT_EQ(p->CommentText, "");
  p->NextToken();
  EXPECT_EQ(p->CommentText, " a\r\nb ");
  EXPECT_FALSE(p->MsgManager()->HasErrors());
}

TEST(Tokenizer, UnterminatedCommentIsAnErrorAtItsStart) {
  auto p = MakeParser("x\r\n  /* never closed ; y");
  p->NextToken();
  p->NextToken();
  EXPECT_EQ(p->Token, tkEOF);
  ASSERT_EQ(p->MsgManager()->Items.Count(), 1);
  const TMsgData* m = p->MsgManager()->Items[0];
  EXPECT_EQ(m->Text, "Unterminated comment.");
  EXPECT_EQ(m->Line, 2);
  EXPECT_EQ(m->Column, 3);
}

// One bad character is reported twice, as a stored message and through the event. The token
// becomes tkEOF although text remains, so a caller can't take tkEOF alone as the end of the
// source.
TEST(Tokenizer, InvalidCharacter) {
  std::vector<std::string> errors;
  auto p = MakeParser("a #b");
  p->OnErrorMessage = [&](TObject*, const std::string& t) { errors.push_back(t); };
  p->NextToken();
  p->NextToken();
  EXPECT_EQ(p->Token, tkEOF);
  EXPECT_EQ(p->TokenStart, 3);
  ASSERT_EQ(p->MsgManager()->Items.Count(), 1);
  EXPECT_EQ(p->MsgManager()->Items[0]->Text, "Invalid char in source text: \"#\".");
  EXPECT_EQ(p->MsgManager()->Items[0]->Column, 3);  // at the character, then stepped past
  ASSERT_EQ(errors.size(), 1u);
  // The event text says Pos:4 for the same character whose stored message says column 3.
  EXPECT_EQ(errors[0], "Invalid char in source text: \"#\".\r\nScript:  Line:1 Pos:4\r\n");
  p->NextToken();
  EXPECT_EQ(p->TokenText, "B");  // scanning goes on after it
  // "$" and "_" are allowed inside an identifier, as in Ab$1_x, but can't start one, and "|" is an
  // operator only when doubled. The message count tells these cases apart from a real end of text.
  for (const char* bad : {"$", "?", "_", "^", "{", "}", "~", "|", "\x01", "\x80", "\xFF"}) {
    auto q = MakeParser(bad);
    q->NextToken();
    EXPECT_EQ(q->Token, tkEOF) << bad;
    EXPECT_EQ(q->MsgManager()->Items.Count(), 1) << bad;
  }
}

TEST(Tokenizer, TraceLines) {
  std::vector<std::string> log;
  auto p = MakeParser("ab 12 'x'\r\n/* c */");
  p->DebugFlags = dfTraceTokens | dfLogComments;
  p->OnLogNextLine = [&](TObject*, const std::string& t) { log.push_back(t); };
  // The comma runs NextToken before each test. The body is empty because the log handler does the
  // collecting.
  while (p->NextToken(), p->Token != tkEOF) {
  }
  // The logged column is two past the token's last character: ab ends in column 2 and logs 4. A
  // string is logged with its quotes. The final tkEOF adds no line of its own, just the comment
  // passed on the way to it.
  const std::vector<std::string> want = {"(1,4) <Ident>: 1 =AB", "(1,7) <Integer value>: 4 =12",
                                         "(1,11) <String value>: 3 ='x'", "Comment:  c "};
  EXPECT_EQ(log, want);
}

TEST(Tokenizer, ParenthesizedTextAndSizes) {
  std::vector<std::string> log;
  auto p = MakeParser("  (a, (b)) x");
  p->DebugFlags = dfLogExpressions;
  p->OnLogNextLine = [&](TObject*, const std::string& t) { log.push_back(t); };
  std::string text;
  // Reads straight from the text with no NextToken before it, skips the leading blanks and stops
  // at the matching bracket, so the nested (b) doesn't end it early.
  p->ReadParenthesized(text);
  EXPECT_EQ(text, "(a, (b))");
  EXPECT_EQ(log, std::vector<std::string>{"Expression: (a, (b))"});
  p->ReadParenthesized(text);
  EXPECT_EQ(text, "x");

  TFldData field(nullptr, nullptr);
  struct Case {
    // The row "x" has no size. It expects 9 although the row before left 7 in the shared field, so
    // ParseSizeSpec itself must write that precision.
    const char* text;
    int precision, scale;
  } cases[] = {{"(10, 2)", 10, 2}, {"(7)", 7, 0}, {"x", 9, 0}};
  for (const Case& c : cases) {
    auto q = MakeParser(c.text);
    // ParseSizeSpec starts at the current token, so the opening bracket must already have been
    // scanned.
    q->NextToken();
    // Cleared for each row, so that the 2 from "(10, 2)" can't pass for the result of "(7)".
    field.Scale = 0;
    q->ParseSizeSpec(&field);
    EXPECT_EQ(field.Precision, c.precision) << c.text;
    EXPECT_EQ(field.Scale, c.scale) << c.text;
    EXPECT_FALSE(q->MsgManager()->HasErrors()) << c.text;
  }
}

// A scanning step that consumes nothing: reported through the error event only, and the
// reader steps one character on.
struct StuckParser : TCustomSQLParser {
  using TCustomSQLParser::TCustomSQLParser;
  // The deadlock message takes the parser's name from here.
  std::string ClassName() const override { return "StuckParser"; }
  void ScanToken() override {}
};

// NextToken must notice that the scan step left the reader in place; without the forced step from
// x to y, a caller's loop would never end.
TEST(Tokenizer, DeadlockSkipsOneCharacter) {
  auto p = TCustomParser::Create<StuckParser>();
  std::vector<std::string> events;
  p->OnErrorMessage = [&](TObject*, const std::string& t) { events.push_back(t); };
  p->SetSource("xy");
  p->NextToken();
  EXPECT_EQ(events, std::vector<std::string>{"Parser StuckParser deadlock."});
  EXPECT_EQ(p->Ch, 'y');
  EXPECT_FALSE(p->MsgManager()->HasErrors());
}

TEST(Tokenizer, ExpectWordAndDirectConstruction) {
  // Constructed without Create, a parser still knows the display names.
  auto direct = std::make_unique<TCustomSQLParser>(nullptr);
  std::string name;
  direct->GetTokenName(tkTerminator, name);
  EXPECT_EQ(name, "<Terminator>");

  auto p = MakeParser("Table 'x'");
  p->NextToken();
  p->ExpectWord("table");
  EXPECT_FALSE(p->MsgManager()->HasErrors());
  p->NextToken();
  // The current token is no longer the word, so this adds one message, which quotes the expected
  // word in upper case.
  p->ExpectWord("table");
  ASSERT_EQ(p->MsgManager()->Items.Count(), 1);
  EXPECT_EQ(p->MsgManager()->Items[0]->Text, "Must be: TABLE");

  // Without a column holder the size is still read past.
  auto q = MakeParser("(10, 2) x");
  q->NextToken();
  q->ParseSizeSpec(nullptr);
  // The current token is now the one after the closing bracket, so the caller can go on without
  // another NextToken.
  EXPECT_EQ(q->TokenText, "X");
}

TEST(Tokenizer, ContextRestoresPosition) {
  auto p = MakeParser("a b");
  p->NextToken();
  // Saves the state with A as the current token. Restore brings back both the token and the
  // reading position, which is why B is then scanned a second time.
  TParseContext ctx(p.get());
  p->NextToken();
  EXPECT_EQ(p->TokenText, "B");
  ctx.Restore();
  EXPECT_EQ(p->TokenText, "A");
  p->NextToken();
  EXPECT_EQ(p->TokenText, "B");
}

}  // namespace

// The string source is scanned in place in runs; the stream source step by step. Both must
// leave the same state after every token.
TEST(Tokenizer, InPlaceScanMatchesStepwiseScan) {
  struct Case {
    // A std::string and not a char pointer, because one row contains zero bytes and needs its
    // explicit length.
    std::string text;
    TServerType type;
  } cases[] = {
      {"-- a\x1A"
       "b\r\nx /* c\r\n\x1A*d*/ y -- end",
       stNone},
      {"/* open\r\n * never closed", stNone},
      {"'a\x1A"
       "b\r\nc''d' \"e\" `f` 'open\r\nrest",
       stNone},
      {"'x\\'y\\\\' 'tail\\", stMySQL},
      {std::string("'nul\0inside' ab\0", 16), stNone},
      {"abc_1$ 12.5e+3 .5 1..2 a;b\r\n;c", stNone},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TLocalSQLParser> p[2];
    for (std::uint8_t mode : {0, 1}) {
      p[mode] = TCustomParser::Create<TLocalSQLParser>();
      p[mode]->OnErrorMessage = [](TObject*, const std::string&) {};
      p[mode]->ServerType = c.type;
      // The mode is chosen before SetSource, and both parsers get the same text and server type,
      // so a difference in state can come just from the way the source is read.
      p[mode]->SourceMode = mode;
      p[mode]->SetSource(c.text);
    }
    for (int guard = 0; guard < 100; ++guard) {
      for (auto& q : p) q->NextToken();
      const TLocalSQLParser &a = *p[0], &b = *p[1];
      // Position, line, column and current character are compared along with the token, so a run
      // that miscounts a line break fails at the token where it happens.
      ASSERT_EQ(std::tie(a.Token, a.TokenStart, a.Pos, a.Line, a.Col, a.Ch),
                std::tie(b.Token, b.TokenStart, b.Pos, b.Line, b.Col, b.Ch))
          << c.text;
      ASSERT_EQ(std::tie(a.TokenText, a.ValueText, a.CommentText),
                std::tie(b.TokenText, b.ValueText, b.CommentText))
          << c.text;
      // tkEOF is also the result of an invalid character, so the loop ends only when the position
      // has passed the source length as well.
      if (a.Token == tkEOF && a.Pos > a.GetSourceLength()) break;
    }
  }
}
