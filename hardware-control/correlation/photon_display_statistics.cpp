// Enabling, feeding, correlator set-up and averaged values of the live display statistics.
#include <hardware-control/correlation/photon_display_statistics.h>

#include <hardware-control/correlation/photon_counting.h>

#include <algorithm>
#include <cmath>

namespace mavik {
namespace {

using platform::ComPtr;
using platform::failed;
using platform::FcsCorrelator;
using platform::FcsFitEngine;

// A tick of the 20 MHz clock lasts 50 ns, so 64 of them give the base time passed to every
// correlator.
constexpr float kDisplayBaseTime = 64 / kFcsClock; // 3.2e-6 s
constexpr double kClock = kFcsClock;
// 4000 s over 100000 intervals makes an interval 0.04 s, or 800000 ticks at 20 MHz. The worked
// numbers further down use that length.
constexpr std::int32_t kMaxWindow = 100000; // 4000 s of intervals

// The channels here count from 1, with 0 for an unused second channel, while display entries and
// cross keys count inputs from 0.
struct DisplaySetup {
    std::int32_t cross;
    std::int32_t channelA;
    std::int32_t channelB;
};
// The order must match the Display values and the index into m_curves: first input, second input,
// then the cross pair. ConfigureCorrelators picks a row by that shared index.
constexpr DisplaySetup kSetups[3] = {{0, 1, 0}, {0, 2, 0}, {1, 1, 2}};

} // namespace

// Only the factory is set up here. The engine itself is created when ConfigureCorrelators first
// finds a display that needs a curve, so count rates alone never create one.
FcsDisplayStatistics::FcsDisplayStatistics(FcsDisplayHost& host, platform::CriticalSection& lock)
    : m_host(host), m_lock(lock), m_factory([] { return platform::makeCom<FcsFitEngine>(); }) {}

// Expects the lock to be held, as applyChange does. Switching off an entry that does not exist
// counts as no change, even for a negative channel, while switching one on outside 0 to
// kMaxEntries - 1 reports the failure text and leaves the list as it was.
template <class Entry>
FcsDisplayStatistics::Change FcsDisplayStatistics::enable(std::vector<Entry>& entries,
                                                          std::int32_t channel, bool on,
                                                          bool configure, const char* failure) {
    const bool exists = channel >= 0 && static_cast<std::size_t>(channel) < entries.size();
    if ((exists && entries[static_cast<std::size_t>(channel)].enabled == on) || (!exists && !on)) {
        return Change::None;
    }
    bool ok = channel >= 0 && channel < kMaxEntries;
    if (ok) {
        // The list is indexed by channel, so gaps are filled: enabling channel 1 in an empty list
        // creates entries 0 and 1 and enables only the second.
        while (entries.size() <= static_cast<std::size_t>(channel)) {
            applyWindow(entries.emplace_back()); // new entries start with the current window
        }
        entries[static_cast<std::size_t>(channel)].enabled = on;
        // Count rates come straight from the counted words, so only the correlation and
        // counts-per-molecule displays ask for correlators.
        if (configure) {
            ok = ConfigureCorrelators();
        }
    }
    if (!ok) {
        m_host.ReportError(failure);
    }
    return ok ? Change::Done : Change::Failed;
}

// Runs one change under the lock, then lets the host replan the acquisition after this guard is
// released. The replanning also follows a failed change, but the result is true only if both
// succeeded. Without a change the host is not called and the answer is true.
bool FcsDisplayStatistics::applyChange(const std::function<Change()>& apply) {
    Change change = Change::None;
    {
        platform::CriticalSectionLock guard(m_lock);
        change = apply();
    }
    if (change == Change::None) {
        return true;
    }
    const bool planned = m_host.UpdateAcquisitionForDisplays();
    return change == Change::Done && planned;
}

bool FcsDisplayStatistics::EnableCountRateDetection(std::int32_t channel, bool on) {
    return applyChange([&] {
        return enable(m_countRate, channel, on, false,
                      "Unable to enable countrate display - Low on memory?");
    });
}

bool FcsDisplayStatistics::EnableCorrelationDisplay(std::int32_t channel, bool on) {
    return applyChange([&] {
        return enable(m_correlation, channel, on, true,
                      "Unable to enable correlation display - Low on memory?");
    });
}

bool FcsDisplayStatistics::EnableCountsPerMoleculeDisplay(std::int32_t channel, bool on) {
    return applyChange([&] {
        return enable(m_countsPerMolecule, channel, on, true,
                      "Unable to enable counts per molecule display - Low on memory?");
    });
}

// Works like enable, but looks entries up by their pair of keys, so no gaps are filled and the
// size limit applies to the number of pairs.
FcsDisplayStatistics::Change FcsDisplayStatistics::enableCross(std::int32_t channelA,
                                                               std::int32_t channelB, bool on) {
    CrossEntry* entry = findCross(channelA, channelB);
    if ((entry != nullptr && entry->enabled == on) || (entry == nullptr && !on)) {
        return Change::None;
    }
    bool ok = true;
    if (entry == nullptr) {
        ok = m_cross.size() < static_cast<std::size_t>(kMaxEntries);
        if (ok) {
            // The pointer into the vector stays valid for the rest of the method because nothing
            // after this adds another pair.
            entry = &m_cross.emplace_back();
            applyWindow(*entry);
            entry->keyA = channelA;
            entry->keyB = channelB;
        }
    }
    if (ok) {
        entry->enabled = on;
        ok = ConfigureCorrelators();
    }
    if (!ok) {
        m_host.ReportError("Unable to enable cross correlation display - Low on memory?");
    }
    return ok ? Change::Done : Change::Failed;
}

bool FcsDisplayStatistics::EnableCrossCorrelationDisplay(std::int32_t channelA,
                                                         std::int32_t channelB, bool on) {
    return applyChange([&] { return enableCross(channelA, channelB, on); });
}

// All averages of an entry must get the same window, since the getters divide one by another and
// the quotient makes sense only if they cover the same intervals. The last branch serves
// CrossEntry, which has a count for each input.
template <class Entry>
void FcsDisplayStatistics::applyWindow(Entry& entry) {
    if constexpr (std::is_same_v<Entry, CountRateEntry>) {
        entry.counts.SetWindow(m_window);
        entry.ticks.SetWindow(m_window);
    } else if constexpr (std::is_same_v<Entry, CorrelationEntry>) {
        entry.value.SetWindow(m_window);
        entry.ticks.SetWindow(m_window);
        entry.counts.SetWindow(m_window);
    } else {
        entry.value.SetWindow(m_window);
        entry.ticks.SetWindow(m_window);
        entry.countsA.SetWindow(m_window);
        entry.countsB.SetWindow(m_window);
    }
}

void FcsDisplayStatistics::SetCountRateAverageTime(double seconds) {
    platform::CriticalSectionLock guard(m_lock);
    // Only whole intervals count: 1 s gives 25 of them, and 0.05 s gives 1.
    const double intervals = std::trunc(kClock * seconds / static_cast<double>(kIntervalTicks));
    // Clamping comes before the cast because converting an out-of-range double to an integer is
    // undefined. Negative times become 0 and long ones kMaxWindow; NaN and infinity, which the
    // clamp could not treat usefully, become 0.
    m_window = std::isfinite(intervals)
                   ? static_cast<std::int32_t>(std::clamp(intervals, 0.0, double(kMaxWindow)))
                   : 0;
    for (auto& entry : m_countRate) {
        applyWindow(entry);
    }
    for (auto& entry : m_correlation) {
        applyWindow(entry);
    }
    for (auto& entry : m_cross) {
        applyWindow(entry);
    }
    for (auto& entry : m_countsPerMolecule) {
        applyWindow(entry);
    }
}

FcsDisplayStatistics::CrossEntry* FcsDisplayStatistics::findCross(std::int32_t channelA,
                                                                  std::int32_t channelB) {
    for (CrossEntry& entry : m_cross) {
        // The order of the keys matters: a search for (1, 0) does not find the entry (0, 1).
        if (entry.keyA == channelA && entry.keyB == channelB) {
            return &entry;
        }
    }
    return nullptr;
}

// Correlation and counts per molecule of one input share a single correlator, so either display
// keeps it needed. For the cross curve only the pair (0, 1) counts.
bool FcsDisplayStatistics::isNeeded(Display display) const {
    switch (display) {
    case kChannel0:
    case kChannel1:
        return enabledAt(m_correlation, display) || enabledAt(m_countsPerMolecule, display);
    case kCross:
        for (const CrossEntry& entry : m_cross) {
            if (entry.keyA == 0 && entry.keyB == 1 && entry.enabled) {
                return true;
            }
        }
        return false;
    }
    return false;
}

bool FcsDisplayStatistics::ConfigureCorrelators() {
    // The enabling methods arrive here with the lock already held, so it must allow the same
    // thread to enter again.
    platform::CriticalSectionLock guard(m_lock);
    const std::array<bool, 3> needed{isNeeded(kChannel0), isNeeded(kChannel1), isNeeded(kCross)};
    bool unchanged = true;
    for (std::size_t i = 0; i < needed.size(); ++i) {
        unchanged = unchanged && m_curves[i].exists == needed[i];
    }
    // With the same set of curves the engine is left alone, so switching on a second display that
    // shares a correlator does not disturb the running interval.
    if (unchanged) {
        return true;
    }
    // The engine is kept once created. If there already is one, its run is completed before its
    // correlators are changed.
    if (!m_engine) {
        m_engine = m_factory ? m_factory() : nullptr;
        if (!m_engine) {
            return false;
        }
    } else {
        (void)m_engine->CompleteRun();
    }
    // Clearing comes before the steps that can fail. If a correlator cannot be set up, its curve
    // stays marked as missing, so the next call sees a difference and tries again.
    m_curves = {};
    const auto count = static_cast<std::int32_t>(std::count(needed.begin(), needed.end(), true));
    // Feed goes on passing words to an existing engine, so a run is started even when no curve is
    // wanted.
    if (count == 0) {
        return !failed(m_engine->BeginRun());
    }
    if (failed(m_engine->SetCorrelatorCount(count))) {
        return false;
    }
    std::int32_t index = 0;
    // Engine correlators are numbered without gaps. If only the second input and the cross pair
    // are needed, they become correlators 0 and 1, and closeInterval must count in the same way to
    // read them back.
    for (std::size_t i = 0; i < needed.size(); ++i) {
        if (!needed[i]) {
            continue;
        }
        ComPtr<FcsCorrelator> correlator;
        std::int32_t length = 0;
        const DisplaySetup& setup = kSetups[i];
        if (failed(m_engine->GetCorrelator(index++, &correlator)) || !correlator ||
            failed(correlator->Configure(setup.cross, setup.channelA, setup.channelB,
                                         kDisplayBaseTime, 0,
                                         static_cast<float>(kFcsDefaultCountRateBinTime))) ||
            failed(correlator->SetTiming(kFcsClock, 0, 8, 8)) ||
            failed(correlator->GetCurveLength(&length)) || length < 0) {
            return false;
        }
        // GetCurve later writes through bare pointers without being told a capacity, so both
        // arrays take the length the configured correlator reports. A negative length was refused
        // above, as it would turn into a huge size here.
        m_curves[i].curve.assign(static_cast<std::size_t>(length), 0.0);
        m_curves[i].lags.assign(static_cast<std::size_t>(length), 0.0);
        m_curves[i].exists = true;
    }
    return !failed(m_engine->BeginRun());
}

bool FcsDisplayStatistics::IsAnyEnabled() {
    platform::CriticalSectionLock guard(m_lock);
    auto any = [](const auto& entries) {
        return std::any_of(entries.begin(), entries.end(), [](const auto& e) { return e.enabled; });
    };
    return any(m_countRate) || any(m_correlation) || any(m_cross) || any(m_countsPerMolecule);
}

bool FcsDisplayStatistics::IsChannelUsed(std::int32_t index) {
    platform::CriticalSectionLock guard(m_lock);
    // A negative index must be refused before the cast, which would turn it into a very large one.
    if (index < 0) {
        return false;
    }
    const auto at = static_cast<std::size_t>(index);
    if ((at < m_countRate.size() && m_countRate[at].enabled) || enabledAt(m_correlation, at) ||
        enabledAt(m_countsPerMolecule, at)) {
        return true;
    }
    return std::any_of(m_cross.begin(), m_cross.end(), [&](const CrossEntry& e) {
        return e.enabled && (e.keyA == index || e.keyB == index);
    });
}

// Averages the curve points 4 to 15, or as many of them as exist: with 10 points it takes the six
// from 4 to 9. A failed read or a curve of at most four points gives 0.
double FcsDisplayStatistics::curveAmplitude(std::int32_t correlatorIndex, DisplayCurve& curve) {
    ComPtr<FcsCorrelator> correlator;
    std::int32_t count = 0;
    if (failed(m_engine->GetCorrelator(correlatorIndex, &correlator)) || !correlator ||
        failed(correlator->GetCurve(curve.lags.data(), curve.curve.data(), &count))) {
        return 0.0;
    }
    // The reported count is limited to the array's size, so the sum cannot run past its end.
    const auto points = static_cast<std::size_t>(
        std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(curve.curve.size())));
    if (points <= 4) {
        return 0.0;
    }
    const std::size_t end = std::min<std::size_t>(points, 16);
    double sum = 0.0;
    for (std::size_t i = 4; i < end; ++i) {
        sum += curve.curve[i];
    }
    return sum / static_cast<double>(end - 4);
}

