// Triggers: the kind class.
#pragma once

#include <string>

#include "schema/qvrClasses.h"

class TTrgData : public TDbObj {
 public:
  explicit TTrgData(TCustomObjs* AOwner) : TDbObj(AOwner) { SetObjType(otTrigger); }
  std::string ClassName() const override { return "TTrgData"; }

  std::string TableName;
  TDbObj* Parent = nullptr;   // the table or view the trigger belongs to; not owned
  std::string CreatedSource;  // the body the trigger was last created with

  std::string GetEmptyBody();
};
