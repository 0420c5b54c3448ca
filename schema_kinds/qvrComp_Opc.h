// PostgreSQL operator classes: the kind class with its key and its CREATE and DROP texts,
// and the operator and support-function entries it owns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "schema/qvrClasses.h"

class TStringList;

// One operator of an operator class; owned by the class, never filed.
class TOpcOprData : public TObject {
 public:
  std::string ClassName() const override { return "TOpcOprData"; }

  std::int32_t Strategy = 0;
  std::string OperatorName;  // the symbol, written as stored
  std::string LeftType;
  std::string RightType;

  // "OPERATOR n op" and the operand types.
  std::string GetText() const;
  // Nothing without operand types, else " (left, right)" with NONE for a missing one.
  std::string GetArgTypes() const;
};

// One support function of an operator class; owned by the class, never filed.
class TOpcFncData : public TObject {
 public:
  TOpcFncData();
  ~TOpcFncData() override;
  std::string ClassName() const override { return "TOpcFncData"; }

  TDbObj* Owner = nullptr;  // the operator class, which quotes the function name; not owned
  std::int32_t Support = 0;
  std::string FunctionName;

  // The argument types; objects attached to entries are owned.
  TStringList* ArgTypes() const { return argTypes_.get(); }

  // "FUNCTION n name(types)".
  std::string GetText() const;
  // "(" the argument types joined by ", " ")".
  std::string GetArgTypes() const;

 private:
  std::unique_ptr<TStringList> argTypes_;
};

class TOpcData : public TDbObj {
 public:
  explicit TOpcData(TCustomObjs* AOwner);
  ~TOpcData() override;
  std::string ClassName() const override { return "TOpcData"; }

  bool IsDefault = false;
  std::string ForType;
  std::string IndexMethod;  // written as stored
  std::string Storage;      // empty for none

  // Entries carry owned TOpcOprData and TOpcFncData items, in order.
  TStringList* Operators() const { return operators_.get(); }
  TStringList* Functions() const { return functions_.get(); }

  std::string GetCaption() override;
  // "name(method)".
  std::string GetKey() override;
  std::string GetCreateDDL() override;
  std::string GetDropDDL() override;

 private:
  std::unique_ptr<TStringList> operators_;
  std::unique_ptr<TStringList> functions_;
};
