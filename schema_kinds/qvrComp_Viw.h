// Views: the kind class with its owned column list.
#pragma once

#include <memory>
#include <string>

#include "schema/qvrClasses.h"

class TViwData : public TDbObj {
 public:
  explicit TViwData(TCustomObjs* AOwner);
  ~TViwData() override;
  std::string ClassName() const override { return "TViwData"; }

  TStringList* Columns() const { return columns_.get(); }

 private:
  std::unique_ptr<TStringList> columns_;
};
