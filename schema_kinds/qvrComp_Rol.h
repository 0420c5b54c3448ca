// Roles, logins and users: the kind class with its CREATE and DROP texts, including the
// system-procedure calls of Microsoft SQL Server and the guarded scripts of Adaptive
// Server Enterprise.
#pragma once

#include <cstdint>
#include <string>

#include "schema/qvrClasses.h"

// 0 role, 1 login, 2 user.
using TRoleKind = std::uint8_t;
inline constexpr TRoleKind rkRole = 0, rkLogin = 1, rkUser = 2;

class TRolData : public TDbObj {
 public:
  explicit TRolData(TCustomObjs* AOwner) : TDbObj(AOwner) { SetObjType(otRole); }
  std::string ClassName() const override { return "TRolData"; }

  std::string RoleOwner;   // named in the comment line of the generic CREATE ROLE
  bool IsAppRole = false;  // a Microsoft SQL Server application role
  std::string LoginName;   // the login of a user
  TRoleKind Kind = rkRole;
  // The initial password of a new Adaptive Server Enterprise login or Microsoft SQL Server
  // application role. Set by the application; empty by default.
  std::string Password;

  // "Role: ", "Login: " or "User: " + name, so one name can be all three.
  std::string GetKey() override;
  // The Microsoft SQL Server user form fills an empty LoginName with the name.
  std::string GetCreateDDL() override;
  // As GetCreateDDL; the Adaptive Server Enterprise login and role scripts switch back to
  // the structure's database before their end. No schema switch, NoScript not looked at.
  std::string GetCreateSQL() override;
  std::string GetDropDDL() override;

 private:
  std::string CreateText(bool SwitchBack);
  std::string ASECreateText(bool SwitchBack);
};
