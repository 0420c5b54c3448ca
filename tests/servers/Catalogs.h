// What a server's catalog holds, read back through its client in one form for every
// server: "kind name" per object ("column table.column" for a column), "kind name: text"
// per description, and the default expression of a column as the catalog stores it.
#pragma once

#include <string>
#include <vector>

#include "DbServers.h"

class TCatalog {
 public:
  virtual ~TCatalog() = default;
  // Every object of the kinds in Kinds, system objects left out.
  virtual std::vector<std::string> Names(TDbServer& Server, const std::string& Db) = 0;
  // Every description that is set on an object of the kinds in DescribedKinds.
  virtual std::vector<std::string> Descriptions(TDbServer& Server, const std::string& Db) = 0;
  // The stored default of a column; "~null~" when it has none.
  virtual std::string DefaultOf(TDbServer& Server, const std::string& Db, const std::string& Table,
                                const std::string& Column) = 0;
  virtual std::vector<std::string> Kinds() const = 0;
  virtual std::vector<std::string> DescribedKinds() const = 0;
};

std::unique_ptr<TCatalog> PostgreSQLCatalog();
std::unique_ptr<TCatalog> MariaDBCatalog();
std::unique_ptr<TCatalog> FirebirdCatalog();
std::unique_ptr<TCatalog> SQLiteCatalog();

// A string literal with the single quote doubled (the names here hold no backslash).
std::string Literal(const std::string& Text);
