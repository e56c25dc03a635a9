#include "bench/interleaved_rounds.h"

#include <algorithm>
#include <ctime>

namespace bench {

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::vector<std::vector<double>> RunInterleaved(const std::vector<Job>& jobs, int rounds) {
  std::vector<std::vector<double>> seconds(jobs.size());
  // One unmeasured round first: caches, page tables and files in the state the rounds find.
  for (const Job& job : jobs) job.run();
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t j = 0; j < jobs.size(); ++j) {
      // The order turns each round, so that no job always follows the same one.
      const std::size_t at = (j + static_cast<std::size_t>(round)) % jobs.size();
      const double began = ThreadCpuSeconds();
      jobs[at].run();
      seconds[at].push_back(ThreadCpuSeconds() - began);
    }
  }
  return seconds;
}

Spread SpreadOf(std::vector<double> values) {
  if (values.empty()) return Spread{0.0, 0.0, 0.0};
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double median = n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
  return Spread{median, values.front(), values.back()};
}

}  // namespace bench
