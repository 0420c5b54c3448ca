// Views: construction of the owned column list.
#include "schema_kinds/qvrComp_Viw.h"

#include "platform/rtl/StringList.h"
#include "schema/qvrFldData.h"

TViwData::TViwData(TCustomObjs* AOwner)
    : TDbObj(AOwner), columns_(std::make_unique<TStringList>(true)) {
  SetObjType(otView);
}

TViwData::~TViwData() = default;
