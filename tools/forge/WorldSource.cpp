// WorldSource: reading and checking the world source.
#include "forge/WorldSource.h"

#include <cctype>
#include <map>
#include <set>

namespace forge {

const char* itemNameForId(int id) {
    // Index 0 stands for id 100, so id 105 gives kNames[5], "hammer". The range test below must
    // grow with this table; an id outside it gives nullptr, which callers have to test for.
    static const char* const kNames[] = {"rowBomb", "colBomb", "bomb",   "colorful",
                                         "swap",    "hammer",  "shovel", "storm"};
    return id >= 100 && id <= 107 ? kNames[id - 100] : nullptr;
}

namespace {

// Upper bound for ids and for numbers without a tighter limit; it fits in a 32-bit int.
constexpr int kBig = 1000000000;

// The "key value..." pairs after a declaration's id, with how many values each key takes.
class Fields {
public:
    Fields(const SourceText& text, const SourceLine& line, Diagnostics& diag,
           const std::map<std::string, size_t>& shape)
        : text_(text), line_(line), diag_(diag) {
        // Words 0 and 1 are the declaration and its id. For "city 1 at 160 1250 marker 3101 ..." i
        // goes from 2 ("at", two values) to 5 ("marker", one value) to 7. Fields may come in any
        // order, and a value that happens to spell a key is skipped as a value.
        size_t i = 2;
        while (i < line.size()) {
            const std::string& key = line.words[i];
            auto it = shape.find(key);
            if (it == shape.end()) {
                // Reading stops here because the number of values after an unknown key is not
                // known, so the next key cannot be found.
                fail("unknown field '" + key + "'");
                return;
            }
            if (values_.count(key)) {
                fail("field '" + key + "' given twice");
                return;
            }
            // The last value sits at i + count and must be inside the line: "at" at word 2 needs
            // words 3 and 4, so at least 5 words.
            if (i + it->second >= line.size()) {
                fail("field '" + key + "' takes " + std::to_string(it->second) + " value(s)");
                return;
            }
            values_[key] = i + 1;
            i += 1 + it->second;
        }
        for (const auto& [key, count] : shape) {
            if (!values_.count(key))
                fail("field '" + key + "' is missing");
        }
    }

    bool ok() const { return ok_; }
    // k picks one of several values: with "at" at word 2, values_ holds 3, so k = 1 reads word 4.
    std::optional<int> number(const std::string& key, size_t k = 0, int min = 0, int max = kBig) {
        return wordInt(text_, line_, values_.at(key) + k, key.c_str(), min, max, diag_);
    }
    const std::string& word(const std::string& key) const { return line_.words[values_.at(key)]; }

private:
    void fail(const std::string& what) {
        // Only the first problem of a line is reported; with several keys missing, that is the
        // first in the map's alphabetical order.
        if (ok_)
            diag_.error(text_.name(), line_.number, what);
        ok_ = false;
    }

