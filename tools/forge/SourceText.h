// Reading of the compiler's text sources. Every source is plain text with one declaration
// per line: words separated by blanks, a word in double quotes may hold blanks, and a '#' at
// the start of a word comments out the rest of the line. Lines keep their numbers so that
// every diagnostic can name "file:line".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "forge/Diagnostics.h"

namespace forge {

struct SourceLine {
    int number = 0;                  // 1-based line number in the file
    std::vector<std::string> words;  // never empty (blank and comment lines are dropped)

    const std::string& key() const { return words.front(); }
    size_t size() const { return words.size(); }
};

class SourceText {
public:
    // Splits `content` into lines and words; `name` is the file as shown in diagnostics.
    // An unterminated quote is reported to `diag` (when given) and ends the word at the
    // end of the line.
    static SourceText parse(const std::string& name, const std::string& content,
                            Diagnostics* diag = nullptr);
    // Reads and parses a file; a file that cannot be read is reported and gives none.
    static std::optional<SourceText> load(const std::filesystem::path& path,
                                          const std::string& name, Diagnostics& diag);

    const std::string& name() const { return name_; }
    const std::vector<SourceLine>& lines() const { return lines_; }

private:
    std::string name_;
    std::vector<SourceLine> lines_;
};

// A whole decimal integer (optional leading '-'), with nothing after it and within int range.
std::optional<int> parseInt(const std::string& word);

// Reads words[index] of `line` as an integer in [min, max]. On failure reports
// "`what`: expected a number from min to max, got 'word'" (or "... missing") at the line.
std::optional<int> wordInt(const SourceText& file, const SourceLine& line, size_t index,
                           const char* what, int min, int max, Diagnostics& diag);

// Reports an error unless `line` has exactly `count` words; answers whether it has.
bool expectWords(const SourceText& file, const SourceLine& line, size_t count, const char* form,
                 Diagnostics& diag);

// The text of a word for writing back into a source: quoted when it is empty or holds a
// blank or starts with '#'.
std::string quoteWord(const std::string& word);

}  // namespace forge
