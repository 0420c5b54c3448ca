// MySQL/MariaDB reserved words and identifier quoting.
#pragma once

#include <span>
#include <string>
#include <string_view>

extern const std::span<const std::string_view, 215> MySQLReservedWords;

// Result is Name, or Name in backquotes when it holds lower case, a reserved word or a
// character that cannot stand in a bare identifier.
void QuoteIdentMySQL(std::string_view Name, std::string& Result);
