/*
 * Sends messages to the module in unusual orders and checks each reply, what was drawn and what
 * the host still holds. A case is a list of Steps, each pairing a message with the codes it may
 * give. RunOutOfOrder passes the named cases, shuffled, and then the random sequences to an
 * OrderRun, whose Take sends and checks one step and whose Finish sends a last Shutdown and counts
 * leftovers. Module state, loaded code, the kept parameter handle and the problem list carry over
 * from step to step, so an expected result holds only for the steps sent before it.
 */
#include "validator/out_of_order.h"

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "hostsim/core/filter_host_state.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/core/menus.h"
#include "hostsim/dialog/dialog.h"
#include "hostsim/dialog/dialog_answerer.h"
#include "hostsim/document/document.h"
#include "validator/drawings.h"
#include "validator/host_books.h"
#include "validator/interface_facts.h"
#include "validator/scenario_steps.h"

namespace validator {

using namespace hostsim;

namespace {

constexpr int kQuickSequences = 12;
constexpr int kLongSequences = 200;
constexpr int kSequenceLength = 16;
// Has to stay above the corner count the module accepts, since the cases expect a refusal. The
// texts in kMessageNames spell the number out and must change with it.
constexpr int32_t kTooManyCorners = 40000;

// A new value needs a text in kMessageNames, or reports call it "?", and a branch in
// OrderRun::Send, or it gives kNoErr without anything being sent.
enum class Message {
  kStartup,
  kShutdown,
  kUnload,         // the message, then the code is unloaded
  kUnloadMessage,  // the message alone
  kReload,         // the code loaded again if it is out, then the message
  kReloadCode,     // the code loaded again, and no message
  kMenuAbout,      // the About item the host holds, else an item the module never made
  kMenuExport,
  kMenuUnknown,
  kMenuNull,
  kParameters,     // "AI Get Parameters" with the record the host keeps (none at first)
  kParametersMissingBlock,
  kGo,             // "AI Go" with a record of 5 corners
  kGoWithoutParameters,
  kGoMissingBlock,
  kGoTooManyCorners,
  kGoNoCorners,
  kGoNegativeCorners,
  kClick,
  kClickNotANumber,
  kPlay,
  kPlayWithoutValues,
  kPlayMissingKey,
  kPlayTooManyCorners,
  kUnknownPairs,
};

struct MessageName {
  Message message;
  const char* name;
};

// Used for problem reports alone and searched by value, so the entries may stand in any order.
const MessageName kMessageNames[] = {
    {Message::kStartup, "Startup"},
    {Message::kShutdown, "Shutdown"},
    {Message::kUnload, "Unload"},
    {Message::kUnloadMessage, "Unload message"},
    {Message::kReload, "Reload"},
    {Message::kReloadCode, "code loaded again"},
    {Message::kMenuAbout, "About item"},
    {Message::kMenuExport, "To Grifonet..."},
    {Message::kMenuUnknown, "an item the module never made"},
    {Message::kMenuNull, "a null item"},
    {Message::kParameters, "AI Get Parameters"},
    {Message::kParametersMissingBlock, "AI Get Parameters with a handle without a block"},
    {Message::kGo, "AI Go"},
    {Message::kGoWithoutParameters, "AI Go without parameters"},
    {Message::kGoMissingBlock, "AI Go with a handle without a block"},
    {Message::kGoTooManyCorners, "AI Go with 40000 corners"},
    {Message::kGoNoCorners, "AI Go with 0 corners"},
    {Message::kGoNegativeCorners, "AI Go with -3 corners"},
    {Message::kClick, "a click"},
    {Message::kClickNotANumber, "a click at NaN"},
    {Message::kPlay, "Do Action"},
    {Message::kPlayWithoutValues, "Do Action without values"},
    {Message::kPlayMissingKey, "Do Action without 'size'"},
    {Message::kPlayTooManyCorners, "Do Action with 40000 corners"},
    {Message::kUnknownPairs, "pairs the module does not answer"},
};

// What a step must give: one code, or one of two.
struct Results {
  Err first;
  Err second;
};
// Fills both fields with the same code, so Take can test against two in every case and writes "or"
// only when they differ.
Results Only(Err code) { return {code, code}; }
Results Either(Err a, Err b) { return {a, b}; }

struct Step {
  Message message;
  Results results;
  // Judged by comparing the document's art count before and after the message.
  bool drawsNothing = false;
  // For "AI Get Parameters": a message the host sends while the module's dialog is up.
  bool hasInner = false;
  Message inner = Message::kShutdown;
  Results innerResults = {0, 0};
};

// Only describes a step. Inside OrderRun the member Send(Message), which really sends, hides this
// function.
Step Send(Message message, Results results) { return Step{message, results, false, false, Message::kShutdown, {0, 0}}; }
Step SendDrawingNothing(Message message, Results results) {
  Step step = Send(message, results);
  step.drawsNothing = true;
  return step;
}
// "AI Get Parameters" whose dialog the host answers with OK after it sent `inner` to the module.
Step DuringDialog(Message inner, Results innerResults) {
  // The outer message must still give kNoErr, even when the inner one was a Shutdown that came
  // while its dialog was up.
  Step step = Send(Message::kParameters, Only(kNoErr));
  step.hasInner = true;
  step.inner = inner;
  step.innerResults = innerResults;
  return step;
}

// strandedBlocks is an upper limit: Finish accepts fewer blocks than that without a word.
struct OrderCase {
  std::string name;
  std::vector<Step> steps;
  long strandedBlocks;  // state blocks the order of the messages leaves with the host
};

struct Pair {
  const char* caller;
  const char* selector;
};

// Some are near misses: "ai go" differs from "AI Go" in case alone and "AI Go " by a trailing
// space, so loose matching of selectors would show. An entry belongs here only if the module gives
// kNoErr for it, leaves the message as it was and calls nothing in the host.
const Pair kUnknownPairs[] = {
    {"AI Menu", "AI Mouse Down"}, {"AI Menu", "ai go"},        {"AI Menu", "AI Go "},
    {"SP Interface", "Unload"},   {"SP Access", "Startup"},    {"AI Tool", "AI Mouse Up"},
    {"AI Filter", "AI Do"},       {"Action Manager", "Undo"},  {"Nobody", "AI Go"},
    {"", ""},
};

const Err kSecondAction = kHostBadParameterErr;  // the host refuses a second "AISDK_Tutorial"

// The same message may have different results in different cases, because they follow from the
// state the earlier steps left: the About item gives kNoErr after Startup, but the export's code
// once Shutdown has taken the state away.
std::vector<OrderCase> NamedCases() {
  const Results ok = Only(kNoErr);
  const Results exported = Only(kCompanionErr);
  const Results noParameters = Only(kNoParametersErr);
  // Every message that can come before Startup, and what it gives there.
  const std::vector<std::pair<const char*, Step>> early = {
      {"shutdown", Send(Message::kShutdown, ok)},
      {"unload", Send(Message::kUnload, ok)},
      {"reload", Send(Message::kReload, ok)},
      {"unknown-item", Send(Message::kMenuUnknown, exported)},
      {"null-item", Send(Message::kMenuNull, ok)},  // no state: no About item, and null is null
      {"parameters", Send(Message::kParameters, ok)},
      {"go", Send(Message::kGo, ok)},
      {"go-without-parameters", SendDrawingNothing(Message::kGoWithoutParameters, noParameters)},
      {"click", Send(Message::kClick, ok)},
      {"play", Send(Message::kPlay, ok)},
      {"unknown-pairs", Send(Message::kUnknownPairs, ok)},
  };
  std::vector<OrderCase> result;
  // One list serves this loop and the next, since a module without state is expected to answer
  // alike before Startup and after Shutdown. The single step is not quite the whole case: Finish
  // adds a Shutdown.
  for (const auto& named : early) {
    result.push_back({std::string("order/before-startup/") + named.first, {named.second}, 0});
  }
  for (const auto& named : early) {
    // After Shutdown the module has no state: a null item is no longer the About item's
    // opposite, and every other item runs the export.
    result.push_back({std::string("order/after-shutdown/") + named.first,
                      {Send(Message::kStartup, ok), Send(Message::kShutdown, ok), named.second}, 0});
  }
  const Step start = Send(Message::kStartup, ok);
  // The number closing each entry is its strandedBlocks. Two cases allow a block: a second Startup
  // on top of living state, and a Shutdown sent to reloaded code that was never told of its state.
  // A Startup after Shutdown is refused too but allows none, because the first block has been
  // given back by then.
  const std::vector<OrderCase> more = {
      {"order/after-shutdown/about-item", {start, Send(Message::kShutdown, ok), Send(Message::kMenuAbout, exported)}, 0},
      {"order/after-shutdown/startup", {start, Send(Message::kShutdown, ok), Send(Message::kStartup, Only(kSecondAction))}, 0},
      {"order/twice/startup", {start, Send(Message::kStartup, Only(kSecondAction))}, 1},
      {"order/twice/shutdown", {start, Send(Message::kShutdown, ok), Send(Message::kShutdown, ok)}, 0},
      {"order/twice/unload", {start, Send(Message::kUnloadMessage, ok), Send(Message::kUnloadMessage, ok),
                              Send(Message::kMenuAbout, ok)}, 0},
      {"order/twice/reload", {start, Send(Message::kUnload, ok), Send(Message::kReload, ok), Send(Message::kReload, ok),
                              Send(Message::kMenuAbout, ok)}, 0},
      {"order/twice/export", {start, Send(Message::kMenuExport, exported), Send(Message::kMenuExport, exported)}, 0},
      {"order/twice/about", {start, Send(Message::kMenuAbout, ok), Send(Message::kMenuAbout, ok)}, 0},
      {"order/twice/parameters", {start, Send(Message::kParameters, ok), Send(Message::kParameters, ok)}, 0},
      {"order/twice/go", {start, Send(Message::kGo, ok), Send(Message::kGo, ok)}, 0},
      {"order/twice/click", {start, Send(Message::kClick, ok), Send(Message::kClick, ok)}, 0},
      {"order/twice/play", {start, Send(Message::kPlay, ok), Send(Message::kPlay, ok)}, 0},
      {"order/reload-without-unload", {start, Send(Message::kReload, ok), Send(Message::kMenuAbout, ok)}, 0},
      {"order/unload-then-reload", {start, Send(Message::kUnload, ok), Send(Message::kReload, ok),
                                    Send(Message::kMenuAbout, ok)}, 0},
      // Loaded again but not told: the state stays with the host, Shutdown frees nothing.
      {"order/shutdown-before-reload", {start, Send(Message::kUnload, ok), Send(Message::kReloadCode, ok),
                                        Send(Message::kShutdown, ok)}, 1},
      {"order/unknown-item", {start, Send(Message::kMenuUnknown, exported)}, 0},
      {"order/null-item", {start, Send(Message::kMenuNull, exported)}, 0},
      {"order/go-without-parameters", {start, SendDrawingNothing(Message::kGoWithoutParameters, noParameters)}, 0},
      {"order/go-missing-block", {start, SendDrawingNothing(Message::kGoMissingBlock, noParameters)}, 0},
      {"order/parameters-missing-block",
       {start, SendDrawingNothing(Message::kParametersMissingBlock, noParameters)}, 0},
      {"order/go-too-many-corners", {start, SendDrawingNothing(Message::kGoTooManyCorners, noParameters)}, 0},
      {"order/go-no-corners", {start, Send(Message::kGoNoCorners, ok)}, 0},
      {"order/go-negative-corners", {start, Send(Message::kGoNegativeCorners, ok)}, 0},
      {"order/play-without-values", {start, SendDrawingNothing(Message::kPlayWithoutValues, Only(kHostBadParameterErr))}, 0},
      {"order/play-missing-key", {start, SendDrawingNothing(Message::kPlayMissingKey, Only(kHostNotFoundErr))}, 0},
      {"order/play-too-many-corners", {start, SendDrawingNothing(Message::kPlayTooManyCorners, noParameters)}, 0},
      {"order/click-not-a-number", {start, Send(Message::kClickNotANumber, ok)}, 0},
      {"order/unknown-pairs", {start, Send(Message::kUnknownPairs, ok)}, 0},
      // Messages that come while the module's modal dialog is up, from inside its frame.
      {"order/during-dialog/export", {start, DuringDialog(Message::kMenuExport, exported)}, 0},
      {"order/during-dialog/about", {start, DuringDialog(Message::kMenuAbout, ok)}, 0},
      {"order/during-dialog/go", {start, DuringDialog(Message::kGo, ok)}, 0},
      {"order/during-dialog/click", {start, DuringDialog(Message::kClick, ok)}, 0},
      {"order/during-dialog/play", {start, DuringDialog(Message::kPlay, ok)}, 0},
      {"order/during-dialog/shutdown", {start, DuringDialog(Message::kShutdown, ok)}, 0},
  };
  result.insert(result.end(), more.begin(), more.end());
  return result;
}

// One host with the module, and the messages of a case sent to it.
class OrderRun {
 public:
  // A problem noted here makes ready() false, and the callers then skip Take and Finish, so a case
  // that cannot be set up reports just that. The "ok" answer set here is the standing one, which
  // Take puts back after a step with an inner message.
  explicit OrderRun(const std::string& modulePath) {
    std::string error;
    if (!host_.LoadModule(modulePath, &error)) problems_.push_back("the module cannot be loaded: " + error);
    stage_.host = &host_;
    UseCompanionFolder(stage_, true);
    AnswerDialogs(stage_, "ok");
    for (const std::string& problem : stage_.setupProblems) problems_.push_back("setting up: " + problem);
  }

