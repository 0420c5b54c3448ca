// Domains and user-defined types: SQL domains, MSSQL/ASE user types and XML schema
// collections, Oracle object, VARRAY and nested-table types, and PostgreSQL composite and
// base types, with the walk steps that keep domains and their users in order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "schema/qvrClasses.h"

// A PostgreSQL type definition.
class TPGTypeOptions {
 public:
  TPGTypeOptions();
  ~TPGTypeOptions();

  bool IsType = false;  // CREATE TYPE rather than CREATE DOMAIN
  std::string Input;
  std::string Output;
  std::string Receive;
  std::string Send;
  std::string Analyze;
  std::int32_t InternalLength = 0;  // written when 0 or more; -1 leaves it out
  std::int32_t ExternalLength = 0;  // written when 0 or more; -1 leaves it out
  bool PassedByValue = false;
  std::uint8_t Alignment = 0;  // a TSQLDataType code whose lower-case name is written; 0 none
  std::string Storage;
  std::string Default;
  std::string Delimiter;

  // The element type; null when none is set.
  TFldData* Element() const { return element_.get(); }
  void SetElement(std::unique_ptr<TFldData> Value);
  // Attributes of a composite type: name to owned TFldData.
  TStringList* Attributes() const { return attributes_.get(); }

 private:
  std::unique_ptr<TFldData> element_;
  std::unique_ptr<TStringList> attributes_;
};

// The PostgreSQL type body after CREATE TYPE and the name.
void GetPGTypeBody(const TPGTypeOptions& Options, std::string& Text);

// Key, the key of an Oracle type that Obj refers to, as that type's CREATE, ALTER and DROP
// name it where Obj's structure holds the type; otherwise as stored where plain and quoted
// otherwise.
std::string OracleTypeReference(TDbObj& Obj, std::string_view Key);
// The type (domain) keyed Key in the structure that holds Obj, or null.
TDmnData* FindStructureType(const TDbObj& Obj, std::string_view Key);

// Oracle type forms of TDmnData::OracleKind.
inline constexpr std::uint8_t okObject = 2, okVarray = 3, okNestedTableAs = 4, okNestedTableIs = 5;

class TDmnData : public TDbObj {
 public:
  explicit TDmnData(TCustomObjs* AOwner);
  ~TDmnData() override;
  std::string ClassName() const override { return "TDmnData"; }

  // The base type of a domain or user type, the element type of a VARRAY or nested table.
  TFldData* BaseType() const { return baseType_.get(); }  // its Parent is the domain
  std::string PhysicalType;  // "XML SCHEMA COLLECTION" marks an MSSQL schema collection
  std::uint8_t OracleKind = 0;
  std::int32_t VarrayLimit = 0;
  // Name to owned TFldData (attributes) or TMemberPrcData (members), in order.
  TStringList* Attributes() const { return attributes_.get(); }
  TStringList* Members() const { return members_.get(); }
  TStringList* AddedAttributes() const { return addedAttributes_.get(); }
  bool Cascade = false;
  std::string TimestampText;
  std::string OidText;
  std::string SuperType;
  TOracleTypeModifiers* Modifiers() const { return modifiers_.get(); }
  TPGTypeOptions* PGType() const { return pgType_.get(); }
  bool CreateType = false;  // MSSQL/ASE: CREATE TYPE ... FROM

  std::string GetCaption() override;
  std::string GetCreateDDL() override;
  void DoBeforeDrop() override;
  void DoAfterDrop() override;
  void DoBeforeCreate() override;
  std::string GetDropDDL() override;

  std::string GetOracleTypeDDL();
  std::string GetPGTypeDDL();
  // The Oracle type as its CREATE, ALTER, DROP and the grants on it name it: [schema "."]
  // name, each part as stored where plain and quoted otherwise; without a schema the name
  // as stored where plain.
  std::string OracleTypeName();

 private:
  bool IsXMLSchemaCollection() const;
  // SuperType as the supertype's own texts name it when the structure holds that type;
  // otherwise as stored where plain.
  std::string OracleSuperTypeName();
  std::string AttributeList(const TStringList* List);
  std::string MemberList();

  // Declared so that destruction frees PGType, Modifiers, Members, AddedAttributes,
  // Attributes and BaseType in this order.
  std::unique_ptr<TFldData> baseType_;
  std::unique_ptr<TStringList> attributes_;
  std::unique_ptr<TStringList> addedAttributes_;
  std::unique_ptr<TStringList> members_;
  std::unique_ptr<TOracleTypeModifiers> modifiers_;
  std::unique_ptr<TPGTypeOptions> pgType_;
};
