// The parameter-marker scanner: one pass, a byte class per byte.
#include "platform/bde/ParamScanner.h"

#include <array>
#include <cstdint>

namespace {

// Bytes SQLite reads as part of a parameter name.
constexpr std::array<bool, 256> MakeNameBytes() {
  std::array<bool, 256> t{};
  for (int c = 0; c < 256; ++c)
    t[c] = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
           c == '$' || c >= 0x80;
  return t;
}
constexpr std::array<bool, 256> NameBytes = MakeNameBytes();

bool IsNameByte(char c) {
  return NameBytes[static_cast<unsigned char>(c)];
}
// The byte that closes a quoted run opened by c, or 0 when c opens none. A doubled quote
// inside '...', "..." or `...` reads as a close and a reopen; a bracketed name has no
// escape and ends at the first "]".
char QuoteClose(char c) {
  switch (c) {
    case '\'':
    case '"':
    case '`':
      return c;
    case '[':
      return ']';
    default:
      return 0;
  }
}

}  // namespace

std::vector<std::string> ScanParamNames(std::string_view Text) {
  std::vector<std::string> names;
  // Most texts have no colon at all: one fast search settles them.
  if (Text.find(':') == std::string_view::npos) return names;
  const std::size_t n = Text.size();
  std::size_t i = 0;  // current byte
  while (i < n) {
    const char c = Text[i];
    if (const char q = QuoteClose(c)) {
      const std::size_t close = Text.find(q, i + 1);
      i = close == std::string_view::npos ? n : close + 1;
      continue;
    }
    // A quote or a marker inside a comment is no part of the statement that SQLite sees.
    if (c == '-' && i + 1 < n && Text[i + 1] == '-') {
      const std::size_t eol = Text.find('\n', i + 2);
      i = eol == std::string_view::npos ? n : eol + 1;
      continue;
    }
    if (c == '/' && i + 1 < n && Text[i + 1] == '*') {
      const std::size_t close = Text.find("*/", i + 2);
      i = close == std::string_view::npos ? n : close + 2;
      continue;
    }
    if (c != ':') {
      ++i;
      continue;
    }
    if (i + 1 < n && Text[i + 1] == ':') {  // "::" is a literal colon
      i += 2;
      continue;
    }
    std::size_t start = i + 1;  // first byte of the name
    std::size_t end = start;    // one past its last byte
    while (end < n && IsNameByte(Text[end])) ++end;
    if (end > start) names.emplace_back(Text.substr(start, end - start));
    i = end > start ? end : start;
  }
  return names;
}
