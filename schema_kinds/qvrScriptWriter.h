// The DDL script writer of TObjs (BuildScript, SaveScriptTo and the per-kind writers are
// members of TObjs); this header holds the file-naming helper that the writer shares with
// its tests.
#pragma once

#include <string>
#include <string_view>

// Name as it may stand inside a per-object file name: path separators ("/", "\") and NUL
// bytes become "_", and every run of two or more dots becomes as many "_", so an object
// name can never lead the file out of the output folder.
std::string SafeFileNamePart(std::string_view Name);
