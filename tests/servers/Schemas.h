// One realistic schema per server, built through the schema model's public members: tables
// with many column types, defaults, keys, checks and indices, views, routines, triggers,
// domains, sequences, roles, grants and descriptions, with names that need quoting and
// texts that hold quotes, backslashes, "$$" and "*/".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/qvrServerVersions.h"
#include "schema/qvrClasses.h"

// A column default and the value the server must give the column through it.
struct TDefaultCheck {
  std::string Table;   // as the model names it
  std::string Column;  // as the model names it
  std::string Value;   // the value, as text
};

struct TSchemaCase {
  std::unique_ptr<TObjs> Objs;
  std::vector<TDefaultCheck> Defaults;
  // Statements the test runs before the script: objects that the model refers to but does
  // not make (the owner role of PostgreSQL).
  std::string Prologue;
  // Statements the test runs after the drop script: what the prologue made.
  std::string Epilogue;
};

// The table that a name escaping its quotes would drop; the test makes it itself.
inline constexpr const char* kCanary = "canary";

// A text with everything that can end a literal, a dollar quote or a comment early.
inline constexpr const char* kHardText = "It's \"quoted\", back\\slash, $$ dollars $$ and */ end";

TSchemaCase PostgreSQLSchema(TPGSQLServerVersionType Version);
TSchemaCase MariaDBSchema();
TSchemaCase FirebirdSchema();
// SQLite runs the texts of the Local SQL server type and of the generic one with the
// given quote style.
TSchemaCase LocalSQLSchema();
TSchemaCase GenericSchema(std::uint8_t QuoteStyle);
