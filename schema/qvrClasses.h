// The schema object model: the base of every schema object (TDbObj) with its dependency
// entries (TDependObj), and the structure container (TCustomObjs, TObjs) that files the
// objects in one sorted list per kind and carries the server type and options by which
// they render their DDL.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/qvrDBOptions.h"
#include "core/qvrServerVersions.h"
#include "core/qvrTypes.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/StringList.h"

class TASAServerOptions;
class TASEServerOptions;
class TConnectionOptions;
class TCustomObjs;
class TCustomSQLExec;
class TDB2ServerOptions;
class TDbObj;
class TDmnData;
class TExcData;
class TFldData;
class TGnrData;
class TIBServerOptions;
class TIdxData;
class TMSSQLServerOptions;
class TMySQLServerOptions;
class TOracleServerOptions;
class TPGSQLServerOptions;
class TPkgData;
class TPrcData;
class TRolData;
class TSchemaComparer;
class TScriptOptions;
class TStructureOrigin;
class TTblData;
class TTrgData;
class TViwData;

// The library setting that every new structure puts into its connection options as the
// administrator password. Empty unless the application sets one.
extern std::string DefaultAdminPassword;

// The hook that receives the message of a refusal: a per-object file that could not be
// written, a constraint that AddObject refuses because another holds its key, a name that
// the server would cut. DefaultErrorHook does nothing; an application may store its own
// procedure.
using TErrorHookProc = std::function<void(const std::string& Message)>;
void DefaultErrorHook(const std::string& Message);
extern TErrorHookProc ErrorHook;

// Options value after creation; bit $400000 switches description statements on.
inline constexpr std::uint32_t DefaultObjsOptions = 0x7FFFFF;
inline constexpr std::uint32_t optDescriptions = 0x400000;

// Quotes Name for the dialect of ServerType (the InterBase/Firebird version and SQL dialect
// decide there; the other dialects ignore them).
std::string QuoteIdentForServer(std::string_view Name, TServerType ServerType,
                                TIBSQLServerVersionType ServerVersion, std::uint8_t SQLDialect);

// Makes Text safe to stand inside a generated comment: "*/" and "/*" are broken up so the
// text can neither end the comment nor open a nested one; with SingleLine, line breaks
// become blanks so a line comment stays one line.
std::string SafeCommentText(std::string_view Text, bool SingleLine);

// ---------------------------------------------------------------------------------------
// The base of every schema object.
class TDbObj : public TObject {
 public:
  explicit TDbObj(TCustomObjs* AOwner);
  // Frees the dependency entries of both lists; targets and other objects' entries stay.
  ~TDbObj() override;
  std::string ClassName() const override { return "TDbObj"; }

  TDbObj* Counterpart = nullptr;  // the same object in the partner structure; not owned
  std::string Description;
  std::string Source;            // body text; normally written through SetSource
  TCustomObjs* Owner = nullptr;  // not owned
  bool Exists = true;
  std::string SourceDDL;
  std::string LoadedDDL;
  std::string Schema;
  int Id = -1;
  std::string AltName;
  std::string StatementText;
  std::string OwnerName;
  bool QuotedIdentifier = false;
  bool AnsiNulls = false;
  bool NoScript = false;

  // Dependents and dependencies: unsorted, keyed by the other object's name, each entry a
  // TDependObj owned by the list.
  TStringList* UsedBy() const { return usedBy_.get(); }
  TStringList* DependsOn() const { return dependsOn_.get(); }

  // Virtual operations, in slot order.
  virtual bool GetExists();
  // Also sets the Counterpart's Exists field (the field, not its virtual setter).
  virtual void SetExists(bool Value);
  virtual std::string GetCaption();
  virtual int GetId();
  virtual std::string GetKey();
  virtual std::string GetCreateDDL();
  virtual std::string GetNormalizedDDL();
  virtual void CreateDependDef();
  virtual void DropDependDef();
  virtual void DoBeforeDrop();
  virtual void DoAfterDrop();
  virtual void DoBeforeCreate();
  virtual void DoAfterCreate();
  virtual std::string GetCreateSQL();
  virtual std::string GetDropDDL();
  virtual std::string GetAlterDDL();
  virtual std::string GetSourceDDL();
  virtual std::string MakeComment(std::string_view Text);
  virtual std::string QuoteName(std::string_view Name);
  virtual std::string GetDescriptionDDL();

