// InterBase/Firebird exceptions: the kind class with its CREATE and ALTER texts (the drop
// text is the model's).
#pragma once

#include <string>

#include "schema/qvrClasses.h"

class TExcData : public TDbObj {
 public:
  explicit TExcData(TCustomObjs* AOwner) : TDbObj(AOwner) { SetObjType(otException); }
  std::string ClassName() const override { return "TExcData"; }

  std::string Message;

  std::string GetCreateDDL() override;
  std::string GetAlterDDL() override;
};
