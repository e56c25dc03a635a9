#include "hostsim/cli/command_line.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace hostsim {

namespace {

// The help's first column: option names and their value, then the text, within 80 columns.
constexpr std::size_t kHelpNameColumn = 30;

// "-o,--out" -> "out"
std::string LongName(const char* names) {
  const std::string text = names;
  const std::size_t dashes = text.rfind("--");
  return dashes == std::string::npos ? text : text.substr(dashes + 2);
}

// The command as a CLI11 application: one CLI11 option per option of the table and per kind
// of word, in the table's order.
struct ParsedCommand {
  CLI::App app;
  std::vector<CLI::Option*> options;
  std::vector<CLI::Option*> words;
};

void Describe(const CommandSpec& command, ParsedCommand* parsed) {
  CLI::App& app = parsed->app;
  app.name(std::string("grifonet-host ") + command.name);
  app.description(command.summary);
  app.set_help_flag("-h,--help", "print this help");
  app.get_formatter()->column_width(kHelpNameColumn);
  // Options are spelled with dashes on every system: a word that starts with a slash is a
  // path from the drive's root (as Wine gives a Linux path), never an option.
  app.allow_windows_style_options(false);
  // Unknown options and surplus words are told apart and named by ParseCommandLine.
  app.allow_extras();
  for (const WordSpec& word : command.words) {
    CLI::Option* option = app.add_option(word.name)->description(word.help);
    option->type_name("");
    option->expected(1, word.many ? CLI::detail::expected_max_vector_size : 1);
    if (word.many) option->allow_extra_args();
    if (word.required) option->required();
    parsed->words.push_back(option);
  }
  for (const OptionSpec& entry : command.options) {
    CLI::Option* option = nullptr;
    const std::string help = entry.help != nullptr ? entry.help : "";
    if (entry.value == nullptr) {
      option = app.add_flag(std::string(entry.names), help);
    } else {
      option = app.add_option(entry.names)->description(help);
      option->type_name(entry.value);
      option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
    if (entry.help == nullptr) option->group("");
    if (entry.required) option->required();
    parsed->options.push_back(option);
  }
}

// CLI11's help, ended by one blank line: it writes a blank line after each group of options
// but the last, and the options kept out of the help form a group of their own.
std::string HelpText(const CLI::App& app) {
  std::string text = app.help();
  while (text.size() >= 2 && text.compare(text.size() - 2, 2, "\n\n") == 0) text.pop_back();
  return text + "\n";
}

// "-5,3" is a word (a point at a negative x), "-x" or "--fast" an option.
bool LooksLikeOption(const std::string& argument) {
  return argument.size() > 1 && argument[0] == '-' && !(argument[1] >= '0' && argument[1] <= '9') &&
         argument[1] != '.';
}

// CLI11's "--wait: 1 required SECONDS missing" as "--wait needs a value: SECONDS"; other
// mismatches as CLI11 words them.
std::string MismatchText(const std::string& text) {
  const std::size_t colon = text.find(": ");
  const std::size_t required = text.find(" required ");
  const std::size_t missing = text.rfind(" missing");
  if (colon == std::string::npos || required == std::string::npos || missing == std::string::npos ||
      missing < required) {
    return text;
  }
  const std::string type = text.substr(required + 10, missing - required - 10);
  return text.substr(0, colon) + " needs a value" + (type.empty() ? "" : ": " + type);
}

// What a RequiredError was about: the first word or option missing.
std::string MissingText(const CommandSpec& command, const ParsedCommand& parsed, const std::string& fallback) {
  for (std::size_t i = 0; i < command.words.size(); ++i) {
    if (command.words[i].required && parsed.words[i]->count() == 0) {
      return std::string(command.words[i].name) + " is missing";
    }
  }
  for (std::size_t i = 0; i < command.options.size(); ++i) {
    const OptionSpec& entry = command.options[i];
    if (!entry.required || parsed.options[i]->count() != 0) continue;
    std::string text = std::string(entry.names) + " " + entry.value + " is missing";
    if (entry.output == OutputKind::kDocument) text += ": the command makes a document (give - for standard output)";
    return text;
  }
  return fallback;
}

// The outputs of the line: each must be a file the job can write, of its kind.
bool CheckOutputs(const CommandSpec& command, const ParsedCommand& parsed, CommandLine* line, int* status) {
  struct Output {
    std::string given;  // "--preview" or "OUT.json"
    OutputKind kind;
    std::string path;
  };
  std::vector<Output> outputs;
  for (std::size_t i = 0; i < command.words.size(); ++i) {
    if (command.words[i].output == OutputKind::kNone) continue;
    for (const std::string& value : parsed.words[i]->results()) {
      outputs.push_back({command.words[i].name, command.words[i].output, value});
    }
  }
  for (std::size_t i = 0; i < command.options.size(); ++i) {
    const OptionSpec& entry = command.options[i];
    if (entry.output == OutputKind::kNone || parsed.options[i]->count() == 0) continue;
    outputs.push_back({"--" + LongName(entry.names), entry.output, parsed.options[i]->results().back()});
  }
  for (const Output& output : outputs) {
    const std::string problem = OutputProblem(output.kind, output.path);
    if (!problem.empty()) {
      *status = Fail(kExitUsage, std::string(command.name) + ": " + output.given + ": " + problem);
      return false;
    }
    if (output.kind == OutputKind::kDocument && output.path == "-") line->documentToStandardOutput = true;
  }
  return true;
}

int Refuse(const CommandSpec& command, const std::string& mistake) {
  return Fail(kExitUsage, mistake + "\nusage: " + UsageLine(command) + "\n(grifonet-host " + command.name +
                              " --help: every option)");
}

}  // namespace

std::string UsageLine(const CommandSpec& command) {
  std::string usage = std::string("grifonet-host ") + command.name;
  for (const WordSpec& word : command.words) {
    std::string text = word.name;
    if (word.many) text += "...";
    usage += " " + (word.required ? text : "[" + text + "]");
  }
  bool listed = false;
  for (const OptionSpec& option : command.options) {
    listed = listed || (option.help != nullptr && !option.required);
    if (!option.required) continue;
    const std::string names = option.names;
    usage += " " + names.substr(0, names.find(',')) + " " + option.value;
  }
  return listed ? usage + " [OPTIONS]" : usage;
}

std::string CommandHelp(const CommandSpec& command) {
  ParsedCommand parsed;
  Describe(command, &parsed);
  return HelpText(parsed.app);
}

bool ParseCommandLine(const CommandSpec& command, const std::vector<std::string>& arguments, CommandLine* line,
                      int* status) {
  ParsedCommand parsed;
  Describe(command, &parsed);
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  // A word or option missing is told after an unknown option, which may be its misspelling.
  std::string missing;
  try {
    parsed.app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    std::fputs(HelpText(parsed.app).c_str(), stdout);
    *status = kExitDone;
    return false;
  } catch (const CLI::RequiredError& error) {
    missing = MissingText(command, parsed, error.what());
  } catch (const CLI::ArgumentMismatch& error) {
    *status = Refuse(command, std::string(command.name) + ": " + MismatchText(error.what()));
    return false;
  } catch (const CLI::ParseError& error) {
    *status = Refuse(command, std::string(command.name) + ": " + error.what());
    return false;
  }
  for (const std::string& extra : parsed.app.remaining()) {
    if (LooksLikeOption(extra)) {
      const std::string name = extra.substr(0, extra.find('='));
      *status = Refuse(command, "unknown option " + name + " for " + command.name);
    } else {
      *status = Refuse(command, std::string(command.name) + ": one word too many: \"" + extra + "\"");
    }
    return false;
  }
  if (!missing.empty()) {
    *status = Refuse(command, std::string(command.name) + ": " + missing);
    return false;
  }
  if (!CheckOutputs(command, parsed, line, status)) return false;
  line->command = command.name;
  for (CLI::Option* word : parsed.words) {
    for (const std::string& value : word->results()) line->words.push_back(value);
  }
  for (std::size_t i = 0; i < command.options.size(); ++i) {
    const CLI::Option* option = parsed.options[i];
    if (option->count() == 0) continue;
    const OptionSpec& entry = command.options[i];
    line->options[LongName(entry.names)] = entry.value == nullptr ? "" : option->results().back();
  }
  return true;
}

int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "grifonet-host: %s\n", message.c_str());
  return status;
}

}  // namespace hostsim
