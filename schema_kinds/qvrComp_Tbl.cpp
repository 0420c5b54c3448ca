// Tables: construction of the owned column list.
#include "schema_kinds/qvrComp_Tbl.h"

#include "platform/rtl/StringList.h"
#include "schema/qvrFldData.h"

TTblData::TTblData(TCustomObjs* AOwner)
    : TDbObj(AOwner), columns_(std::make_unique<TStringList>(true)) {
  SetObjType(otTable);
}

TTblData::~TTblData() = default;

std::string TTblData::GetTableBody() {
  return "";
}
