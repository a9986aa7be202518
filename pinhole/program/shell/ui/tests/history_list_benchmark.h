// irisett_benchmark's history part (history_list_benchmark.cpp).
#pragma once

namespace irisett::benchmark {

// Prints the figures; true when the goal is met.
bool RunHistoryListBenchmark(int entries = 1000);

} // namespace irisett::benchmark
