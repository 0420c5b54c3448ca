// PostgreSQL operator classes: the kind class and its operator and function entries.
#pragma once

#include <string>

#include "schema/qvrClasses.h"

// Entries of an operator class; owned by it, never filed.
class TOpcOprData : public TObject {
 public:
  std::string ClassName() const override { return "TOpcOprData"; }
};

class TOpcFncData : public TObject {
 public:
  std::string ClassName() const override { return "TOpcFncData"; }
};

class TOpcData : public TDbObj {
 public:
  using TDbObj::TDbObj;
  std::string ClassName() const override { return "TOpcData"; }
};
