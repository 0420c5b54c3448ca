// Adaptive Server Anywhere events: the kind class and its schedule entries.
#pragma once

#include <string>

#include "schema/qvrClasses.h"

// One schedule of an event; owned by the event, never filed.
class TEvtSdlData : public TObject {
 public:
  std::string ClassName() const override { return "TEvtSdlData"; }
};

class TEvtData : public TDbObj {
 public:
  using TDbObj::TDbObj;
  std::string ClassName() const override { return "TEvtData"; }
};
