// Member routines of an Oracle object type: the member line of the type definition.
#include "schema_kinds/qvrComp_MemberPrc.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrPlainName.h"

// Writes the line that declares a member function or procedure inside an Oracle object type:
// modifiers, MEMBER, the routine kind, the name and ParamList as given, then for a function its
// return type.
TMemberPrcData::TMemberPrcData(TCustomObjs* AOwner)
    : TPrcData(AOwner), modifiers_(std::make_unique<TOracleTypeModifiers>()) {}

TMemberPrcData::~TMemberPrcData() = default;

std::string TMemberPrcData::GetCreateDDL() {
  std::string modifiers;
  OracleTypeModifiers(*modifiers_, modifiers);
  std::string s = "   " + modifiers + "MEMBER " + (IsFunction ? "FUNCTION " : "PROCEDURE ") +
                  PlainOrQuotedName(*this, GetName()) + ParamList;
  if (!IsFunction) return s;
  s += " RETURN ";
  // The first output holds the return type; without one the text ends after RETURN, and an object
  // of another class raises EInvalidCast.
  if (Outputs()->Count() == 0 || Outputs()->Objects(0) == nullptr) return s;
  auto* result = dynamic_cast<TFldData*>(Outputs()->Objects(0));
  if (result == nullptr) throw EInvalidCast();
  return s + result->GetCreateDDL();
}
