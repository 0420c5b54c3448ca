// The root of the class tree: every class reports its exact name, since messages and
// generated comments show it ("TLocalSQLExec", "TExcData").
#pragma once

#include <string>

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  // The exact class name; every class that can appear in a message overrides it.
  virtual std::string ClassName() const { return "TObject"; }
};
