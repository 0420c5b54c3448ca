// The structure container: its options and kind lists, the case rule of the lists by
// server type, emptying, log routing, filing objects by kind class and the finders.
#include <array>
#include <memory>

#include "core/qvrDBOptions.h"
#include "exec/qvrCustomSQLExec.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema/qvrSchemaComparer.h"
#include "schema_kinds/qvrComp_Clt.h"
#include "schema_kinds/qvrComp_Ctr.h"
#include "schema_kinds/qvrComp_Dmn.h"
#include "schema_kinds/qvrComp_Evt.h"
#include "schema_kinds/qvrComp_Exc.h"
#include "schema_kinds/qvrComp_Gnr.h"
#include "schema_kinds/qvrComp_Gnt.h"
#include "schema_kinds/qvrComp_Idx.h"
#include "schema_kinds/qvrComp_Opc.h"
#include "schema_kinds/qvrComp_Opr.h"
#include "schema_kinds/qvrComp_Pbl.h"
#include "schema_kinds/qvrComp_Pkg.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrComp_Rol.h"
#include "schema_kinds/qvrComp_Sch.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Trg.h"
#include "schema_kinds/qvrComp_Udf.h"
#include "schema_kinds/qvrComp_Viw.h"

namespace {

// Lists that compare without regard to case under ASA, MSSQL and ASE, in list order.
constexpr std::array<bool, KindListCount> kCaseInsensitiveList = {
    false,  // Schemas
    true,   // Domains
    true,   // UDFs
    true,   // Triggers
    true,   // Procedures
    true,   // Tables
    true,   // Exceptions
    true,   // Generators
    true,   // Indices
    true,   // Views
    true,   // Roles
    true,   // Grants
    true,   // Constraints
    true,   // Rules
    true,   // Defaults
    true,   // Packages
    true,   // Publications
    false,  // Operators
    false,  // OperatorClasses
    false,  // Events
    true,   // Collations
};

// A null Test keeps a list in the table, so that the count check below still holds, while
// AddObject passes over the rule.
struct TFilingRule {
  bool (*Test)(const TDbObj*);  // null: no class of this model files there
  TKindList List;
};

// The order in which an offered object's class is tested; the first match decides, so a
// descendant class lands in its base's list.
constexpr TFilingRule kFilingOrder[] = {
    {IsA<TUdfData>, klUDFs},
    {IsA<TDmnData>, klDomains},
    {IsA<TTblData>, klTables},
    {IsA<TViwData>, klViews},
    {IsA<TPrcData>, klProcedures},
    {IsA<TTrgData>, klTriggers},
    {IsA<TIdxData>, klIndices},
    {IsA<TGnrData>, klGenerators},
    {IsA<TCtrData>, klConstraints},
    {IsA<TExcData>, klExceptions},
    {IsA<TGntData>, klGrants},
    {nullptr, klDefaults},
    {nullptr, klRules},
    {IsA<TPkgData>, klPackages},
    {IsA<TRolData>, klRoles},
    {IsA<TPblData>, klPublications},
    {IsA<TSchData>, klSchemas},
    {IsA<TOprData>, klOperators},
    {IsA<TOpcData>, klOperatorClasses},
    {IsA<TEvtData>, klEvents},
    {IsA<TCltData>, klCollations},
};
// Catches a new list kind without a filing rule at compile time. It compares counts only, so a
// list named twice in place of another would still pass.
static_assert(std::size(kFilingOrder) == KindListCount);

// The lists follow the server's view of names: where this is true, "Orders" and "ORDERS" are the
// same key and the second one offered is a duplicate.
bool IgnoresCase(TServerType Type) {
  return Type == stASA || Type == stMSSQL || Type == stASE;
}

// Name must have the form of the list's keys, since AddObject files objects under GetKey(). The
// result is null both when the key is absent and when the object under it is not a T.
template <class T>
T* FindIn(const TStringList* List, std::string_view Name) {
  int index = 0;
  if (!List->Find(Name, index)) return nullptr;
  return dynamic_cast<T*>(List->Objects(index));
}

}  // namespace

// ------------------------------------------------------------------------ TCustomObjs

TCustomObjs::TCustomObjs() {
  // Lists start out sorted and case sensitive; SetServerType relaxes the case rule once the server
  // is known. The sorting is what Find relies on.
  for (TStringList& list : lists_) {
    list.SetCaseSensitive(true);
    list.SetSorted(true);
  }
  ConnectionOptions()->UserName = "SYSDBA";
  ConnectionOptions()->Password = DefaultAdminPassword;
}

TCustomObjs::~TCustomObjs() {
  Terminator.clear();
  ConnectionOptions()->UserName.clear();
  ConnectionOptions()->Password.clear();
  // The derived part is already destroyed here, so the call names the base version. TObjs deletes
  // the filed objects in its own destructor, before this one runs.
  TCustomObjs::Clear();
}

