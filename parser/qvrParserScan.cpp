// The scanning half of the parser classes: the reader with its line and column counting,
// NextToken and every scanning step (blanks, comments, the terminator, operators, numbers,
// string literals, identifiers and words). Positions are 1-based indexes into the text.
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "parser/qvrParser.h"
#include "parser/qvrParserScanImpl.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"

namespace {

inline bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The value of an integer text; a text that is no whole integer reads as far as it goes,
// truncated and clamped to 32 bits ("1e5" is 100000, "1e" is 1).
int IntegerValue(std::string_view s) {
  int value = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec == std::errc() && p == s.data() + s.size()) return value;
  double d = 0;
  std::from_chars(s.data(), s.data() + s.size(), d);
  if (std::isnan(d)) return 0;
  if (d >= 2147483647.0) return std::numeric_limits<int>::max();
  if (d <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(d);
}

// The value of a decimal text with "." as separator, read as far as it goes.
double FloatValueOf(std::string_view s) {
  double d = 0;
  std::from_chars(s.data(), s.data() + s.size(), d);
  return d;
}

}  // namespace

// ---------------------------------------------------------------- the reader

void TCustomParser::StepLine() {
  ++Line;
  Col = 0;
  DoProgressUpdate();
}

char TCustomParser::NextChar() {
  return Step();
}

char TCustomParser::PeekChar() {
  return CharAt(Pos);
}

char TCustomParser::PeekChar2() {
  return CharAt(Pos + 1);
}

// ---------------------------------------------------------------- tokens

void TCustomParser::NextToken() {
  NextTokenOf(*this);
}

void TCustomParser::ScanToken() {
  ScanTokenOf(*this);
}

bool TCustomSQLParser::SkipBlanks() {
  return SkipBlanksOf(*this);
}

void TCustomSQLParser::ScanToken() {
  SQLScanTokenOf(*this);
}

void TCustomParser::TraceToken() {
  GetTokenName(Token, traceName_);
  // Built in buffers kept from token to token: this runs for every token while tokens are
  // traced (a number's text is short enough to need no allocation of its own).
  std::string& line = traceLine_;
  line.clear();
  line += '(';
  line += IntToStr(Line);
  line += ',';
  line += IntToStr(Col);
  line += ") ";
  line += traceName_;
  line += ": ";
  line += IntToStr(Token);
  if (Token == tkIdent) {
    line += " =";
    line += TokenText;
  } else if (Token == tkInteger) {
    line += " =";
    line += IntToStr(IntValue);
  } else if (Token == tkString) {
    line += " =";
    line += QuoteChar;
    line += ValueText;
    line += QuoteChar;
  }
  DoLogNextLine(line);
}

bool TCustomParser::SkipBlanks() {
  return SkipBlankChars();
}

bool TCustomParser::CheckStreamTerminator() {
  // The memory stream of SetSource is compared in place, character by character, as
  // GetText would read it (#0 past the end).
  const int from = Pos - 1;
  if (Stream && Stream.get() == memStream_ && from >= 1 && TerminatorLength > 0 &&
      static_cast<size_t>(TerminatorLength) == Terminator.size()) {
    for (int k = 0; k < TerminatorLength; ++k)
      if (StreamCharAt(from + k) != Terminator[static_cast<size_t>(k)]) return false;
    return true;
  }
  std::string text;
  GetText(Pos - 1, TerminatorLength, text);
  return text == Terminator;
}

const std::string& TCustomParser::InvalidCharMessage(char c) {
  // The texts of every byte are built once: garbled input reports many of them.
  static const std::array<std::string, 256> texts = [] {
    std::array<std::string, 256> all;
    for (int b = 0; b < 256; ++b) {
      all[b] = "Invalid char in source text: \"";
      all[b] += static_cast<char>(b);
      all[b] += "\".";
    }
    return all;
  }();
  return texts[static_cast<unsigned char>(c)];
}

void TCustomParser::ReportInvalidChar(char c) {
  ++invalidChars_;
  lastInvalidChar_ = c;
  lastInvalidLine_ = Line;
  Error(InvalidCharMessage(c));
}

int TCustomParser::ReadNumber() {
  // The allowed set: digits always, "." and "E" until used, a sign only right after "E".
  bool dot = true, exponent = true, sign = false;
  ValueText.clear();
  for (;;) {
    const char next = CharAt(Pos);
    // Only "e" among the bytes upper-cases into the allowed set.
    const char up = next == 'e' ? 'E' : next;
    const bool allowed = IsAsciiDigit(static_cast<unsigned char>(up)) || (up == '.' && dot) ||
                         (up == 'E' && exponent) || ((up == '+' || up == '-') && sign);
    if (!allowed || (next == '.' && CharAt(Pos + 1) == '.')) break;
    ValueText += Ch;
    if (next == '.') dot = false;
    if (up == 'E') {
      sign = true;
      dot = false;
      exponent = false;
    }
    if (next == '+' || next == '-') sign = false;
    Step();
  }
  ValueText += Ch;
  Step();
  if (ValueText.empty()) {
    Error("Missing: Integer(Float) value...");
    return 0;
  }
  if (ValueText.find('.') != std::string::npos) {
    FloatValue = FloatValueOf(ValueText);
    Token = tkFloat;
    return 0;
  }
  Token = tkInteger;
  return IntegerValue(ValueText);
}

