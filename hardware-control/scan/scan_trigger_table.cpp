// The trigger table of a time series and the commands that update the processor's copy.
#include <hardware-control/scan/scan_trigger_table.h>

#include <cmath>

namespace mavik::scan {

namespace {
using namespace trigger_bits;

// The entry of a trigger input 1-4; null for other numbers.
TriggerEntry* inputEntry(TriggerTable& table, std::int32_t input) {
    // Trigger inputs are numbered from 1, so input 1 owns entry 0. The default number 0 and
    // anything above 4 give null, so a wrong input number cannot reach the bleach-after-scan entry
    // at index 8.
    if (input < 1 || input > kTriggerInputs)
        return nullptr;
    return &table[static_cast<std::size_t>(input - 1)];
}

void addOutput(TriggerEntry& entry, std::int32_t line) {
    const std::int32_t mask = TriggerLineMask(line);
    if (mask == 0)
        return;
    entry.flags |= kPulseOutputs;
    entry.mask |= mask;
}
} // namespace

std::int32_t TriggerLineMask(std::int32_t line) {
    return line >= 1 && line <= 31 ? std::int32_t{1} << (line - 1) : 0;
}

TriggerTable BuildTriggerTable(const TriggerTableInput& in) {
    TriggerTable table{};
    // In direct mode the entry carries the action itself; otherwise it carries kReport. With
    // stopPending alone the actions stay, but no output lines are added, since those need
    // processorDriven.
    const bool direct = in.processorDriven || in.stopPending;
    if (in.startEvent == 3)
        if (TriggerEntry* e = inputEntry(table, in.startIn)) {
            e->flags |= direct ? kStart : kReport;
            if (in.processorDriven)
                addOutput(*e, in.startOut);
        }
    if (in.stopEvent == 1)
        if (TriggerEntry* e = inputEntry(table, in.stopIn)) {
            e->flags |= direct ? kStop : kReport;
            if (in.processorDriven)
                addOutput(*e, in.stopOut);
        }
    if (in.bleachTrack) {
        if (TriggerEntry* e = inputEntry(table, in.bleachIn)) {
            e->flags |= direct ? kBleach : kReport;
            if (in.processorDriven)
                addOutput(*e, in.bleachOut);
        }
        if (in.processorDriven) {
            TriggerEntry& after = table[kBleachAfterScanEntry];
            // Negative numbers collapse to -1, so two different "none" values do not look like a
            // change to TriggerTableChanges.
            after.integer = in.bleachAfterScan < 0 ? -1 : in.bleachAfterScan;
            if (in.bleachAfterScan >= 0) {
                after.flags |= kBleach;
                addOutput(after, in.bleachOut);
            }
        }
    }
    for (const TriggerTimer& timer : in.timers)
        if (TriggerEntry* e = inputEntry(table, timer.input)) {
            if (direct) {
                // Two timers on one input share this entry: the later interval wins, while the
                // output lines of both are kept.
                e->flags |= kSetInterval;
                e->value = timer.interval;
            } else {
                e->flags |= kReport;
            }
            if (in.processorDriven)
                addOutput(*e, timer.output);
        }
    if (in.markersActive)
        for (const TriggerMarker& marker : in.markers)
            if (TriggerEntry* e = inputEntry(table, marker.input)) {
                // A marker is reported even in direct mode, where the other events carry their
                // actions.
                e->flags |= kReport;
                if (in.processorDriven)
                    addOutput(*e, marker.output);
            }
    for (std::int32_t i = 0; i < kTriggerInputs; ++i)
        if (in.userTrigger[static_cast<std::size_t>(i)])
            table[static_cast<std::size_t>(i)].flags |= kReport;
    return table;
}

std::vector<TriggerTableCommand> TriggerTableChanges(const TriggerTable& cached,
                                                     const TriggerTable& wanted) {
    // For flags going from 0x03 to 0x06, the set command carries 0x04 and the clear command 0x01.
    std::vector<TriggerTableCommand> commands;
    for (std::size_t i = 0; i < kTriggerEntries; ++i) {
        const TriggerEntry& was = cached[i];
        const TriggerEntry& now = wanted[i];
        if (was == now)
            continue;
        // This finds newly set bits only. The tests below add bits that stay set but whose
        // interval, mask or number has changed.
        std::int32_t set = now.flags & ~was.flags;
        if ((now.flags & kSetInterval) && std::abs(now.value - was.value) >= 0.0001f)
            set |= kSetInterval;
        if ((now.flags & kPulseOutputs) && now.mask != 0 && now.mask != was.mask)
            set |= kPulseOutputs;
        // A changed number (the bleach-after-scan stack) goes with the bits it belongs to.
        if (now.integer != was.integer)
            set |= now.flags;
        // The clear command takes the old mask, because that names the lines the cleared bits were
        // using; it follows the set command for the same entry.
        const std::int32_t cleared = was.flags & ~now.flags;
        const auto entry = static_cast<std::int32_t>(i);
        if (set != 0)
            commands.push_back({entry, set, true, now.integer, now.value, now.mask});
        if (cleared != 0)
            commands.push_back({entry, cleared, false, now.integer, now.value, was.mask});
    }
    return commands;
}

} // namespace mavik::scan
