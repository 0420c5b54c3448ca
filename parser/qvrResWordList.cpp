// The word list of the parser and the table of fixed token display names.
#include "parser/qvrResWordList.h"

#include <cstdint>

#include "platform/rtl/StrUtils.h"

// Each row's code equals its index and the value of the matching tk constant, so the rows must
// stay in this order.
const TResWordSymb BaseTokenTable[BaseTokenCount] = {
    {"<EOF>", 0},
    {"<Ident>", 1},
    {"<Float value>", 2},
    {"<String value>", 3},
    {"<Integer value>", 4},
    {"<(>", 5},
    {"<)>", 6},
    {"<,>", 7},
    {"<->", 8},
    {"<+>", 9},
    {"<*>", 10},
    {"</>", 11},
    {"<Terminator>", 12},
    {"<;>", 13},
    {"<=>", 14},
    {"<.>", 15},
    {"<:>", 16},
    {"<||>", 17},
    {"\"<\"", 18},
    {"\">\"", 19},
    {"\"<=\"", 20},
    {"\">=\"", 21},
    {"[<>]", 22},
    {"<==>", 23},
    {"<[>", 24},
    {"<]>", 25},
    {"<@>", 26},
    {"\\", 27},
    {"%", 28},
    {"<&>", 29},
};
static_assert(sizeof(BaseTokenTable) / sizeof(BaseTokenTable[0]) == 30);

namespace {

// The code is stored in the list's object slot.
TObject* CodeAsObject(TTokenCode Token) {
  // The pointer only carries a number that GetToken casts back; it must never be dereferenced or
  // freed.
  return reinterpret_cast<TObject*>(static_cast<std::uintptr_t>(Token));
}

}  // namespace

TResWordList::TResWordList() {
  // Sorting has to be on for dupIgnore to take effect, and without case sensitivity "Abc" and
  // "ABC" count as one entry.
  SetSorted(true);
  SetCaseSensitive(false);
  SetDuplicates(TDuplicates::dupIgnore);
}

TResWordList::~TResWordList() {
  Clear();
}

void TResWordList::Clear() {
  TStringList::Clear();
  built_ = false;
}

void TResWordList::AddWord(std::string_view Word, TTokenCode Token) {
  AddObject(std::string(Word), CodeAsObject(Token));
}

int TResWordList::Add(std::string S) {
  // A null object reads back through GetToken as code 0, tkEOF.
  return AddObject(std::move(S), nullptr);
}

int TResWordList::AddObject(std::string S, TObject* Object) {
  // The tables are only marked stale, so a long series of additions costs one Rebuild at the next
  // lookup.
  built_ = false;
  return TStringList::AddObject(std::move(S), Object);
}

void TResWordList::Delete(int Index) {
  built_ = false;
  TStringList::Delete(Index);
}

void TResWordList::SetObject(int Index, TObject* Object) {
  built_ = false;
  TStringList::SetObject(Index, Object);
}

TTokenCode TResWordList::GetToken(int Index) const {
  return static_cast<TTokenCode>(reinterpret_cast<std::uintptr_t>(Objects(Index)));
}

void TResWordList::Rebuild() const {
  const int n = Count();
  // The size stays a power of two so that size - 1 works as a mask; 100 words give 512 slots. At
  // most a quarter are used, so a probe always meets an empty slot.
  std::size_t size = 64;
  while (size < static_cast<std::size_t>(n) * 4) size *= 2;  // short probes for absent names
  slots_.assign(size, Slot{});
  hashes_.assign(size, 0);
  // Old texts may remain in names_, since named_ decides whether they count.
  named_.fill(false);
  maxKey_ = 0;
  for (int i = 0; i < n; ++i) {
    const TTokenCode code = GetToken(i);
    names_[code] = Strings(i);  // later entries in sorted order win
    named_[code] = true;
    std::string key = UpperCase(Strings(i));
    const std::uint32_t hash = SlotHash(key);
    // FindUpper must probe the same way: start at the masked hash, go one slot on, wrap at the
    // end.
    std::size_t at = hash & (size - 1);
    while (slots_[at].Used && slots_[at].Key != key) at = (at + 1) & (size - 1);
    if (slots_[at].Used) continue;  // the list holds it once; keep the first
    // Lets FindUpper turn away longer words without hashing them.
    if (key.size() > maxKey_) maxKey_ = key.size();
    slots_[at].Key = std::move(key);
    slots_[at].Hash = hash;
    hashes_[at] = hash;
    slots_[at].Token = code;
    slots_[at].Used = true;
  }
  // Set last, so a rebuild cut short by an exception is started again at the next lookup.
  built_ = true;
}

const std::string TResWordList::UnknownName = "<?\?\?>";

void TResWordList::GetTokenName(TTokenCode Token, std::string& Name) const {
  Name = TokenNameOf(Token);
}
