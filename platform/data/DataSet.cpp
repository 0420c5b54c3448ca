// The data-set base and its fields.
#include "platform/data/DataSet.h"

#include <limits>

#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

// Tracks whether a data set is open and where its cursor stands, and looks up fields by name.
// SetActive and the moves call a descendant's Internal steps and turn their results into the
// active, eof and bof flags. Opening leaves eof and bof as they were unless InternalOpen sets
// them, and Next does nothing while eof is true.
int TField::AsInteger() const {
  std::int64_t v = value_.AsLargeInt();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    throw EConvertError("'" + value_.AsString() + "' is not a valid integer value");
  return static_cast<int>(v);
}

void TBlobField::SaveToStream(TStream& Stream) const {
  std::string bytes = AsString();
  Stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

TField* TFields::Fields(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return items_[static_cast<std::size_t>(Index)].get();
}

TField* TFields::Add(std::unique_ptr<TField> Field) {
  items_.push_back(std::move(Field));
  // The list owns the field through a heap pointer, so the returned address survives later growth,
  // until Clear.
  return items_.back().get();
}

TField* TFields::FindField(std::string_view FieldName) const {
  for (const auto& f : items_)
    if (AnsiSameText(f->FieldName, FieldName)) return f.get();
  return nullptr;
}

TField* TFields::FieldByName(std::string_view FieldName) const {
  TField* f = FindField(FieldName);
  if (f == nullptr) throw EDatabaseError("Field '" + std::string(FieldName) + "' not found");
  return f;
}

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner), fields_(std::make_unique<TFields>()) {}

TDataSet::~TDataSet() = default;

void TDataSet::SetActive(bool Value) {
  if (Value == active_) return;
  if (Value) {
    InternalOpen();
    // Assigned after InternalOpen, so an exception there leaves the set inactive.
    active_ = IsCursorOpen();
    return;
  }
  InternalClose();
  active_ = false;
  eof_ = bof_ = true;
}

void TDataSet::First() {
  if (!active_) return;
  bof_ = true;
  // With no rows, bof and eof are both true.
  eof_ = !InternalFirst();
}

void TDataSet::Next() {
  if (!active_ || eof_) return;
  bof_ = false;
  eof_ = !InternalNext();
}

// Reaches the end by stepping over each remaining row, so the cost grows with the rows left.
void TDataSet::Last() {
  if (!active_) return;
  while (!eof_) Next();
}

TField* TDataSet::FieldByName(std::string_view FieldName) const {
  TField* f = FindField(FieldName);
  if (f == nullptr) throw EDatabaseError("Field '" + std::string(FieldName) + "' not found");
  return f;
}

// A descendant may hold no field list at all (the abstract query): then nothing is found.
TField* TDataSet::FindField(std::string_view FieldName) const {
  const TFields* fields = Fields();
  return fields == nullptr ? nullptr : fields->FindField(FieldName);
}