// Set the type before filing objects, because the case rule decides which keys collide. Going from
// PostgreSQL to SQL Server switches 17 of the 21 lists; schemas, operators, operator classes and
// events keep exact comparison.
void TCustomObjs::SetServerType(TServerType Value) {
  serverType_ = Value;
  bool caseSensitive = !IgnoresCase(Value);
  for (int i = 0; i < KindListCount; ++i) {
    if (!kCaseInsensitiveList[static_cast<size_t>(i)]) continue;
    if (lists_[i].CaseSensitive() != caseSensitive) lists_[i].SetCaseSensitive(caseSensitive);
  }
}

// This empties the lists but deletes no filed object; TObjs::Clear does that first. The server
// type and the connection options stay as they are, so the structure can be loaded again from the
// same place.
void TCustomObjs::Clear() {
  lines_.Clear();
  for (TStringList& list : lists_) list.Clear();
  IBOptions()->IBDatabaseOptions()->Clear();
  MSSQLOptions()->MSSQLDatabaseOptions()->Clear();
  ASAOptions()->ASADatabaseOptions()->Clear();
  Terminator = ";";
  CurrentSchema.clear();
}

// The version comes from side 2, be it this structure or its partner. 0 means that neither of them
// is side 2.
int TCustomObjs::GetTargetODSMajor() const {
  if (Side == 2) return IBOptions()->IBDatabaseOptions()->ODSMajor;
  if (Partner != nullptr && Partner->Side == 2)
    return Partner->IBOptions()->IBDatabaseOptions()->ODSMajor;
  return 0;
}

std::string TCustomObjs::GetNamePrefix() const {
  return Origin == nullptr ? std::string() : Origin->NamePrefix;
}

void TCustomObjs::LogToComparer(const std::string& Text) {
  if (Origin != nullptr && Origin->Comparer != nullptr) Origin->Comparer->LogMessage(Text);
}

// One receiver at most gets the line: this structure's handler, then the comparer's, then the
// script's. With none of them set the line is dropped.
void TCustomObjs::DoLogNextLine(const std::string& Text) {
  if (OnLogNextLine) {
    OnLogNextLine(this, Text);
    return;
  }
  TSchemaComparer* comparer = Origin != nullptr ? Origin->Comparer : nullptr;
  if (comparer != nullptr && comparer->OnLogNextLine) {
    comparer->OnLogNextLine(this, Text);
    return;
  }
  if (Script != nullptr && Script->OnLogNextLine) Script->OnLogNextLine(this, Text);
}

// The comparer is asked first, and the handler is then called with its answer. With neither in
// place every non-null object is accepted.
bool TCustomObjs::AcceptObject(TDbObj* Obj) {
  if (Obj == nullptr) return false;
  bool accept = true;
  if (Origin != nullptr && Origin->Comparer != nullptr)
    accept = Origin->Comparer->AcceptObjectName(Obj->GetName(), Obj->GetObjType());
  if (OnAcceptObject) OnAcceptObject(this, Obj, accept);
  return accept;
}

// Once filed, an object belongs to the structure, and FreeObjects deletes it. If it is turned
// away, OwnsOnReject decides whether it is deleted here or left to the caller, who cannot tell the
// outcome from a return value.
void TCustomObjs::AddObject(TDbObj* Obj, bool OwnsOnReject) {
  if (Obj == nullptr) return;
  // With OwnsOnReject the object is freed on every way out but filing, an exception from a
  // handler included.
  std::unique_ptr<TDbObj> owned(OwnsOnReject ? Obj : nullptr);
  if (!AcceptObject(Obj)) return;
  if (serverType_ == stInterBase && IBOptions()->IBCompareOptions()->IgnoreXJWObjects &&
      Obj->GetName().compare(0, 4, "XJW$") == 0)
    return;

  std::string key = Obj->GetKey();
  for (const TFilingRule& rule : kFilingOrder) {
    if (rule.Test == nullptr || !rule.Test(Obj)) continue;
    TStringList* list = &lists_[rule.List];
    int index = 0;
    // The first object under a key wins; a later one is not merged and does not replace it. Only
    // constraints are reported, other kinds are turned away silently.
    if (list->Find(key, index)) {
      // The very object offered again is already filed: freeing it would leave its entry
      // dangling.
      if (list->Objects(index) == Obj) {
        owned.release();
        return;
      }
      // A second constraint of a name that the server keeps once per schema (or twice on
      // one table): the script would lack it without a word, so the host is told.
      if (auto* ctr = dynamic_cast<TCtrData*>(Obj); ctr != nullptr && ErrorHook)
        ErrorHook("Constraint not added, its name is taken: " + ctr->GetCaption() + " (table " +
                  ctr->TableName + ")");
      return;
    }
    list->AddObject(std::move(key), Obj);
    // Ownership is given up only after the list has taken the pointer, so an exception thrown
    // while adding still frees the object.
    owned.release();
    return;
  }
  LogToComparer("Unknown DbObject to add (" + Obj->ClassName() + ")");
}

