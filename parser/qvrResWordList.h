// The fixed token codes with their display names, and the parser's word list: a sorted,
// case-insensitive string list that maps each reserved word (or display name) to its code.
// Lookups used on every token go through two precomputed tables kept in step with the list.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "parser/qvrTokenTypes.h"
#include "platform/rtl/StringList.h"

// The fixed codes 0 to 29.
inline constexpr TTokenCode tkEOF = 0, tkIdent = 1, tkFloat = 2, tkString = 3, tkInteger = 4,
                            tkLParen = 5, tkRParen = 6, tkComma = 7, tkMinus = 8, tkPlus = 9,
                            tkStar = 10, tkSlash = 11, tkTerminator = 12, tkSemicolon = 13,
                            tkEqual = 14, tkDot = 15, tkColon = 16, tkConcat = 17, tkLess = 18,
                            tkGreater = 19, tkLessEqual = 20, tkGreaterEqual = 21, tkNotEqual = 22,
                            tkDoubleEqual = 23, tkLBracket = 24, tkRBracket = 25, tkAt = 26,
                            tkBackslash = 27, tkPercent = 28, tkAmpersand = 29;
inline constexpr int BaseTokenCount = 30;

// The display names of the fixed codes, in code order.
extern const TResWordSymb BaseTokenTable[BaseTokenCount];

// Every change of the entries goes through the members below, each of which drops the
// lookup tables; the string list is a private base so that no change can bypass them.
class TResWordList : private TStringList {
 public:
  TResWordList();
  ~TResWordList() override;
  std::string ClassName() const override { return "TResWordList"; }

  using TStringList::CaseSensitive;
  using TStringList::Count;
  using TStringList::Duplicates;
  using TStringList::Find;
  using TStringList::IndexOf;
  using TStringList::IndexOfObject;
  using TStringList::Objects;
  using TStringList::Sorted;
  using TStringList::Strings;
  using TStringList::Text;
  using TStringList::operator[];

  void Clear();
  // Adds the word with its code; a word already present keeps the code it was added with.
  void AddWord(std::string_view Word, TTokenCode Token);
  // The string list's own changes: an entry's object is its code.
  int Add(std::string S);
  int AddObject(std::string S, TObject* Object);
  void Delete(int Index);
  void SetObject(int Index, TObject* Object);
  TTokenCode GetToken(int Index) const;
  // "<???>" when no entry has the code, else the last entry in sorted order that has it.
  void GetTokenName(TTokenCode Token, std::string& Name) const;
  // The display name of a code, as GetTokenName gives it; valid until the list changes.
  const std::string& TokenNameOf(TTokenCode Token) const {
    if (!built_) Rebuild();
    return named_[Token] ? names_[Token] : UnknownName;
  }
  // The code of Word, which must already be upper case (ASCII); Found false when absent.
  TTokenCode FindUpper(std::string_view Word, bool& Found) const {
    if (!built_) Rebuild();
    Found = false;
    if (Word.size() > maxKey_) return 0;
    const std::size_t mask = slots_.size() - 1;
    const std::uint32_t hash = SlotHash(Word);
    for (std::size_t at = hash & mask; hashes_[at] != 0; at = (at + 1) & mask) {
      if (hashes_[at] != hash) continue;
      if (SameKey(slots_[at].Key, Word)) {
        Found = true;
        return slots_[at].Token;
      }
    }
    return 0;
  }
  // Builds the lookup tables now, so that a list shared between threads is only read.
  void BuildIndex() const {
    if (!built_) Rebuild();
  }

  // A cheap hash of a non-empty word: its length and three of its bytes, mixed once. It
  // only picks the first slot; keys are compared in full.
  static std::uint32_t HashOf(std::string_view s) {
    if (s.empty()) return 0;
    const auto b = [&](size_t i) {
      return static_cast<std::uint32_t>(static_cast<unsigned char>(s[i]));
    };
    const std::uint32_t h = static_cast<std::uint32_t>(s.size()) ^ b(0) << 5 ^
                            b(s.size() - 1) << 11 ^ b(s.size() / 2) << 17;
    return h * 2654435761u >> 7;
  }

 private:
  static const std::string UnknownName;
  // Byte-wise equality, inline: keys are short.
  static bool SameKey(const std::string& Key, std::string_view Word) {
    if (Key.size() != Word.size()) return false;
    for (size_t i = 0; i < Word.size(); ++i)
      if (Key[i] != Word[i]) return false;
    return true;
  }
  // Never 0, which marks an empty slot (HashOf leaves the top bits clear).
  static std::uint32_t SlotHash(std::string_view s) { return HashOf(s) | 0x80000000u; }
  void Rebuild() const;

  // Open-addressing table of the entries, keyed by their ASCII upper case, and the display
  // name of every code; rebuilt on the first lookup after a change.
  struct Slot {
    std::string Key;
    std::uint32_t Hash = 0;
    TTokenCode Token = 0;
    bool Used = false;
  };
  mutable std::vector<Slot> slots_;
  mutable std::vector<std::uint32_t> hashes_;  // per slot: its key's hash, 0 when empty
  mutable std::array<std::string, 256> names_;
  mutable std::array<bool, 256> named_{};
  mutable bool built_ = false;
  mutable std::size_t maxKey_ = 0;
};
