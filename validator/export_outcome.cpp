#include "validator/export_outcome.h"

#include <filesystem>
#include <system_error>

#include "hostsim/core/host_errors.h"
#include "plotfile/plot_reader.h"
#include "validator/cut_check.h"
#include "validator/cut_paths.h"
#include "validator/scenario_steps.h"

namespace validator {

using hostsim::DescribeCode;

namespace fs = std::filesystem;

bool ExportFailed(const Stage& stage, Err result) { return result != kNoErr && result != stage.baseline; }

void CheckWholeCut(Stage& stage, std::vector<std::string>* problems) {
  std::error_code failure;
  if (!fs::exists(PlotFile(), failure)) {
    problems->push_back("the export met no error but left no plot file");
    return;
  }
  const plotfile::PlotReadResult plot = plotfile::ReadPlotFile(PlotFile());
  if (!plot.ok) {
    problems->push_back("the plot file is not well formed: " + plotfile::DescribePlotError(plot.error));
    return;
  }
  for (const std::string& problem : CheckCut(PathsInWalkOrder(stage.host->document()), plot.commands)) {
    problems->push_back("the cut: " + problem);
  }
}

void CheckNothingCut(const char* why, std::vector<std::string>* problems) {
  std::error_code failure;
  if (!fs::exists(PlotFile(), failure)) return;
  const auto size = fs::file_size(PlotFile(), failure);
  if (!failure && size == 0) return;
  problems->push_back(std::string(why) + ", but the plot file holds " + std::to_string(size) +
                      " bytes: an export that fails leaves it empty, so that no part of a drawing is cut");
}

void CheckExportOutcome(Stage& stage, Err result, bool clean, std::vector<std::string>* problems) {
  if (ExportFailed(stage, result)) {
    CheckNothingCut(("the export failed with " + DescribeCode(result)).c_str(), problems);
  } else if (clean) {
    CheckWholeCut(stage, problems);
  } else {
    CheckPlotFile(problems);
    return;
  }
  CheckPlotFileClosed(problems);
}

}  // namespace validator
