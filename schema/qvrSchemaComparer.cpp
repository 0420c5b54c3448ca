// The object-name filter of a schema comparison: name masks, the side's name prefix and
// the host's filter event.
#include "schema/qvrSchemaComparer.h"

#include <algorithm>

#include "platform/rtl/StringList.h"

namespace {

// Kinds whose names must carry the parse side's name prefix.
bool IsPrefixedKind(TObjType ObjType) {
  // Kinds that fall to the default, otCollation for one, are accepted without regard to the
  // prefix.
  switch (ObjType) {
    case otTable:
    case otProcedure:
    case otUdf:
    case otException:
    case otDomain:
    case otView:
    case otGenerator:
    case otPrefixed:
      return true;
    default:
      return false;
  }
}

// An empty list matches nothing. That suits the exclude masks, while IsIncluded has to test for an
// empty list itself.
bool AnyMaskMatches(const TStringList& Masks, std::string_view Name) {
  for (int i = 0; i < Masks.Count(); ++i)
    if (TSchemaComparer::MatchNameMask(Name, Masks[i])) return true;
  return false;
}

}  // namespace

TSchemaComparer::TSchemaComparer()
    : includeMasks_(std::make_unique<TStringList>()),
      excludeMasks_(std::make_unique<TStringList>()) {}

TSchemaComparer::~TSchemaComparer() = default;

void TSchemaComparer::LogMessage(const std::string& /*Text*/) {}

bool TSchemaComparer::MatchNameMask(std::string_view Name, std::string_view Mask) {
  if (Mask.empty()) return false;
  std::string mask(Mask);
  std::replace(mask.begin(), mask.end(), '*', '%');
  // Exactly one wildcard is required, so "ABC" with none and "%AB%" with two both match nothing.
  if (std::count(mask.begin(), mask.end(), '%') != 1) return false;
  size_t pos = mask.find('%');
  // For "ABC%" pos is 3 and the size 4, so rest is "ABC". A lone "%" also comes here, leaves rest
  // empty and matches nothing.
  if (pos + 1 == mask.size()) {
    std::string_view rest = std::string_view(mask).substr(0, pos);
    return !rest.empty() && Name.substr(0, rest.size()) == rest;
  }
  if (pos == 0) {
    std::string_view rest = std::string_view(mask).substr(1);
    // The length test must precede the subtraction, which would wrap for a name shorter than rest
    // and make substr throw.
    return !rest.empty() && Name.size() >= rest.size() &&
           Name.substr(Name.size() - rest.size()) == rest;
  }
  return false;
}

bool TSchemaComparer::IsIncluded(std::string_view Name) const {
  return includeMasks_->Count() == 0 || AnyMaskMatches(*includeMasks_, Name);
}

bool TSchemaComparer::IsExcluded(std::string_view Name) const {
  return AnyMaskMatches(*excludeMasks_, Name);
}

bool TSchemaComparer::AcceptObjectName(const std::string& Name, TObjType ObjType) {
  // Exclusion wins when a name matches masks of both lists.
  bool accept = !IsExcluded(Name) && IsIncluded(Name);
  if (accept && ParseOrigin != nullptr && !ParseOrigin->NamePrefix.empty() &&
      IsPrefixedKind(ObjType)) {
    const std::string& prefix = ParseOrigin->NamePrefix;
    accept = Name.compare(0, prefix.size(), prefix) == 0;
  }
  // The event also runs for names already refused.
  if (OnFilterObjectName) OnFilterObjectName(this, Name, ObjType, accept);
  return accept;
}

void TSchemaComparer::AddParsedObject(TDbObj* Obj) {
  if (Obj == nullptr) return;
  std::unique_ptr<TDbObj> owned(Obj);  // freed when refused, also by an exception
  bool accept = AcceptObjectName(Obj->GetName(), Obj->GetObjType());
  if (accept && ParseOrigin != nullptr && ParseOrigin->Structure != nullptr)
    ParseOrigin->Structure->AddObject(owned.release(), true);
}
