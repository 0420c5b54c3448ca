// Packages (Oracle, Firebird 3 and later): the kind class. The package's declared part is
// Header, the body is Source; the form follows the structure's InterBase/Firebird version.
#pragma once

#include <string>

#include "schema/qvrClasses.h"

class TPkgData : public TDbObj {
 public:
  explicit TPkgData(TCustomObjs* AOwner) : TDbObj(AOwner) { SetObjType(otPackage); }
  std::string ClassName() const override { return "TPkgData"; }

  std::string Header;  // the package's declared part (its header)

  // The header; with a body, then the separator line and the body.
  std::string GetCreateDDL() override;
  std::string GetDropDDL() override;
  std::string GetHeaderDDL();
  std::string GetBodyDDL();

 private:
  TIBSQLServerVersionType Version() const;
};