// Sorting is off during the loop because a changed key could move its entry to another position,
// so that some grants would be visited twice and others not at all. Until it is on again, the
// grants must not be searched by key.
void TCustomObjs::RekeyGrants() {
  TStringList* grants = Grants();
  grants->SetSorted(false);
  for (int i = 0; i < grants->Count(); ++i) {
    if (auto* grant = dynamic_cast<TDbObj*>(grants->Objects(i)))
      grants->SetString(i, grant->GetKey());
  }
  grants->SetSorted(true);
}

// ------------------------------------------------------------------------------ TObjs

TObjs::TObjs() : scriptOptions_(std::make_unique<TScriptOptions>()) {}

// The objects must go here and not in the base destructor, which only clears the lists and would
// leak them.
TObjs::~TObjs() {
  scriptOptions_.reset();
  FreeObjects();
}

void TObjs::FreeObjects() {
  for (int k = 0; k < KindListCount; ++k) {
    TStringList* list = KindList(static_cast<TKindList>(k));
    for (int i = 0; i < list->Count(); ++i) {
      TObject* obj = list->Objects(i);
      // The slot is emptied before the delete, so that a destructor which looks into the list
      // finds null and not a pointer to an object being destroyed.
      list->SetObject(i, nullptr);
      delete obj;
    }
    list->Clear();
  }
}

// The order matters: the base version drops the list entries, and with them the only pointers
// through which the objects can be deleted.
void TObjs::Clear() {
  FreeObjects();
  TCustomObjs::Clear();
}

// Call this before a walk runs. The drop walk replaces the bodies of routines and triggers with
// empty ones, and these two fields keep the text from before that.
void TObjs::StoreSourceDDL() {
  for (TStringList* list : {Views(), Procedures(), Triggers()}) {
    for (int i = 0; i < list->Count(); ++i) {
      auto* obj = dynamic_cast<TDbObj*>(list->Objects(i));
      if (obj == nullptr) continue;
      obj->SourceDDL = obj->GetCreateDDL();
      obj->LoadedDDL = obj->GetCreateDDL();
    }
  }
}

TDmnData* TObjs::FindDomain(std::string_view Name) const {
  return FindIn<TDmnData>(Domains(), Name);
}
TTblData* TObjs::FindTable(std::string_view Name) const {
  return FindIn<TTblData>(Tables(), Name);
}
TViwData* TObjs::FindView(std::string_view Name) const {
  return FindIn<TViwData>(Views(), Name);
}
TPrcData* TObjs::FindProcedure(std::string_view Name) const {
  return FindIn<TPrcData>(Procedures(), Name);
}
TPkgData* TObjs::FindPackage(std::string_view Name) const {
  return FindIn<TPkgData>(Packages(), Name);
}
TTrgData* TObjs::FindTrigger(std::string_view Name) const {
  return FindIn<TTrgData>(Triggers(), Name);
}
TGnrData* TObjs::FindGenerator(std::string_view Name) const {
  return FindIn<TGnrData>(Generators(), Name);
}
TExcData* TObjs::FindException(std::string_view Name) const {
  return FindIn<TExcData>(Exceptions(), Name);
}
TIdxData* TObjs::FindIndex(std::string_view Name) const {
  return FindIn<TIdxData>(Indices(), Name);
}

// The table is searched by its key, the column by name in that table's own list. An unknown table,
// an unknown column and an entry that is not a TFldData all give null.
TFldData* TObjs::FindField(std::string_view TableName, std::string_view FieldName) const {
  TTblData* table = FindTable(TableName);
  if (table == nullptr) return nullptr;
  int index = table->Columns()->IndexOf(FieldName);
  return index < 0 ? nullptr : dynamic_cast<TFldData*>(table->Columns()->Objects(index));
}

namespace {
// Roles, logins and users share one list, so a search by name alone could return the wrong kind.
// The scan tests the kind too and compares names exactly, whatever case rule the list has.
TRolData* FindRoleOfKind(const TStringList* Roles, std::string_view Name, TRoleKind Kind) {
  for (int i = 0; i < Roles->Count(); ++i) {
    auto* role = dynamic_cast<TRolData*>(Roles->Objects(i));
    if (role != nullptr && role->Kind == Kind && role->GetName() == Name) return role;
  }
  return nullptr;
}
}  // namespace

TRolData* TObjs::FindRole(std::string_view Name) const {
  return FindRoleOfKind(Roles(), Name, rkRole);
}
TRolData* TObjs::FindLogin(std::string_view Name) const {
  return FindRoleOfKind(Roles(), Name, rkLogin);
}
TRolData* TObjs::FindUser(std::string_view Name) const {
  return FindRoleOfKind(Roles(), Name, rkUser);
}
