// Conversion between the system's 8-bit text and Qt's strings. Text that is valid UTF-8 is
// shown as UTF-8; anything else is read as Windows-1252, so no byte is ever dropped.
#pragma once

#include <string>
#include <string_view>

#include <QString>

// The bytes as Qt text: UTF-8 when valid, else Windows-1252.
QString ToQString(std::string_view bytes);
// True when the bytes are valid UTF-8 as Qt's decoder reads it: no overlong form, no
// surrogate, nothing above U+10FFFF, no sequence cut short.
bool IsValidUtf8(std::string_view bytes);
// Windows-1252 bytes as UTF-8 bytes.
std::string Windows1252ToUtf8(std::string_view bytes);
// Qt text back to 8-bit text (UTF-8).
std::string FromQString(const QString& text);
// A file name from a dialog, in the file system's encoding.
std::string FileNameFromQString(const QString& text);
// The bytes with every CR LF, lone CR and lone LF turned into "\n", as the editors expect.
std::string ToEditorLineBreaks(std::string_view bytes);
