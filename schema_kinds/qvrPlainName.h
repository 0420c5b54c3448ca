// Names that the generated text writes as they stand (Oracle grants, packages, collation
// character sets): a plain name stays bare, anything else goes through the object's quoting
// so that a blank, a semicolon or a quote in it cannot change the statement.
#pragma once

#include <string>
#include <string_view>

class TDbObj;

// Name unchanged when it holds only ASCII letters, digits, "_", "$", "#" and "."
// (qualified names included); otherwise Obj.QuoteName(Name). Empty stays empty.
std::string PlainOrQuotedName(TDbObj& Obj, std::string_view Name);
