// Generators: construction defaults and the setters with their no-limit rules.
#include "schema_kinds/qvrComp_Gnr.h"

#include "schema/qvrFldData.h"

namespace {
constexpr std::string_view kNoMaxValue = "999999999999999999999999999";  // 27 nines
}

TGnrData::TGnrData(TCustomObjs* AOwner, TDbObj* AField) : TDbObj(AOwner) {
  SetObjType(otGenerator);
  SetNoCache(false);
  SetCacheSize("20");
  SetMaxValue("");
  NoMaxValue = true;
  if (dynamic_cast<TFldData*>(AField) == nullptr)
    valueType_ = std::make_unique<TFldData>(AOwner, this);
}

TGnrData::~TGnrData() = default;

void TGnrData::SetMaxValue(const std::string& Value) {
  if (Value == kNoMaxValue) {
    MaxValue.clear();
    NoMaxValue = true;
    return;
  }
  MaxValue = Value;
}

void TGnrData::SetCacheSize(const std::string& Value) {
  if (Value == "0") {
    CacheSize.clear();
    SetNoCache(true);
    return;
  }
  CacheSize = Value;
}

void TGnrData::SetNoCache(bool Value) {
  NoCache = Value;
  if (Value) CacheSize.clear();
}

std::string TGnrData::GetIdentityOptions() {
  return "";
}
