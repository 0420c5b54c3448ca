// Indices: the kind class.
#pragma once

#include <string>

#include "schema/qvrClasses.h"

class TIdxData : public TDbObj {
 public:
  explicit TIdxData(TCustomObjs* AOwner) : TDbObj(AOwner) { SetObjType(otIndex); }
  std::string ClassName() const override { return "TIdxData"; }

  std::string TableName;  // part of the key under MSSQL and PostgreSQL
};
