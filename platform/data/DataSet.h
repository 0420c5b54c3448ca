// The data-set base with its fields. A data set is a component with an active state and a
// forward cursor; descendants supply the rows through the Internal... steps. Fields hold the
// values of the current row and are looked up by name without regard to case.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/FieldValue.h"
#include "platform/rtl/Component.h"

class TStream;

class TField : public TObject {
 public:
  TField(std::string fieldName, TFieldType dataType)
      : FieldName(std::move(fieldName)), DataType(dataType) {}
  std::string ClassName() const override { return "TField"; }

  std::string FieldName;
  TFieldType DataType;

  bool IsNull() const { return value_.IsNull(); }
  std::string AsString() const { return value_.AsString(); }
  int AsInteger() const;  // EConvertError when the value does not fit
  std::int64_t AsLargeInt() const { return value_.AsLargeInt(); }
  double AsFloat() const { return value_.AsFloat(); }

  const TFieldValue& Value() const { return value_; }
  // Set by the data set when it moves to a row.
  void SetValue(TFieldValue value) { value_ = std::move(value); }

 private:
  TFieldValue value_;
};

// A field of a blob column; its bytes are its text.
class TBlobField : public TField {
 public:
  using TField::TField;
  std::string ClassName() const override { return "TBlobField"; }
  std::int64_t BlobSize() const { return static_cast<std::int64_t>(AsString().size()); }
  void SaveToStream(TStream& Stream) const;
};

class TFields : public TObject {
 public:
  std::string ClassName() const override { return "TFields"; }

  int Count() const { return static_cast<int>(items_.size()); }
  // Raises EListError for an index out of range.
  TField* Fields(int Index) const;
  TField* operator[](int Index) const { return Fields(Index); }
  TField* Add(std::unique_ptr<TField> Field);
  void Clear() { items_.clear(); }

  // The first field of that name (ignoring case), or null.
  TField* FindField(std::string_view FieldName) const;
  // As FindField; raises EDatabaseError "Field 'NAME' not found" when absent.
  TField* FieldByName(std::string_view FieldName) const;

 private:
  std::vector<std::unique_ptr<TField>> items_;
};

class TDataSet : public TComponent {
 public:
  explicit TDataSet(TComponent* AOwner);
  ~TDataSet() override;
  std::string ClassName() const override { return "TDataSet"; }

  bool Active() const { return active_; }
  // Opening runs InternalOpen and keeps the data set active only when the cursor opened;
  // closing runs InternalClose.
  void SetActive(bool Value);
  virtual void Open() { SetActive(true); }
  virtual void Close() { SetActive(false); }

  virtual void First();
  virtual void Next();
  virtual void Last();
  virtual bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }

  virtual TFields* Fields() const { return fields_.get(); }
  // Raises EDatabaseError when there is no such field.
  virtual TField* FieldByName(std::string_view FieldName) const;
  TField* FindField(std::string_view FieldName) const;

 protected:
  // Descendants open and close their cursor here and say whether it is open.
  virtual void InternalOpen() {}
  virtual void InternalClose() {}
  virtual bool IsCursorOpen() const { return false; }
  // Moves to the first row (true when there is one) or the next one (false at the end).
  virtual bool InternalFirst() { return false; }
  virtual bool InternalNext() { return false; }

  void SetEof(bool eof) { eof_ = eof; }
  void SetBof(bool bof) { bof_ = bof; }

 private:
  std::unique_ptr<TFields> fields_;
  bool active_ = false;
  bool eof_ = true;
  bool bof_ = true;
};
