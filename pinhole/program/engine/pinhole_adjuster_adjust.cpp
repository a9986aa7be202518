// The engine object's adjustment of one beam-path channel entry: the invisible scan with the
// light path prepared and the focus limits off, the entry's beam path on the wheels, the shared
// engine's channel sequence and final check, the entry stamped with the result, and the scan
// stopped with the focus limits back on every way out.
#include <pinhole/program/engine/channel_entry.h>
#include <pinhole/program/engine/pinhole_adjuster.h>

#include <pinhole/shared/utility.h>

#include <ctime>
#include <string>

namespace irisett {

namespace {

using FS = mavik::IFiltersets;
using platform::Variant;

// Milliseconds handed to SettleLines between the start of the scan and the question whether the
// controller is really scanning.
constexpr std::int64_t kScanSettleMs = 500;
constexpr std::int64_t kScanStopMs = 100;
// The comparison is strict: after a failed adjustment a focus at 50.0 stays where it is, one at
// 50.1 is sent back to 0.
constexpr double kFocusLeftAbove = 50.0;
// A prescription with this text is treated like an empty one: the wheel is not moved and only its
// current filter is shown.
constexpr const char* kNotUsed = "Not Used";
// Index k means the same wheel here, in kSplitterTexts, in m_pSplitterWheels and in the array
// BeamPathSplitters answers, so the order must change in all of them together.
constexpr const char* kSplitterNames[] = {"HT", "NT1", "NT2", "NT3"};
constexpr FilterText kSplitterTexts[] = {FilterText::HT, FilterText::NT1, FilterText::NT2,
                                         FilterText::NT3};
constexpr Colour kLightYellow{255, 255, 128};
constexpr std::int32_t kPlotMessagePoints = 10;
constexpr const char* kPassedRemark = "ok";
constexpr const char* kFailedRemark = "75% check failed (3 trials)";
constexpr const char* kShutterClosedBox =
    "Main Shutter is Closed.\n(Slider(s) for Conventional Mode in Scan Position ?)\n\nSorry, "
    "Can't Adjust.";

// Covers both an empty slot and a driver without an object, so callers can skip the wheel with one
// test.
bool Bound(const pinhole::CFiltersetsDriver* wheel) {
    return wheel != nullptr && wheel->IsBound();
}

std::string DateText(std::time_t time) {
    std::tm local{};
    (void)localtime_r(&time, &local);
    // Two digits, two digits and four digits with two dots make 10 characters, which leaves room
    // for the terminator in the 16.
    char text[16] = {};
    (void)std::strftime(text, sizeof text, "%d.%m.%Y", &local);
    return text;
}

} // namespace

// Examples: 8 and 9 hold bit 8 without bit 4 and mean closed; 12 holds both and 0 holds neither,
// so they do not. A status of -1 counts as not closed, so PrepareLightPath goes on.
bool CPinholeAdjuster::MainShutterClosed(std::string_view answer) {
    const std::int32_t status = pinhole::NumberAfterPrefix(answer);
    return status != -1 && (status & 8) != 0 && (status & 4) == 0;
}

// The result travels in m_bAdjusted, not in Guarded's answer, which is dropped. It is cleared
// first, so a scan or beam path that fails before the channel sequence answers false.
bool CPinholeAdjuster::Adjust(CChannelEntry& entry) {
    m_bAdjusted = false;
    m_pEntry = &entry;
    // While this is set, AdjustChannel writes its remark and StampEntry its values into the entry.
    // It is cleared after StopScan so that later calls from outside Adjust write into no entry.
    m_pAdjustedEntry = &entry;
    (void)Guarded("adjustment", [&]() -> bool {
        // The scan must run first, because SetBeamPathSteps reads scan lines while it waits for
        // the wheels. A failure here leaves the entry's stamps untouched.
        if (!StartScan() || !SetBeamPath(entry))
            return false;
        m_bAdjusted = AdjustChannel();
        // Stamped whether the sequence succeeded or not, and after it, so that time and position
        // are those at its end. The intensity ratio is left to StampEntry.
        entry.m_Time = static_cast<std::time_t>(m_clock.wallMilliseconds() / 1000);
        entry.m_strDate = DateText(entry.m_Time);
        if (m_pPinhole != nullptr && m_pPinhole->IsBound()) {
            entry.m_lX = m_pPinhole->Call<mavik::IPinhole::lXPosition>();
            entry.m_lY = m_pPinhole->Call<mavik::IPinhole::lYPosition>();
        }
        // Key, blank, seconds: key 3 at second 1000 gives "3 1000". It must be rebuilt whenever
        // m_Time changes, as StampEntry does too.
        entry.m_strSortKey = std::to_string(entry.m_lKey) + " " +
                             std::to_string(static_cast<long long>(entry.m_Time));
        // Only an adjusted position replaces the one the hardware program keeps: a sequence
        // that gave up without a flag stores nothing either.
        if (m_bAdjusted && !m_program.g_bError && !m_bStop) {
            if (m_pPinhole != nullptr && m_pPinhole->IsBound())
                (void)m_pPinhole->Call<mavik::IPinhole::bStoreCurrentPosition>();
        } else if (m_pFocus && m_pFocus->IsBound()) {
            // A stopped engine's moves are refused: the focus is read and sent back itself.
            if (m_pFocus->Call<mavik::IFocus::dPosition>() > kFocusLeftAbove) {
                m_pFocus->Put<mavik::IFocus::dPosition>(0.0);
                m_report.ShowFocus(0.0);
            }
        }
        return m_bAdjusted;
    });
    // Every way out: a false step, a stop, the error flag, a server gone.
    StopScan();
    m_pAdjustedEntry = nullptr;
    return m_bAdjusted;
}

// The order matters: an old scan is halted, the new one started and confirmed, the focus limits
// read, the light path prepared, and only then are the limits switched off.
bool CPinholeAdjuster::StartScan() {
    return Guarded("scan start", [&]() -> bool {
        if (!m_pOstra || !m_pScanController)
            return false;
        if (m_pScanController->IsBound() &&
            m_pScanController->Call<mavik::IScanController::IsScanning>() != 0)
            (void)m_pScanController->Call<mavik::IScanController::Halt>();
        // The driver is made once and kept for later scans; AttachDriver lets go of the previous
        // document before it takes the new one.
        if (!m_pScanDocument)
            m_pScanDocument = std::make_unique<pinhole::CRecordingDocumentDriver>();
        if (!AttachDriver(
                m_pScanDocument.get(),
                [&] { return m_pOstra->Call<ostra::IOstra::StartInvisibleContinuousScan>(); },
                "recording document", true))
            return false;
        SettleLines(kScanSettleMs);
        m_bScanRunning = true;
        if (m_pScanController->Call<mavik::IScanController::IsScanning>() == 0) {
            Fail("scan controller has not started scan");
            return false;
        }
        // A value the engine switched off itself is not the drive's own.
        if (m_pFocus && m_pFocus->IsBound() && !m_bLimitsOff) {
            // Read before PrepareLightPath, so that the StopScan after its failure already has a
            // value to put back. Without the m_bLimitsOff test, a start while the limits are still
            // off would save 0 and lose the drive's own setting.
            m_nFocusLimits = m_pFocus->Call<mavik::IFocus::bLimits>();
            m_bFocusLimitsRead = true;
        }
        if (!PrepareLightPath()) {
            // Stops the scan for callers that use StartScan alone; within Adjust a second StopScan
            // follows, which repeats the same steps.
            StopScan();
            return false;
        }
        if (m_pFocus && m_pFocus->IsBound()) {
            m_pFocus->Put<mavik::IFocus::bLimits>(std::int16_t{0});
            // Set only after the drive has taken the value, so a failed Put does not mark the
            // limits as switched off.
            m_bLimitsOff = true;
        }
        return true;
    });
}

// May be called more than once and without a scan, since each step first checks that its driver is
// bound. The limits are written only if they were read before, otherwise the initial 0 of
// m_nFocusLimits would reach the drive.
void CPinholeAdjuster::StopScan() {
    (void)Guarded("scan stop", [&]() -> bool {
        if (m_pScanController && m_pScanController->IsBound())
            (void)m_pScanController->Call<mavik::IScanController::Halt>();
        if (m_pFocus && m_pFocus->IsBound() && m_bFocusLimitsRead) {
            m_pFocus->Put<mavik::IFocus::bLimits>(m_nFocusLimits);
            // Cleared only after the Put succeeded; if that fails, the next StartScan still knows
            // that the drive's current value is not its own.
            m_bLimitsOff = false;
        }
        if (m_pScanDocument && m_pScanDocument->IsBound())
            (void)m_pScanDocument->Call<ostra::IRecordingDocument::CloseAllWindows>();
        return true;
    });
    // Outside the guarded step, so the pause is kept even when a server call failed.
    m_clock.sleepMilliseconds(kScanStopMs);
}

// The interface collection, the CAN node with its answer and the filter wheel collection are
// required, and their absence fails the step. Mirror, lamp and FW1 are optional, but a server
// failure while setting one of them still ends the step through Guarded.
bool CPinholeAdjuster::PrepareLightPath() {
    using H = mavik::IHardware;
    return Guarded("light path", [&]() -> bool {
        if (!m_pHardware)
            return false;
        // The main shutter, asked at its CAN node.
        pinhole::CInterfacesDriver interfaces;
        pinhole::CInterfacesDriver node;
        if (!AttachDriver(
                &interfaces, [&] { return m_pHardware->Call<H::pInterfaces>(); },
                "\ninterface collection", true) ||
            IsCollectionEmpty(interfaces.Call<pinhole::InterfacesFace::Common::lCount>(),
                              "interface", true) ||
            !AttachDriver(
                &node,
                [&] {
                    return interfaces.Call<pinhole::InterfacesFace::Common::pItem>(Variant("CANJ"));
                },
                "CAN node J", true))
            return false;
        // Passed by reference: the server writes its answer into this variable, which is why it is
        // read back through deref().
        Variant answer{std::string()};
        if (node.Call<mavik::IInterfaces::bSendCmdWait4Answer>(std::string("Cz1"),
                                                               Variant::byRef(answer)) == 0)
            return false;
        if (MainShutterClosed(answer.deref().toString().valueOr(std::string()))) {
            Line(LineList::Error, "Can't adjust : main shutter is closed", kRed);
            WarnBox(kShutterClosedBox);
            return false;
        }
        // The transmission mirror out of the beam, if there is one.
        pinhole::CShutterDriver shutters;
        if (AttachDriver(
                &shutters, [&] { return m_pHardware->Call<H::pShutters>(); },
                "\nshutter collection", false) &&
            !IsCollectionEmpty(shutters.Call<pinhole::ShutterFace::Common::lCount>(),
                               "shutter collection", false)) {
            // Moved only if its status allows use; a missing or unusable mirror is passed over.
            pinhole::CShutterDriver mirror;
            if (AttachDriver(
                    &mirror,
                    [&] {
                        return shutters.Call<pinhole::ShutterFace::Common::pItem>(
                            Variant("Transmission Mirror"));
                    },
                    "transmission mirror", false) &&
                CheckStatus(mirror.Call<pinhole::ShutterFace::Common::strStatus>(),
                            "transmission mirror", false))
                mirror.Put<mavik::IShutter::lValue>(3);
        }
        // The halogen lamp off.
        pinhole::CLampDriver lamps;
        pinhole::CLampDriver lamp;
        if (AttachDriver(
                &lamps, [&] { return m_pHardware->Call<H::pLamps>(); }, "\nlamp collection",
                false) &&
            AttachDriver(
                &lamp, [&] { return lamps.Call<pinhole::LampFace::Common::pItem>(Variant("HAL")); },
                "halogen lamp", false)) {
            lamp.Put<mavik::ILamp::bOn>(std::int16_t{0});
            lamp.Put<mavik::ILamp::dIntensityPerc>(0.0);
        }
        // Nothing in the filter wheel FW1.
        pinhole::CFiltersetsDriver wheels;
        if (!AttachDriver(
                &wheels, [&] { return m_pHardware->Call<H::pFilterSets>(); },
                "\nfilter revolver collection", true) ||
            IsCollectionEmpty(wheels.Call<pinhole::FiltersetsFace::Common::lCount>(),
                              "filter revolver", true))
            return false;
        // The answer of bSetByFilterID is dropped, so a system without FW1 or a wheel that refuses
        // "None" does not stop the adjustment.
        pinhole::CFiltersetsDriver fw1;
        if (AttachDriver(
                &fw1,
                [&] { return wheels.Call<pinhole::FiltersetsFace::Common::pItem>(Variant("FW1")); },
                "FW1", false))
            (void)fw1.Call<FS::bSetByFilterID>(std::string("None"));
        return true;
    });
}

// The plot message is hidden only on success; after a failure it stays on the plot.
bool CPinholeAdjuster::SetBeamPath(const CChannelEntry& entry) {
    m_report.ShowPlotMessage("Switch to new channel ...", kPlotMessagePoints, kLightYellow);
    const bool set = Guarded("beam path", [&] { return SetBeamPathSteps(entry); });
    if (set)
        m_report.HidePlotMessage();
    return set;
}

// The channel is selected first because m_pEmissionFilter points at the current channel's wheel.
// Failures end the run through m_bStop or g_bError, depending on the case.
bool CPinholeAdjuster::SetBeamPathSteps(const CChannelEntry& entry) {
    if (!SelectChannel(&entry))
        return false;
    // The emission filter out of the way.
    std::string emission;
    if (Bound(m_pEmissionFilter)) {
        // Position 1 is the fallback for a wheel that knows no filter "None".
        if (m_pEmissionFilter->Call<FS::bExistsFilter>(std::string("None")) != 0)
            (void)m_pEmissionFilter->Call<FS::bSetByFilterID>(std::string("None"));
        else
            (void)m_pEmissionFilter->Call<FS::bSetByPosition>(1);
        emission = m_pEmissionFilter->Call<FS::strGetCurrentFilterID>();
        // Accepts either "None" or position 1, matching the two ways of setting above: another
        // filter at position 1 passes, at position 3 it fails. With m_bVeltan set the test is
        // skipped.
        if (!m_bVeltan && emission != "None" && m_pEmissionFilter->Call<FS::lGetPosition>() != 1) {
            Line(LineList::Error,
                 "Can't adjust C" + std::to_string(entry.m_lChannel + 1) + " : can't set filter " +
                     m_pEmissionFilter->Call<pinhole::FiltersetsFace::Common::strName>(),
                 kMaroon);
            m_bStop = true;
            m_report.ShowFilter(FilterText::EF, "???");
            return false;
        }
    }
    m_report.ShowFilter(FilterText::EF, emission);

    // The splitters the beam path prescribes for the channel.
    const std::optional<std::array<std::string, 4>> path =
        m_report.BeamPathSplitters(entry.m_lPathIndex, entry.m_lChannel);
    // Without a prescribed path every filter is empty, so no splitter moves and the loop only
    // shows what is in place.
    for (std::size_t k = 0; k < 4; ++k) {
        // A wheel the system lacks has a driver without object, which answers nothing.
        const pinhole::CFiltersetsDriver* wheel = m_pSplitterWheels[k].get();
        const std::string name = kSplitterNames[k];
        if (wheel == nullptr) {
            // With two channels a missing NT2 is expected and shown as "Mirror". Any other missing
            // slot sets g_bError, yet the loop continues so that the remaining wheels are still
            // handled and reported.
            if (k == 2 && m_nChannels == 2 && !m_bVeltan) {
                m_report.ShowFilter(FilterText::NT2, "Mirror");
            } else {
                Line(LineList::Error, "Can't adjust : splitter wheel " + name + " not available",
                     kMaroon);
                m_program.g_bError = true;
            }
            continue;
        }
        const std::string filter = path && (*path)[k] != kNotUsed ? (*path)[k] : std::string();
        // Asked before setting, so that an unknown filter is told apart from a wheel that refuses
        // a known one. Wheels earlier in the loop have already been set by then.
        if (!filter.empty() && wheel->Call<FS::bExistsFilter>(filter) == 0) {
            std::string text = "Can't adjust : for splitter " + name;
            text += " filter " + filter + " not found in DB";
            Line(LineList::Error, text, kMaroon);
            Line(LineList::Error, "(Proper beam path entries in registry for this system DB ?)",
                 kMaroon);
            Line(LineList::Error, "(Correct registry or data base)", kMaroon);
            m_report.InvalidateBeamPath(entry.m_lPathIndex);
            m_bStop = true;
            return false;
        }
        if (!filter.empty() && wheel->Call<FS::bSetByFilterID>(filter) == 0) {
            Line(LineList::Error,
                 "Can't adjust : can't set splitter " +
                     wheel->Call<pinhole::FiltersetsFace::Common::strName>(),
                 kMaroon);
            m_program.g_bError = true;
            return false;
        }
        // Shows what the wheel itself answers, not the prescription, so a wheel left alone also
        // appears with its real filter.
        m_report.ShowFilter(kSplitterTexts[k], wheel->Call<FS::strGetCurrentFilterID>());
    }
    // The wheels settle; one that stays busy ends the adjustment. The lines read meanwhile
    // serve the window.
    const std::int64_t deadline = m_clock.tickMilliseconds() + kWheelWaitMs;
    // True as long as one bound wheel is busy; the single deadline therefore covers all wheels
    // together. Starting at tick 5000, the wait fails from tick 15000 on.
    const auto busy = [&] {
        if (Bound(m_pEmissionFilter) && m_pEmissionFilter->Call<FS::bIsBusy>() != 0)
            return true;
        for (const auto& wheel : m_pSplitterWheels)
            if (Bound(wheel.get()) && wheel->Call<FS::bIsBusy>() != 0)
                return true;
        return false;
    };
    while (busy()) {
        if (m_clock.tickMilliseconds() >= deadline) {
            Fail("splitter wheels hang (timeout)");
            return false;
        }
        if (!ReadScanLine())
            return false;
    }
    return true;
}

// The callbacks capture this object, so a sequence must not outlive it. The maintenance mode is
// read once here and stays fixed for the whole run.
pinhole::AdjustEngine::ChannelSequence CPinholeAdjuster::Sequence() {
    pinhole::AdjustEngine::ChannelSequence sequence;
    sequence.maintenance = m_report.MaintenanceMode();
    sequence.moveToStoredPosition = [this] { return MoveToStoredPosition(); };
    sequence.stamp = [this](double ratio) { StampEntry(ratio); };
    return sequence;
}

// Called by the shared engine through the sequence. When no Adjust is running there is no entry
// and nothing is stamped. Adjust later renews time and position but keeps the ratio written here.
void CPinholeAdjuster::StampEntry(double ratio) {
    CChannelEntry* entry = m_pAdjustedEntry;
    if (entry == nullptr)
        return;
    entry->m_Time = static_cast<std::time_t>(m_clock.wallMilliseconds() / 1000);
    entry->m_strDate = DateText(entry->m_Time);
    entry->m_dIntensity = ratio;
    if (m_pPinhole != nullptr && m_pPinhole->IsBound()) {
        entry->m_lX = m_pPinhole->Call<mavik::IPinhole::lXPosition>();
        entry->m_lY = m_pPinhole->Call<mavik::IPinhole::lYPosition>();
    }
    entry->m_strSortKey =
        std::to_string(entry->m_lKey) + " " + std::to_string(static_cast<long long>(entry->m_Time));
}

// Failed checks still answer true; only Failed answers false, so Adjust may store a position whose
// checks failed. Outside maintenance mode such a result leaves the entry's old remark in place.
bool CPinholeAdjuster::AdjustChannel() {
    using Result = pinhole::AdjustEngine::ChannelResult;
    const pinhole::AdjustEngine::ChannelSequence sequence = Sequence();
    const Result result =
        Forward(Result::Failed, [&] { return m_Engine->AdjustChannel(sequence); });
    if (m_pAdjustedEntry != nullptr) {
        if (result == Result::Passed)
            m_pAdjustedEntry->m_strRemark = kPassedRemark;
        else if (result == Result::ChecksFailed && sequence.maintenance)
            m_pAdjustedEntry->m_strRemark = kFailedRemark;
    }
    return result != Result::Failed;
}

// Builds its own sequence, so it can run without AdjustChannel. A server failure answers false,
// like a failed check.
bool CPinholeAdjuster::FinalCheck() {
    const pinhole::AdjustEngine::ChannelSequence sequence = Sequence();
    return Forward(false, [&] { return m_Engine->ProgramFinalCheck(sequence); });
}

// Forward sets the channel numbers before the call: with m_nChannel 0, lChannel becomes 1 and
// lScanChannel 0. The channel must therefore be selected beforehand.
bool CPinholeAdjuster::RefineXY() {
    return Forward(false, [&] { return m_Engine->RefineXY(); });
}

bool CPinholeAdjuster::FineTune() {
    return Forward(false, [&] { return m_Engine->FineTune(); });
}

} // namespace irisett