  // Tells about the setup only until the first Take; after that, failed checks make it false too.
  bool ready() const { return problems_.empty(); }
  std::vector<std::string>& problems() { return problems_; }
  // Startups are counted before they are sent, so refused ones are included.
  int startups() const { return startups_; }

  void Take(const Step& step, std::size_t number) {
    const std::size_t artBefore = host_.document().art_count();
    const std::string what = "message " + std::to_string(number) + " (" + Name(step.message) + ")";
    // The dialog runs inside Send, so its special answerer must be in place before the message.
    // The standing answer returns right afterwards; otherwise a later dialog of the same case
    // would send the inner message again.
    if (step.hasInner) AnswerAfter(step, what);
    const Err result = Send(step.message);
    if (step.hasInner) AnswerDialogs(stage_, "ok");
    if (result != step.results.first && result != step.results.second) {
      std::string wanted = DescribeCode(step.results.first);
      if (step.results.second != step.results.first) wanted += " or " + DescribeCode(step.results.second);
      problems_.push_back(what + " gave " + DescribeCode(result) + ", expected " + wanted);
    }
    if (step.drawsNothing && host_.document().art_count() != artBefore) problems_.push_back(what + " drew something");
    CheckBooksNow(what);
  }

  // A last Shutdown; then nothing may be left but the state blocks the order stranded.
  void Finish(long strandedBlocks) {
    // Shutdown needs the code, but loading it sends no Reload. If a case ends with the code out
    // and the state alive, this Shutdown therefore frees nothing, and the state block has to be
    // covered by strandedBlocks.
    if (!host_.code_loaded()) ReloadCode();
    const Err down = host_.Shutdown();
    if (down != kNoErr) problems_.push_back("the last Shutdown gave " + DescribeCode(down));
    BookCounts counts = CountBooks(host_);
    // Blocks within the limit are forgiven by zeroing the count; beyond it the full count stays
    // for the report. With a limit of 1, one block passes and two are reported as two. The other
    // kinds of book have no such allowance.
    if (counts[Books::kBasicBlocks] <= strandedBlocks) counts[Books::kBasicBlocks] = 0;
    bool clean = true;
    for (long open : counts.open) clean = clean && open == 0;
    if (!clean) problems_.push_back("after the last Shutdown the host still holds " + DescribeCounts(counts) + ":\n" + host_.Leaks());
  }

