// Domains and user-defined types: the kind class with its owned base type.
#pragma once

#include <memory>
#include <string>

#include "schema/qvrClasses.h"

class TDmnData : public TDbObj {
 public:
  explicit TDmnData(TCustomObjs* AOwner);
  ~TDmnData() override;
  std::string ClassName() const override { return "TDmnData"; }

  std::string PhysicalType;  // "XML SCHEMA COLLECTION" marks an MSSQL schema collection

  TFldData* BaseType() const { return baseType_.get(); }  // its Parent is the domain

 private:
  std::unique_ptr<TFldData> baseType_;
};
