// Windows-1252 differs from Latin-1 only in 0x80..0x9F; those five holes are left as the
// C1 control of the same code, as the system's own code page does.
#include "platform/forms/TextCodec.h"

#include <array>
#include <cstdint>
#include <cstring>

#include <QFile>
#include <QStringDecoder>

namespace {

// Indexed by byte minus 0x80: byte 0x93 takes entry 19, U+201C.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};
static_assert(kCp1252High.size() == 0xA0 - 0x80);

bool IsAscii(std::string_view bytes) {
  for (unsigned char c : bytes)
    if (c >= 0x80) return false;
  return true;
}

}  // namespace

QString ToQString(std::string_view bytes) {
  const auto size = static_cast<qsizetype>(bytes.size());
  if (IsAscii(bytes)) return QString::fromLatin1(bytes.data(), size);
  // Stateless makes a sequence cut short at the end count as an error instead of being kept for a
  // next call. The conversion runs when the result becomes a QString, so hasError() has to come
  // after that.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(QByteArrayView(bytes.data(), size));
  if (!utf8.hasError()) return text;
  // One bad sequence sends the whole text to Windows-1252; the partly decoded result is dropped,
  // so the two readings never mix.
  text.clear();
  text.reserve(size);
  for (unsigned char c : bytes) {
    const bool high = c >= 0x80 && c < 0xA0;
    text.append(QChar(high ? kCp1252High[c - 0x80] : char16_t{c}));
  }
  return text;
}

bool IsValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p < end) {
    // Plain ASCII, most of a script, is passed over eight bytes at a time.
    if (end - p >= 8) {
      std::uint64_t eight = 0;
      // memcpy allows a load from any alignment. The mask tests the top bit of each byte, so byte
      // order does not matter.
      std::memcpy(&eight, p, 8);
      if ((eight & 0x8080808080808080u) == 0) {
        p += 8;
        continue;
      }
    }
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    // The lead byte gives the length and the range of the first continuation byte, which
    // is where overlong forms, surrogates and values above U+10FFFF show.
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;
    // 0x80..0xC1 and 0xF5..0xFF cannot lead a character and are refused below. E0 80 80 fails
    // because 0x80 is under the raised low bound 0xA0, and ED A0 80, a surrogate, because 0xA0 is
    // over 0x9F.
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // The length test must stay first: it keeps p[1] and the loop's p[i] inside the text.
    if (end - p < length || p[1] < low || p[1] > high) return false;
    for (int i = 2; i < length; ++i)
      if ((p[i] & 0xC0) != 0x80) return false;
    p += length;
  }
  return true;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (unsigned char c : bytes) {
    const char16_t u = c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : char16_t{c};
    // Three bytes are enough, as the table's largest value is U+2122. Byte 0x80 becomes U+20AC and
    // is written as E2 82 AC.
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

std::string FromQString(const QString& text) {
  // Text that ToQString read as Windows-1252 does not get its old bytes back: a lone 0xE9 returns
  // as C3 A9.
  const QByteArray bytes = text.toUtf8();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::string FileNameFromQString(const QString& text) {
  const QByteArray bytes = QFile::encodeName(text);
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::string ToEditorLineBreaks(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c != '\r') {
      out += c;
      continue;
    }
    out += '\n';
    // Skips the LF of a CR LF pair, so "a\r\r\nb" gives two breaks, not three.
    if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
  }
  return out;
}

std::size_t ShownLineEnd(std::string_view line, bool utf8) {
  if (line.size() <= kShownLineBytes) return line.size();
  size_t end = kShownLineBytes;
  // line[end] is the first byte left out, and exists because the line is longer than the limit. If
  // a two-byte character sits at 9999 and 10000, end moves back to 9999 and the whole character is
  // left out.
  if (utf8)
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
  return end;
}

std::string CutMark(std::size_t bytesLeftOut) {
  return " [... " + std::to_string(bytesLeftOut) + " more bytes of this line not shown]";
}
