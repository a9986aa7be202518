// The engine's joining and leaving of the servers: the data server found or made, login and
// boot, the adjustment recording with its backup, the hardware state for the operator's
// focusing, and the shutdown that puts back what the engine changed.
#include <pinhole/program/engine/pinhole_adjuster.h>

#include <pinhole/shared/x_string.h>

namespace irisett {

namespace {

using platform::Variant;
using I = ostra::IOstra;
using R = ostra::IOleRecording;

// Shown by CheckHardwareSteps when the revolver finds no objective for magnification 10.0.
constexpr const char* kObjectiveBox =
    "Objective Brev-Lumitrex 10x/0.3 not found in database.\n\nPlease check nosepiece and/or "
    "correct database with program objective.exe";

// Collection items are fetched either by a 16-bit index, wrapped here, or by a name such as "HAL",
// wrapped directly at the call.
Variant Position(std::int16_t position) {
    return Variant(position);
}

} // namespace

// Buffers are allocated only while m_pRawLine is not valid, so a repeated connect keeps the
// existing ones. An allocation failure returns before the progress display starts and leaves
// g_bError untouched; a failed connection sets it.
bool CPinholeAdjuster::ConnectServers() {
    if (!m_pRawLine.IsValid() && !AllocateBuffers())
        return false;
    m_report.StartProgress("Connect to data and hardware server", 100);
    m_report.SetProgress(10, "");
    const bool connected = Guarded("server connection", [&] { return ConnectServersSteps(); });
    if (!connected)
        m_program.g_bError = true;
    m_report.EndProgress();
    return connected;
}

// Builds the chain of drivers from the top down: Ostra, its recording, Mavik, the hardware
// objects, then the scan controller and system info. Each driver is obtained through one attached
// earlier, so the order is fixed, and the first required link that cannot be attached ends the
// connection with false.
bool CPinholeAdjuster::ConnectServersSteps() {
    Line(LineList::Protocol, "Connect to Data Server", kNavy);
    m_pOstra = std::make_unique<pinhole::COstraDriver>();
    const std::optional<std::string> classId = m_binding.ClassIdOf(kOstraDocumentProgId);
    if (!classId) {
        Fail("'Ostra.Document' in registry not found (Ostra is not registered ?)");
        return false;
    }
    // A server that is already running is preferred. Only when none could be attached does the
    // next step create one, and m_bOwnServer remembers which case applied, because login, boot and
    // the course of Shutdown depend on it.
    if (Dispatch running = m_binding.RunningObject(*classId))
        m_pOstra->AttachDispatch(std::move(running));
    m_bOwnServer = !m_pOstra->IsBound();
    if (m_bOwnServer) {
        auto created = m_binding.CreateObject(*classId);
        if (!created || !*created) {
            Fail("no dispatch to Ostra created");
            return false;
        }
        m_pOstra->AttachDispatch(std::move(*created));
        // Login is needed only for a server created here; one found running is used in the session
        // it already has.
        if (m_pOstra->Call<I::Login>() == 0) {
            Fail("hardware login failed");
            return false;
        }
    }
    m_report.SetProgress(30, "Boot Hardware");
    Line(LineList::Protocol, "Connect to Hardware Server via Ostra", kNavy);
    if (m_bOwnServer) {
        bool booted = false;
        // A boot that throws is treated like one that returns 0, so both end in the same "hardware
        // boot failed" message.
        try {
            booted = m_pOstra->Call<I::BootHardware>(std::int16_t{0}) != 0;
        } catch (const platform::DispatchException&) {
            booted = false;
        }
        if (!booted) {
            Fail("hardware boot failed");
            return false;
        }
    }
    m_report.SetProgress(70, "");

    m_pRecording = std::make_unique<pinhole::COleRecordingDriver>();
    if (!AttachDriver(
            m_pRecording.get(), [&] { return m_pOstra->Call<I::Recording>(); }, "Recording", true))
        return false;
    // The backup must be taken before the rest of the connection goes on, since this step also
    // overwrites the live recording's settings.
    if (!CreateBackupRecording())
        return false;
    // The scan document driver is created here but not attached, so HasRecordingDocument in the
    // instrument stays false until it is bound to a document.
    m_pScanDocument = std::make_unique<pinhole::CRecordingDocumentDriver>();
    m_pMavik = std::make_unique<pinhole::CMavikDriver>();
    if (!AttachDriver(
            m_pMavik.get(), [&] { return m_pOstra->Call<I::Mavik>(); }, "Mavik", true))
        return false;
    m_pHardware = std::make_unique<pinhole::CHardwareDriver>();
    if (!AttachDriver(
            m_pHardware.get(), [&] { return m_pMavik->Call<mavik::IMavik::pHardwareObjects>(); },
            "hardware objects", true))
        return false;
    m_pScanController = std::make_unique<pinhole::CScanControllerDriver>();
    if (!AttachDriver(
            m_pScanController.get(),
            [&] { return m_pHardware->Call<mavik::IHardware::pScanController>(); },
            "scan controller", true))
        return false;
    // System info is needed only for the few values read below, so its driver is a local and is
    // not kept in the engine.
    pinhole::CSystemInfoDriver info;
    if (!AttachDriver(
            &info, [&] { return m_pHardware->Call<mavik::IHardware::pSystemInfo>(); },
            "system info", true))
        return false;
    m_nChannels = info.Call<mavik::ISystemInfo::lChannels>();
    const pinhole::CXString stand(info.Call<mavik::ISystemInfo::strStand>());
    const pinhole::CXString scanUnit(info.Call<mavik::ISystemInfo::strScanUnit>());
    // The stand and scan unit are recognised by substrings. A stand name holding both "Brev" and
    // "FS" sets both flags, and a scan unit without "VELTAN" is reported as KYR.
    // CheckHardwareSteps later relies on the fixed stage flag.
    m_bUprightStand = stand.Contains("Brev");
    m_bFixedStageStand = stand.Contains("FS");
    m_bVeltan = scanUnit.Contains("VELTAN");
    Line(LineList::Protocol, m_bVeltan ? "Device Type : VELTAN" : "Device Type : KYR", kNavy);
    return AttachObjects();
}

// Saves the server's current recording into a separate backup recording, then turns the live one
// into a single-line scan. The copy has to come first: RestoreRecording writes the backup over the
// live recording, so settings changed before the copy would be lost to the user.
bool CPinholeAdjuster::CreateBackupRecording() {
    m_pBackup = std::make_unique<pinhole::COleRecordingDriver>();
    if (!AttachDriver(
            m_pBackup.get(), [&] { return m_pOstra->Call<I::CreateBackupRecording>(); },
            "BAK Recording", true))
        return false;
    (void)m_pBackup->Call<R::Copy>(m_pRecording->GetDispatch());
    const pinhole::COleRecordingDriver& r = *m_pRecording;
    r.Put<R::Name>("AutoAdjust");
    r.Put<R::Description>("");
    r.Put<R::Notes>("");
    r.Put<R::ScanMode>("Line");
    r.Put<R::ScanType>("unused");
    r.Put<R::SpecialScanMode>("NoSpecialMode");
    // The line length comes from the shared program state, the same value that ScanLineSamples
    // passes to the server and refreshes from its answer.
    r.Put<R::SamplesPerLine>(m_program.g_nSamplesPerLine);
    // One line in one plane, with no offset, rotation, regions or time series, makes each scan a
    // single line through the centre of the field.
    r.Put<R::LinesPerPlane>(1);
    r.Put<R::PlanesPerVolume>(1);
    r.Put<R::ZoomX>(3.0);
    r.Put<R::ZoomY>(3.0);
    r.Put<R::ZoomZ>(1.0);
    r.Put<R::Sample0X>(0.0);
    r.Put<R::Sample0Y>(0.0);
    r.Put<R::Sample0Z>(0.0);
    r.Put<R::Rotation>(0.0);
    r.Put<R::UseROIs>(std::int16_t{0});
    r.Put<R::ScanDirection>(0);
    r.Put<R::TimeSeries>(std::int16_t{0});
    return true;
}

// Needs ConnectServers to have run; without an Ostra driver it returns false before any progress
// display is opened.
bool CPinholeAdjuster::CheckHardwareState() {
    if (!m_pOstra)
        return false;
    m_report.StartProgress("Connect to hardware server", 100);
    m_report.SetProgress(10, "");
    const bool ready = Guarded("hardware state", [&] { return CheckHardwareSteps(); });
    m_report.EndProgress();
    return ready;
}

// Separates what the adjustment cannot do without from what only helps the operator. Focus and
// revolver failures go through fatal, which also sets m_bStop; a missing mirror or lamp gives a
// warning and the check goes on. A missing 10x objective returns false but leaves m_bStop alone.
bool CPinholeAdjuster::CheckHardwareSteps() {
    using H = mavik::IHardware;
    const auto fatal = [&] {
        m_bStop = true;
        return false;
    };
    // The focus drive.
    pinhole::CFocusDriver focusCollection;
    // The order of the conditions matters: the hardware driver must exist before it is asked for
    // the collection, and the collection must be attached before its count is read.
    if (!m_pHardware ||
        !AttachDriver(
            &focusCollection, [&] { return m_pHardware->Call<H::pFocus>(); }, "focus collection",
            true) ||
        IsCollectionEmpty(focusCollection.Call<pinhole::FocusFace::Common::lCount>(), "focus",
                          true))
        return fatal();
    // The first focus drive is kept in the engine because the instrument's focus methods and
    // Shutdown use it after this check; the collection itself is dropped on return.
    m_pFocus = std::make_unique<pinhole::CFocusDriver>();
    if (!AttachDriver(
            m_pFocus.get(),
            [&] { return focusCollection.Call<pinhole::FocusFace::Common::pItem>(Position(0)); },
            "focus", true) ||
        !CheckStatus(m_pFocus->Call<pinhole::FocusFace::Common::strStatus>(), "focus", true))
        return fatal();

    // The transmission mirror for the operator's focusing.
    pinhole::CShutterDriver shutters;
    if (AttachDriver(
            &shutters, [&] { return m_pHardware->Call<H::pShutters>(); }, "\nshutter collection",
            false) &&
        !IsCollectionEmpty(shutters.Call<pinhole::ShutterFace::Common::lCount>(),
                           "shutter collection", false)) {
        pinhole::CShutterDriver mirror;
        const bool usable = AttachDriver(
                                &mirror,
                                [&] {
                                    return shutters.Call<pinhole::ShutterFace::Common::pItem>(
                                        Variant("Transmission Mirror"));
                                },
                                "transmission mirror", false) &&
                            CheckStatus(mirror.Call<pinhole::ShutterFace::Common::strStatus>(),
                                        "transmission mirror", false);
        // The value is written only when the mirror was both attached and passed its status check,
        // since an unattached driver has nothing to write to.
        if (usable)
            mirror.Put<mavik::IShutter::lValue>(2);
        else
            Warning("Transmission Mirror not available (light for user focusing)");
    }

    // The halogen lamp.
    pinhole::CLampDriver lamps;
    pinhole::CLampDriver lamp;
    // The chain stops at its first failure, so the lamp is looked up only in a collection that is
    // attached and not empty, and its status is read only once it is attached.
    const bool lampReady =
        AttachDriver(
            &lamps, [&] { return m_pHardware->Call<H::pLamps>(); }, "\nlamp collection", false) &&
        !IsCollectionEmpty(lamps.Call<pinhole::LampFace::Common::lCount>(), "lamps", false) &&
        AttachDriver(
            &lamp, [&] { return lamps.Call<pinhole::LampFace::Common::pItem>(Variant("HAL")); },
            "halogen lamp", false) &&
        CheckStatus(lamp.Call<pinhole::LampFace::Common::strStatus>(), "halogen lamp", false);
    if (lampReady) {
        lamp.Put<mavik::ILamp::bOn>(std::int16_t{1});
        lamp.Put<mavik::ILamp::dIntensityPerc>(100.0);
    } else {
        Warning("Halogen Lamp not available (light for user focusing)");
    }

    // The objective revolver, turned to the 10x objective.
    pinhole::CObjRevDriver revolvers;
    pinhole::CObjRevDriver revolver;
    if (!AttachDriver(
            &revolvers, [&] { return m_pHardware->Call<H::pObjectiveRevolvers>(); },
            "\nobjective revolver collection", true) ||
        IsCollectionEmpty(revolvers.Call<pinhole::ObjRevFace::Common::lCount>(),
                          "objective revolver", true) ||
        !AttachDriver(
            &revolver,
            [&] { return revolvers.Call<pinhole::ObjRevFace::Common::pItem>(Position(0)); },
            "objective revolver", true))
        return fatal();
    // On a fixed stage stand the revolver's status is not checked, so a bad status there does not
    // stop the run; on other stands it is fatal.
    if (!m_bFixedStageStand &&
        !CheckStatus(revolver.Call<pinhole::ObjRevFace::Common::strStatus>(), "objective", true))
        return fatal();
    // The server picks the objective by magnification, so the 10x may sit in any revolver
    // position. A nonzero answer means it was found and completes the check.
    if (revolver.Call<mavik::IObjRev::bSetByMagnification>(10.0) != 0)
        return true;
    WarnBox(kObjectiveBox);
    Fail("no objective with magnification 10x found in database");
    return false;
}

// Hardware is put back first and the server session is dealt with last, because the laser,
// detector and focus writes go through objects obtained from that session. A server created here
// is logged out; one that was already running gets its recording back instead.
void CPinholeAdjuster::Shutdown() {
    // Each step runs whatever the one before did; its failure is reported.
    (void)Guarded("laser standby", [&] {
        if (m_nLines == -1)
            return true;
        for (std::int32_t i = 0; i < m_nLines; ++i) {
            LaserLineEntry& line = m_Lines[static_cast<std::size_t>(i)];
            // Lines that are off or in state -1 are left as they are, so this step does not wake a
            // laser that was off. Lines in other states go to standby.
            if (line.nState != -1 && line.nState != eLaserStateOff && line.pLaser != nullptr)
                line.pLaser->Put<mavik::ILaser::lState>(eLaserStateStandby);
        }
        if (m_pCurrentLine != nullptr && m_pCurrentLine->pLaser != nullptr)
            m_pCurrentLine->pLaser->Put<mavik::ILaser::bAllLaserOffOnExit>(
                static_cast<std::int16_t>(m_bLasersOffOnExit ? 1 : 0));
        return true;
    });
    // Each saved power is written in its own guarded step, so one laser that fails does not keep
    // the others from getting their power back.
    if (m_nLines != -1)
        for (std::int32_t i = 0; i < m_nLines; ++i) {
            LaserLineEntry& line = m_Lines[static_cast<std::size_t>(i)];
            if (line.bPowerSaved && line.pOwnLaser)
                (void)Guarded("laser power", [&] {
                    line.pOwnLaser->Put<mavik::ILaser::dTotalPowerPerc>(line.dSavedPower);
                    return true;
                });
        }
    // Goes over the whole fixed range of channels rather than just the current one, and touches
    // only those with both a saved gain and a detector.
    for (std::int32_t i = 0; i < kMaxChannels; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (m_savedGains[index] && m_pDetectors[index])
            (void)Guarded("detector gain", [&] {
                m_pDetectors[index]->Put<mavik::IPhotoDetector::dGain>(*m_savedGains[index]);
                return true;
            });
    }
    if (m_pFocus)
        (void)Guarded("focus", [&] {
            // The limits go back before the move, so the return to 0.0 runs under the setting
            // found at the start. Without m_bFocusZeroed the drive is not moved at all.
            if (m_bFocusLimitsRead)
                m_pFocus->Put<mavik::IFocus::bLimits>(m_nFocusLimits);
            if (m_bFocusZeroed)
                m_pFocus->Put<mavik::IFocus::dPosition>(0.0);
            return true;
        });
    if (m_bOwnServer) {
        if (m_pOstra)
            (void)Guarded("logout", [&] {
                (void)m_pOstra->Call<I::Logout>();
                return true;
            });
    } else {
        (void)Guarded("recording", [&] {
            RestoreRecording();
            return true;
        });
    }
}

// Takes the adjustment track apart, removes it, marks the remaining tracks for acquisition again
// and finally copies the backup over the live recording. Without a track there is nothing to take
// apart and it returns at once.
void CPinholeAdjuster::RestoreRecording() {
    using T = ostra::IOleTrack;
    using C = ostra::IOleAcquisitionCollection;
    if (!m_pTrack)
        return;
    // Attaches one of the track's collections and empties it, returning false if it cannot be
    // attached. The collection type is a template parameter, which is why the calls need the
    // template keyword.
    const auto removeAll = [&](auto& collection, const DispatchGetter& get, const char* name) {
        if (!AttachDriver(&collection, get, name, true))
            return false;
        // The collection closes up after each removal: position 0 each time.
        for (std::int32_t n = collection.template Call<C::Count>(); n > 0; --n)
            (void)collection.template Call<C::Remove>(0);
        return true;
    };
    pinhole::COleDataChannelsDriver data;
    pinhole::COleDetectionChannelsDriver detection;
    pinhole::COleBeamSplittersDriver splitters;
    pinhole::COleIlluminationChannelsDriver illuminations;
    if (!removeAll(
            data, [&] { return m_pTrack->Call<T::DataChannels>(); }, "data channels") ||
        !removeAll(
            detection, [&] { return m_pTrack->Call<T::DetectionChannels>(); },
            "detection channels") ||
        !removeAll(
            splitters, [&] { return m_pTrack->Call<T::BeamSplitters>(); }, "beam splitters"))
        return;
    if (!AttachDriver(
            &illuminations, [&] { return m_pTrack->Call<T::IlluminationChannels>(); },
            "illumination channels", true))
        return;
    (void)illuminations.Call<C::Remove>(0);

    pinhole::COleTracksDriver tracks;
    if (!AttachDriver(
            &tracks, [&] { return m_pRecording->Call<R::Tracks>(); }, "Tracks", true))
        return;
    // The count is read before the removal, so the last track is count - 1 and those left run from
    // 0 to count - 2. With three tracks, index 2 is removed and the loop below visits 0 and 1.
    const std::int32_t count = tracks.Call<C::Count>();
    (void)tracks.Call<C::Remove>(count - 1);
    const std::string& acquiring = m_program.g_strAcquiringTracks;
    if (!acquiring.empty()) {
        for (std::int32_t i = 0; i <= count - 2; ++i) {
            // The acquiring tracks are listed as numbers each followed by a bar. For "0|12|" the
            // searched text is "|0|12|": track 0 matches "|0|", while track 2 looks for "|2|" and
            // is not found. Without the leading bar, "2|" would match inside "12|".
            const std::string mark = std::to_string(i) + "|";
            if (("|" + acquiring).find("|" + mark) == std::string::npos)
                continue;
            // The engine's own track driver is reused for each remaining track, so the adjustment
            // track's channels must have been emptied before this point.
            if (!AttachDriver(
                    m_pTrack.get(),
                    [&] { return tracks.Call<C::Item>(Position(static_cast<std::int16_t>(i))); },
                    "track", true))
                return;
            m_pTrack->Put<T::Acquire>(std::int16_t{1});
        }
    }
    // Dropping the driver also makes a second call return at the top, so the tracks are not cut
    // down twice.
    m_pTrack.reset();
    if (m_pBackup)
        (void)m_pRecording->Call<R::Copy>(m_pBackup->GetDispatch());
}

} // namespace irisett
