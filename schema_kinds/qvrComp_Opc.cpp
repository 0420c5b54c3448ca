// PostgreSQL operator classes: the item lines, the list key and the CREATE and DROP texts.
#include "schema_kinds/qvrComp_Opc.h"

#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"

namespace {

constexpr std::string_view CRLF = sLineBreak;

// The item attached to entry i, of class T; an entry without an item gives null, an item
// of another class the invalid-cast error.
template <class T>
const T* ItemAt(const TStringList* List, int i) {
  TObject* o = List->Objects(i);
  if (o == nullptr) return nullptr;
  auto* item = dynamic_cast<const T*>(o);
  if (item == nullptr) throw EInvalidCast();
  return item;
}

}  // namespace

// ------------------------------------------------------------------------ TOpcOprData

std::string TOpcOprData::GetArgTypes() const {
  if (LeftType.empty() && RightType.empty()) return "";
  return " (" + (LeftType.empty() ? std::string("NONE") : LeftType) + ", " +
         (RightType.empty() ? std::string("NONE") : RightType) + ")";
}

std::string TOpcOprData::GetText() const {
  return "OPERATOR " + std::to_string(Strategy) + " " + OperatorName + GetArgTypes();
}

// ------------------------------------------------------------------------ TOpcFncData

TOpcFncData::TOpcFncData() : argTypes_(std::make_unique<TStringList>(true)) {}

TOpcFncData::~TOpcFncData() = default;

std::string TOpcFncData::GetArgTypes() const {
  std::string s = "(";
  for (int i = 0; i < argTypes_->Count(); ++i) {
    if (i > 0) s += ", ";
    s += argTypes_->Strings(i);
  }
  return s + ")";
}

std::string TOpcFncData::GetText() const {
  std::string name = Owner == nullptr ? FunctionName : Owner->QuoteName(FunctionName);
  return "FUNCTION " + std::to_string(Support) + " " + name + GetArgTypes();
}

// ------------------------------------------------------------------------ TOpcData

TOpcData::TOpcData(TCustomObjs* AOwner)
    : TDbObj(AOwner),
      operators_(std::make_unique<TStringList>(true)),
      functions_(std::make_unique<TStringList>(true)) {}

TOpcData::~TOpcData() = default;

std::string TOpcData::GetKey() {
  return GetName() + "(" + IndexMethod + ")";
}

std::string TOpcData::GetCaption() {
  return GetKey();
}

std::string TOpcData::GetCreateDDL() {
  std::string s = "CREATE OPERATOR CLASS ";
  // An unset schema writes no bare "." before the name.
  if (!Schema.empty()) s += QuoteName(Schema) + ".";
  s += QuoteName(GetName());
  if (IsDefault) s += " DEFAULT";
  s += " FOR TYPE " + QuoteName(ForType) + " USING " + IndexMethod + " AS";
  s += CRLF;
  // Operators, then functions, then the storage type, one per line, separated by ",".
  std::vector<std::string> items;
  for (int i = 0; i < operators_->Count(); ++i)
    if (const auto* op = ItemAt<TOpcOprData>(operators_.get(), i)) items.push_back(op->GetText());
  for (int i = 0; i < functions_->Count(); ++i)
    if (const auto* fn = ItemAt<TOpcFncData>(functions_.get(), i)) items.push_back(fn->GetText());
  if (!Storage.empty()) items.push_back("STORAGE " + Storage);
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      s += ",";
      s += CRLF;
    }
    s += items[i];
  }
  return s;
}

std::string TOpcData::GetDropDDL() {
  // The CREATE names no family, so the server made the class a family of its own name,
  // which a drop of the class alone would leave behind (and with it the schema); the drop
  // of that family takes the class with it.
  std::string s = "DROP OPERATOR FAMILY ";
  if (!Schema.empty()) s += QuoteName(Schema) + ".";
  return s + QuoteName(GetName()) + " USING " + IndexMethod;
}
