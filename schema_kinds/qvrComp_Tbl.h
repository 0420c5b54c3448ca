// Tables: the kind class with its owned column list. Columns are TFldData objects owned
// by the table, keyed by name in definition order.
#pragma once

#include <memory>
#include <string>

#include "schema/qvrClasses.h"

class TTblData : public TDbObj {
 public:
  explicit TTblData(TCustomObjs* AOwner);
  ~TTblData() override;
  std::string ClassName() const override { return "TTblData"; }

  bool AlterMode = false;  // build the table without its computed columns
  bool Altered = false;    // the table was altered while a change script was built

  TStringList* Columns() const { return columns_.get(); }

  void SetAlterMode(bool Value) { AlterMode = Value; }
  void SetAltered(bool Value) { Altered = Value; }
  // The column list of a TABLE-typed column or parameter.
  std::string GetTableBody();

 private:
  std::unique_ptr<TStringList> columns_;
};
