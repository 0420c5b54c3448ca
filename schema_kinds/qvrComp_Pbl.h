// Adaptive Server Anywhere publications: the kind class and its articles.
#pragma once

#include <string>

#include "schema/qvrClasses.h"

// One article of a publication; owned by the publication, never filed.
class TPblArtData : public TObject {
 public:
  std::string ClassName() const override { return "TPblArtData"; }
};

class TPblData : public TDbObj {
 public:
  using TDbObj::TDbObj;
  std::string ClassName() const override { return "TPblData"; }
};