  const std::string& GetName() const { return name_; }
  // Upper-cases under MSSQL unless the owner's compare options keep identifiers' case.
  void SetName(std::string_view S);
  TObjType GetObjType() const { return objType_; }
  void SetObjType(TObjType Value) { objType_ = Value; }
  // Line breaks made CR LF, then bytes <= blank trimmed from both ends.
  void SetSource(std::string_view S);

  // The structure whose settings the object renders by: null without an owner, the partner
  // when the owner takes the partner's settings, else the owner.
  const TCustomObjs* SettingsOwner() const;
  // The server type the object renders for, from SettingsOwner; none without an owner.
  TServerType GetServerType() const;
  // The InterBase/Firebird options under the same rule; null without an owner.
  TIBServerOptions* GetIBServerOptions() const;
  // The PostgreSQL server version under the same rule; a fresh option's without an owner.
  TPGSQLServerVersionType GetPGServerVersion() const;
  std::uint32_t GetOwnerOptions() const;
  // The owner's output executor; null without an owner or executor.
  TCustomSQLExec* GetScript() const;
  std::string GetQualifiedName();
  std::string GetNamePrefix() const;
  std::string GetNameWithoutPrefix() const;
  std::string GetNameWithPartnerPrefix() const;

  // True when an active DependsOn entry targets another object that does not exist.
  bool HasMissingDependency();

  // Description statements by dialect; GetDescriptionDDL picks one by server type.
  TUpdateDescriptionType GetUpdateDescriptionType() const;
  std::string GetIBDescriptionDDL();
  std::string GetASADescriptionDDL();
  std::string GetMySQLDescriptionDDL();
  std::string GetOracleDescriptionDDL();
  std::string GetMSSQLDescriptionDDL();
  std::string GetPGDescriptionDDL();

 protected:
  // The comment line that opens every drop text, with its line break.
  std::string DropCommentLine() const;

 private:
  std::string name_;
  TObjType objType_ = otNone;
  std::unique_ptr<TStringList> usedBy_;
  std::unique_ptr<TStringList> dependsOn_;
  friend class TWalkGuard;
  std::uint8_t walkSteps_ = 0;  // the TWalkGuard walks this object is inside
};

// True when Obj is a T (or a descendant of it); false for null.
template <class T>
bool IsA(const TDbObj* Obj) {
  return dynamic_cast<const T*>(Obj) != nullptr;
}

// The owner qualifier of an ASA table, view or routine: OwnerName quoted by Quoter, or DBA
// when the object has no owner.
std::string ASAOwnerQualifier(TDbObj& Quoter, std::string_view OwnerName);

// True when a stored body is the empty body: both are compared trimmed, since a stored
// body is trimmed while empty bodies may start with a blank, so that a body that was
// emptied once is not emptied (and its ALTER written) again.
bool IsEmptyBody(std::string_view Source, std::string_view EmptyBody);

// Marks an object as inside one walk for the length of a scope, so that a cycle of
// dependencies that leads back to the object can end there. Entered() is false when the
// object was already inside that walk further up the call chain.
class TWalkGuard {
 public:
  enum TWalk : std::uint8_t { wkCreate = 1, wkDrop = 2 };
  TWalkGuard(TWalk Walk, TDbObj* Obj);
  ~TWalkGuard();
  TWalkGuard(const TWalkGuard&) = delete;
  TWalkGuard& operator=(const TWalkGuard&) = delete;
  bool Entered() const { return entered_; }

 private:
  TDbObj* obj_;
  TWalk walk_;
  bool entered_;
};

// One entry of a dependency list: Name and ObjType are the other object's, Owner the
// structure given when the link was made.
class TDependObj : public TDbObj {
 public:
  explicit TDependObj(TCustomObjs* AOwner);
  std::string ClassName() const override { return "TDependObj"; }

  std::string FieldName;
  TDbObj* Target = nullptr;  // not owned
  bool Active = true;
  int Column = 0;
  int Line = 0;

  std::string GetCaption() override;
};

// Links Obj to Target both ways: one entry in Obj's DependsOn, one in Target's UsedBy. A
// FieldName names a column of a table or view Target; the column is linked instead.
void AddDependency(TCustomObjs* Objs, TDbObj* Obj, TDbObj* Target, const std::string& FieldName,
                   int Column, int Line);
// Resolves a column reference to the column object (or the whole object where a column
// does not apply) and links it once: a second call with the same target adds nothing.
void ResolveAndAddDependency(TCustomObjs* Objs, TDbObj* Obj, TDbObj* Target,
                             const std::string& FieldName, int Column, int Line);

