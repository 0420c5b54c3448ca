// Finds the parameter markers of a query text: ":" followed by a name. What SQLite reads as
// a literal or a quoted name is skipped: '...', "..." and `...` (a doubled quote inside) and
// [...] (no escape: it ends at the first "]"). So are comments as SQLite reads them: "--" up
// to the next line feed, "/*" up to the next "*/". Each of these runs to the end of the text
// when it is not closed. "::" is a literal colon; every occurrence gives one entry, repeated
// names included. A name is a run of the bytes SQLite reads in a parameter name (ASCII
// letters, digits, "_", "$" and bytes >= 0x80), so each name found is the one SQLite binds.
// One pass over the text; nothing is read past its end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> ScanParamNames(std::string_view Text);
