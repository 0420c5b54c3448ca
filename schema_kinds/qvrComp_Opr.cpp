// PostgreSQL operators: the operand-type text, the list key and the CREATE and DROP texts.
#include "schema_kinds/qvrComp_Opr.h"

#include "platform/rtl/StrUtils.h"

namespace {

constexpr std::string_view CRLF = sLineBreak;

}  // namespace

std::string TOprData::GetArgTypes() const {
  std::string s = "(";
  s += LeftArg.empty() ? std::string("NONE") : LeftArg;
  s += RightArg.empty() ? std::string(", NONE)") : ", " + RightArg + ")";
  return s;
}

// The operand types end the key, so a prefix and a binary minus in public stay apart as "public.-
// (NONE, int4)" and "public.- (int4, int4)".
std::string TOprData::GetKey() {
  return Schema + "." + GetName() + " " + GetArgTypes();
}

std::string TOprData::GetCaption() {
  return GetKey();
}

std::string TOprData::GetCreateDDL() {
  std::string s = "CREATE OPERATOR ";
  // An unset schema writes no bare "." before the symbol.
  if (!Schema.empty()) s += QuoteName(Schema) + ".";
  s += GetName() + "(";
  s += CRLF;
  s += "PROCEDURE = " + QuoteName(Procedure);
  // The clauses refer to the member strings without copying them, which holds because the array
  // lives only for this call.
  struct Clause {
    std::string_view head;
    const std::string& value;
  } clauses[] = {{"LEFTARG = ", LeftArg}, {"RIGHTARG = ", RightArg}, {"COMMUTATOR = ", Commutator},
                 {"NEGATOR = ", Negator}, {"RESTRICT = ", Restrict}, {"JOIN = ", Join}};
  // Each clause brings its own leading comma and line break, so PROCEDURE, the one part written
  // unconditionally, has to come before the first call.
  auto add = [&s](std::string_view head, std::string_view value) {
    s += ",";
    s += CRLF;
    s += head;
    s += value;
  };
  for (const Clause& c : clauses)
    if (!c.value.empty()) add(c.head, c.value);
  // The two flags have no value part, so an empty one is passed.
  if (Hashes) add("HASHES", "");
  if (Merges) add("MERGES", "");
  Clause sorts[] = {
      {"SORT1 = ", Sort1}, {"SORT2 = ", Sort2}, {"LTCMP = ", LtCmp}, {"GTCMP = ", GtCmp}};
  for (const Clause& c : sorts)
    if (!c.value.empty()) add(c.head, c.value);
  s += ")";
  return s;
}

// The operand types are part of the statement because the symbol alone does not identify an
// operator.
std::string TOprData::GetDropDDL() {
  std::string s = "DROP OPERATOR ";
  if (!Schema.empty()) s += QuoteName(Schema) + ".";
  return s + GetName() + GetArgTypes();
}
