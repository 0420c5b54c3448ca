// Procedures and functions: the owned parameter lists and the empty-body operations.
#include "schema_kinds/qvrComp_Prc.h"

#include "platform/rtl/StringList.h"
#include "schema/qvrFldData.h"

TPrcData::TPrcData(TCustomObjs* AOwner)
    : TDbObj(AOwner),
      params_(std::make_unique<TStringList>(true)),
      outputs_(std::make_unique<TStringList>(true)) {
  SetObjType(otProcedure);
}

TPrcData::~TPrcData() = default;

std::string TPrcData::GetEmptyBody() {
  return "";
}

void TPrcData::MakeEmpty(bool /*AddAlter*/) {
  SetSource(GetEmptyBody());
}

std::string TPrcData::GetEmptyCreateDDL() {
  return "";
}

void TPrcData::SetEmptied(bool Value) {
  Emptied = Value;
  if (auto* other = dynamic_cast<TPrcData*>(Counterpart)) other->Emptied = Value;
}

bool TPrcData::ReturnsTable() {
  return false;
}

std::string TPrcData::GetParamText(bool /*WithReturns*/) {
  return "";
}
