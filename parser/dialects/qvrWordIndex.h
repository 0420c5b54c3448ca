// Compile-time sorted index over a word table or word list, shared by the dialect units.
// Tables keep their stored order (it decides which of two equal entries a lookup finds);
// the index sorts (word, stored position) pairs so a binary search lands on the first
// stored entry of a word, the same answer a linear search from the top would give.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/qvrNameRules.h"
#include "parser/qvrTokenTypes.h"

// The code that TokenOfWord... returns for a word no table entry matches.
inline constexpr TTokenCode UnknownWordToken = 1;

template <std::size_t N>
class TWordIndex {
 public:
  constexpr explicit TWordIndex(std::span<const TResWordSymb, N> table) {
    for (std::size_t i = 0; i < N; ++i) Entries[i] = {table[i].Word, static_cast<std::uint16_t>(i)};
    std::sort(Entries.begin(), Entries.end());
  }
  constexpr explicit TWordIndex(std::span<const std::string_view, N> list) {
    for (std::size_t i = 0; i < N; ++i) Entries[i] = {list[i], static_cast<std::uint16_t>(i)};
    std::sort(Entries.begin(), Entries.end());
  }

  // Stored position of the first entry equal to word (exact compare), or -1.
  constexpr int Find(std::string_view word) const {
    auto it = std::lower_bound(Entries.begin(), Entries.end(), Entry{word, 0});
    if (it == Entries.end() || it->first != word) return -1;
    return it->second;
  }
  constexpr bool Contains(std::string_view word) const { return Find(word) >= 0; }

 private:
  using Entry = std::pair<std::string_view, std::uint16_t>;
  std::array<Entry, N> Entries{};
};

template <std::size_t N>
TWordIndex(std::span<const TResWordSymb, N>) -> TWordIndex<N>;
template <std::size_t N>
TWordIndex(std::span<const std::string_view, N>) -> TWordIndex<N>;

// The code of the first entry equal to word, or UnknownWordToken.
template <std::size_t N>
constexpr TTokenCode TokenOfIndexedWord(const TWordIndex<N>& index,
                                        std::span<const TResWordSymb, N> table,
                                        std::string_view word) {
  int at = index.Find(word);
  return at < 0 ? UnknownWordToken : table[static_cast<std::size_t>(at)].Token;
}

inline bool IsUpperAsciiLetter(unsigned char c) {
  return c >= 'A' && c <= 'Z';
}
