// Triggers: the empty body.
#include "schema_kinds/qvrComp_Trg.h"

std::string TTrgData::GetEmptyBody() {
  return "";
}
