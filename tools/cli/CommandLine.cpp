// The tools' shared command-line layout and parse step.
#include "cli/CommandLine.h"

#include <algorithm>
#include <sstream>

namespace cli {

namespace {

// Gives the tools one help layout, one way to parse and a command dispatcher on top of CLI11.
// configure installs HelpFormatter and the shared option defaults, and has to run before options
// are added, as CLI11 applies defaults when an option is created. parse turns CLI11's exceptions
// into exit codes. dispatch uses both to find the chosen command and hands it the arguments left
// over. checkedOption adds options whose values are tested during the parse.
constexpr size_t kColumn = 22;
constexpr size_t kWidth = 92;

// `text` wrapped to kWidth, every line after the first indented to kColumn. Line breaks in
// the text are kept.
std::string wrap(const std::string& text, size_t firstColumn) {
    std::string out;
    // Tracks the position on the screen line, which differs from the length of `out` because the
    // caller has already printed the left column.
    size_t column = firstColumn;
    std::istringstream paragraphs(text);
    std::string paragraph;
    bool firstParagraph = true;
    while (std::getline(paragraphs, paragraph)) {
        if (!firstParagraph) {
            out += "\n" + std::string(kColumn, ' ');
            column = kColumn;
        }
        firstParagraph = false;
        std::istringstream words(paragraph);
        std::string word;
        bool lineStart = true;
        while (words >> word) {
            // A word stays while the column, one space and the word fit in kWidth: at column 85 a
            // word of 6 letters ends at 92 and stays, one of 7 moves down. The lineStart test
            // keeps a word longer than the line from being moved down again, which would leave an
            // empty line.
            if (!lineStart && column + 1 + word.size() > kWidth) {
                out += "\n" + std::string(kColumn, ' ');
                column = kColumn;
                lineStart = true;
            }
            if (!lineStart) {
                out += ' ';
                ++column;
            }
            out += word;
            column += word.size();
            lineStart = false;
        }
    }
    return out;
}

}  // namespace

HelpFormatter::HelpFormatter() {
    // The first text is the key CLI11 looks up, the second the word that gets printed.
    label("Usage", "usage");
    label("OPTIONS", "OPTIONS");
    label("Positionals", "arguments");
    label("Options", "options");
    label("Subcommands", "commands");
    column_width(kColumn);
}

std::string HelpFormatter::make_help(const CLI::App* app, std::string name,
                                     CLI::AppFormatMode mode) const {
    // Sub is the mode for a command shown inside its parent's help, where a usage line and footer
    // of its own would be out of place.
    if (mode == CLI::AppFormatMode::Sub)
        return make_expanded(app);
    std::string out = make_usage(app, name);
    const std::string description = make_description(app);
    if (!description.empty())
        out += "\n" + description;
    out += make_positionals(app) + make_groups(app, mode) + make_subcommands(app, mode);
    const std::string footer = make_footer(app);
    if (!footer.empty())
        out += "\n" + footer;
    return out;
}

std::string HelpFormatter::make_description(const CLI::App* app) const {
    const std::string text = app->get_description();
    if (text.empty())
        return "";
    // Lines already laid out are kept; a long one is wrapped.
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Splitting into words drops indentation and turns runs of spaces into one. A line without
        // words leaves `current` empty and still gives its line break, so blank lines between
        // paragraphs survive.
        std::istringstream words(line);
        std::string word, current;
        while (words >> word) {
            if (!current.empty() && current.size() + 1 + word.size() > kWidth) {
                out += current + "\n";
                current.clear();
            }
            current += (current.empty() ? "" : " ") + word;
        }
        out += current + "\n";
    }
    return out;
}

std::string HelpFormatter::make_usage(const CLI::App* app, std::string name) const {
    std::string out = get_label("Usage") + ": " + name;
    for (const CLI::Option* opt :
         app->get_options([](const CLI::Option* o) { return o->get_positional(); })) {
        // The type name is preferred as the visible word. A required FILE and an optional OUT come
        // out as "FILE [OUT]", and an argument that takes several values gets "..." after it.
        const std::string shown =
            opt->get_type_name().empty() ? opt->get_name() : opt->get_type_name();
        out += " " + (opt->get_required() ? shown : "[" + shown + "]");
        if (opt->get_items_expected_max() > 1)
            out += "...";
    }
    // Options that must be given are shown with the arguments.
    for (const CLI::Option* opt : app->get_options(
             [](const CLI::Option* o) { return o->nonpositional() && o->get_required(); })) {
        out += " " + opt->get_name(false, false) + make_option_opts(opt);
    }
    // An empty filter lists the subcommands without picking. When there are some, "[OPTIONS]" is
    // left out; otherwise the help flag from configure is already enough to show it.
    if (!app->get_subcommands({}).empty())
        out += " COMMAND [ARGS]";
    else if (!app->get_options([](const CLI::Option* o) { return o->nonpositional(); }).empty())
        out += " [OPTIONS]";
    return out + "\n";
}

std::string HelpFormatter::make_option_opts(const CLI::Option* opt) const {
    // A type size of 0 marks a flag, which takes no value and so has no value name to show.
    if (opt->get_type_size() == 0)
        return "";
    return " " + opt->get_type_name();
}

