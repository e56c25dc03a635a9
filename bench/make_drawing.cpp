// Writes the benchmarks' generated drawing of N paths as SVG, for timing whole commands on it:
//   make_drawing 10000 drawing.svg
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/generated_drawing.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::atoi(argv[1]) <= 0) {
    std::fprintf(stderr, "usage: make_drawing PATHS OUT.svg\n");
    return 2;
  }
  const std::string svg = bench::SvgText(bench::GeneratePaths(std::atoi(argv[1])));
  std::FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr || std::fwrite(svg.data(), 1, svg.size(), out) != svg.size() || std::fclose(out) != 0) {
    std::fprintf(stderr, "make_drawing: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
