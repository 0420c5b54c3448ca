/*
 * Brings a view that another object depends on up to the source definition: creation where it is
 * missing, then a drop and create where the two loaded texts differ.
 */
#include "schema_kinds/qvrUsedView.h"

#include "exec/qvrCustomSQLExec.h"
#include "schema_kinds/qvrComp_Viw.h"

void CreateOrReplaceUsedView(TDbObj& User, TViwData* Used, const std::string& Names, TFindView Find,
                             const std::string& Key) {
  TCustomSQLExec* script = User.GetScript();
  // Wrapped like every other note, so the written script stays runnable.
  auto comment = [&](const std::string& Text) {
    if (script != nullptr) script->AddComment(User.MakeComment(Text));
  };
  if (!Used->GetExists()) {
    comment("Create view: " + Names);
    Used->CreateDependDef();
  }
  // Without an owner there are no two sides in which to look up Key.
  if (User.Owner == nullptr) return;
  TViwData* source = Find(User.Owner->GetSourceSide(), Key);
  TViwData* target = Find(User.Owner->GetTargetSide(), Key);
  if (source == nullptr || target == nullptr || source->LoadedDDL == target->LoadedDDL) return;
  comment("Alter view (drop/create): " + Names);
  comment("Alter view (drop): " + Names);
  target->DropDependDef();
  comment("Alter view (create): " + Names);
  source->CreateDependDef();
  // With the texts now equal, a later call for the same Key stops at the comparison above and does
  // not drop the view again.
  target->LoadedDDL = source->LoadedDDL;
}
