// The command line of the project's tools (orchard-sim, orchard-forge), on CLI11: the help
// layout every command shares, and one parse step that turns help requests and usage errors
// into the tools' exit statuses. A command declares its options once on a CLI::App; the help
// text is made from those declarations, so what --help lists and what is accepted are the
// same list.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace cli {

// Help in the tools' layout: "usage: PROGRAM COMMAND POSITIONALS [OPTIONS]", the description,
// then one line per option ("  --seed N            the random seed"), long descriptions
// wrapped under their column.
class HelpFormatter : public CLI::Formatter {
public:
    HelpFormatter();
    std::string make_help(const CLI::App* app, std::string name,
                          CLI::AppFormatMode mode) const override;
    std::string make_usage(const CLI::App* app, std::string name) const override;
    std::string make_description(const CLI::App* app) const override;
    std::string make_option(const CLI::Option* opt, bool is_positional) const override;
    std::string make_option_opts(const CLI::Option* opt) const override;
    std::string make_subcommand(const CLI::App* sub) const override;
};

// A command's parser with the shared settings: the layout above, "-h, --help  this text", and
// a single-valued option given twice takes its last value (so a script's default can be
// overridden by its caller's arguments).
void configure(CLI::App& app);

// Parses args (without the program and command names). Answers -1 when the command goes on;
// 0 after printing the help to `out`; 2 after printing "NAME: what is wrong" and a pointer to
// --help to `err`.
int parse(CLI::App& app, const std::vector<std::string>& args, std::ostream& out,
          std::ostream& err);
int parse(CLI::App& app, int argc, char** argv, std::ostream& out, std::ostream& err);

// One command of a tool: its name, the line the tool's help gives it, and what runs it with
// the arguments after its name.
struct Command {
    std::string name;
    std::string summary;
    std::function<int(const std::vector<std::string>& args)> run;
};

// A tool's top level: "PROGRAM COMMAND [ARGS]", with --help listing the commands. No command
// prints the help on `err` and answers 2, an unknown one names itself; otherwise the
// command's own status.
int dispatch(const std::string& program, const std::string& description,
             const std::vector<Command>& commands, const std::vector<std::string>& args,
             std::ostream& out, std::ostream& err);

// A value check in the tools' words: the message replaces CLI11's own, e.g. "--seed wants a
// whole number from 0 to 2147483647, got 'x'".
class UsageError : public CLI::ValidationError {
public:
    explicit UsageError(const std::string& message) : CLI::ValidationError(message) {}
};

// An option whose values are checked as they are parsed: `apply` takes each value given, in
// order, and answers the reason when it is wrong (empty when it is taken); the reason becomes
// the usage error. Single-valued unless `repeatable`.
CLI::Option* checkedOption(CLI::App& app, const std::string& name, const std::string& value,
                           const std::string& help,
                           std::function<std::string(const std::string&)> apply,
                           bool repeatable = false);

}  // namespace cli
