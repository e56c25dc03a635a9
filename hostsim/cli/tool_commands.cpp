// grifonet-host click and select: clicks with the module's tool, and which paths are selected.
#include <cstdio>
#include <utility>

#include "hostsim/cli/commands.h"
#include "hostsim/cli/document_out.h"
#include "hostsim/document/document_import.h"
#include "hostsim/document/document_plot_range.h"
#include "hostsim/document/plot_range.h"
#include "hostsim/core/host_state.h"
#include "hostsim/clicks/path_selection.h"
#include "hostsim/clicks/tool_clicks.h"

namespace hostsim {

// click DOCUMENT X,Y [X,Y ...] --out DOCUMENT: one press of the mouse button with the
// module's tool per point, then the selected path; --out saves what was drawn.
int RunClickCommand(const CommandLine& line) {
  std::vector<RealPoint> points;
  for (std::size_t i = 1; i < line.words.size(); ++i) {
    RealPoint point{};
    std::string error;
    if (!ParsePoint(line.words[i], &point, &error)) return Fail(kExitUsage, "click: " + error);
    // The tool puts the point into a path: one that no plot command can reach is refused here.
    for (const auto& [axis, value] : {std::pair<const char*, float>{"x", point.x}, {"y", point.y}}) {
      if (!HasPlotCommand(value)) {
        return Fail(kExitUsage, "click " + std::to_string(i) + " at " + line.words[i] + ": " + axis + " " +
                                    PastPlotRangeText(value));
      }
    }
    points.push_back(point);
  }

  Host host;
  std::string error;
  ImportSummary summary;
  if (!ImportDocument(line.words[0], &host.document(), &summary, &error)) return Fail(kExitUsage, error);
  int status = kExitDone;
  if (!StartModule(&host, line, &status)) return status;
  const HostTool* tool = host.state().tools.ToolOf(host.plugin_ref());
  if (tool == nullptr) {
    StopModule(&host);
    return Fail(kExitFailed, "the module registered no tool to click with");
  }

  std::printf("Document: %s (%s)\n", line.words[0].c_str(), summary.text.c_str());
  std::printf("Tool: \"%s\"\n", tool->title.c_str());
  const ToolRef toolRef = reinterpret_cast<ToolRef>(const_cast<HostTool*>(tool));
  Err firstFailure = kNoErr;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Err result = ClickWithTool(host, toolRef, points[i]);
    std::printf("Click %lu at %s: %s\n", static_cast<unsigned long>(i + 1), PointText(points[i]).c_str(),
                DescribeResult(result).c_str());
    if (firstFailure == kNoErr) firstFailure = result;
  }
  std::printf("%s", DescribeSelection(host.document()).c_str());
  StopModule(&host);

  const std::string& target = line.options.at("out");
  if (!SaveDocumentTo(target, host.document(), &error)) return Fail(kExitFailed, error);
  std::printf("Saved: %s\n", TargetName(target).c_str());
  return firstFailure == kNoErr ? kExitDone : kExitFailed;
}

// select DOCUMENT WHICH... --out DOCUMENT: selects the paths named by index (depth-first
// order), 'all' or 'none', deselects the others, and saves to --out.
int RunSelectCommand(const CommandLine& line) {
  Document document;
  std::string error;
  ImportSummary summary;
  if (!ImportDocument(line.words[0], &document, &summary, &error)) return Fail(kExitUsage, error);
  const std::vector<std::string> which(line.words.begin() + 1, line.words.end());
  if (!SelectPaths(&document, which, &error)) return Fail(kExitUsage, "select: " + error);

  std::printf("Selected paths: %s\n", DescribeSelectedIndexes(document).c_str());
  const std::string& target = line.options.at("out");
  if (!SaveDocumentTo(target, document, &error)) return Fail(kExitFailed, error);
  std::printf("Saved: %s\n", TargetName(target).c_str());
  return kExitDone;
}

}  // namespace hostsim
