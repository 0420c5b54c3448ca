// Table constraints: the kind class with its constraint-kind and referential-action
// codes, its clause, ADD and DROP texts (also for constraints without a name) and the walk
// steps that order keys, foreign keys and tables around it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "schema/qvrClasses.h"

// Any byte may be stored; these are the kinds with a form of their own.
using TConstraintKind = std::uint8_t;
inline constexpr TConstraintKind ckPrimaryKey = 0, ckUnique = 1, ckForeignKey = 2, ckCheck = 3,
                                 ckDefault = 5, ckNotNull = 6, ckReference = 7;

// ON UPDATE / ON DELETE action; 0 writes nothing.
using TReferentialAction = std::uint8_t;
inline constexpr TReferentialAction raNone = 0, raRestrict = 1, raCascade = 2, raSetDefault = 3,
                                    raSetNull = 4;

class TCtrData : public TDbObj {
 public:
  explicit TCtrData(TCustomObjs* AOwner);
  ~TCtrData() override;
  std::string ClassName() const override { return "TCtrData"; }

  TConstraintKind Kind = ckPrimaryKey;
  TOraclePhysicalAttributes* PhysicalAttributes() const { return physicalAttributes_.get(); }
  std::string TableName;
  std::string RefTable;
  std::string RefSchema;  // MSSQL schema of the referenced table
  // Key column names in order; an entry may carry an owned TFldData.
  TStringList* Columns() const { return columns_.get(); }
  std::string RefOwner;  // ASA owner of the referenced table
  std::string RoleName;  // ASA foreign-key role name
  // Referenced column names in order; objects owned as in Columns.
  TStringList* RefColumns() const { return refColumns_.get(); }
  std::uint8_t Match = 0;  // PostgreSQL: 1 full, 2 partial, 0 none
  TReferentialAction OnUpdate = raNone;
  TReferentialAction OnDelete = raNone;
  bool DescIndex = false;
  // InterBase: the key's index; MySQL: a unique key's index; others: a clause text.
  std::string IndexName;
  bool CheckOnCommit = false;
  bool Clustered = false;
  bool NotForReplication = false;
  bool Deferrable = false;
  bool InitiallyDeferred = false;
  bool Deferred = false;  // "DEFERRABLE INITIALLY DEFERRED" on a line of its own

  // Name, else AltName, else the ADD text.
  std::string GetCaption() override;
  // The base key where the server keeps one constraint name per schema; "TableName.Name"
  // (after the schema where the base key has one) where it keeps one per table. A nameless
  // constraint is keyed by its ADD text with no name quoted.
  std::string GetKey() override;
  // Whether two tables of one schema may each hold a constraint of this kind and name.
  bool NamedPerTable() const;
  std::string GetCreateDDL() override;
  // Keys: reconnect under InterBase/Firebird, then drop the foreign keys that use them.
  void DoBeforeDrop() override;
  // Creates the tables and table columns the constraint depends on.
  void DoBeforeCreate() override;
  std::string GetDropDDL() override;

  // The constraint clause; Inline gives the form written inside a column definition.
  std::string GetConstraintText(bool Inline);
  std::string GetNotNullModifyText();
  std::string GetUsingIndexClause();
  // Quoted names joined by ", "; a foreign key's GetRefColumnList equals the
  // GetColumnList of the key it references when they name the same columns.
  std::string GetColumnList();
  std::string GetRefColumnList();

 private:
  std::string ForeignKeyText();
  // "ALTER TABLE " and the quoted table (with its owner or schema): the ADD and drop forms.
  std::string AlterTableRef();
  std::string NamelessDropDDL();

  std::unique_ptr<TOraclePhysicalAttributes> physicalAttributes_;
  std::unique_ptr<TStringList> columns_;
  std::unique_ptr<TStringList> refColumns_;
};
