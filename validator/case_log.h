// What a validation group did, case by case: the cases begun and how each ended, the host
// calls swept, and the figures measured. A child process mirrors every line to a file as it
// goes, flushed, so that its parent can tell which case was running when it died.
#ifndef VALIDATOR_CASE_LOG_H
#define VALIDATOR_CASE_LOG_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace validator {

struct CaseRecord {
  std::string name;
  uint64_t seed = 0;
  bool finished = false;
  bool skipped = false;               // it could not run; why is the one problem
  std::vector<std::string> problems;  // empty: passed

  bool passed() const { return finished && !skipped && problems.empty(); }
  bool failed() const { return !skipped && !passed(); }
};

struct Figure {
  std::string name;
  std::string value;
};

class CaseLog {
 public:
  // Every line from now on also goes to the file, flushed.
  void MirrorTo(std::FILE* file) { mirror_ = file; }

  void Begin(const std::string& name, uint64_t seed);
  // Ends the case begun last: passed when there are no problems.
  void End(const std::vector<std::string>& problems);
  // A case that could not run, and why: neither passed nor failed.
  void Skip(const std::string& name, uint64_t seed, const std::string& why);
  void AddSwept(std::size_t calls);
  void AddFigure(const std::string& name, const std::string& value);
  // The group got through all its cases.
  void MarkDone();
  // Written by a crash handler: the case begun last ended the process.
  void NoteCrash(const std::string& what);

  const std::vector<CaseRecord>& cases() const { return cases_; }
  const std::vector<Figure>& figures() const { return figures_; }
  std::size_t swept() const { return swept_; }
  bool done() const { return done_; }
  const std::string& crash() const { return crash_; }
  std::size_t failures() const;
  std::size_t skips() const;
  // The case begun last when it has not ended; null otherwise.
  const CaseRecord* Unfinished() const;

  // Reads what a child mirrored; lines it cannot read are taken as a problem of the log.
  static CaseLog Parse(const std::string& text);

 private:
  void Write(const std::vector<std::string>& fields);

  std::FILE* mirror_ = nullptr;
  std::vector<CaseRecord> cases_;
  std::vector<Figure> figures_;
  std::size_t swept_ = 0;
  bool done_ = false;
  std::string crash_;
};

// Every failed case with its problems, one block each; "" when every case passed.
std::string FailuresText(const CaseLog& log);

// True when a case of that name runs under the --case filter: no filter; the name itself; a
// scenario's name ("export/walk" selects "export/walk@17-error"); or a group's ("export").
bool CaseSelected(const std::string& filter, const std::string& name);

}  // namespace validator

#endif