// Ends one display interval: gathers its counts, closes the count rates, reads the curves from the
// completed run, closes the correlation entries and starts the next run. The parts are the counts
// from the current chunk alone. Feed must have added the interval's ticks to m_elapsed before the
// call and resets it afterwards.
void FcsDisplayStatistics::closeInterval(std::int64_t part1, std::int64_t part2) {
    const std::int64_t ticks = m_elapsed;
    const std::int64_t parts[2] = {part1, part2};
    // The interval's counts of each input, including the parts of earlier chunks, taken before
    // any entry closes.
    auto intervalCounts = [&](std::size_t channel) -> std::int64_t {
        // Any enabled entry of the input can supply the counts kept from earlier chunks; the cross
        // entry is asked only if the input has no enabled entry of its own.
        for (const auto* entries : {&m_correlation, &m_countsPerMolecule}) {
            if (channel < entries->size() && (*entries)[channel].enabled) {
                return (*entries)[channel].counts.current + parts[channel];
            }
        }
        if (const CrossEntry* e = findCross(0, 1); e != nullptr && e->enabled) {
            return (channel == 0 ? e->countsA.current : e->countsB.current) + parts[channel];
        }
        return parts[channel];
    };
    const double counts[2] = {static_cast<double>(intervalCounts(0)),
                              static_cast<double>(intervalCounts(1))};

    for (std::size_t channel = 0; channel < 2 && channel < m_countRate.size(); ++channel) {
        CountRateEntry& entry = m_countRate[channel];
        if (entry.enabled) {
            entry.counts.Close(parts[channel]);
            entry.ticks.Close(ticks);
        }
    }
    // Count rates are closed before this return because they need no engine.
    if (!m_engine) {
        return;
    }
    (void)m_engine->CompleteRun();
    std::int32_t correlatorIndex = 0;
    std::array<double, 3> amplitude{};
    // The curves must be read between completing this run and beginning the next, and the index
    // advances only for existing curves, matching the numbering of ConfigureCorrelators.
    for (std::size_t i = 0; i < m_curves.size(); ++i) {
        if (m_curves[i].exists) {
            amplitude[i] = curveAmplitude(correlatorIndex++, m_curves[i]);
        }
    }
    const double t = static_cast<double>(ticks);
    for (std::size_t channel = 0; channel < 2; ++channel) {
        if (!m_curves[channel].exists) {
            continue;
        }
        // The amplitude is scaled by counts squared over ticks so that intervals can be combined
        // and the getters can divide the scaling out again. An amplitude of 1.2 with 1000 counts
        // in 800000 ticks is stored as 1.2 * 1000 * 1000 / 800000 = 1.5.
        const double value =
            ticks > 0 ? amplitude[channel] * counts[channel] * counts[channel] / t : 1.0;
        for (auto* entries : {&m_correlation, &m_countsPerMolecule}) {
            if (channel < entries->size() && (*entries)[channel].enabled) {
                CorrelationEntry& entry = (*entries)[channel];
                entry.value.Close(value);
                entry.counts.Close(parts[channel]);
                entry.ticks.Close(ticks);
            }
        }
    }
    if (m_curves[kCross].exists) {
        const double value = ticks > 0 ? amplitude[kCross] * counts[0] * counts[1] / t : 1.0;
        if (CrossEntry* entry = findCross(0, 1); entry != nullptr && entry->enabled) {
            entry->value.Close(value);
            entry->countsA.Close(part1);
            entry->countsB.Close(part2);
            entry->ticks.Close(ticks);
        }
    }
    (void)m_engine->BeginRun();
}

