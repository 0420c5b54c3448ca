// A list of names written as a column list: each quoted by the object, joined by ", ".
#pragma once

#include <string>

class TDbObj;
class TStringList;

// "A", "B", "C" quoted through Obj.QuoteName; an empty list gives an empty text.
std::string QuotedNames(TDbObj& Obj, const TStringList& Names);
