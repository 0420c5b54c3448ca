// External functions: the kind class.
#pragma once

#include <string>

#include "schema/qvrClasses.h"

class TUdfData : public TDbObj {
 public:
  explicit TUdfData(TCustomObjs* AOwner) : TDbObj(AOwner) { SetObjType(otUdf); }
  std::string ClassName() const override { return "TUdfData"; }
};
