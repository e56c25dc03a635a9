// The plot file: pen commands in plotter units of 1/40 mm, written by a depth-first walk
// over the document's art.
#ifndef EXPORT_PLOT_FILE_H
#define EXPORT_PLOT_FILE_H

#include <cstdint>
#include <cstdio>

#include "host/host.h"

extern const char kPlotFilePath[];

constexpr int kCommandBufferSize = 50;

// Plotter units for a host coordinate in points: divided by 2.835, times 40, truncated.
int32_t ToPlotterUnits(Real coordinate);
// False when the coordinate has no plotter value: not a number, or outside 32 bits.
bool HasPlotterUnits(Real coordinate);

// printf-style into a buffer of kCommandBufferSize bytes, bounded. The compiler checks each
// call's values against its format where it can.
#if defined(__GNUC__) || defined(__clang__)
#define PLOT_PRINTF_FORMAT(formatIndex, firstValue) __attribute__((format(printf, formatIndex, firstValue)))
#else
#define PLOT_PRINTF_FORMAT(formatIndex, firstValue)
#endif
void FormatCommandText(char* buffer, const char* format, ...) PLOT_PRINTF_FORMAT(2, 3);
// One "U" (pen up) or "D" (pen down) command for a point.
void WritePlotCommand(FILE* file, char pen, Real x, Real y);

// The whole export: opens the plot file exclusively, walks the art, closes the file. Returns
// the first error met, and then leaves the file empty.
Err WritePlotFile();
Err WalkContainer(ArtRef container, FILE* file);
Err WritePathCommands(ArtRef path, FILE* file);

// The memory procs the flattener takes its point arrays through; no exception leaves them.
void* HOST_API FlattenAllocate(int32_t size) noexcept;
Err HOST_API FlattenFree(void* block) noexcept;

#endif
