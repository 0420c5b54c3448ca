// Grants: the kind class.
#pragma once

#include <string>

#include "schema/qvrClasses.h"

class TGntData : public TDbObj {
 public:
  using TDbObj::TDbObj;
  std::string ClassName() const override { return "TGntData"; }
};
