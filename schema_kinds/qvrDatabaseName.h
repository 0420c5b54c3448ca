// A database or character-set name as a header line of a generated script writes it.
#pragma once

#include <string>
#include <string_view>

#include "core/qvrTypes.h"

// A character set: bare when it is a plain word, as SET NAMES takes it; anything else in
// double quotes, the inner ones doubled, so a blank or a semicolon cannot change the
// statement.
std::string CharSetName(std::string_view Name);

// A database name as a USE line writes it, by the rule the connection's own USE follows:
// backquotes for MySQL, brackets elsewhere.
std::string DatabaseNameFor(TServerType Type, std::string_view Name);
