// Statement parameters: a name, a data type and a value or null. Blob parameters take their
// bytes from a stream or a buffer; an empty blob is a value, not null.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/FieldValue.h"
#include "platform/rtl/Object.h"

class TStream;

class TParam : public TObject {
 public:
  TParam() = default;
  explicit TParam(std::string name) : Name(std::move(name)) {}
  std::string ClassName() const override { return "TParam"; }

  std::string Name;
  TFieldType DataType = TFieldType::ftUnknown;

  bool IsNull() const { return value_.IsNull(); }
  // Sets the value to null on purpose (it binds as NULL); the data type stays.
  void Clear() {
    value_.Clear();
    bound_ = true;
  }
  // Whether the parameter was given a value, null included: false for a new parameter until
  // a setter, Clear or AssignValue from a bound one. A query binds no unbound parameter.
  bool Bound() const { return bound_; }

  std::string AsString() const { return value_.AsString(); }
  void SetAsString(std::string Value);
  int AsInteger() const;  // EConvertError when the value does not fit
  void SetAsInteger(int Value);
  std::int64_t AsLargeInt() const { return value_.AsLargeInt(); }
  void SetAsLargeInt(std::int64_t Value);
  double AsFloat() const { return value_.AsFloat(); }
  void SetAsFloat(double Value);
  bool AsBoolean() const { return value_.AsLargeInt() != 0; }
  void SetAsBoolean(bool Value);
  // The bytes of a blob (or any value as text).
  std::string AsBlob() const { return value_.AsString(); }
  void SetAsBlob(std::string Value);

  // Reads the whole stream, from its start, as the value; DataType := BlobType.
  void LoadFromStream(TStream& Stream, TFieldType BlobType);
  void SetBlobData(const void* Buffer, std::int64_t Size);

  const TFieldValue& Value() const { return value_; }
  // Copies data type, value and Bound (not the name).
  void AssignValue(const TParam& Source);

 private:
  TFieldValue value_;
  bool bound_ = false;
};

class TParams : public TObject {
 public:
  TParams() = default;
  ~TParams() override;
  std::string ClassName() const override { return "TParams"; }

  int Count() const { return static_cast<int>(items_.size()); }
  // Raises EListError for an index out of range.
  TParam* Items(int Index) const;
  TParam* operator[](int Index) const { return Items(Index); }
  // Appends a new parameter; the list owns it.
  TParam* CreateParam(TFieldType DataType, std::string Name);
  void Clear();

  // The first parameter of that name (ignoring case), or null.
  TParam* FindParam(std::string_view Name) const;
  // As FindParam; raises EDatabaseError "Parameter 'NAME' not found" when absent.
  TParam* ParamByName(std::string_view Name) const;

 private:
  std::vector<std::unique_ptr<TParam>> items_;
};
