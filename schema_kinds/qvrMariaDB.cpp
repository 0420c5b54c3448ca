// Which MySQL-family server a structure writes for; see qvrMariaDB.h.
#include "schema_kinds/qvrMariaDB.h"

#include "core/qvrDBOptions.h"
#include "schema/qvrClasses.h"

bool WritesMariaDB(const TDbObj& Obj) {
  const TCustomObjs* settings = Obj.SettingsOwner();
  return settings != nullptr && settings->MySQLOptions()->SQLServerVersion >= st_MariaDB_10x;
}
