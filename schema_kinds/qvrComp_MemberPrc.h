// Member routines of an Oracle object type: filed with the procedures.
#pragma once

#include <string>

#include "schema_kinds/qvrComp_Prc.h"

class TMemberPrcData : public TPrcData {
 public:
  using TPrcData::TPrcData;
  std::string ClassName() const override { return "TMemberPrcData"; }
};
