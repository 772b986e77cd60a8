// The content compiler's diagnostics sink: every problem found in a source is recorded as
// "file:line: what is wrong" (or "file: what is wrong" when no line applies), echoed to a
// stream as it is found (the same text once only), and counted so that a build with errors ends
// with a non-zero exit.
#pragma once

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace forge {

struct Diagnostic {
    std::string file;  // as shown to the user, e.g. "content/stages/100.txt"
    int line = 0;      // 1-based; 0 when the problem is with the file as a whole
    std::string message;
    bool warning = false;

    // "file:line: message", "file: message"; warnings carry "warning: " before the message.
    std::string text() const;
};

class Diagnostics {
public:
    // `echo` receives each diagnostic's text and a line break as it is reported (may be null).
    explicit Diagnostics(std::ostream* echo = nullptr) : echo_(echo) {}

    void error(const std::string& file, int line, const std::string& message);
    void warning(const std::string& file, int line, const std::string& message);

    // Every error raised, a repeat of one already reported included (so a reader can tell
    // that its step failed), and the errors shown.
    int errorCount() const { return errors_; }
    int shownErrorCount() const { return shownErrors_; }
    bool ok() const { return errors_ == 0; }
    const std::vector<Diagnostic>& all() const { return list_; }

private:
    void add(Diagnostic d);

    std::ostream* echo_;
    std::vector<Diagnostic> list_;
    std::set<std::string> seen_;  // the text of every diagnostic reported
    int errors_ = 0;
    int shownErrors_ = 0;
};

}  // namespace forge
