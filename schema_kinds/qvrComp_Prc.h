// Stored procedures and functions: the kind class with its owned parameter and output
// lists, and the empty-body operations that the dependency walk uses.
#pragma once

#include <memory>
#include <string>

#include "schema/qvrClasses.h"

class TPrcData : public TDbObj {
 public:
  explicit TPrcData(TCustomObjs* AOwner);
  ~TPrcData() override;
  std::string ClassName() const override { return "TPrcData"; }

  bool IsFunction = false;
  bool Emptied = false;  // created or altered with the empty body
  std::string Language;  // a language makes parameters write their direction first

  // Name to owned TFldData, in definition order.
  TStringList* Params() const { return params_.get(); }
  TStringList* Outputs() const { return outputs_.get(); }

  std::string GetEmptyBody();
  // Gives the routine its empty body; with AddAlter also writes the altering statement.
  void MakeEmpty(bool AddAlter);
  std::string GetEmptyCreateDDL();
  // Sets Emptied here and on the Counterpart.
  void SetEmptied(bool Value);
  bool ReturnsTable();
  std::string GetParamText(bool WithReturns);

 private:
  std::unique_ptr<TStringList> params_;
  std::unique_ptr<TStringList> outputs_;
};
