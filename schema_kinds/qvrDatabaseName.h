// A database or character-set name as a header line of a generated script writes it.
#pragma once

#include <string>
#include <string_view>

#include "core/qvrTypes.h"

// A header word (ASCII letters, digits, "_", "$", "#") stands bare; anything else goes
// between Open and Close, the closing one doubled inside, so a blank or a semicolon in the
// name cannot change the statement.
std::string HeaderName(std::string_view Name, char Open, char Close);

// A database name as a USE line writes it: backquotes for MySQL, brackets elsewhere.
std::string DatabaseNameFor(TServerType Type, std::string_view Name);
