// The commands of grifonet-host with their words and options, as the parser and the help read
// them. An option is one line of a command's option set: its names, the name of its value
// (nullptr for a flag), its line of help (nullptr to accept it without listing it) and, for a
// file the job writes, its kind, checked before the job (output_check.h); the command finds it
// in CommandLine::options under its long name.
#include "hostsim/cli/commands.h"
#include "hostsim/cli/convert_command.h"

namespace hostsim {

namespace {

OptionSet Join(std::initializer_list<const OptionSet*> sets) {
  OptionSet joined;
  for (const OptionSet* set : sets) joined.insert(joined.end(), set->begin(), set->end());
  return joined;
}

// The commands that load the module. --bad-alloc-in SUITE#ENTRY is the tests' own
// (hostsim/cli/bad_alloc_option.h).
const OptionSet kModuleOptions = {
    {"--module", "PATH", "the module (default: the one beside this program)"},
    {"--bad-alloc-in", "SUITE#ENTRY", nullptr},
};

const OptionSet kGuiOption = {
    {"--gui", nullptr, "real windows for dialogs and boxes (Windows build)"},
};

// The commands that make a document: without -o its result would be lost, or its input
// overwritten.
const OptionSet kDocumentOutOption = {
    {"-o,--out", "OUT.json", "save the document here (- for standard output)", OutputKind::kDocument, true},
};

// Where the drawing is cut: applied to the document before the module sees it, in this order.
const OptionSet kPlacementOptions = {
    {"--scale", "FACTOR", "scale the drawing about the page's origin"},
    {"--mirror", nullptr, "flip left for right (vinyl cut from the back)"},
    {"--to-origin", nullptr, "move the art's box to the page's origin"},
};

// How an SVG drawing is read.
const OptionSet kImportOptions = {
    {"--keep-text", nullptr, "keep an SVG's text as text, which is not cut"},
};

const OptionSet kExportOptions = {
    {"--wait", "SECONDS", "wait this long for the companion's report (40)"},
    {"--preview", "CUT.svg|.png", "draw the cut into this picture", OutputKind::kPreview},
    {"--dry-run", nullptr, "cut into a scratch drive C, not to the plotter"},
};



const OptionSet kFilterOptions = {
    {"--dialog", "SCRIPT", "answer the dialog, as \"corners=9,size=144,ok\""},
    {"--seed", "N", "seed of the random polygon (a whole number)"},
    {"--record", "ACTIONS", "record the actions into this file (.json)", OutputKind::kFile},
};

const OptionSet kSetupOptions = {
    {"--companion", "PROGRAM", "the companion program to install"},
};

// validate runs each group of checks in a child: this program again, with the hidden
// --child, --report, --companion and --drive-c (validate_command.cpp).
const OptionSet kValidateOptions = {
    {"--seed", "N", "seed of the checks' random input (a whole number)"},
    {"--quick", nullptr, "the short form: fewer cases per check"},
    {"--case", "NAME", "run only this group or GROUP/CASE"},
    {"--child", "GROUP", nullptr},
    {"--report", "FILE", nullptr},
    {"--companion", "PROGRAM", nullptr},
    {"--drive-c", "FOLDER", nullptr},
};

const WordSpec kDocumentWord = {"DOCUMENT", "a document file (.json; .svg on Linux)", true, false};

}  // namespace

const std::vector<CommandSpec>& CommandTable() {
  static const std::vector<CommandSpec> commands = {
      {"scan", "print the module's plug-in property list", {{"MODULE", "the module file", true, false}}, {},
       RunScanCommand},
      {"run", "start the module, list what it registered, stop it", {{"MODULE", "the module file", false, false}},
       Join({&kModuleOptions, &kGuiOption}), RunRunCommand},
      {"setup", "make C:\\GrifonetAi and install the companion there", {}, kSetupOptions, RunSetupCommand},
      {"export", "cut the document through \"To Grifonet...\"", {kDocumentWord},
       Join({&kModuleOptions, &kExportOptions, &kImportOptions, &kPlacementOptions}), RunExportCommand},
      {"convert", "save a drawing as a document file (.json)",
       {{"DRAWING", "the drawing (.svg on Linux, or .json)", true, false},
        {"OUT.json", "the document file to write (- for standard output)", true, false, OutputKind::kDocument}},
       Join({&kImportOptions, &kPlacementOptions}), RunConvertCommand},
      {"about", "pick the module's About item and show the box", {}, Join({&kModuleOptions, &kGuiOption}),
       RunAboutCommand},
      {"filter", "run the filter as the Filter menu does", {kDocumentWord},
       Join({&kModuleOptions, &kFilterOptions, &kDocumentOutOption, &kGuiOption}), RunFilterCommand},
      {"play", "play recorded actions back into DOCUMENT",
       {{"ACTIONS", "the recorded actions (.json)", true, false}, kDocumentWord},
       Join({&kModuleOptions, &kFilterOptions, &kDocumentOutOption, &kGuiOption}), RunPlayCommand},
      {"click", "click with the module's tool at each point",
       {kDocumentWord, {"POINT", "X,Y in points, one click each", true, true}},
       Join({&kModuleOptions, &kDocumentOutOption}), RunClickCommand},
      {"select", "set which paths are selected",
       {kDocumentWord, {"WHICH", "path indexes (depth first), 'all' or 'none'", true, true}}, kDocumentOutOption,
       RunSelectCommand},
      {"validate", "run every robustness check on MODULE", {{"MODULE", "the module file", true, false}},
       kValidateOptions, RunValidateCommand},
  };
  return commands;
}

}  // namespace hostsim
