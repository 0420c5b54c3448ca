// The one holder of a data type in the schema model: a column of a table or view, a
// parameter or result of a routine, the type holder of a domain or generator. Also the
// data-type codes and their name table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "schema/qvrClasses.h"

// 0 to 96 index DataTypeNames; 97 is a domain or user-defined type named by DomainName.
using TSQLDataType = std::uint8_t;
inline constexpr int DataTypeNameCount = 97;
inline constexpr TSQLDataType dtDomain = 97;
extern const std::string_view DataTypeNames[DataTypeNameCount];

// The name of a type code; empty for 97 and every code past the table.
std::string_view DataTypeName(TSQLDataType DataType);

// 0 none, 1 IN, 2 OUT, 3 INOUT, 4 VARIADIC.
using TParamDirection = std::uint8_t;

struct TArrayBound {
  std::int32_t Lower = 0;
  std::int32_t Upper = 0;
};

class TFldData : public TDbObj {
 public:
  // A table parent gives the column its identity generator.
  TFldData(TCustomObjs* AOwner, TDbObj* AParent);
  ~TFldData() override;
  std::string ClassName() const override { return "TFldData"; }

  std::string DefaultValue;  // as written; read through GetDefaultValue
  TSQLDataType DataType = 0;
  std::int32_t Length = 0;  // -1 = MAX, 0 = none given
  std::int32_t Precision = 0;
  std::int32_t Scale = 0;
  bool Nullable = true;
  bool Unsigned = false;
  bool ZeroFill = false;
  bool Binary = false;
  bool AutoIncrement = false;
  std::string DomainName;
  std::string TypeSchema;
  std::string TableName;
  TDbObj* Parent = nullptr;  // not owned
  std::string CharSet;
  std::string CheckExpression;
  std::string CheckName;
  std::string Collation;
  std::int32_t SubType = 0;
  std::int32_t SegmentSize = 0;
  bool TypeOf = false;
  std::string TypeOfTable;
  std::string TypeOfColumn;
  std::vector<TArrayBound> ArrayBounds;
  TParamDirection ParamDirection = 0;
  bool ByValue = false;
  bool ByDescriptor = false;
  std::int32_t ReturnParameter = 0;
  bool Deterministic = false;
  std::int32_t SortOrder = 0;
  bool Identity = false;
  std::int32_t IdentitySeed = 0;
  std::int32_t IdentityIncrement = 0;
  char GeneratedKind = '\0';  // 'A' ALWAYS, 'D' BY DEFAULT, blank or NUL none
  std::string GeneratedExpression;
  bool RowGuidCol = false;
  bool Persisted = false;
  std::string XMLSchemaCollection;
  bool IsRef = false;
  bool WithTimeZone = false;
  bool WithLocalTimeZone = false;
  std::int32_t Logged = -1;   // DB2: -1 unset, 0 NOT LOGGED, 1 LOGGED
  std::int32_t Compact = -1;  // DB2: -1 unset, 0 NOT COMPACT, 1 COMPACT
  bool ForBitData = false;
  bool JavaType = false;
  std::string JavaClassName;

  TStringList* Values() const { return values_.get(); }  // ENUM / SET values
  TGnrData* IdentityGenerator() const { return identityGenerator_.get(); }
  TTblData* TableType() const { return tableType_.get(); }
  // Takes ownership of the columns of a TABLE-typed parameter or type.
  void SetTableType(std::unique_ptr<TTblData> Value);

  // A value in double quotes comes back in single quotes (inner single quotes doubled).
  std::string GetDefaultValue() const;
  // The type text of the InterBase/Firebird family.
  std::string GetTypeText();
  // What follows the name in a column or parameter definition, by dialect.
  std::string GetColumnDef();
  // True for a parameter of a routine with a language: it writes its direction first.
  bool HasDirectionPrefix() const;

  std::string GetIBColumnDef();
  std::string GetASAColumnDef();
  std::string GetMySQLColumnDef();
  std::string GetOracleColumnDef();
  std::string GetMSSQLColumnDef();
  std::string GetPGColumnDef();
  std::string GetDB2ColumnDef();
  std::string GetASEColumnDef();
  // True for a parameter of a procedure or function (its parent is a TPrcData).
  bool IsParameter() const;

  std::string GetCaption() override;
  std::string GetCreateDDL() override;
  void DoBeforeDrop() override;
  void DoAfterDrop() override;
  void DoBeforeCreate() override;
  std::string GetCreateSQL() override;
  std::string GetDropDDL() override;

 private:
  // The default of the domain named by DomainName in the owner structure; Found tells
  // whether such a domain was found.
  std::string DomainDefault(bool& Found) const;

  std::unique_ptr<TStringList> values_;
  std::unique_ptr<TGnrData> identityGenerator_;
  std::unique_ptr<TTblData> tableType_;
};
