// InterBase/Firebird exceptions: the kind class.
#pragma once

#include <string>

#include "schema/qvrClasses.h"

class TExcData : public TDbObj {
 public:
  explicit TExcData(TCustomObjs* AOwner) : TDbObj(AOwner) { SetObjType(otException); }
  std::string ClassName() const override { return "TExcData"; }
};
