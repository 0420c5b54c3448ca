// Roles, logins and users: the kind class.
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

  TRoleKind Kind = rkRole;
};
