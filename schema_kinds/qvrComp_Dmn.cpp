// Domains: construction of the owned base type.
#include "schema_kinds/qvrComp_Dmn.h"

#include "schema/qvrFldData.h"

TDmnData::TDmnData(TCustomObjs* AOwner)
    : TDbObj(AOwner), baseType_(std::make_unique<TFldData>(AOwner, this)) {
  SetObjType(otDomain);
}

TDmnData::~TDmnData() = default;
