#include "schema_kinds/qvrQuotedNames.h"

#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"

namespace {
template <typename Quote>
std::string JoinNames(const TStringList& Names, Quote quote) {
  std::string s;
  for (int i = 0; i < Names.Count(); ++i) {
    if (i > 0) s += ", ";
    s += quote(Names.Strings(i));
  }
  return s;
}
}  // namespace

std::string QuotedNames(TDbObj& Obj, const TStringList& Names) {
  return JoinNames(Names, [&Obj](const std::string& Name) { return Obj.QuoteName(Name); });
}
