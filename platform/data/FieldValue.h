// The value of one field or parameter: null, an integer, a float, text or blob bytes, with
// the conversions the data layer offers. Shared by fields (values read from a row) and
// parameters (values bound into a statement).
#pragma once

#include <cstdint>
#include <string>
#include <variant>

enum class TFieldType : std::uint8_t {
  ftUnknown,
  ftString,
  ftSmallint,
  ftInteger,
  ftLargeint,
  ftBoolean,
  ftFloat,
  ftMemo,
  ftBlob,
};

class TFieldValue {
 public:
  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  void Clear() { value_ = std::monostate{}; }

  void SetInt(std::int64_t v) { value_ = v; }
  void SetFloat(double v) { value_ = v; }
  void SetBytes(std::string v) { value_ = std::move(v); }

  bool HoldsInt() const { return std::holds_alternative<std::int64_t>(value_); }
  bool HoldsFloat() const { return std::holds_alternative<double>(value_); }
  bool HoldsBytes() const { return std::holds_alternative<std::string>(value_); }
  std::int64_t Int() const { return std::get<std::int64_t>(value_); }
  double Float() const { return std::get<double>(value_); }
  const std::string& Bytes() const { return std::get<std::string>(value_); }

  // Null gives "", numbers their shortest decimal form, text and blobs their bytes.
  std::string AsString() const;
  // Null gives 0; text must be a whole decimal number (EConvertError otherwise); a float is
  // rounded half to even.
  std::int64_t AsLargeInt() const;
  // Null gives 0; text must be a decimal number (EConvertError otherwise).
  double AsFloat() const;

 private:
  std::variant<std::monostate, std::int64_t, double, std::string> value_;
};
