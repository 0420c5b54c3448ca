// Grants: privileges of a grantee on an object, membership of a role, or statement and
// system permissions, with their GRANT and REVOKE texts per dialect; and the privilege set.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "schema/qvrClasses.h"

// A set of up to 48 privileges: element n is bit n mod 8 of byte n div 8.
class TPrivilegeSet {
 public:
  static constexpr int Size = 48;

  constexpr TPrivilegeSet() = default;
  constexpr TPrivilegeSet(std::initializer_list<int> Elements) {
    for (int e : Elements) Include(e);
  }
  constexpr void Include(int Element) {
    if (Element >= 0 && Element < Size) bytes_[Element / 8] |= std::uint8_t(1u << (Element % 8));
  }
  constexpr void Exclude(int Element) {
    if (Element >= 0 && Element < Size) bytes_[Element / 8] &= std::uint8_t(~(1u << (Element % 8)));
  }
  constexpr bool Contains(int Element) const {
    return Element >= 0 && Element < Size && ((bytes_[Element / 8] >> (Element % 8)) & 1) != 0;
  }
  constexpr bool Empty() const {
    for (std::uint8_t b : bytes_)
      if (b != 0) return false;
    return true;
  }
  friend constexpr bool operator==(const TPrivilegeSet&, const TPrivilegeSet&) = default;

 private:
  std::uint8_t bytes_[6] = {0, 0, 0, 0, 0, 0};
};

// The word written for each privilege; empty for the unused elements.
extern const std::string_view PrivilegeWords[TPrivilegeSet::Size];

class TGntData : public TDbObj {
 public:
  explicit TGntData(TCustomObjs* AOwner);
  ~TGntData() override;
  std::string ClassName() const override { return "TGntData"; }

  std::string RawText;  // a complete grant text, written unchanged
  TPrivilegeSet Privileges;
  std::string Grantee;
  TObjType GranteeKind = otNone;
  std::string ObjectName;  // the object of the privileges, or the granted role
  // 23 (role) means role membership; 0 without ObjectName means statement or system
  // permissions.
  TObjType ObjectKind = otNone;
  std::int32_t GrantOption = 0;  // 1 means WITH GRANT (ADMIN) OPTION

  // The columns of a column-level grant; owned.
  TStringList* Columns() const { return columns_.get(); }

  // The create text under InterBase/Firebird SQL dialect 1 (names unquoted there).
  std::string GetKey() override;
  std::string GetCreateDDL() override;
  // REVOKE ... FROM ...
  std::string GetDropDDL() override;

  // " (" + quoted columns + ")", or empty.
  std::string GetColumnList();
  // The privilege words, the column list and " ON " + the object.
  std::string GetPrivilegeText();
  // A kind word for routines, triggers, views, roles and packages, then the quoted grantee.
  std::string GetGranteeText();
  std::string GetOracleGrantDDL();
  // Microsoft SQL Server and Adaptive Server Enterprise.
  std::string GetTSQLGrantDDL();

 private:
  // The object after ON, named as its own CREATE names it.
  std::string GrantObjectName();
  // The privilege words and the column list.
  std::string GrantedText();
  // " ON ", the object's kind word where the server writes one, and the object.
  std::string OnObjectText();
  // The routine in the structure that the grant's object names, or null.
  TPrcData* GrantedRoutine() const;

  std::unique_ptr<TStringList> columns_;
};
