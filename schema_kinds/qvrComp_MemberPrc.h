// Member procedures and functions of an Oracle object type: the line each one adds to the
// type's definition.
#pragma once

#include <memory>
#include <string>

#include "schema_kinds/qvrComp_Prc.h"

class TMemberPrcData : public TPrcData {
 public:
  explicit TMemberPrcData(TCustomObjs* AOwner);
  ~TMemberPrcData() override;
  std::string ClassName() const override { return "TMemberPrcData"; }

  std::string ParamList;  // written directly after the name
  TOracleTypeModifiers* Modifiers() const { return modifiers_.get(); }

  std::string GetCreateDDL() override;

 private:
  std::unique_ptr<TOracleTypeModifiers> modifiers_;
};
