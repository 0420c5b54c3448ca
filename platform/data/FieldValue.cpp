// Conversions of a field or parameter value.
#include "platform/data/FieldValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

// Converts whichever kind of value is held on each call, without changing it; unusable text raises
// EConvertError.
std::string TFieldValue::AsString() const {
  if (IsNull()) return {};
  if (HoldsInt()) return IntToStr(Int());
  if (HoldsBytes()) return Bytes();
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, Float());
  return std::string(buf, res.ptr);
}

std::int64_t TFieldValue::AsLargeInt() const {
  if (IsNull()) return 0;
  if (HoldsInt()) return Int();
  if (HoldsFloat()) {
    double v = Float();
    // The bound is 2^63, one above the largest 64-bit integer, so it is refused while -2^63 still
    // fits; NaN and infinities fail isfinite.
    if (!std::isfinite(v) || v >= 9.2233720368547758e18 || v < -9.2233720368547758e18)
      throw EConvertError("'" + AsString() + "' is not a valid integer value");
    return RoundHalfEven(v);
  }
  std::int64_t v = 0;
  if (!TryStrToInt64(Bytes(), v))
    throw EConvertError("'" + Bytes() + "' is not a valid integer value");
  return v;
}

double TFieldValue::AsFloat() const {
  if (IsNull()) return 0;
  if (HoldsInt()) return static_cast<double>(Int());
  if (HoldsFloat()) return Float();
  const std::string& s = Bytes();
  double v = 0;
  auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars stops at the first character it cannot use, so the end check refuses "12x"; the
  // error code refuses "1e400" as out of range.
  if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size())
    throw EConvertError("'" + s + "' is not a valid floating point value");
  return v;
}