    const SourceText& text_;
    const SourceLine& line_;
    Diagnostics& diag_;
    // Index in line_.words of the first value of each key.
    std::map<std::string, size_t> values_;
    bool ok_ = true;
};

bool isLock(const std::string& s) {
    return s == "yes" || s == "no";
}

}  // namespace

std::optional<WorldSource> parseWorldSource(const SourceText& text, Diagnostics& diag) {
    // Errors are counted from here, so ones already in diag do not make this source fail.
    const int errorsBefore = diag.errorCount();
    WorldSource world;
    // Declared id to the line that declared it first. All three catch duplicates; the city and
    // stage maps also resolve "next" after the loop.
    std::map<int, int> cityLines, stageLines, itemLines;
    // Runs parallel to world.cities, one push for each, so that later checks can name the line.
    std::vector<int> cityDeclLines;
    auto error = [&](int line, const std::string& what) { diag.error(text.name(), line, what); };
    auto uniqueId = [&](std::map<int, int>& seen, int id, int line, const char* what) {
        // emplace keeps the first entry, so a third declaration is also reported against the
        // first. The duplicate is still added to the world, but the error makes the whole parse
        // return none.
        auto [it, fresh] = seen.emplace(id, line);
        if (!fresh) {
            error(line, std::string(what) + " " + std::to_string(id) + " is declared at line " +
                            std::to_string(it->second) + " already");
        }
    };

    // A city line that could not be read: its stages are checked on their own, but belong to
    // no city (not to the one before) and are not reported as stages without a city.
    bool inBadCity = false;
    // A bad line is skipped with continue rather than ending the parse, so one run reports errors
    // from many lines.
    for (const SourceLine& l : text.lines()) {
        const std::string& key = l.key();
        if (key == "city")
            inBadCity = true;  // until the line is read whole
        if (key != "city" && key != "stage" && key != "item") {
            error(l.number, "unknown declaration '" + key + "' (city, stage or item)");
            continue;
        }
        auto id = wordInt(text, l, 1, (key + " id").c_str(), 1, kBig, diag);
        if (!id)
            continue;
        if (key == "city") {
            Fields f(text, l, diag, {{"at", 2}, {"marker", 1}, {"lock", 1}, {"next", 1}});
            if (!f.ok())
                continue;
            excworldmap city;
            city.id = *id;
            // All values are read before any is tested, so one bad number does not hide the errors
            // of the others.
            auto x = f.number("at", 0, 0, 640);
            auto y = f.number("at", 1, 0, 1460);
            auto marker = f.number("marker");
            auto next = f.number("next");
            if (!isLock(f.word("lock")))
                error(l.number, "lock: 'yes' or 'no'");
            if (!x || !y || !marker || !next || !isLock(f.word("lock")))
                continue;
            city.x = *x;
            city.y = *y;
            city.sprite = *marker;
            city.lock = f.word("lock");
            city.nextCity = *next;
            // Reached only when the whole line was good; every earlier continue leaves the flag
            // set for the stages that follow.
            inBadCity = false;
            uniqueId(cityLines, city.id, l.number, "city");
            world.cities.push_back(city);
            cityDeclLines.push_back(l.number);
        } else if (key == "stage") {
            Fields f(text, l, diag, {{"name", 1}, {"lock", 1}, {"next", 1}, {"file", 1}});
            if (!f.ok())
                continue;
            if (world.cities.empty() && !inBadCity) {
                error(l.number, "a stage belongs to a city: declare the city first");
                continue;
            }
            stageexc stage;
            stage.id = *id;
            stage.name = f.word("name");
            // The name stays text, so leading zeros survive: "007" passes, "12a" and "1234567" do
            // not.
            bool digits = !stage.name.empty() && stage.name.size() <= 6;
            for (char c : stage.name)
                digits = digits && std::isdigit(static_cast<unsigned char>(c));
            if (!digits)
                error(l.number, "name: the label is drawn with digits only, 1 to 6 of them");
            if (!isLock(f.word("lock")))
                error(l.number, "lock: 'yes' or 'no'");
            auto next = f.number("next");
            auto file = f.number("file");
            if (!digits || !isLock(f.word("lock")) || !next || !file)
                continue;
            stage.lock = f.word("lock");
            stage.nextStage = *next;
            stage.file = *file;
            // Recorded before the bad-city test, so stages under an unreadable city still take
            // part in the duplicate check.
            uniqueId(stageLines, stage.id, l.number, "stage");
            if (inBadCity)
                continue;
            // back() is valid here: with inBadCity false, the earlier test has ruled out an empty
            // city list. The city holds only the id, in source order; the stage itself goes to
            // world.stages, with its line at the same index in stageLines.
            world.cities.back().stageList.push_back(stage.id);
            world.stages.push_back(stage);
            world.stageLines.push_back(l.number);
        } else {
            Fields f(text, l, diag, {{"sprite", 1}, {"name", 1}, {"prices", 3}});
            if (!f.ok())
                continue;
            itemexc item;
            item.id = *id;
            auto sprite = f.number("sprite");
            auto p1 = f.number("prices", 0);
            auto p2 = f.number("prices", 1);
            auto p5 = f.number("prices", 2);
            item.name = f.word("name");
            const char* expected = itemNameForId(item.id);
            // This test must precede the name comparison, which cannot take a null pointer.
            if (!expected) {
                error(l.number, "item ids are 100 to 107, the items the game knows");
                continue;
            }
            if (item.name != expected) {
                error(l.number, "item " + std::to_string(item.id) + " is '" + expected +
                                    "' in the game, not '" + item.name + "'");
                continue;
            }
            if (!sprite || !p1 || !p2 || !p5)
                continue;
            item.sprite = *sprite;
            item.price1 = *p1;
            item.price2 = *p2;
            item.price5 = *p5;
            uniqueId(itemLines, item.id, l.number, "item");
            world.items.push_back(item);
        }
    }
    // References are checked only when every line was read. Otherwise a city dropped for a bad
    // number would also be reported as undeclared wherever "next" names it.
    if (diag.errorCount() > errorsBefore)
        return std::nullopt;

    // An error about the whole world has no line of its own, so it gets the last one, or 0 for an
    // empty source.
    const int end = text.lines().empty() ? 0 : text.lines().back().number;
    if (world.cities.empty())
        error(end, "the world has no city");
    for (size_t i = 0; i < world.cities.size(); ++i) {
        const excworldmap& c = world.cities[i];
        if (c.stageList.empty())
            error(cityDeclLines[i], "city " + std::to_string(c.id) + " has no stage");
        // Ids start at 1, so 0 is free to mean the end. Checking after the loop lets "next" name a
        // city declared further down.
        if (c.nextCity != 0 && !cityLines.count(c.nextCity)) {
            error(cityDeclLines[i], "next city " + std::to_string(c.nextCity) + " is not declared");
        }
    }
    for (size_t i = 0; i < world.stages.size(); ++i) {
        const stageexc& s = world.stages[i];
        // The lookup covers the stages of all cities, so a stage may lead into another city.
        if (s.nextStage != 0 && !stageLines.count(s.nextStage)) {
            error(world.stageLines[i],
                  "next stage " + std::to_string(s.nextStage) + " is not declared");
        }
    }
    if (diag.errorCount() > errorsBefore)
        return std::nullopt;
    return world;
}

}  // namespace forge
