// Packages: the kind class.
#pragma once

#include <string>

#include "schema/qvrClasses.h"

class TPkgData : public TDbObj {
 public:
  explicit TPkgData(TCustomObjs* AOwner) : TDbObj(AOwner) { SetObjType(otPackage); }
  std::string ClassName() const override { return "TPkgData"; }
};
