// Jobs timed side by side: each round runs every job once, in turn, and times each by the
// thread's own CPU time (user and system), so that work of other processes on a shared machine
// counts for none of them; ratios are taken within a round, and their median over the rounds
// is what the report gives. Jobs measured one after another minutes apart, as separate
// benchmarks, give ratios that the machine's load makes up.
#ifndef BENCH_INTERLEAVED_ROUNDS_H
#define BENCH_INTERLEAVED_ROUNDS_H

#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Job {
  std::string name;
  std::function<void()> run;
};

// seconds[job][round]
std::vector<std::vector<double>> RunInterleaved(const std::vector<Job>& jobs, int rounds);

struct Spread {
  double median, low, high;
};
// The median, lowest and highest of the rounds' values.
Spread SpreadOf(std::vector<double> values);

double ThreadCpuSeconds();

}  // namespace bench

#endif
