// InterBase/Firebird collations: the kind class.
#pragma once

#include <string>

#include "schema/qvrClasses.h"

class TCltData : public TDbObj {
 public:
  explicit TCltData(TCustomObjs* AOwner) : TDbObj(AOwner) { SetObjType(otCollation); }
  std::string ClassName() const override { return "TCltData"; }
};