 private:
  static std::string Name(Message message) {
    for (const MessageName& named : kMessageNames) {
      if (named.message == message) return named.name;
    }
    return "?";
  }

  // The dialog is answered with OK, once the host has sent the inner message from inside it.
  void AnswerAfter(const Step& step, const std::string& what) {
    // The answerer is handed to the host and runs after this function has returned, so it captures
    // copies of the step and the text.
    const Step inner = step;
    host_.AnswerDialogsWith(std::make_shared<FunctionAnswerer>([this, inner, what](Dialog& dialog, std::string*) {
      // This is a nested Send: the outer "AI Get Parameters" has not returned yet, and both use
      // the same host_ and stage_.
      const Err result = Send(inner.inner);
      if (result != inner.innerResults.first && result != inner.innerResults.second) {
        problems_.push_back(what + ": " + Name(inner.inner) + " sent during the dialog gave " + DescribeCode(result) +
                            ", expected " + DescribeCode(inner.innerResults.first));
      }
      DialogItem* ok = FindItem(dialog, kOkButtonId);
      if (ok != nullptr) PressButton(dialog, *ok);
      return true;
    }));
  }

  void ReloadCode() {
    std::string error;
    if (!host_.ReloadCode(&error)) problems_.push_back("the code cannot be loaded again: " + error);
  }

