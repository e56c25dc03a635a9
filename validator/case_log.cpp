/*
 * Keeps the record of a validation run in memory and, when a mirror file is set, writes each event
 * there as one line of tab-separated fields. Parse reads such lines back and replays them through
 * the same methods, so a parent rebuilds the state its child had reached. A case is opened by
 * Begin and closed by End; one left open counts as failed.
 */
#include "validator/case_log.h"

#include <cstdint>
#include <sstream>

#include "hostsim/text/whole_number.h"

namespace validator {

using hostsim::ReadWholeNumber;

namespace {

// Fields are separated by tabs, so tabs, line breaks and backslashes inside them are escaped.
std::string Escape(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    // Without this, a backslash followed by a "t" in a message would be read back as a tab.
    if (c == '\\') {
      escaped += "\\\\";
    } else if (c == '\t') {
      escaped += "\\t";
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\r') {
      escaped += "\\r";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string Unescape(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end has nothing after it to decode and is kept as it is.
    if (text[i] != '\\' || i + 1 == text.size()) {
      plain += text[i];
      continue;
    }
    const char next = text[++i];
    // Any other character stands for itself, which also turns a doubled backslash back into one.
    plain += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return plain;
}

// Splits first and unescapes afterwards, so a tab inside a field cannot be taken for a separator.
// There is at least one field, even for an empty line, and Parse relies on that.
std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(Unescape(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start)));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

}  // namespace

void CaseLog::Write(const std::vector<std::string>& fields) {
  if (mirror_ == nullptr) return;
  std::string line;
  for (const std::string& field : fields) {
    // Testing the line for emptiness works because each caller's first field is a non-empty word.
    if (!line.empty()) line += '\t';
    line += Escape(field);
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), mirror_);
  // Flushed line by line so that a "begin" is already in the file if the case then ends the
  // process.
  std::fflush(mirror_);
}

void CaseLog::Begin(const std::string& name, uint64_t seed) {
  CaseRecord record;
  record.name = name;
  record.seed = seed;
  cases_.push_back(record);
  Write({"begin", name, std::to_string(seed)});
}

void CaseLog::End(const std::vector<std::string>& problems) {
  // Ignores an End with no open case, so a finished or skipped record is not overwritten.
  if (cases_.empty() || cases_.back().finished) return;
  cases_.back().finished = true;
  cases_.back().problems = problems;
  std::vector<std::string> fields = {"end"};
  fields.insert(fields.end(), problems.begin(), problems.end());
  Write(fields);
}

void CaseLog::Skip(const std::string& name, uint64_t seed, const std::string& why) {
  CaseRecord record;
  record.name = name;
  record.seed = seed;
  // Marked finished at once, so that a following End cannot attach its problems to this record.
  record.finished = true;
  record.skipped = true;
  record.problems = {why};
  cases_.push_back(record);
  Write({"skip", name, std::to_string(seed), why});
}

void CaseLog::AddSwept(std::size_t calls) {
  swept_ += calls;
  // Writes the increment, not the total: Parse adds 3 and then 4 to reach 7 again.
  Write({"swept", std::to_string(calls)});
}

void CaseLog::AddFigure(const std::string& name, const std::string& value) {
  figures_.push_back(Figure{name, value});
  Write({"figure", name, value});
}

void CaseLog::MarkDone() {
  done_ = true;
  Write({"done"});
}

// Leaves the open case open, so Unfinished still names it and failures counts it.
void CaseLog::NoteCrash(const std::string& what) {
  crash_ = what;
  Write({"crash", what});
}

std::size_t CaseLog::failures() const {
  std::size_t count = 0;
  for (const CaseRecord& record : cases_) count += record.failed() ? 1 : 0;
  return count;
}

std::size_t CaseLog::skips() const {
  std::size_t count = 0;
  for (const CaseRecord& record : cases_) count += record.skipped ? 1 : 0;
  return count;
}

const CaseRecord* CaseLog::Unfinished() const {
  if (cases_.empty() || cases_.back().finished) return nullptr;
  // Points into the list; the next Begin or Skip may make it invalid.
  return &cases_.back();
}

CaseLog CaseLog::Parse(const std::string& text) {
  // This log has no mirror, so replaying the events writes nothing.
  CaseLog log;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    const std::vector<std::string> fields = SplitFields(line);
    const std::string& kind = fields[0];
    uint64_t number = 0;
    if (kind == "begin" && fields.size() == 3 && ReadWholeNumber(fields[2], &number)) {
      log.Begin(fields[1], number);
    } else if (kind == "skip" && fields.size() == 4 && ReadWholeNumber(fields[2], &number)) {
      log.Skip(fields[1], number, fields[3]);
    } else if (kind == "end" && !log.cases_.empty()) {
      log.End(std::vector<std::string>(fields.begin() + 1, fields.end()));
    } else if (kind == "swept" && fields.size() == 2 && ReadWholeNumber(fields[1], &number)) {
      log.AddSwept(static_cast<std::size_t>(number));
    } else if (kind == "figure" && fields.size() == 3) {
      log.AddFigure(fields[1], fields[2]);
    } else if (kind == "done" && fields.size() == 1) {
      log.MarkDone();
    } else if (kind == "crash" && fields.size() == 2) {
      log.NoteCrash(fields[1]);
    } else {
      // Becomes a failed case of its own, so a damaged report cannot pass unnoticed.
      log.Begin("case-log", 0);
      log.End({"unreadable line in the child's report: " + line});
    }
  }
  return log;
}

std::string FailuresText(const CaseLog& log) {
  std::string text;
  for (const CaseRecord& record : log.cases()) {
    if (!record.failed()) continue;
    text += record.name + " (seed " + std::to_string(record.seed) + "):\n";
    for (const std::string& problem : record.problems) text += "  " + problem + "\n";
    // A failed case without problems can only be one that never ended.
    if (record.problems.empty()) text += "  the case did not finish\n";
  }
  return text;
}

bool CaseSelected(const std::string& filter, const std::string& name) {
  if (filter.empty() || filter == name) return true;
  // The length test guarantees a character after the prefix. Filter "export" then selects
  // "export/walk" but not "exporter", whose next character is "e".
  if (name.size() <= filter.size() || name.compare(0, filter.size(), filter) != 0) return false;
  const char next = name[filter.size()];
  return next == '@' || next == '/';
}

}  // namespace validator
