// Adaptive Server Anywhere publications: their texts in that dialect's syntax, whatever
// the structure's server type, and the creation of what they publish.
#include "schema_kinds/qvrComp_Pbl.h"

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Tbl.h"

namespace {

// "owner." before a name; nothing for an empty owner, so no stray "." is written.
template <class TQuote>
std::string OwnerPrefix(const std::string& Owner, TQuote Quote) {
  return Owner.empty() ? std::string() : Quote(Owner) + ".";
}

}  // namespace

TPblArtData::TPblArtData() : columns_(std::make_unique<TStringList>(true)) {}

TPblArtData::~TPblArtData() = default;

std::string TPblArtData::Quote(const std::string& Name) {
  // Without a publication there is no structure to quote by.
  return Publication != nullptr ? Publication->QuoteName(Name) : Name;
}

std::string TPblArtData::GetArticleText() {
  auto quote = [this](const std::string& Name) { return Quote(Name); };
  std::string s = "    TABLE " + OwnerPrefix(TableOwner, quote) + Quote(TableName);
  // An article without columns stops after the table name, so no empty "()" is written and the
  // whole table is published.
  if (columns_->Count() == 0) return s;
  s += "(";
  for (int i = 0; i < columns_->Count(); ++i) {
    if (i > 0) s += ", ";
    s += Quote(columns_->Strings(i));
  }
  s += ")";
  return s;
}

TPblData::TPblData(TCustomObjs* AOwner)
    : TDbObj(AOwner), articles_(std::make_unique<TStringList>(true)) {}

TPblData::~TPblData() = default;

std::string TPblData::GetCreateDDL() {
  std::string s = "CREATE PUBLICATION " + QualifiedPublicationName() + " (";
  s += sLineBreak;
  const int count = articles_->Count();
  for (int i = 0; i < count; ++i) {
    auto* article = dynamic_cast<TPblArtData*>(articles_->Objects(i));
    if (article != nullptr) s += article->GetArticleText();
    // The separator follows every position but the last: with three articles it stands after 0 and
    // 1. The line break below is written for each one, the last included, so the closing
    // parenthesis starts its own line.
    if (i < count - 1) s += ", ";
    s += sLineBreak;
  }
  s += ")";
  return s;
}

std::string TPblData::GetDropDDL() {
  return "DROP PUBLICATION " + QualifiedPublicationName();
}

// CREATE and DROP both take the name from here, so the two statements address the same
// publication.
std::string TPblData::QualifiedPublicationName() {
  auto quote = [this](const std::string& Name) { return QuoteName(Name); };
  return OwnerPrefix(OwnerName, quote) + QuoteName(GetName());
}

void TPblData::DoBeforeCreate() {
  // The inherited step runs first; the loop then adds what a publication needs beyond it.
  TDbObj::DoBeforeCreate();
  TStringList* on = DependsOn();
  for (int i = 0; i < on->Count(); ++i) {
    auto* entry = dynamic_cast<TDependObj*>(on->Objects(i));
    // An entry that carries no dependency object, or one with no resolved target, has nothing to
    // create.
    if (entry == nullptr || entry->Target == nullptr) continue;
    TDbObj* target = entry->Target;
    // Only tables and columns count as published; a dependency of another kind is passed over
    // here.
    const bool published =
        dynamic_cast<TTblData*>(target) != nullptr || dynamic_cast<TFldData*>(target) != nullptr;
    // The existence test keeps a table or column that is already there from being created again.
    if (published && !target->GetExists()) target->CreateDependDef();
  }
}