  // Whatever state the module is in, each book but that of the basic blocks must stand at zero
  // between messages. Checking after every step ties a suite left unreleased to the message that
  // took it, instead of finding it at the end of the case.
  void CheckBooksNow(const std::string& what) {
    BookCounts counts = CountBooks(host_);
    counts[Books::kBasicBlocks] = 0;  // the state blocks are the lifecycle's business
    bool clean = true;
    for (long open : counts.open) clean = clean && open == 0;
    if (!clean) problems_.push_back("after " + what + " the host's books show " + DescribeCounts(counts));
  }

  // The handle stays in stage_.filter after the message, but kParameters is not affected, because
  // it puts kept_ there before it sends.
  Err SendFilterWith(const char* selector, Handle handle) {
    stage_.filter.parametersHandle = handle;
    return SendFilter(stage_, selector);
  }

  // With noBlock the message carries a null reference; the block is made and disposed of all the
  // same, so both ways share one cleanup.
  Err SendPlay(const std::vector<ActionValue>& values, bool noBlock) {
    ActionHost& actions = host_.actions();
    ValueBlock* block = actions.NewHostBlock(values);
    MemoryHandles& memory = host_.memory_handles();
    // Taken after the host's own block is made, which DisposeHostBlock gives back. Handles made
    // from here on are freed once the message is done, so that they do not show in the check of
    // the books that follows.
    const std::size_t mark = memory.mark();
    ActionMessage message;
    message.head = host_.NewHead();
    message.reference = nullptr;
    message.dialogWanted = 0;
    message.recordedParameters = noBlock ? nullptr : reinterpret_cast<ValueBlockRef>(block);
    const Err result = host_.Send("Action Manager", "Do Action", &message.head);
    actions.DisposeHostBlock(block);
    memory.FreeMadeSince(mark);
    return result;
  }

