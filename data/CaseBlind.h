#pragma once

#include <string_view>
#include <vector>

struct sqlite3;

// Letter case as the program ignores it, the same in Like and in the order of text
// columns: ASCII, Latin-1 and Latin Extended-A, the scripts food names are written in.
namespace data {

// Simple case folding: the small letter of a capital, every other code point unchanged.
char32_t foldCase(char32_t c);

// Decodes UTF-8 into case-folded code points; a malformed byte stands for itself, so no
// input is refused.
void decodeFolded(std::string_view text, std::vector<char32_t>& out);

// <0, 0 or >0 as a sorts before, with or after b, ignoring case: code point by code point
// after folding, a shorter text before a longer one it begins.
int compareCaseBlind(std::string_view a, std::string_view b);

// Makes NOCASE, the collation the text columns declare, compare by compareCaseBlind on
// this connection, in place of the engine's own NOCASE, which folds ASCII only.
void useCaseBlindCollation(sqlite3* db);

} // namespace data