// Cuts the incoming words at interval borders, which need not match the chunks: one chunk may
// close several intervals, or none. m_elapsed carries the ticks of an open interval over to the
// next call.
void FcsDisplayStatistics::Feed(const std::uint16_t* words, std::int32_t count) {
    platform::CriticalSectionLock guard(m_lock);
    if (words == nullptr || count <= 0 || !IsAnyEnabled()) {
        return;
    }
    std::int64_t part1 = 0;
    std::int64_t part2 = 0;
    while (count > 0) {
        std::int64_t ticks = 0;
        // Asks only for the ticks still lacking. With 600000 of 800000 elapsed, the first pass
        // looks for 200000 and later passes for a full interval.
        const std::int32_t used = CountTicksUntil(ticks, words, count, kIntervalTicks - m_elapsed);
        std::int32_t input1 = 0;
        std::int32_t input2 = 0;
        CountPhotons(input1, input2, words, used);
        // The engine takes a size in bytes, two for each word. It must get the words before the
        // interval closes, or they would be missing from the curve.
        if (m_engine) {
            (void)m_engine->ProcessData(words, 2 * used);
        }
        part1 += input1;
        part2 += input2;
        m_elapsed += ticks;
        words += used;
        count -= used;
        if (m_elapsed >= kIntervalTicks) {
            closeInterval(part1, part2);
            m_elapsed = 0;
            part1 = part2 = 0;
        }
    }
    // The unfinished interval's counts wait in the entries of both inputs.
    const std::int64_t parts[2] = {part1, part2};
    // Each enabled entry needs its own copy of the open counts, because closeInterval adds only
    // the part of the closing chunk to them. If the chunk ended exactly on a border, the parts are
    // 0 and nothing changes.
    for (std::size_t channel = 0; channel < 2; ++channel) {
        if (channel < m_countRate.size() && m_countRate[channel].enabled) {
            m_countRate[channel].counts.current += parts[channel];
        }
        for (auto* entries : {&m_correlation, &m_countsPerMolecule}) {
            if (channel < entries->size() && (*entries)[channel].enabled) {
                (*entries)[channel].counts.current += parts[channel];
            }
        }
    }
    if (CrossEntry* entry = findCross(0, 1); entry != nullptr && entry->enabled) {
        entry->countsA.current += part1;
        entry->countsB.current += part2;
    }
}

