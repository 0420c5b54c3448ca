// PostgreSQL operators: the kind class.
#pragma once

#include <string>

#include "schema/qvrClasses.h"

class TOprData : public TDbObj {
 public:
  using TDbObj::TDbObj;
  std::string ClassName() const override { return "TOprData"; }
};
