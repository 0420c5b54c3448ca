// Names that the generated text writes as they stand (Oracle grants, packages, collation
// character sets): a plain name stays bare, anything else goes through the object's quoting
// so that a blank, a semicolon or a quote in it cannot change the statement; and names as an
// InterBase/Firebird system table holds them.
#pragma once

#include <string>
#include <string_view>

class TDbObj;

// Name unchanged when it is a plain qualified name (IsPlainQualifiedName); otherwise
// Obj.QuoteName(Name). Empty stays empty.
std::string PlainOrQuotedName(TDbObj& Obj, std::string_view Name);

// Oracle: PlainOrQuotedName (a plain name as stored, so PUBLIC, the predefined roles and a
// routine named bare stay the same object); every other dialect: Obj.QuoteName(Name).
std::string OracleBareOrQuotedName(TDbObj& Obj, std::string_view Name);

// Name as an InterBase/Firebird system table holds it: upper-cased where Obj's texts write it
// bare (every name in dialect 1), as written where they quote it.
std::string IBStoredName(TDbObj& Obj, std::string_view Name);
