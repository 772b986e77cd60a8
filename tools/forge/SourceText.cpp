// SourceText: line and word splitting of the text sources, and the number readers that
// report their failures with the file and line.
#include "forge/SourceText.h"

#include "engine/Files.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace forge {

namespace {

// Splits text into numbered lines of words and reads words as checked integers. `parse` walks each
// line once and keeps the lines that hold a word; `load` puts file reading in front of it.
// `wordInt` builds on `parseInt` and adds the range check and the message. Failures go to the
// diagnostics, and `parse` returns its text even after reporting one, so callers that must stop
// have to look there.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

SourceText SourceText::parse(const std::string& name, const std::string& content,
                             Diagnostics* diag) {
    SourceText text;
    text.name_ = name;
    std::istringstream in(content);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines are dropped, so the numbers match the file.
        ++number;
        SourceLine line;
        line.number = number;
        size_t i = 0;
        while (i < raw.size()) {
            if (isBlank(raw[i])) {
                ++i;
                continue;
            }
            // Tested only where a word starts: `C#5` stays one word, while `#5` begins a comment.
            if (raw[i] == '#')
                break;
            std::string word;
            if (raw[i] == '"') {
                size_t close = raw.find('"', i + 1);
                if (close == std::string::npos) {
                    if (diag)
                        diag->error(name, number, "a quoted word is not closed");
                    // Treating the line end as the quote moves i past the end below, which ends
                    // the loop.
                    close = raw.size();
                }
                // An empty pair of quotes gives an empty word, which still counts and keeps its
                // line.
                word = raw.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                size_t end = i;
                while (end < raw.size() && !isBlank(raw[end])) ++end;
                word = raw.substr(i, end - i);
                i = end;
            }
            line.words.push_back(std::move(word));
        }
        if (!line.words.empty())
            text.lines_.push_back(std::move(line));
    }
    return text;
}

std::optional<SourceText> SourceText::load(const std::filesystem::path& path,
                                           const std::string& name, Diagnostics& diag) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!engine::readWholeFile(path.string(), bytes, error)) {
        diag.error(name, 0, "cannot read the file: " + engine::reasonOf(error, path.string()));
        return std::nullopt;
    }
    return parse(name, std::string(bytes.begin(), bytes.end()), &diag);
}

std::optional<int> parseInt(const std::string& word) {
    int value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // The whole word must be used up: `12a` stops at the `a` and is refused, as is a value beyond
    // int.
    if (word.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

std::optional<int> wordInt(const SourceText& file, const SourceLine& line, size_t index,
                           const char* what, int min, int max, Diagnostics& diag) {
    const std::string range = std::to_string(min) + " to " + std::to_string(max);
    // Checked first, so callers may pass an index past the last word.
    if (index >= line.words.size()) {
        diag.error(file.name(), line.number,
                   std::string(what) + ": a number from " + range + " is missing");
        return std::nullopt;
    }
    std::optional<int> value = parseInt(line.words[index]);
    if (!value || *value < min || *value > max) {
        diag.error(file.name(), line.number,
                   std::string(what) + ": expected a number from " + range + ", got '" +
                       line.words[index] + "'");
        return std::nullopt;
    }
    return value;
}

bool expectWords(const SourceText& file, const SourceLine& line, size_t count, const char* form,
                 Diagnostics& diag) {
    // The count includes the key itself, so a key with one value needs 2.
    if (line.words.size() == count)
        return true;
    diag.error(file.name(), line.number, "'" + line.key() + "' takes the form '" + form + "'");
    return false;
}

std::string quoteWord(const std::string& word) {
    // Mirrors the splitting in `parse`: `a#b` can go back bare, but `#b` would read as a comment
    // and an empty word would vanish.
    if (!word.empty() && word.find_first_of(" \t") == std::string::npos && word[0] != '#' &&
        word[0] != '"') {
        return word;
    }
    return "\"" + word + "\"";
}

}  // namespace forge
