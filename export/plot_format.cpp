// Plot commands: "U%ld,%ld;" and "D%ld,%ld;" run together, no blanks, no line breaks.
#include <cmath>
#include <cstdarg>
#include <cstring>

#include "export/plot_file.h"
#include "platform/crt_secure.h"

const char kPlotFilePath[] = "C:\\GrifonetAi\\VarselAi.plt";

namespace {
constexpr double kPointsPerMillimetre = 2.835;
constexpr double kPlotterUnitsPerMillimetre = 40.0;

double ToUnscaledUnits(Real coordinate) {
  return static_cast<double>(coordinate) / kPointsPerMillimetre * kPlotterUnitsPerMillimetre;
}
}  // namespace

bool HasPlotterUnits(Real coordinate) {
  const double units = ToUnscaledUnits(coordinate);
  // Truncation toward zero keeps every value strictly inside these bounds in 32 bits.
  return units > -2147483649.0 && units < 2147483648.0;
}

int32_t ToPlotterUnits(Real coordinate) {
  return HasPlotterUnits(coordinate) ? static_cast<int32_t>(ToUnscaledUnits(coordinate)) : 0;
}

void FormatCommandText(char* buffer, const char* format, ...) {
  va_list values;
  va_start(values, format);
  vsprintf_s(buffer, kCommandBufferSize, format, values);
  va_end(values);
}

void WritePlotCommand(FILE* file, char pen, Real x, Real y) {
  char text[kCommandBufferSize];
  FormatCommandText(text, pen == 'U' ? "U%ld,%ld;" : "D%ld,%ld;",
                    static_cast<long>(ToPlotterUnits(x)), static_cast<long>(ToPlotterUnits(y)));
  std::fwrite(text, 1, std::strlen(text), file);
}
