// Statement parameters and their list.
#include "platform/data/Params.h"

#include <limits>

#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

// Stores the values of statement parameters and finds parameters by name. Each setter writes the
// data type, the value and the bound flag together, since a query binds no parameter whose flag is
// false. Reading converts from the stored kind, so a number can be read as text and numeric text
// as an integer.
void TParam::SetAsString(std::string Value) {
  DataType = TFieldType::ftString;
  value_.SetBytes(std::move(Value));
  bound_ = true;
}

int TParam::AsInteger() const {
  std::int64_t v = value_.AsLargeInt();
  // Checked before narrowing: 2147483647 passes, 2147483648 raises.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    throw EConvertError("'" + value_.AsString() + "' is not a valid integer value");
  return static_cast<int>(v);
}

void TParam::SetAsInteger(int Value) {
  DataType = TFieldType::ftInteger;
  value_.SetInt(Value);
  bound_ = true;
}

void TParam::SetAsLargeInt(std::int64_t Value) {
  DataType = TFieldType::ftLargeint;
  value_.SetInt(Value);
  bound_ = true;
}

void TParam::SetAsFloat(double Value) {
  DataType = TFieldType::ftFloat;
  value_.SetFloat(Value);
  bound_ = true;
}

void TParam::SetAsBoolean(bool Value) {
  DataType = TFieldType::ftBoolean;
  // Kept as an integer because AsBoolean tests AsLargeInt against zero.
  value_.SetInt(Value ? 1 : 0);
  bound_ = true;
}

void TParam::SetAsBlob(std::string Value) {
  DataType = TFieldType::ftBlob;
  value_.SetBytes(std::move(Value));
  bound_ = true;
}

void TParam::LoadFromStream(TStream& Stream, TFieldType BlobType) {
  Stream.SetPosition(0);
  // Read before the type and value change, so an exception here leaves both as they were.
  std::string bytes = Stream.ReadAll();
  DataType = BlobType;
  value_.SetBytes(std::move(bytes));
  bound_ = true;
}

void TParam::SetBlobData(const void* Buffer, std::int64_t Size) {
  std::string bytes;
  // A size of zero or less leaves Buffer unread and still binds an empty value, not null.
  if (Size > 0) bytes.assign(static_cast<const char*>(Buffer), static_cast<std::size_t>(Size));
  SetAsBlob(std::move(bytes));
}

// An unbound source makes this parameter unbound too, even if it had a value.
void TParam::AssignValue(const TParam& Source) {
  DataType = Source.DataType;
  value_ = Source.value_;
  bound_ = Source.bound_;
}

TParams::~TParams() = default;

TParam* TParams::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return items_[static_cast<std::size_t>(Index)].get();
}

TParam* TParams::CreateParam(TFieldType DataType, std::string Name) {
  items_.push_back(std::make_unique<TParam>(std::move(Name)));
  items_.back()->DataType = DataType;
  // Stays valid as the list grows, since the vector moves only the owning pointers; Clear destroys
  // the parameter.
  return items_.back().get();
}

void TParams::Clear() {
  items_.clear();
}

TParam* TParams::FindParam(std::string_view Name) const {
  for (const auto& p : items_)
    if (AnsiSameText(p->Name, Name)) return p.get();
  return nullptr;
}

TParam* TParams::ParamByName(std::string_view Name) const {
  TParam* p = FindParam(Name);
  if (p == nullptr) throw EDatabaseError("Parameter '" + std::string(Name) + "' not found");
  return p;
}