std::string HelpFormatter::make_option(const CLI::Option* opt, bool is_positional) const {
    std::string left = "  " + (is_positional ? (opt->get_type_name().empty() ? opt->get_name()
                                                                             : opt->get_type_name())
                                             : opt->get_name(false, true) + make_option_opts(opt));
    // "-h,--help" reads better with a space.
    size_t comma;
    while ((comma = left.find(",-")) != std::string::npos) left.replace(comma, 1, ", ");
    std::string desc = opt->get_description();
    // Says so when an option can take several values, unless its help text already holds the word.
    if (opt->get_items_expected_max() > 1 && !is_positional &&
        desc.find("repeatable") == std::string::npos)
        desc += "; repeatable";
    // The left part, indent included, may take 20 characters, which keeps two spaces before the
    // text at column 22. Anything longer gets its own line and the text starts on the next one.
    if (left.size() + 2 > kColumn) {
        return left + "\n" + std::string(kColumn, ' ') + wrap(desc, kColumn) + "\n";
    }
    left.resize(kColumn, ' ');
    return left + wrap(desc, kColumn) + "\n";
}

std::string HelpFormatter::make_subcommand(const CLI::App* sub) const {
    std::string left = "  " + sub->get_name();
    if (left.size() + 2 > kColumn)
        return left + "\n" + std::string(kColumn, ' ') + wrap(sub->get_description(), kColumn) +
               "\n";
    // Padding to the same column as in make_option lines up commands and options.
    left.resize(kColumn, ' ');
    return left + wrap(sub->get_description(), kColumn) + "\n";
}

void configure(CLI::App& app) {
    app.formatter(std::make_shared<HelpFormatter>());
    app.option_defaults()->group("options");
    app.set_help_flag("-h,--help", "this text");
    // CLI11 would otherwise refuse a single-value option given twice; here the last one wins.
    // checkedOption replaces this policy for repeatable options.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.get_formatter()->column_width(kColumn);
}

// Answers -1 when the arguments were accepted and the tool should go on, 0 after printing help and
// 2 after a usage error. Callers therefore test for status >= 0 to stop.
int parse(CLI::App& app, const std::vector<std::string>& args, std::ostream& out,
          std::ostream& err) {
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so its handler must come first; the other way round
        // a request for help would end as an error with status 2.
        out << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << app.get_name() << ": " << e.what() << "\n"
            << "Run '" << app.get_name() << " --help' for the options.\n";
        return 2;
    }
    return -1;
}

int parse(CLI::App& app, int argc, char** argv, std::ostream& out, std::ostream& err) {
    return parse(app, std::vector<std::string>(argv, argv + argc), out, err);
}

int dispatch(const std::string& program, const std::string& description,
             const std::vector<Command>& commands, const std::vector<std::string>& args,
             std::ostream& out, std::ostream& err) {
    CLI::App app(description, program);
    configure(app);
    app.require_subcommand(1);
    app.footer("Run '" + program + " COMMAND --help' for the options of a command.");
    app.get_help_ptr()->group("options");
    std::vector<CLI::App*> subs;
    for (const Command& c : commands) {
        // The command parses its own arguments, --help included.
        CLI::App* sub = app.add_subcommand(c.name, c.summary);
        sub->group("commands");
        // Makes CLI11 stop at the first argument the subcommand does not know and keep the rest
        // for remaining(). After the command's name, "a.png --help" is thus passed on whole.
        sub->prefix_command();
        // Called without a name this removes the subcommand's help flag; with it, CLI11 would
        // answer --help here before the command saw it.
        sub->set_help_flag();
        subs.push_back(sub);
    }
    // A call without arguments counts as misuse, so the help goes to `err` with status 2, unlike
    // --help, which goes to `out` with 0.
    if (args.empty()) {
        err << app.help();
        return 2;
    }
    const bool known = std::any_of(commands.begin(), commands.end(),
                                   [&](const Command& c) { return c.name == args[0]; });
    // Catches a mistyped command before CLI11 does, to name it and list the known ones. Words that
    // start with '-' and empty ones are left to parse.
    if (!args[0].empty() && args[0][0] != '-' && !known) {
        err << program << ": unknown command '" << args[0] << "'\n" << app.help();
        return 2;
    }
    if (const int status = parse(app, args, out, err); status >= 0)
        return status;
    // subs was filled in the order of commands, so one index serves both; skipping a command in
    // the loop above would run the wrong one.
    for (size_t k = 0; k < subs.size(); ++k) {
        if (subs[k]->parsed())
            return commands[k].run(subs[k]->remaining());
    }
    err << app.help();
    return 2;
}

CLI::Option* checkedOption(CLI::App& app, const std::string& name, const std::string& value,
                           const std::string& help,
                           std::function<std::string(const std::string&)> apply, bool repeatable) {
    CLI::Option* opt = app.add_option_function<std::vector<std::string>>(
        name,
        [apply](const std::vector<std::string>& values) {
            for (const std::string& v : values) {
                if (const std::string why = apply(v); !why.empty())
                    throw UsageError(why);
            }
        },
        help);
    // An option with a vector target would otherwise swallow the words after its value. With "--in
    // a b" only "a" belongs to the option and "b" stays free for a positional.
    opt->type_name(value)->allow_extra_args(false);
    // TakeAll passes on the values of the repeated uses together. Without it one value is
    // expected, and the last-wins default from configure decides between several.
    if (repeatable)
        opt->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    else
        opt->expected(1);
    return opt;
}

}  // namespace cli
