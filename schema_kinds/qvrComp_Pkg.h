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
  // The package as its header, body and drop name it, and the grants on it: Oracle
  // [schema "."] name, each part as stored where plain and quoted otherwise; without a
  // schema, and in every other dialect, the name as stored where plain.
  std::string PackageName();

 private:
  TIBSQLServerVersionType Version() const;
};
