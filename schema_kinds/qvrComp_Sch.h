// Schemas: the kind class.
#pragma once

#include <string>

#include "schema/qvrClasses.h"

class TSchData : public TDbObj {
 public:
  using TDbObj::TDbObj;
  std::string ClassName() const override { return "TSchData"; }
};