// ---------------------------------------------------------------------------------------
// The structure container.

using TAcceptObjectEvent = std::function<void(TObject* Sender, TDbObj* Obj, bool& Accept)>;
using TObjectNameFilterEvent =
    std::function<void(TObject* Sender, const std::string& Name, TObjType ObjType, bool& Accept)>;

// The kind lists in declaration order.
enum TKindList : std::uint8_t {
  klSchemas,
  klDomains,
  klUDFs,
  klTriggers,
  klProcedures,
  klTables,
  klExceptions,
  klGenerators,
  klIndices,
  klViews,
  klRoles,
  klGrants,
  klConstraints,
  klRules,
  klDefaults,
  klPackages,
  klPublications,
  klOperators,
  klOperatorClasses,
  klEvents,
  klCollations
};
inline constexpr int KindListCount = 21;

// While it lives, the objects of Objs (when not null) write every name as it stands. The
// InterBase/Firebird keys that are a create text are built in it, so that no key depends on
// how a name is quoted.
class TNamesAsTheyStand {
 public:
  explicit TNamesAsTheyStand(TCustomObjs* Objs);
  ~TNamesAsTheyStand();
  TNamesAsTheyStand(const TNamesAsTheyStand&) = delete;
  TNamesAsTheyStand& operator=(const TNamesAsTheyStand&) = delete;

 private:
  TCustomObjs* objs_;
  bool saved_ = false;
};

// The option objects come from TServerOptionSet: ConnectionOptions(), IBOptions(), ...
class TCustomObjs : public TObject, public TServerOptionSet<TIBServerOptions> {
 public:
  TCustomObjs();
  // Empties the lists through this class's Clear; TObjs frees its objects in its own
  // destructor (C++ does not reach a derived Clear from here).
  ~TCustomObjs() override;
  std::string ClassName() const override { return "TCustomObjs"; }

  TStructureOrigin* Origin = nullptr;  // not owned
  TCustomObjs* Partner = nullptr;      // not owned
  std::string Terminator = ";";
  std::uint32_t Options = DefaultObjsOptions;
  std::uint8_t Side = 0;             // 0 none, 1 source, 2 target of a comparison
  TCustomSQLExec* Script = nullptr;  // output executor; not owned
  TLogNextLineEvent OnLogNextLine;
  std::uint8_t QuoteStyle = 0;  // quoting under the generic server type
  TAcceptObjectEvent OnAcceptObject;
  bool UsePartnerSettings = false;
  std::string CurrentSchema;
  // Set only by TNamesAsTheyStand: the objects' QuoteName returns every name unchanged.
  bool NamesAsTheyStand = false;

  TStringList* KindList(TKindList List) const { return &lists_[List]; }
  TStringList* Schemas() const { return KindList(klSchemas); }
  TStringList* Domains() const { return KindList(klDomains); }
  TStringList* UDFs() const { return KindList(klUDFs); }
  TStringList* Triggers() const { return KindList(klTriggers); }
  TStringList* Procedures() const { return KindList(klProcedures); }
  TStringList* Tables() const { return KindList(klTables); }
  TStringList* Exceptions() const { return KindList(klExceptions); }
  TStringList* Generators() const { return KindList(klGenerators); }
  TStringList* Indices() const { return KindList(klIndices); }
  TStringList* Views() const { return KindList(klViews); }
  TStringList* Roles() const { return KindList(klRoles); }
  TStringList* Grants() const { return KindList(klGrants); }
  TStringList* Constraints() const { return KindList(klConstraints); }
  TStringList* Rules() const { return KindList(klRules); }
  TStringList* Defaults() const { return KindList(klDefaults); }
  TStringList* Packages() const { return KindList(klPackages); }
  TStringList* Publications() const { return KindList(klPublications); }
  TStringList* Operators() const { return KindList(klOperators); }
  TStringList* OperatorClasses() const { return KindList(klOperatorClasses); }
  TStringList* Events() const { return KindList(klEvents); }
  TStringList* Collations() const { return KindList(klCollations); }
  TStringList* Lines() const { return &lines_; }  // unsorted script output

  TServerType ServerType() const { return serverType_; }
  // Sets the server type; under ASA, MSSQL and ASE most lists compare without case.
  void SetServerType(TServerType Value);

  // Virtual operations, in slot order.
  // Empties the lists (without freeing objects), resets the IB, MSSQL and ASA database
  // options, Terminator ";" and CurrentSchema empty.
  virtual void Clear();
  virtual void StoreSourceDDL() {}
  virtual void BuildScript() {}
  virtual void SaveScriptTo(TStringList* /*Dest*/) {}

