// Table constraints: the kind class with its constraint-kind codes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "schema/qvrClasses.h"

// Any byte may be stored; these are the kinds with a form of their own.
using TConstraintKind = std::uint8_t;
inline constexpr TConstraintKind ckPrimaryKey = 0, ckUnique = 1, ckForeignKey = 2, ckCheck = 3,
                                 ckDefault = 5, ckNotNull = 6, ckReference = 7;

class TCtrData : public TDbObj {
 public:
  explicit TCtrData(TCustomObjs* AOwner);
  ~TCtrData() override;
  std::string ClassName() const override { return "TCtrData"; }

  std::string TableName;
  TConstraintKind Kind = ckPrimaryKey;

  TStringList* Columns() const { return columns_.get(); }  // column names

  // The constraint clause; Inline gives the form written inside a column definition.
  std::string GetConstraintText(bool Inline);

 private:
  std::unique_ptr<TStringList> columns_;
};
