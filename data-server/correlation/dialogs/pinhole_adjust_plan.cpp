// The scan windows and passes of the automatic pinhole adjustment.
#include <data-server/correlation/dialogs/pinhole_adjust_plan.h>

#include <data-server/correlation/dialogs/whittaker_smoothing.h>

#include <algorithm>

namespace ostra {

const char* PinholeAxisLetter(std::int32_t axis) {
    static constexpr const char* kLetters[kPinholeAxisCount] = {"X", "Y", "Z"};
    // The pointer refers to a string literal and stays valid; the range check keeps a -1 from
    // PinholeAxisOf out of the array.
    return axis >= 0 && axis < kPinholeAxisCount ? kLetters[axis] : nullptr;
}

std::int32_t PinholeAxisOf(char letter) {
    switch (letter) {
    case 'X':
    case 'x':
        return kAxisX;
    case 'Y':
    case 'y':
        return kAxisY;
    case 'Z':
    case 'z':
        return kAxisZ;
    default:
        return -1;
    }
}

std::array<PinholeDriveRange, kPinholeAxisCount> DefaultPinholeDriveRanges() {
    return {PinholeDriveRange{1, 500}, PinholeDriveRange{1, 500}, PinholeDriveRange{1, 200}};
}

PinholeScanWindow ComputePinholeScanWindow(PinholeDriveRange range, double best, double fraction,
                                           std::int32_t positions) {
    const double low = range.minimum;
    const double high = range.maximum;
    // Range 1..500, best 20 and fraction 0.1 give a half width of 24.95 and a window of -4.95 to
    // 44.95. Shifting it by 5.95 makes it 1 to 50.9, as wide as before; 10 positions then lie
    // about 5.54 apart.
    const double half = (high - low) * fraction / 2.0;
    PinholeScanWindow w{best - half, best + half, 0.0};
    if (w.start < low) {
        w.end += low - w.start;
        w.start = low;
    }
    if (w.end > high) {
        w.start -= w.end - high;
        w.end = high;
    }
    // After the shifts this cuts a window wider than the range, as a fraction above 1 would make
    // it.
    w.start = std::max(w.start, low);
    w.end = std::min(w.end, high);
    // A single position would divide by zero, so its step is 0.
    w.step = positions > 1 ? (w.end - w.start) / (positions - 1) : 0.0;
    return w;
}

std::array<bool, kPinholeAxisCount> RequestedPinholeAxes(std::string_view axes) {
    std::array<bool, kPinholeAxisCount> requested{};
    for (const char c : axes)
        if (const std::int32_t axis = PinholeAxisOf(c); axis >= 0)
            requested[static_cast<std::size_t>(axis)] = true;
    return requested;
}

void PinholeHistory::ShiftUp() {
    for (int a = 0; a < kPinholeAxisCount; ++a) {
        auto& p = position[static_cast<std::size_t>(a)];
        auto& v = valid[static_cast<std::size_t>(a)];
        // Rotating brings the oldest entry to the back, where it is cleared below; positions and
        // marks must move together.
        std::rotate(p.begin(), p.begin() + 1, p.end());
        std::rotate(v.begin(), v.begin() + 1, v.end());
        p.back() = 0.0;
        v.back() = false;
    }
}

void PinholeHistory::Set(std::int32_t axis, std::int32_t slot, double value) {
    if (axis < 0 || axis >= kPinholeAxisCount || slot < 0 || slot >= kPinholeHistoryLength)
        return;
    position[static_cast<std::size_t>(axis)][static_cast<std::size_t>(slot)] = value;
    valid[static_cast<std::size_t>(axis)][static_cast<std::size_t>(slot)] = true;
}

std::int32_t RunPinholePasses(const PinholePassSettings& settings,
                              const std::array<double, kPinholeAxisCount>& best,
                              PinholeHistory& history, const std::atomic<bool>& stopRequested,
                              IPinholeAxisScanner& scanner) {
    // Stays the result when no axis is requested, since no scan then replaces it.
    std::int32_t last = kScanFailed;
    bool wide = settings.wideFirstScan;
    std::int32_t iteration = 0;
    for (std::int32_t pass = 0; pass < 3;) {
        if (iteration > kPinholeHistoryLength - 1) {
            history.ShiftUp();
            scanner.HistoryChanged();
        }
        const std::int32_t slot = std::min(iteration, kPinholeHistoryLength - 1);
        bool endPasses = false;
        bool restartWide = false;
        for (std::int32_t axis = 0; axis < kPinholeAxisCount; ++axis) {
            // Z is scanned in passes 0 and 1 only, and also in pass -1 after a restart.
            if (!settings.axes[static_cast<std::size_t>(axis)] || (axis == kAxisZ && pass == 2))
                continue;
            const bool z = axis == kAxisZ;
            const PinholeScanRequest request{axis, wide ? 1.0 : (z ? 0.5 : 0.1), z ? 30 : 10, pass};
            last = scanner.ScanAxis(request);
            if (last == kScanMaximumFound) {
                // `best` refers to the caller's array, which the scanner updates during ScanAxis,
                // so it is read only after the scan; a copy taken earlier would record the old
                // position.
                history.Set(axis, slot, best[static_cast<std::size_t>(axis)]);
                scanner.HistoryChanged();
                continue;
            }
            // The check on `iteration` allows a restart only in the first pass, so the search
            // cannot restart over and over. The result that ended the passes is returned.
            if (last == kScanFailed || settings.singlePass || wide || iteration > 0) {
                endPasses = true;
            } else {
                // A narrow first scan found its maximum at the border: start again, wide.
                pass = -2;
                restartWide = true;
            }
            break;
        }
        if (endPasses)
            break;
        // Wide scans last for the restarted pass alone; the passes after it are narrow again.
        wide = restartWide;
        // The stop request is looked at between passes, not between axes, and it also cancels a
        // restart that is due.
        if (settings.singlePass || stopRequested.load())
            break;
        // `iteration` goes on counting when `pass` is set back, so a restarted pass gets a history
        // slot of its own: passes 0, -1, 0, 1, 2 use slots 0 to 4.
        ++iteration;
        ++pass;
    }
    return last;
}

} // namespace ostra
