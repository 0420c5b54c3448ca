/*
 * Joins names in list order, adding the separator before every name but the first, so none trails.
 */
#include "schema_kinds/qvrQuotedNames.h"

#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"

std::string QuotedNames(TDbObj& Obj, const TStringList& Names) {
  std::string s;
  for (int i = 0; i < Names.Count(); ++i) {
    if (i > 0) s += ", ";
    s += Obj.QuoteName(Names.Strings(i));
  }
  return s;
}
