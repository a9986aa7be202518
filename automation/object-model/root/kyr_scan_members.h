// The root's members that start and stop scans, bleach, set markers, pause and resume time
// series, and reach the data server's regions and line and range selections. Most of them
// pass one call on to the data server by a row of kScanForwardingRows; StopScan, StartAutoBC,
// the time-series pause and the bleach-region dialog have code of their own.
#pragma once

#include <automation/object-model/root/root_forwarding.h>

#include <platform/automation/dispatch_map.h>

#include <cstdint>
#include <span>
#include <vector>

namespace kyr7vba {

class CKyrLinks;

// The time between stacks that marks a paused time series.
inline constexpr double kPausedTimeBetweenStacks = -2.0;

// The members that pass straight through to the data server.
std::span<const RootForwardingRow> ScanForwardingRows();

// Every scan member's dispatch entry, for the root's map.
std::vector<platform::DispatchEntry> ScanMemberEntries();

// Halts a running scan or bleach and waits, up to 8 seconds, until it has stopped.
void StopScan(CKyrLinks& links);
// The time between stacks of the first track becomes the pause mark, which the track objects
// keep until ResumeTimeSeries sets the new interval.
void PauseTimeSeries(CKyrLinks& links);
void ResumeTimeSeries(CKyrLinks& links, double newIntervalTime);

} // namespace kyr7vba
