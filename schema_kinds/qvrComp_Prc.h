// Stored procedures and functions: the kind class with its owned parameter and output
// lists, its CREATE, ALTER and DROP texts per dialect, the empty bodies that the
// dependency walk uses, and the walk steps that routines adapt.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "schema/qvrClasses.h"

// MySQL routine characteristics: bit numbers of TPrcData::Characteristics.
enum TMySQLRoutineCharacteristic : std::uint8_t {
  mcLanguageSQL,
  mcDeterministic,
  mcNotDeterministic,
  mcContainsSQL,  // writes nothing
  mcNoSQL,
  mcReadsSQLData,
  mcModifiesSQLData,
  mcSecurityDefiner,
  mcSecurityInvoker
};

// Oracle: [Schema "."] Name as every text on a routine, a package or a type writes it (its
// CREATE, ALTER, DROP and the grants on it), each part quoted by Quoter as a table's name
// is: a lower-case name keeps its case only in quotes.
std::string OracleRoutineName(TDbObj& Quoter, std::string_view Schema, std::string_view Name);

class TPrcData : public TDbObj {
 public:
  explicit TPrcData(TCustomObjs* AOwner);
  ~TPrcData() override;
  std::string ClassName() const override { return "TPrcData"; }

  bool Emptied = false;  // created or altered with the empty body

  // Name to owned TFldData, in definition order. Outputs: the result columns of a
  // procedure, or the return value of a function as the first entry.
  TStringList* Params() const { return params_.get(); }
  TStringList* Outputs() const { return outputs_.get(); }

  bool TableResult = false;      // MSSQL/ASE: RETURNS TABLE
  std::int32_t GroupNumber = 0;  // MSSQL procedure group; 0 none
  bool IsFunction = false;
  std::string ObjectFile;   // PostgreSQL routine from an object file ...
  std::string LinkSymbol;   // ... and its link symbol
  std::string Language;     // a language makes parameters write their direction first
  std::string Volatility;   // PostgreSQL, written as stored
  bool Strict = false;      // PostgreSQL STRICT; ASE external: returns null on null input
  std::string ResultType;   // PostgreSQL RETURNS text; empty: the first output's type
  bool SetOf = false;       // PostgreSQL RETURNS SETOF
  std::string WithOptions;  // MSSQL/ASE text after WITH
  // ASE external routine clauses.
  bool ModifiesSqlData = false;
  std::int32_t DynamicResultSets = 0;
  bool Deterministic = false;
  bool Exportable = false;
  std::string ParameterStyle;
  std::string ExternalName;
  std::uint16_t Characteristics = 0;  // bit set of TMySQLRoutineCharacteristic

  std::string GetCaption() override;
  std::string GetKey() override;
  std::string GetCreateDDL() override;
  void DoBeforeDrop() override;
  void DoBeforeCreate() override;
  std::string GetDropDDL() override;
  std::string GetAlterDDL() override;

  // The routine text after CREATE, ALTER or CREATE OR REPLACE, with Body as the body.
  std::string GetIBText(const std::string& Body);
  std::string GetASAText(const std::string& Body);
  std::string GetMySQLText(const std::string& Body);
  std::string GetTSQLText(const std::string& Body);
  std::string GetOracleText(const std::string& Body);
  std::string GetPGText(const std::string& Body);

  // The parameter list and result clause of the dialect.
  std::string GetParamText(bool WithReturns);
  std::string GetEmptyBody();
  std::string GetEmptyCreateDDL();
  // Gives an existing routine the empty body; with AddAlter also writes the ALTER.
  void MakeEmpty(bool AddAlter);
  // Sets Emptied here and on the Counterpart.
  void SetEmptied(bool Value);
  bool ReturnsTable();
  // The word by which PostgreSQL statements name the routine's kind: "PROCEDURE" for a
  // procedure from server version 11 on, which has procedures, "FUNCTION" otherwise.
  std::string PGKindWord() const;

 private:
  // True when Source already is the empty body; both sides are trimmed, since SetSource
  // trims the blank that several empty bodies begin with.
  bool HasEmptyBody();
  std::string OwnerDotName();
  std::string PGEmptyBody();
  std::string PGLanguage(std::string_view Body);
  // Oracle: [schema "."] name, each part as stored where plain and quoted otherwise.
  std::string OracleName();

  std::unique_ptr<TStringList> params_;
  std::unique_ptr<TStringList> outputs_;
};
