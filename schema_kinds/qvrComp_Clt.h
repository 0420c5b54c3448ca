// InterBase/Firebird collations: the kind class with its CREATE text (the drop text is the
// model's).
#pragma once

#include <string>

#include "schema/qvrClasses.h"

class TCltData : public TDbObj {
 public:
  explicit TCltData(TCustomObjs* AOwner) : TDbObj(AOwner) { SetObjType(otCollation); }
  std::string ClassName() const override { return "TCltData"; }

  std::string CharSet;        // FOR
  std::string BaseCollation;  // FROM
  std::string ExternalName;   // FROM EXTERNAL
  bool PadSpace = false;
  bool CaseSensitive = false;
  bool AccentSensitive = false;
  std::string Attributes;  // the collation's specific attributes

  // Empty outside InterBase/Firebird; every line ends with CR LF.
  std::string GetCreateDDL() override;
  // The create text alone: no schema switch, NoScript not looked at.
  std::string GetCreateSQL() override;
};
