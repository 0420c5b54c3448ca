// A database name as a USE line of a generated script writes it.
#pragma once

#include <string>
#include <string_view>

#include "core/qvrTypes.h"

// A plain word (ASCII letters, digits, "_", "$", "#") stands bare; anything else goes between
// the dialect's delimiters, backquotes for MySQL and brackets elsewhere, the closing one
// doubled inside, so a blank or a semicolon in the name cannot change the statement.
std::string DatabaseNameFor(TServerType Type, std::string_view Name);
