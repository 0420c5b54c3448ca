// Collations: CREATE COLLATION, one clause a line.
#include "schema_kinds/qvrComp_Clt.h"

#include "platform/rtl/StrUtils.h"
#include "schema_kinds/qvrPlainName.h"

std::string TCltData::GetCreateDDL() {
  const TServerType st = GetServerType();
  if (st != stInterBase) return "";
  const std::string crlf(sLineBreak);
  std::string s = "CREATE COLLATION " + QuoteName(GetName()) + crlf;
  s += "FOR " + PlainOrQuotedName(*this, CharSet) + crlf;
  if (!BaseCollation.empty())
    // The base may be a collation of this structure: named as its own CREATE names it.
    s += "FROM " + QuoteName(BaseCollation) + crlf;
  else if (!ExternalName.empty())
    s += "FROM EXTERNAL(" + QuoteStringLiteral(ExternalName, st) + ")" + crlf;
  s += (PadSpace ? "PAD SPACE" : "NO PAD") + crlf;
  s += (CaseSensitive ? "CASE SENSITIVE" : "CASE INSENSITIVE") + crlf;
  s += (AccentSensitive ? "ACCENT SENSITIVE" : "ACCENT INSENSITIVE") + crlf;
  if (!Attributes.empty()) s += QuoteStringLiteral(Attributes, st) + crlf;
  return s;
}

std::string TCltData::GetCreateSQL() {
  return GetCreateDDL();
}
