// External functions: DECLARE EXTERNAL FUNCTION and the drop steps of the dependency walk.
#include "schema_kinds/qvrComp_Udf.h"

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Viw.h"
#include "schema_kinds/qvrDependEntries.h"

// The result's TFldData is made here, with this function passed to it, so GetCreateDDL can use
// returns_ without a null check even before anything is loaded.
TUdfData::TUdfData(TCustomObjs* AOwner)
    : TDbObj(AOwner),
      params_(std::make_unique<TStringList>(true)),
      returns_(std::make_unique<TFldData>(AOwner, this)) {
  SetObjType(otUdf);
}

// The arguments go first: they may refer to the function as their parent.
TUdfData::~TUdfData() {
  params_->Clear();
  returns_.reset();
}

std::string TUdfData::GetCreateDDL() {
  const std::string crlf(sLineBreak);
  std::string s = "DECLARE EXTERNAL FUNCTION " + QuoteName(GetName()) + crlf;
  // Separators depend on what was written, not on the index: an item that is no TFldData leaves no
  // stray comma, two arguments a and b give "a, b", and with none the RETURNS line follows the
  // name line directly.
  bool any = false;
  for (int i = 0; i < params_->Count(); ++i) {
    auto* param = dynamic_cast<TFldData*>(params_->Objects(i));
    if (param == nullptr) continue;
    if (any) s += ", ";
    s += param->GetCreateDDL();
    any = true;
  }
  if (any) s += crlf;
  s += "RETURNS " + returns_->GetCreateDDL();
  if (FreeIt) s += " FREE_IT";
  s += crlf;
  s += "ENTRY_POINT " + QuotedStr(EntryPoint) + " MODULE_NAME " + QuotedStr(ModuleName);
  return s;
}

void TUdfData::DoBeforeDrop() {
  TDbObj::DoBeforeDrop();
  auto* target = dynamic_cast<TObjs*>(Owner != nullptr ? Owner->GetTargetSide() : nullptr);
  if (target == nullptr) return;
  TStringList* usedBy = UsedBy();
  for (int i = 0; i < usedBy->Count(); ++i) {
    TDependObj* e = DependEntry(usedBy, i);
    if (e == nullptr || e->Target == nullptr) continue;
    if (auto* column = dynamic_cast<TFldData*>(e->Target)) {
      // A column entry may stand for a view's column, so its table name is tried as a view first;
      // the whole view is dropped then, since a view's columns cannot go singly.
      if (TViwData* view = target->FindView(column->TableName)) {
        view->DropDependDef();
        e->Active = false;
      }
      if (IsComputedColumn(column) && column->GetExists()) {
        column->DropDependDef();
        e->Active = false;
      }
      continue;
    }
    auto* table = dynamic_cast<TTblData*>(e->Target);
    // A table entry names its column in FieldName; without one there is no column to drop, and the
    // table itself stays.
    if (table == nullptr || e->FieldName.empty()) continue;
    TFldData* column = target->FindField(table->GetName(), e->FieldName);
    if (IsComputedColumn(column) && column->GetExists()) {
      column->DropDependDef();
      e->Active = false;
    }
  }
}

// Mirrors DoBeforeDrop on the source side: views and columns are looked up there by name, and the
// exists checks pass over those that are already there.
void TUdfData::DoAfterDrop() {
  TDbObj::DoAfterDrop();
  auto* source = dynamic_cast<TObjs*>(Owner != nullptr ? Owner->GetSourceSide() : nullptr);
  if (source == nullptr) return;
  TStringList* usedBy = UsedBy();
  for (int i = 0; i < usedBy->Count(); ++i) {
    TDependObj* e = DependEntry(usedBy, i);
    if (e == nullptr || e->Target == nullptr) continue;
    if (auto* column = dynamic_cast<TFldData*>(e->Target)) {
      TViwData* view = source->FindView(column->TableName);
      if (view != nullptr && !view->GetExists()) view->CreateDependDef();
      if (!IsComputedColumn(column)) continue;
      TFldData* same = source->FindField(column->TableName, column->GetName());
      if (same != nullptr && !same->GetExists()) same->CreateDependDef();
      continue;
    }
    // A computed column reached through its table is created again as well.
    auto* table = dynamic_cast<TTblData*>(e->Target);
    if (table == nullptr || e->FieldName.empty()) continue;
    TFldData* column = source->FindField(table->GetName(), e->FieldName);
    // FindField may give null; IsComputedColumn answers false for that, so GetExists is not called
    // on a null column.
    if (IsComputedColumn(column) && !column->GetExists()) column->CreateDependDef();
  }
}
