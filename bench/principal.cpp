// pradelia-bench: the benchmarks of the season, the grid and the report writer.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
