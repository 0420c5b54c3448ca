// PostgreSQL operators: the kind class with its key and its CREATE and DROP texts, which
// are PostgreSQL syntax whatever the owner's server type.
#pragma once

#include <string>

#include "schema/qvrClasses.h"

class TOprData : public TDbObj {
 public:
  using TDbObj::TDbObj;
  std::string ClassName() const override { return "TOprData"; }

  // Name is the operator symbol, written as stored. The clause values are types,
  // operators and functions, also written as stored; only Procedure is quoted.
  std::string Procedure;
  std::string LeftArg;   // empty for a prefix operator
  std::string RightArg;  // empty for a postfix operator
  std::string Commutator;
  std::string Negator;
  std::string Restrict;
  std::string Join;
  bool Hashes = false;
  bool Merges = false;
  std::string Sort1;
  std::string Sort2;
  std::string LtCmp;
  std::string GtCmp;

  // The key: operators of one symbol with other operand types are listed apart.
  std::string GetCaption() override;
  std::string GetKey() override;
  std::string GetCreateDDL() override;
  std::string GetDropDDL() override;

  // "(left, right)" with NONE for a missing operand.
  std::string GetArgTypes() const;
};
