// Schemas: the kind class with its CREATE SCHEMA and DROP SCHEMA texts.
#pragma once

#include <string>

#include "schema/qvrClasses.h"

class TSchData : public TDbObj {
 public:
  using TDbObj::TDbObj;
  std::string ClassName() const override { return "TSchData"; }

  std::string Authorization;  // the owner of a Microsoft SQL Server schema

  std::string GetCreateDDL() override;
  std::string GetDropDDL() override;
};