  TCustomObjs* GetSourceSide() { return Side == 1 ? this : Partner; }
  TCustomObjs* GetTargetSide() { return Side == 2 ? this : Partner; }
  int GetTargetODSMajor() const;
  std::string GetNamePrefix() const;
  void LogToComparer(const std::string& Text);
  // To the first assigned of: the structure's own log event, the comparer's log event, the
  // executor's; the structure is the sender. Dropped when none is assigned.
  void DoLogNextLine(const std::string& Text);

  // Files Obj in the list of its kind, or refuses it (freeing it when OwnsOnReject); a
  // refused duplicate constraint is told to ErrorHook.
  void AddObject(TDbObj* Obj, bool OwnsOnReject);
  bool AcceptObject(TDbObj* Obj);
  // Recomputes the keys of Grants and sorts again; equal keys may then stand together.
  void RekeyGrants();

 private:
  // Held in place: a structure is made for every load, and these are most of its parts.
  mutable TStringList lists_[KindListCount];
  mutable TStringList lines_;
  TServerType serverType_ = stNone;
};

// The working structure: owns every object filed in its lists.
class TObjs : public TCustomObjs {
 public:
  TObjs();
  ~TObjs() override;
  std::string ClassName() const override { return "TObjs"; }

  // The MSSQL QUOTED_IDENTIFIER and ANSI_NULLS states last written into the script.
  bool QuotedIdentState = false;
  bool AnsiNullsState = false;
  std::string OutputFolder;  // folder of the per-object script files; empty: no files

  TScriptOptions* ScriptOptions() const { return scriptOptions_.get(); }

  // Frees every filed object (list by list, first entry to last), then empties.
  void Clear() override;
  // Keeps the create text of every view, procedure and trigger as loaded.
  void StoreSourceDDL() override;

  // The DDL script writer: the whole structure as one script in Lines, kind after kind,
  // and one file per object when OutputFolder is set.
  void BuildScript() override;
  // Builds the script and appends it to Dest (not cleared first); Lines is left empty.
  void SaveScriptTo(TStringList* Dest) override;
  void WriteHeader(TStringList* Dest);
  void WriteSchemas();
  void WriteUDFs();
  void WriteCollations();
  void WriteDomains();
  void WriteTables();
  void WriteIndices();
  void WritePackages();
  void WriteConstraints();
  void WriteExceptions();
  void WriteGenerators();
  void WriteViews();
  void WriteProcedures();
  void WriteTriggers();
  void WriteEvents();
  void WriteRoles();
  void WriteGrants();
  // MSSQL only: the SET lines that bring the script's states to the given ones.
  void SetMSSQLOptions(bool QuotedIdentifier, bool AnsiNulls);
  // The PostgreSQL owner statement and the description statements of Obj and of its
  // columns or parameters.
  void WriteObjectExtras(TDbObj* Obj, TStringList* Dest);
  // Each object gets file names of its own within one build: a name that another object
  // already took (after the name was made safe) gets a numeric suffix.
  void SaveObjectFiles(TDbObj* Obj);
  // Creates FileName anew with Text's bytes, never through a link standing under the name;
  // a failure goes to ErrorHook.
  void WriteObjectFile(const std::string& FileName, const std::string& Text);

  TDmnData* FindDomain(std::string_view Name) const;
  TTblData* FindTable(std::string_view Name) const;
  TViwData* FindView(std::string_view Name) const;
  TPrcData* FindProcedure(std::string_view Name) const;
  TPkgData* FindPackage(std::string_view Name) const;
  TTrgData* FindTrigger(std::string_view Name) const;
  TGnrData* FindGenerator(std::string_view Name) const;
  TExcData* FindException(std::string_view Name) const;
  TIdxData* FindIndex(std::string_view Name) const;
  TFldData* FindField(std::string_view TableName, std::string_view FieldName) const;
  // Exact-case walks of Roles by role kind.
  TRolData* FindRole(std::string_view Name) const;
  TRolData* FindLogin(std::string_view Name) const;
  TRolData* FindUser(std::string_view Name) const;

 private:
  void FreeObjects();

  std::unique_ptr<TScriptOptions> scriptOptions_;
  // The per-object file names given out during the current build (kind word and name
  // part), each with the object it belongs to.
  std::unordered_map<std::string, const TDbObj*> objectFileNames_;
};