  Err SendUnknownPairs() {
    for (const Pair& pair : kUnknownPairs) {
      unsigned char bytes[64];
      // A fill other than zero makes it visible when the module clears a field, which a zeroed
      // message would hide.
      std::memset(bytes, 0xA5, sizeof bytes);
      unsigned char before[sizeof bytes];
      std::memcpy(before, bytes, sizeof bytes);
      // The slot is put back after each pair, so nothing that the patterned bytes do to it can
      // reach the next message.
      void* const slot = host_.globals_slot();
      // Cleared for each pair, so that the call count below belongs to this one alone.
      host_.log().Clear();
      const Err result = host_.Send(pair.caller, pair.selector, reinterpret_cast<HostMessage*>(bytes));
      host_.set_globals_slot(slot);
      const std::string what = "\"" + std::string(pair.caller) + "\"/\"" + pair.selector + "\"";
      // The first unexpected code ends the loop and becomes the step's result, which Take reports;
      // the remaining pairs are not tried.
      if (result != kNoErr) return result;
      if (std::memcmp(before, bytes, sizeof bytes) != 0) problems_.push_back(what + " changed the message");
      if (host_.log().call_count() != 0) problems_.push_back(what + " called the host");
    }
    return kNoErr;
  }

  // No item made by the host can have the address of this run's own member, and the address stays
  // the same through the whole run.
  MenuItemRef UnknownItem() { return reinterpret_cast<MenuItemRef>(&unknownItem_); }

