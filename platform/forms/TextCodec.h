// Conversion between the system's 8-bit text and Qt's strings. Text that is valid UTF-8 is
// shown as UTF-8; anything else is read as Windows-1252, so no byte is ever dropped.
#pragma once

#include <cstddef>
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

// The bytes of a line that a pane shows at most. A pane lays out each line it shows or
// touches whole; this keeps a click, a key or a repaint on any line within a few
// milliseconds. A longer line is shown cut, and the cut is marked.
constexpr std::size_t kShownLineBytes = 10000;
// Where the shown part of a line ends: the line's size, or kShownLineBytes for a longer
// line, backed off to the start of a UTF-8 character when utf8 is set.
std::size_t ShownLineEnd(std::string_view line, bool utf8);
// The mark that ends a line shown cut: the count of the line's bytes left out.
std::string CutMark(std::size_t bytesLeftOut);