void TCustomParser::ReadQuotedString(std::string& Value) {
  const char q = Ch;
  Value.clear();
  Step();
  for (;;) {
    if (Ch == q && CharAt(Pos) == q) {
      Value += q;
      Step();
      Step();
      continue;
    }
    if (ServerType == stMySQL && Ch == '\\') {
      // The escaped character; past the end it is #0, taken as itself.
      switch (const char next = CharAt(Pos)) {
        case 'r':
          Value += '\r';
          break;
        case 'n':
          Value += '\n';
          break;
        case 't':
          Value += '\t';
          break;
        case 'b':
          Value += '\b';
          break;
        case 'z':
          Value += static_cast<char>(26);
          break;
        case '0':
          Value += '\0';
          break;
        default:
          Value += next;
          break;
      }
      Step();
      Step();
      continue;
    }
    if (Ch == q || Ch == 0) break;
    Value += Ch;
    if (SourceMode == 0) {
      // The ordinary bytes that follow go over in one piece: none of them is a quote, an
      // escape, a #0, a line feed or a Ctrl-Z, so stepping over them changes only Pos and Col.
      const char* d = Source.data();
      const size_t n = Source.size();
      const bool escapes = ServerType == stMySQL;
      size_t j = static_cast<size_t>(Pos) - 1;  // the next byte
      while (j < n) {
        const char c = d[j];
        if (c == q || c == 0 || c == '\n' || c == 26 || (escapes && c == '\\')) break;
        ++j;
      }
      const size_t k = j - (static_cast<size_t>(Pos) - 1);
      Value.append(d + (Pos - 1), k);
      Pos += static_cast<int>(k);
      Col += static_cast<int>(k);
    }
    Step();
  }
  Step();
}

void TCustomParser::ReadIdentifierStepwise() {
  while (IdentChars.Contains(static_cast<unsigned char>(Ch))) Step();
  // At the end of the text the last character was stepped over too (a #0 that ends the
  // text is never stepped over here: it is no identifier character).
  const bool pastLast = Ch == 0 && AtEnd() && CharAt(Pos - 1) != 0;
  const int stop = pastLast ? Pos : Pos - 1;
  GetText(TokenStart, stop - TokenStart, TokenText);
}

void TCustomParser::ReadParenthesized(std::string& Text) {
  Text.clear();
  while ((IsBlank(Ch) || Ch == 0) && !AtEnd()) Step();
  int depth = 0;  // open parentheses
  for (;;) {
    if (Ch == 0 && AtEnd()) break;
    if (Ch == '(') ++depth;
    if (Ch == ')') --depth;
    Text += Ch;
    if (depth <= 0) break;
    Step();
  }
  Step();
  if (DebugFlags & dfLogExpressions) DoLogNextLine("Expression: " + Text);
}

void TCustomParser::SkipLine() {
  while (!AtEnd() && CharAt(Pos + 1) != '\n') Step();
  Step();
  Step();
}

bool TCustomParser::IsWord(std::string_view S) {
  return Token == tkIdent && AnsiUpperCase(TokenText) == AnsiUpperCase(S);
}

// ---------------------------------------------------------------- SQL scanning

void TCustomSQLParser::TakeCommentRun(bool Block) {
  if (SourceMode != 0) return;
  // The bytes that follow up to a line feed, a Ctrl-Z or the comment's end go over in one
  // piece: stepping over them changes only Pos, Col and Ch.
  const char* d = Source.data();
  const size_t n = Source.size();
  const size_t from = static_cast<size_t>(Pos) - 1;  // the next byte
  size_t i = from;
  while (i < n) {
    const char c = d[i];
    if (c == '\n' || c == 26 || (Block && c == '*' && i + 1 < n && d[i + 1] == '/')) break;
    ++i;
  }
  if (i == from) return;
  CommentText.append(d + from, i - from);
  Pos += static_cast<int>(i - from);
  Col += static_cast<int>(i - from);
  Ch = d[i - 1];
}

bool TCustomSQLParser::ReadComment() {
  CommentText.clear();
  if (Ch == '/' && CharAt(Pos) == '*') {
    const int line = Line, col = Col;  // where the comment starts
    Step();
    for (;;) {
      TakeCommentRun(true);
      if ((CharAt(Pos) == '*' && CharAt(Pos + 1) == '/') || AtEnd()) break;
      Step();
      CommentText += Ch;
    }
    // An unterminated comment takes the rest of the text; say so at its start.
    if (!(CharAt(Pos) == '*' && CharAt(Pos + 1) == '/')) {
      ++unterminatedComments_;
      unterminatedCommentLine_ = line;
      ErrorAt("Unterminated comment.", line, col);
    }
    Step();
    Step();
    Step();
  } else if (Ch == '-' && CharAt(Pos) == '-') {
    Step();
    for (;;) {
      TakeCommentRun(false);
      if (CharAt(Pos) == '\n' || AtEnd()) break;
      Step();
      CommentText += Ch;
    }
    Step();
  } else {
    return false;
  }
  if (DebugFlags & dfLogComments) DoLogNextLine("Comment: " + CommentText);
  return true;
}
