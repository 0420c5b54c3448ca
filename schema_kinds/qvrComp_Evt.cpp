// Events: CREATE EVENT with its system-event type, condition, schedules, state and
// handler, and the SCHEDULE clause of one schedule.
#include "schema_kinds/qvrComp_Evt.h"

#include <iterator>

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"

namespace {
struct TInterval {
  std::int32_t TEvtSdlData::*Field;
  std::string_view Unit;
};
// Array order is precedence: GetScheduleText stops at the first non-zero field, so 2 hours with 30
// minutes gives EVERY 2 HOURS and the minutes are not written.
constexpr TInterval kIntervals[] = {
    {&TEvtSdlData::EveryHours, " HOURS"},
    {&TEvtSdlData::EveryMinutes, " MINUTES"},
    {&TEvtSdlData::EverySeconds, " SECONDS"},
};
static_assert(std::size(kIntervals) == 3);

// "0" for bit 31 first, then the day n of every set bit n - 1, joined by ", ".
std::string DayList(std::uint32_t Days) {
  std::string s;
  auto add = [&s](int day) {
    if (!s.empty()) s += ", ";
    s += IntToStr(day);
  };
  if ((Days & 0x80000000u) != 0) add(0);
  // Bit 31 is left out here because it stands for day 0 above. Days of 0x80004001 has bits 31, 0
  // and 14 set and gives "0, 1, 15".
  for (int bit = 0; bit < 31; ++bit)
    if ((Days & (std::uint32_t{1} << bit)) != 0) add(bit + 1);
  return s;
}
}  // namespace

std::string TEvtSdlData::GetScheduleText() const {
  std::string s = "SCHEDULE";
  // Without an Event the name goes in unquoted.
  if (!Name.empty()) s += " " + (Event != nullptr ? Event->QuoteName(Name) : Name);
  // An EndTime without a StartTime matches neither branch and is not written.
  if (!StartTime.empty() && !EndTime.empty())
    s += " BETWEEN " + QuotedStr(StartTime) + " AND " + QuotedStr(EndTime);
  else if (!StartTime.empty())
    s += " START TIME " + QuotedStr(StartTime);
  for (const TInterval& interval : kIntervals) {
    const std::int32_t value = this->*interval.Field;
    if (value == 0) continue;
    s += " EVERY " + IntToStr(value) + std::string(interval.Unit);
    break;
  }
  if (Days != 0) s += " ON(" + DayList(Days) + ")";
  if (!StartDate.empty()) s += " START DATE " + QuotedStr(StartDate);
  return s;
}

TEvtData::TEvtData(TCustomObjs* AOwner)
    : TDbObj(AOwner), schedules_(std::make_unique<TStringList>(true)) {}

TEvtData::~TEvtData() = default;

std::string TEvtData::GetCreateDDL() {
  const std::string crlf(sLineBreak);
  std::string s = "CREATE EVENT " + QuoteName(GetName());
  // EventType, Condition and Location are written as stored, so they must already be valid SQL.
  if (!EventType.empty()) s += crlf + " TYPE " + EventType;
  if (!Condition.empty()) s += crlf + " WHERE " + Condition;
  // A flag and not i == 0 decides the comma, since entries that are not schedules are skipped and
  // the first may be one of them.
  bool first = true;
  for (int i = 0; i < schedules_->Count(); ++i) {
    auto* schedule = dynamic_cast<TEvtSdlData*>(schedules_->Objects(i));
    if (schedule == nullptr) continue;
    s += (first ? crlf : "," + crlf) + " " + schedule->GetScheduleText();
    first = false;
  }
  s += crlf + " " + (Enabled ? "ENABLE" : "DISABLE");
  if (!Location.empty()) s += " AT " + Location;
  // The handler body goes last and verbatim; an empty Source drops the HANDLER keyword as well.
  if (!Source.empty()) s += crlf + "HANDLER" + crlf + Source;
  return s;
}

std::string TEvtData::GetDropDDL() {
  return "DROP EVENT " + QuoteName(GetName());
}
