// InterBase/Firebird external functions: the kind class with its DECLARE text and the
// walk steps that drop and re-create the views and computed columns using the function.
#pragma once

#include <memory>
#include <string>

#include "schema/qvrClasses.h"

class TUdfData : public TDbObj {
 public:
  explicit TUdfData(TCustomObjs* AOwner);
  ~TUdfData() override;
  std::string ClassName() const override { return "TUdfData"; }

  // The arguments in order (TFldData, keyed by name); the list owns them.
  TStringList* Params() const { return params_.get(); }
  TFldData* Returns() const { return returns_.get(); }
  std::string EntryPoint;
  std::string ModuleName;
  bool FreeIt = false;

  std::string GetCreateDDL() override;
  // Drops the views and computed columns that use the function (target side).
  void DoBeforeDrop() override;
  // Creates again those that the source has and the target now lacks (source side).
  void DoAfterDrop() override;

 private:
  std::unique_ptr<TStringList> params_;
  std::unique_ptr<TFldData> returns_;
};
