// Table constraints: construction of the owned column-name list.
#include "schema_kinds/qvrComp_Ctr.h"

#include "platform/rtl/StringList.h"

TCtrData::TCtrData(TCustomObjs* AOwner)
    : TDbObj(AOwner), columns_(std::make_unique<TStringList>()) {}

TCtrData::~TCtrData() = default;

std::string TCtrData::GetConstraintText(bool /*Inline*/) {
  return "";
}