// 1000 counts in 800000 ticks give 20e6 * 1000 / 800000 = 25000 counts per second. Like the other
// getters, it does not look at the enabled flag, so an entry that was switched off still answers
// from its averages.
double FcsDisplayStatistics::GetAverageCountRate(std::int32_t channel) {
    platform::CriticalSectionLock guard(m_lock);
    if (channel < 0 || static_cast<std::size_t>(channel) >= m_countRate.size()) {
        return 0.0;
    }
    const CountRateEntry& entry = m_countRate[static_cast<std::size_t>(channel)];
    const std::int64_t ticks = entry.ticks.Value();
    return ticks == 0
               ? 0.0
               : kClock * static_cast<double>(entry.counts.Value()) / static_cast<double>(ticks);
}

// Undoes the scaling of closeInterval: 1.5 * 800000 / (1000 * 1000) gives back 1.2. Without an
// entry or without counts the answer is 1, the value of an uncorrelated signal.
double FcsDisplayStatistics::GetAverageCorrelation(std::int32_t channel) {
    platform::CriticalSectionLock guard(m_lock);
    if (channel < 0 || static_cast<std::size_t>(channel) >= m_correlation.size()) {
        return 1.0;
    }
    const CorrelationEntry& entry = m_correlation[static_cast<std::size_t>(channel)];
    const double counts = static_cast<double>(entry.counts.Value());
    if (counts == 0.0) {
        return 1.0;
    }
    return entry.value.Value() * static_cast<double>(entry.ticks.Value()) / (counts * counts);
}

