// The bodies of NextToken and ScanToken as templates over the parser class, so that a
// final parser class gets them with every scanning step called directly (the per-token
// virtual calls are the scanner's largest cost). For any other class they are the plain
// virtual calls.
#pragma once

#include "parser/qvrParser.h"
#include "platform/rtl/StrUtils.h"

// TAB, LF, CR and space.
inline bool IsScanBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Ch is the current character and Pos the index of the one after it, so a token starts at Pos - 1.
// At the end of the text Token stays tkEOF and the steps after scanning are skipped.
template <class P>
void TCustomParser::NextTokenOf(P& p) {
  p.Token = tkEOF;
  p.TokenStart = p.Pos - 1;
  // A #0 byte can also stand inside the text, so Ch == 0 means the end only together with AtEnd.
  if (p.Ch == 0 && p.AtEnd()) {
    p.TokenStart = p.Pos;
    return;
  }
  while (p.SkipBlanks()) {
  }
  // Tested again because the text may end in blanks or a comment; otherwise the final #0 would be
  // scanned as a character.
  if (p.Ch == 0 && p.AtEnd()) {
    p.TokenStart = p.Pos;
    return;
  }
  const int before = p.Pos;
  p.SkipWhitespace();
  p.ScanToken();
  p.AfterToken();
  // A scan that moves nothing would repeat at the same place forever, so one character is stepped
  // over while text remains.
  if (p.Pos == before && p.GetSourceLength() > p.Pos - 1) {
    p.DoErrorMessage("Parser " + p.ClassName() + " deadlock.");
    p.NextChar();
  }
  if (p.DebugFlags & dfTraceTokens) p.TraceToken();
  p.SetTokenNameCode(p.Token);
}

template <class P>
void TCustomParser::ScanTokenOf(P& p) {
  // Taken again because blanks skipped since NextTokenOf set it have moved Pos.
  p.TokenStart = p.Pos - 1;
  p.QuoteChar = 0;
  const char c = p.Ch;
  const bool blanksInOperators = p.ServerType == stMSSQL || p.ServerType == stASE;
  // Steps over blanks after the first character of an operator where the server allows.
  auto skipOperatorBlanks = [&] {
    if (!blanksInOperators) return;
    while (IsScanBlank(p.CharAt(p.Pos))) p.Step();
  };
  // A one- or two-character operator: `two` when the next character is `next`.
  auto oper = [&](char next, TTokenCode two, TTokenCode one) {
    // Skipping leaves Ch on the last blank, so the closing Step works either way: for ">  5" on
    // stMSSQL it lands on "5" with tkGreater, while "> =" gives tkGreaterEqual.
    skipOperatorBlanks();
    if (p.CharAt(p.Pos) == next) {
      p.Token = two;
      p.Step();
    } else {
      p.Token = one;
    }
    p.Step();
  };
  auto single = [&](TTokenCode code) {
    p.Token = code;
    p.Step();
  };
  switch (static_cast<unsigned char>(c)) {
    case '\'':
    case '"':
    case '`':
      p.Token = tkString;
      p.QuoteChar = c;
      p.ReadQuotedString(p.ValueText);
      break;
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
      // ReadNumber changes this to tkFloat when the text holds a ".": "2.5" sets FloatValue to 2.5
      // and IntValue to 0.
      p.Token = tkInteger;
      p.IntValue = p.ReadNumber();
      break;
    case '.':
      // ".5" is a number, and ReadNumber sets Token itself.
      if (IsAsciiDigit(static_cast<unsigned char>(p.CharAt(p.Pos))))
        p.IntValue = p.ReadNumber();
      else
        single(tkDot);
      break;
    case '(':
      single(tkLParen);
      break;
    case ')':
      single(tkRParen);
      break;
    case ',':
      single(tkComma);
      break;
    case '-':
      single(tkMinus);
      break;
    case '+':
      single(tkPlus);
      break;
    case '*':
      single(tkStar);
      break;
    case '/':
      single(tkSlash);
      break;
    case ';':
      single(tkSemicolon);
      break;
    case ':':
      single(tkColon);
      break;
    case '@':
      single(tkAt);
      break;
    case '[':
      single(tkLBracket);
      break;
    case ']':
      single(tkRBracket);
      break;
    case '\\':
      single(tkBackslash);
      break;
    case '%':
      single(tkPercent);
      break;
    case '&':
      single(tkAmpersand);
      break;
    case '=':
      oper('=', tkDoubleEqual, tkEqual);
      break;
    case '>':
      oper('=', tkGreaterEqual, tkGreater);
      break;
    // Two different second characters are possible here, which oper cannot express.
    case '<':
      skipOperatorBlanks();
      if (p.CharAt(p.Pos) == '=') {
        p.Token = tkLessEqual;
        p.Step();
      } else if (p.CharAt(p.Pos) == '>') {
        p.Token = tkNotEqual;
        p.Step();
      } else {
        p.Token = tkLess;
      }
      p.Step();
      break;
    case '!':
      skipOperatorBlanks();
      if (p.CharAt(p.Pos) == '=') {
        p.Token = tkNotEqual;
        p.Step();
        p.Step();
      } else {
        // Reports c and not Ch, which may already be a blank skipped after the "!".
        p.ReportInvalidChar(c);
        p.Step();
      }
      break;
    default:
      if (IsAsciiAlpha(static_cast<unsigned char>(c))) {
        p.Token = tkIdent;
        p.ReadIdentifier();
        p.Token = p.LookupWord();
        // Only plain identifiers are upper-cased; a word given another code by LookupWord is not
        // changed here.
        if (p.Token == tkIdent) {
          for (char& ch : p.TokenText) {
            const auto u = static_cast<unsigned char>(ch);
            if (u >= 'a' && u <= 'z')
              ch = static_cast<char>(u - 32);
            else if (u >= 0x80)
              ch = static_cast<char>(AnsiUpperChar(u));
          }
        }
        break;
      }
      p.ReportInvalidChar(c);
      p.Step();
      break;
  }
  p.AfterToken();
}

// Takes either a comment or blanks per call; NextTokenOf repeats the call until it returns false,
// so mixed runs are consumed.
template <class P>
bool TCustomSQLParser::SkipBlanksOf(P& p) {
  if ((p.Ch == '-' && p.CharAt(p.Pos) == '-') || (p.Ch == '/' && p.CharAt(p.Pos) == '*'))
    return p.ReadComment();
  return p.SkipBlankChars();
}

template <class P>
void TCustomSQLParser::SQLScanTokenOf(P& p) {
  // Comes first so that a terminator spelled like an operator, such as ";", does not reach the
  // operator cases.
  if (p.CheckTerminator()) return;
  // A single "|" falls through to ScanTokenOf, which has no case for it and reports it as invalid.
  if (p.Ch == '|' && p.CharAt(p.Pos) == '|') {
    p.Token = tkConcat;
    p.Step();
    p.Step();
    return;
  }
  // Named directly because p.ScanToken() would lead back here for an SQL parser.
  TCustomParser::ScanTokenOf(p);
}
