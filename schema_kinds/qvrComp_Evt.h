// Adaptive Server Anywhere events: the kind class and its schedule entries. The handler
// body is the event's Source.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "schema/qvrClasses.h"

class TEvtData;

// One schedule of an event; owned by the event, never filed.
class TEvtSdlData : public TObject {
 public:
  std::string ClassName() const override { return "TEvtSdlData"; }

  TEvtData* Event = nullptr;  // not owned; quotes the schedule's name
  std::string Name;
  std::string StartTime;  // with EndTime: BETWEEN; alone: START TIME
  std::string EndTime;
  std::string StartDate;
  std::int32_t EveryHours = 0;  // the first non-zero of the three is the interval
  std::int32_t EveryMinutes = 0;
  std::int32_t EverySeconds = 0;
  // Days of the month: bits 0 to 30 are days 1 to 31, bit 31 is day 0 (the last day).
  std::uint32_t Days = 0;

  // One SCHEDULE clause.
  std::string GetScheduleText() const;
};

class TEvtData : public TDbObj {
 public:
  explicit TEvtData(TCustomObjs* AOwner);
  ~TEvtData() override;
  std::string ClassName() const override { return "TEvtData"; }

  // The schedules in order, keyed by name; the list owns them.
  TStringList* Schedules() const { return schedules_.get(); }
  std::string Location;  // written after ENABLE or DISABLE as " AT " + Location
  bool Enabled = false;
  std::string EventType;  // the TYPE of a system event
  std::string Condition;  // the WHERE condition of a system event

  std::string GetCreateDDL() override;
  std::string GetDropDDL() override;

 private:
  std::unique_ptr<TStringList> schedules_;
};
