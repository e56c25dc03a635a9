// Writes the benchmarks' generated drawing of N paths as SVG, for timing whole commands on it:
//   make_drawing 10000 drawing.svg
//   make_drawing 990000 short.svg short     (short paths: 990,000 paths and 9,900 groups)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/generated_drawing.h"

int main(int argc, char** argv) {
  const bool shortPaths = argc == 4 && std::string(argv[3]) == "short";
  if ((argc != 3 && !shortPaths) || std::atoi(argv[1]) <= 0) {
    std::fprintf(stderr, "usage: make_drawing PATHS OUT.svg [short]\n");
    return 2;
  }
  const bench::PathShape& shape = shortPaths ? bench::kShortPaths : bench::kMixedPaths;
  const std::string svg = bench::SvgText(bench::GeneratePaths(std::atoi(argv[1]), bench::kDrawingSeed, shape));
  std::FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr || std::fwrite(svg.data(), 1, svg.size(), out) != svg.size() || std::fclose(out) != 0) {
    std::fprintf(stderr, "make_drawing: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