  // Take and the dialog's answerer both come through here, so it has to work while another message
  // is still under way.
  Err Send(Message message) {
    // The host loads the code again before it sends anything but Reload.
    if (message != Message::kReload && message != Message::kReloadCode) {
      if (!host_.code_loaded()) ReloadCode();
      // ReloadCode has already noted why loading failed; this code stands for a message that was
      // never sent.
      if (!host_.code_loaded()) return kHostNotFoundErr;
    }
    MemoryHandles& memory = host_.memory_handles();
    switch (message) {
      case Message::kStartup:
        ++startups_;
        return host_.Startup();
      case Message::kShutdown:
        return host_.Shutdown();
      case Message::kUnload:
        return host_.Unload();
      // Unlike host_.Unload(), this leaves the code loaded, so the next message reaches it without
      // a reload.
      case Message::kUnloadMessage: {
        HostMessage head = host_.NewHead();
        return host_.Send("SP Access", "Unload", &head);
      }
      case Message::kReload:
        return host_.Reload();
      case Message::kReloadCode:
        if (!host_.code_loaded()) ReloadCode();
        return kNoErr;
      case Message::kMenuAbout: {
        const MenuItemRef about = AboutItem(host_);
        return host_.MenuGo(about != nullptr ? about : UnknownItem());
      }
      // Without an export item the unknown one is sent, which is expected to give the same
      // kCompanionErr. That is why the random steps can ask for this single code in any state.
      case Message::kMenuExport: {
        const MenuItemRef item = ExportItem(host_);
        return host_.MenuGo(item != nullptr ? item : UnknownItem());
      }
      case Message::kMenuUnknown:
        return host_.MenuGo(UnknownItem());
      case Message::kMenuNull:
        return host_.MenuGo(nullptr);
      case Message::kParameters:
        // The record from an earlier call goes back in: the first call passes null, and the second
        // passes the handle that the first one left.
        stage_.filter.parametersHandle = kept_;
        {
          const Err result = SendFilter(stage_, "AI Get Parameters");
          // Only a handle that the host's memory holds is kept, so a null or foreign one never
          // replaces the last good record.
          if (memory.Holds(stage_.filter.parametersHandle)) kept_ = stage_.filter.parametersHandle;
          return result;
        }
      case Message::kParametersMissingBlock:
        return SendFilterWith("AI Get Parameters", MissingBlock());
      case Message::kGo:
        // Each send makes its own record, so the "AI Go" messages neither read nor change kept_.
        return SendFilterWith("AI Go", NewParameters(host_, 5, 100));
      case Message::kGoWithoutParameters:
        return SendFilterWith("AI Go", nullptr);
      case Message::kGoMissingBlock:
        return SendFilterWith("AI Go", MissingBlock());
      case Message::kGoTooManyCorners:
        return SendFilterWith("AI Go", NewParameters(host_, kTooManyCorners, 100));
      // A count of 0 or -3 is expected to give kNoErr, whereas 40000 is refused with
      // kNoParametersErr.
      case Message::kGoNoCorners:
        return SendFilterWith("AI Go", NewParameters(host_, 0, 100));
      case Message::kGoNegativeCorners:
        return SendFilterWith("AI Go", NewParameters(host_, -3, 100));
      case Message::kClick:
      case Message::kClickNotANumber: {
        // Both coordinates are written for each click, so a NaN from an earlier one does not
        // linger in stage_.
        const float at = message == Message::kClick ? 50.0f : std::numeric_limits<float>::quiet_NaN();
        stage_.tool.cursorX = at;
        stage_.tool.cursorY = at;
        return SendTool(stage_);
      }
      case Message::kPlay:
        return SendPlay({{facts::kCornersParameter, kIntegerValueType, 4}, {facts::kSizeParameter, kIntegerValueType, 90}}, false);
      case Message::kPlayWithoutValues:
        return SendPlay({}, true);
      case Message::kPlayMissingKey:
        return SendPlay({{facts::kCornersParameter, kIntegerValueType, 4}}, false);
      case Message::kPlayTooManyCorners:
        return SendPlay({{facts::kCornersParameter, kIntegerValueType, kTooManyCorners}, {facts::kSizeParameter, kIntegerValueType, 90}},
                        false);
      case Message::kUnknownPairs:
        return SendUnknownPairs();
    }
    return kNoErr;
  }

  // A handle of the host's whose block is gone.
  Handle MissingBlock() {
    // The module gets this member's address and could write through it, so it is cleared each
    // time. The handle itself is not null; what it points to is.
    missing_ = nullptr;
    return &missing_;
  }