double FcsDisplayStatistics::GetAverageCountsPerMolecule(std::int32_t channel) {
    platform::CriticalSectionLock guard(m_lock);
    if (channel < 0 || static_cast<std::size_t>(channel) >= m_countsPerMolecule.size()) {
        return 0.0;
    }
    const CorrelationEntry& entry = m_countsPerMolecule[static_cast<std::size_t>(channel)];
    const double counts = static_cast<double>(entry.counts.Value());
    const double ticks = static_cast<double>(entry.ticks.Value());
    if (counts == 0.0 || ticks == 0.0) {
        return 0.0;
    }
    // This equals the count rate times the amplitude above 1. With the stored 1.5, 1000 counts and
    // 800000 ticks it is 20e6 * (0.0015 - 0.00125) = 5000 per second, the same as 25000 * 0.2.
    return kClock * (entry.value.Value() / counts - counts / ticks);
}

double FcsDisplayStatistics::GetAverageCrossCorrelation(std::int32_t channelA,
                                                        std::int32_t channelB) {
    platform::CriticalSectionLock guard(m_lock);
    const CrossEntry* entry = findCross(channelA, channelB);
    // An unknown pair gives 0, whereas a known pair with no counts on either input gives 1.
    if (entry == nullptr) {
        return 0.0;
    }
    const double countsA = static_cast<double>(entry->countsA.Value());
    const double countsB = static_cast<double>(entry->countsB.Value());
    if (countsA == 0.0 || countsB == 0.0) {
        return 1.0;
    }
    // The same inverse as for a single input, with the product of both counts in place of the
    // square.
    return entry->value.Value() * static_cast<double>(entry->ticks.Value()) / (countsA * countsB);
}

} // namespace mavik
