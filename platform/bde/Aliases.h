// The alias file: an INI file with one section per alias, naming the driver and the database
// file. LOCALSQL_ALIASES names the file; otherwise it is localsql/aliases.ini in the user's
// config folder ($XDG_CONFIG_HOME or ~/.config), and it need not exist. The demo alias
// "DBDEMOS" needs no configuration: unless the file defines it, it is the SQLite file
// localsql/dbdemos.db in the user's data folder ($XDG_DATA_HOME or ~/.local/share), created
// with its folder on first connect.
//
//   [MYDB]
//   DRIVER=SQLITE          ; the only driver
//   PATH=/data/my.db       ; relative paths are taken from the alias file's folder
//   CREATE=TRUE            ; optional: create the file when missing (default: FALSE)
//
// Section and key names ignore case; lines starting with ";" or "#" are comments.
#pragma once

#include <string>
#include <string_view>

struct TAliasInfo {
  std::string Name;
  std::string Driver;
  std::string Path;     // the database file
  bool Create = false;  // create the file (and its folder) when missing
};

// The alias file in use.
std::string AliasFileName();
// The demo alias's database file.
std::string DemoDatabaseFileName();
// Resolves an alias; raises EDatabaseError for an unknown alias, an unsupported driver or a
// section without PATH.
TAliasInfo ResolveAlias(std::string_view AliasName);