  // Declared before stage_, which holds a pointer to it: members are destroyed in reverse order,
  // so the host outlives the stage.
  Host host_;
  Stage stage_;
  std::vector<std::string> problems_;
  Handle kept_ = nullptr;
  void* missing_ = nullptr;
  int unknownItem_ = 0;
  int startups_ = 0;
};

// Each case gets a host of its own, so its steps give the same results wherever the shuffle puts
// it. The log is ended even when the setup failed.
void RunCase(const OrderSettings& settings, const OrderCase& order, uint64_t seed, CaseLog& log) {
  log.Begin(order.name, seed);
  OrderRun run(settings.modulePath);
  if (run.ready()) {
    for (std::size_t i = 0; i < order.steps.size(); ++i) run.Take(order.steps[i], i + 1);
    run.Finish(order.strandedBlocks);
  }
  log.End(run.problems());
}

// Any message in any order: each gives one of the results it can give in some state.
Step RandomStep(SeededNumbers& numbers) {
  const Results ok = Only(kNoErr);
  // Messages whose result hangs on the state list both codes: Startup gives kNoErr the first time
  // and kSecondAction later. Which of the two fits the moment is left to the named cases. Adding,
  // removing or moving an entry changes what every seed draws.
  const std::vector<Step> pool = {
      Send(Message::kStartup, Either(kNoErr, kSecondAction)),
      Send(Message::kShutdown, ok),
      Send(Message::kUnload, ok),
      Send(Message::kReload, ok),
      Send(Message::kReloadCode, ok),
      Send(Message::kMenuAbout, Either(kNoErr, kCompanionErr)),
      Send(Message::kMenuExport, Only(kCompanionErr)),
      Send(Message::kMenuUnknown, Only(kCompanionErr)),
      Send(Message::kMenuNull, Either(kNoErr, kCompanionErr)),
      Send(Message::kParameters, ok),
      Send(Message::kGo, ok),
      SendDrawingNothing(Message::kGoWithoutParameters, Only(kNoParametersErr)),
      Send(Message::kClick, ok),
      Send(Message::kPlay, ok),
      Send(Message::kUnknownPairs, ok),
  };
  return pool[numbers.Below(static_cast<uint32_t>(pool.size()))];
}

// seed is only what the log records; the steps are drawn from drawFrom.
void RunSequence(const OrderSettings& settings, const std::string& name, uint64_t seed, uint64_t drawFrom,
                 CaseLog& log) {
  log.Begin(name, seed);
  SeededNumbers numbers(drawFrom);
  OrderRun run(settings.modulePath);
  if (run.ready()) {
    for (int i = 0; i < kSequenceLength; ++i) run.Take(RandomStep(numbers), static_cast<std::size_t>(i + 1));
    // Every Startup but one may have stranded the state block before it.
    run.Finish(run.startups());
  }
  log.End(run.problems());
}

}  // namespace

void RunOutOfOrder(const OrderSettings& settings, uint64_t seed, CaseLog& log) {
  std::vector<OrderCase> cases = NamedCases();
  SeededNumbers numbers(seed);
  // Shuffles from the end: slot i - 1 receives one of the first i cases and is then settled. With
  // three cases, slot 2 swaps with one of 0 to 2, then slot 1 with 0 or 1. This happens before
  // onlyCase is applied, so the selection does not change the draws.
  for (std::size_t i = cases.size(); i > 1; --i) std::swap(cases[i - 1], cases[numbers.Below(static_cast<uint32_t>(i))]);
  for (const OrderCase& order : cases) {
    if (CaseSelected(settings.onlyCase, order.name)) RunCase(settings, order, seed, log);
  }
  // At 16 messages each, the quick run draws 12 * 16 = 192 messages and the long one 200 * 16 =
  // 3200.
  const int sequences = settings.quick ? kQuickSequences : kLongSequences;
  for (int i = 0; i < sequences; ++i) {
    const std::string name = "order/sequence-" + std::to_string(i + 1);
    if (!CaseSelected(settings.onlyCase, name)) continue;
    // Each sequence draws from a seed of its own, so that it can be replayed alone.
    RunSequence(settings, name, seed, seed * 1000003u + static_cast<uint64_t>(i), log);
  }
}

}  // namespace validator
