// The file a validator child writes as it goes, read back by its parent: what survives the
// trip, and what a child that died in the middle of a case leaves to be reported.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "validator/case_log.h"
#include "plotfile/regular_file.h"
#include "validator/child_process.h"

namespace {

using validator::CaseLog;

// What a child writes through its mirror, as its parent reads it.
CaseLog ThroughAFile(void (*write)(CaseLog&)) {
  const std::string path = validator::NewReportFile();
  EXPECT_FALSE(path.empty());
  std::FILE* file = std::fopen(path.c_str(), "wb");
  CaseLog log;
  // The mirror has to be attached before the callback runs, so that the file receives what the
  // callback logs.
  log.MirrorTo(file);
  write(log);
  // Closing flushes what stdio still buffers; reading the file earlier could miss the last lines.
  std::fclose(file);
  CaseLog read = CaseLog::Parse(plotfile::ReadWholeTextFile(path));
  std::remove(path.c_str());
  return read;
}

// Tabs separate the fields of a record and line breaks separate records, so a problem text holding
// either must be written in another form and restored on reading. The path does the same for
// backslashes.
TEST(CaseLog, CasesFiguresAndProblemsWithTabsBreaksAndBackslashesSurviveTheFile) {
  const CaseLog read = ThroughAFile([](CaseLog& log) {
    log.Begin("export/walk@17-error", 42);
    log.End({"first\tproblem\nover two lines", "C:\\GrifonetAi\\VarselAi.plt"});
    log.AddSwept(3);
    log.Begin("export/walk@18-error", 42);
    log.End({});
    log.AddFigure("scan of the module", "1.2 ms");
    log.MarkDone();
  });
  ASSERT_EQ(read.cases().size(), 2u);
  EXPECT_EQ(read.cases()[0].name, "export/walk@17-error");
  EXPECT_EQ(read.cases()[0].seed, 42u);
  EXPECT_EQ(read.cases()[0].problems,
            (std::vector<std::string>{"first\tproblem\nover two lines", "C:\\GrifonetAi\\VarselAi.plt"}));
  EXPECT_TRUE(read.cases()[1].passed());
  // Failures count cases, not problems: the first case has two problems and still counts once.
  EXPECT_EQ(read.failures(), 1u);
  EXPECT_EQ(read.swept(), 3u);
  ASSERT_EQ(read.figures().size(), 1u);
  EXPECT_EQ(read.figures()[0].value, "1.2 ms");
  EXPECT_TRUE(read.done());
  EXPECT_EQ(read.Unfinished(), nullptr);
}

// The reason for a skip is kept among the case's problems, yet the case counts only in skips().
// The one failure comes from static/load, and the failure text lists that case alone.
TEST(CaseLog, ASkippedCaseKeepsItsReasonAndIsNeitherPassedNorFailed) {
  const CaseLog read = ThroughAFile([](CaseLog& log) {
    log.Skip("export", 7, "the group needs a loaded module: no\tsuch file");
    log.Begin("static/load", 7);
    log.End({"the module cannot be loaded"});
  });
  ASSERT_EQ(read.cases().size(), 2u);
  EXPECT_TRUE(read.cases()[0].skipped);
  EXPECT_FALSE(read.cases()[0].passed());
  EXPECT_FALSE(read.cases()[0].failed());
  EXPECT_EQ(read.cases()[0].problems, (std::vector<std::string>{"the group needs a loaded module: no\tsuch file"}));
  EXPECT_EQ(read.skips(), 1u);
  EXPECT_EQ(read.failures(), 1u);
  EXPECT_EQ(validator::FailuresText(read), "static/load (seed 7):\n  the module cannot be loaded\n");
}

// The second case has a Begin without an End and the log has no MarkDone, which is what a dead
// child leaves. The case counts as a failure although no problem was recorded for it.
TEST(CaseLog, AChildThatDiedLeavesItsCaseUnfinishedAndTheGroupNotDone) {
  const CaseLog read = ThroughAFile([](CaseLog& log) {
    log.Begin("order/twice/startup", 1);
    log.End({});
    log.Begin("order/twice/shutdown", 1);
    log.NoteCrash("0xC0000005 (access violation)");
  });
  ASSERT_NE(read.Unfinished(), nullptr);
  EXPECT_EQ(read.Unfinished()->name, "order/twice/shutdown");
  EXPECT_FALSE(read.done());
  EXPECT_EQ(read.crash(), "0xC0000005 (access violation)");
  EXPECT_EQ(read.failures(), 1u) << "an unfinished case has not passed";
}

// The first two lines form a passed case. The third becomes a second case that has not passed, so
// a damaged report cannot count as a clean run.
TEST(CaseLog, AnUnreadableLineIsAFailureOfItsOwn) {
  const CaseLog read = CaseLog::Parse("begin\tstatic/load\t1\nend\ngarbage\n");
  ASSERT_EQ(read.cases().size(), 2u);
  EXPECT_TRUE(read.cases()[0].passed());
  EXPECT_FALSE(read.cases()[1].passed());
}

// A filter matches a whole name, or a leading part that stops just before a "/" or "@".
// "export/walk@1" is a leading part too, but the next character is 7, so it must not select case
// 17.
TEST(CaseLog, ACaseFilterSelectsTheCaseItsScenarioOrItsGroup) {
  EXPECT_TRUE(validator::CaseSelected("", "export/walk@17-error"));
  EXPECT_TRUE(validator::CaseSelected("export/walk@17-error", "export/walk@17-error"));
  EXPECT_TRUE(validator::CaseSelected("export/walk", "export/walk@17-error"));
  EXPECT_TRUE(validator::CaseSelected("export", "export/walk@17-error"));
  EXPECT_FALSE(validator::CaseSelected("export/walk@1", "export/walk@17-error"));
  EXPECT_FALSE(validator::CaseSelected("export/wal", "export/walk@17-error"));
  EXPECT_FALSE(validator::CaseSelected("exp", "export/walk@17-error"));
}

}  // namespace
