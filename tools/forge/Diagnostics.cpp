// Diagnostics: formatting and counting of the compiler's errors and warnings.
#include "forge/Diagnostics.h"

namespace forge {

std::string Diagnostic::text() const {
    std::string s = file;
    if (line > 0)
        s += ":" + std::to_string(line);
    s += ": ";
    if (warning)
        s += "warning: ";
    return s + message;
}

void Diagnostics::error(const std::string& file, int line, const std::string& message) {
    add(Diagnostic{file, line, message, false});
}

void Diagnostics::warning(const std::string& file, int line, const std::string& message) {
    add(Diagnostic{file, line, message, true});
}

void Diagnostics::add(Diagnostic d) {
    if (!d.warning)
        ++errors_;
    // A file several sources include is read once for each: its mistakes are reported once.
    if (!seen_.insert(d.text()).second)
        return;
    if (!d.warning)
        ++shownErrors_;
    if (echo_)
        *echo_ << d.text() << '\n';
    list_.push_back(std::move(d));
}

}  // namespace forge
