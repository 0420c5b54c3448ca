// The shared SQL-text helpers: terminators, string literals and Oracle clauses.
#include "core/qvrTypes.h"

#include "platform/rtl/StrUtils.h"

// Indexed by TStatementKind, so the order must follow that enumeration: skSelect is 14 and finds
// "Select". A kind added without its name here would leave an empty entry or shift the later ones.
const std::string_view StatementKindNames[StatementKindCount] = {
    "Connect", "ReConnect", "CreateDb", "Set",      "BlobFile",     "Commit",     "Statement",
    "Comment", "Procedure", "Trigger",  "SetNames", "CharSet",      "SqlDialect", "Description",
    "Select",  "Insert",    "Update",   "Delete",   "ExecuteBlock", "Package"};

// A char may be signed; the cast gives the byte value 0 to 255 that the set is indexed by. Byte
// 0xE9 is 233, which is bit 41 of the fourth word.
bool InCharSet(char C, TCharSet Chars) {
  return Chars.Contains(static_cast<unsigned char>(C));
}

// Joins the parts as they are, without quoting: "HR" and "EMP" give "HR.EMP". An empty Prefix
// gives the bare name, with no leading dot.
std::string QualifiedName(std::string_view Prefix, std::string_view Name) {
  if (Prefix.empty()) return std::string(Name);
  std::string result;
  result.reserve(Prefix.size() + 1 + Name.size());
  result.append(Prefix).append(".").append(Name);
  return result;
}

// Builds indented lines in a local string and trims the result, which drops the first line's
// indent and the last line break. PctFree 10 and IniTrans 2 give "pctfree 10" and, on the next
// line, "   initrans 2". With nothing set, Text becomes empty.
void OraclePhysicalAttributes(const TOraclePhysicalAttributes& Attributes, std::string& Text) {
  std::string text;
  auto number = [&text](const char* label, std::int32_t value) {
    // Zero stands for "not set", so a clause with the value 0 is left out.
    if (value != 0) text.append(label).append(IntToStr(value)).append(sLineBreak);
  };
  number("   pctfree ", Attributes.PctFree);
  number("   pctused ", Attributes.PctUsed);
  number("   initrans ", Attributes.IniTrans);
  number("   maxtrans ", Attributes.MaxTrans);
  if (!Attributes.Storage.empty())
    text.append("   storage").append(sLineBreak).append(Attributes.Storage);
  if (!Attributes.Extra.empty()) text.append("   ").append(Attributes.Extra).append(sLineBreak);
  Text = Trim(text);
}

// Replaces Text and tests each flag independently, so the caller chooses between opposites such as
// Final and NotFinal. Overriding with Final gives "OVERRIDING FINAL ", and the trailing blank lets
// the caller append the next word directly.
void OracleTypeModifiers(const TOracleTypeModifiers& Modifiers, std::string& Text) {
  Text.clear();
  if (Modifiers.Overriding) Text += "OVERRIDING ";
  if (Modifiers.NotInstantiable) Text += "NOT INSTANTIABLE ";
  // Every word carries its trailing blank, so the next one never glues to it.
  if (Modifiers.NotFinal) Text += "NOT FINAL ";
  if (Modifiers.Instantiable) Text += "INSTANTIABLE ";
  if (Modifiers.Final) Text += "FINAL ";
}

void StatementTerminator(TServerType ServerType, std::string& Text) {
  switch (ServerType) {
    case stASA:
    case stASE:
      // "go" is a batch separator that client tools recognize on a line of its own, hence the line
      // break before it as well as after. The other dialects end the statement in place with a
      // semicolon.
      Text = "\r\ngo\r\n";
      return;
    case stMSSQL:
      Text = "\r\nGO\r\n";
      return;
    default:
      Text = ";\r\n";
      return;
  }
}

namespace {

// MySQL: control bytes become backslash escapes; quotes and backslashes get a backslash.
std::string QuoteMySQL(std::string_view value) {
  std::string out;
  out.reserve(value.size() + 2);
  out += '\'';
  for (unsigned char c : value) {
    switch (c) {
      case 0:
        out += "\\0";
        break;
      case 8:
        out += "\\b";
        break;
      case 9:
        out += "\\t";
        break;
      case 10:
        out += "\\n";
        break;
      case 13:
        out += "\\r";
        break;
      case 26:
        out += "\\z";
        break;
      case '"':
      case '\'':
      case '\\':
        out += '\\';
        out += static_cast<char>(c);
        break;
      default:
        out += static_cast<char>(c);
    }
  }
  out += '\'';
  return out;
}

// PostgreSQL: quotes doubled; backslash, backspace, tab and NUL become escapes. A server
// with standard-conforming strings reads escapes only in an escape-string literal, so a
// value that needs one is written as E'...'.
std::string QuotePostgreSQL(std::string_view value) {
  std::string out;
  out.reserve(value.size() + 3);
  bool escaped = false;
  for (unsigned char c : value) {
    switch (c) {
      case '\'':
        out += "''";
        break;
      case '\\':
        // The escape has exactly two hex digits, the most that \x reads, so a digit following in
        // the value is not drawn into it: \1 becomes \x5c1 and still reads as a backslash and "1".
        out += "\\x5c";
        escaped = true;
        break;
      case 8:
        out += "\\b";
        escaped = true;
        break;
      case 9:
        out += "\\t";
        escaped = true;
        break;
      case 0:
        out += "\\x00";
        escaped = true;
        break;
      default:
        out += static_cast<char>(c);
    }
  }
  // The prefix can be chosen only after the whole value is scanned. The value it's becomes
  // 'it''s', while a\b becomes E'a\x5cb'.
  return (escaped ? "E'" : "'") + out + "'";
}

}  // namespace

// Text is replaced by the complete literal, enclosing quotes included, so callers add none. The
// dialect must be that of the server that will read the literal, as backslashes are treated
// differently in each branch.
void QuoteStringLiteral(std::string_view Value, TServerType ServerType, std::string& Text) {
  switch (ServerType) {
    case stMySQL:
      Text = QuoteMySQL(Value);
      return;
    case stPostgreSQL:
      Text = QuotePostgreSQL(Value);
      return;
    default:
      Text = QuotedStr(Value);
      return;
  }
}
