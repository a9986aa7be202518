// The engine object: construction, vectors, teardown, attachment and the small tests every
// engine operation uses.
#include <pinhole/program/engine/pinhole_adjuster.h>
#include <pinhole/program/engine/program_instrument_p.h>

#include <pinhole/engine/adjust_settings.h>
#include <pinhole/shared/utility.h>

#include <platform/sync/report.h>

#include <algorithm>
#include <new>

namespace irisett {

namespace {

// Sets up the adjustment engine with its instrument and host, owns the vectors and device objects
// it works on, and turns failures into report lines. The constructor ties settings, buffers and
// call data to the engine, AllocateBuffers then makes the vectors, and ReleaseAll, which the
// destructor also runs, gives vectors and devices back in a fixed order. Failures meet in the
// shared flag g_bError: Fail and most of the report methods set it, Warning does not. The small
// tests differ in sense: CheckAllocation and IsCollectionEmpty return true for trouble,
// CheckStatus returns true for a usable status.
constexpr const char* kCantAdjust = "Can't adjust : ";
constexpr const char* kInsufficientMemory = "Can't adjust : insufficient memory";
// A status is unusable when it occurs anywhere in this text.
constexpr std::string_view kUnusableStatuses = "inaccessiblerrordo not use";
constexpr std::size_t kLongestExceptionText = 255;

} // namespace

CPinholeAdjuster::CPinholeAdjuster(IAdjustReport& report, ProgramState& program,
                                   IServerBinding& binding, platform::Clock& clock)
    : m_report(report), m_program(program), m_binding(binding), m_clock(clock),
      m_Settings(pinhole::ProgramSettings(program.g_nMaxDac)),
      m_Call(m_bStop, m_nErrorStatus, m_bFastAdjustment) {
    m_nGainHigh = m_Settings.lIntensityHigh;
    m_nGainLow = m_Settings.lIntensityLow;
    m_nGainMid = m_Settings.lIntensityMiddle;
    m_dSmoothing = m_Settings.dSmoothFactor;
    m_nSettleTime = static_cast<std::int32_t>(m_Settings.lSettleBaseMs);
    // The flag belongs to the program state, so a failure left from earlier use is cleared here.
    m_program.g_bError = false;
    // The reference wavelength of every Airy value the program asks for: 633 nm.
    m_Call.dWavelength = 0.633;
    // The call data points at the program's own flag, so the program state must outlive this
    // object.
    m_Call.pError = &m_program.g_bError;
    m_Call.pLineReadNanos = &m_nScanLineNanos;
    m_Call.pStability = &m_Stability;
    // Instrument and host have to exist before the engine is made, because both are dereferenced
    // for its constructor.
    m_Instrument = std::make_unique<internal::ProgramInstrument>(*this);
    m_Host = std::make_unique<internal::ProgramHost>(*this, m_report, m_clock);
    m_Engine = std::make_unique<pinhole::AdjustEngine>(*m_Instrument, *m_Host, m_Settings,
                                                       m_Buffers, m_Call);
}

// Calling ReleaseAll here fixes the release order, which would otherwise follow the order of the
// member declarations.
CPinholeAdjuster::~CPinholeAdjuster() {
    ReleaseAll();
}

void CPinholeAdjuster::Line(LineList list, std::string_view text, Colour colour) {
    ReportLine(m_report, list, text, colour);
}

void CPinholeAdjuster::Fail(std::string_view text) {
    Line(LineList::Error, std::string(kCantAdjust) + std::string(text), kRed);
    m_program.g_bError = true;
}

void CPinholeAdjuster::Warning(std::string_view text) {
    Line(LineList::Error, "Warning : " + std::string(text), kGrey);
}

// Beeps first, because Warn returns only when the box has been confirmed.
void CPinholeAdjuster::WarnBox(std::string_view text) {
    m_report.Beep();
    m_report.Warn(text);
}

bool CPinholeAdjuster::AllocateBuffers() {
    // m_pRawLine stands for the whole set: while it is valid, a further call changes nothing, even
    // if g_nSamplesPerLine differs by then.
    if (m_pRawLine.IsValid())
        return true;
    const std::int32_t n = m_program.g_nSamplesPerLine;
    bool made = true;
    // Vectors run from index 1 to last. One failure keeps made false, though the remaining vectors
    // are still tried, and the result is judged once below.
    const auto make = [&](pinhole::NumVector& vector, std::int32_t last) {
        vector = pinhole::CreateVector(1, last);
        made = made && vector.IsValid();
    };
    make(m_pRawLine, n + 10);
    make(m_pWeights, n + 10);
    make(m_pLine, n + 10);
    m_Buffers.n = n;
    m_Buffers.capacity = n + 10;
    // The test for n < 10 comes later, so the size is kept at 1 or more here: n = -20 would give
    // -10, which turns into a huge size in the cast. With nothrow a failure shows as null.
    m_Buffers.pRawLine.reset(new (
        std::nothrow) std::uint8_t[static_cast<std::size_t>(std::max<std::int32_t>(n + 10, 1))]);
    made = made && m_Buffers.pRawLine != nullptr;
    m_nCurvePoints = 1500;
    for (pinhole::NumVector* curve : {&m_pCurveValues, &m_pCurveSmooth, &m_pCurveWeights})
        make(*curve, 260);
    // The focus and work vectors hold 1510 elements, the 1500 curve points and 10 spare ones.
    for (pinhole::NumVector* focus : {&m_pFocusValues, &m_pFocusSmooth, &m_pFocusWeights,
                                      &m_pSmoothWork[0], &m_pSmoothWork[1], &m_pSmoothWork[2]})
        make(*focus, m_nCurvePoints + 10);
    // Fewer than 10 samples are refused like a failed allocation, since the pointers set below
    // need a line of some length. Releasing m_pRawLine makes the next call start over.
    if (!made || n < 10) {
        // Without its vectors the engine must not go on: nothing may be written beyond them.
        m_pRawLine.Release();
        m_Buffers.n = 0;
        Line(LineList::Error, kInsufficientMemory, kRed);
        m_program.g_bError = true;
        return false;
    }
    // A line that reports more samples than the scan had is smoothed over them too.
    for (std::int32_t i = 1; i <= n + 10; ++i)
        m_pWeights[i] = 1.0;
    // These point into m_pLine near its start, at its middle and near its end: for n = 512 at
    // elements 4, 256 and 507, for the smallest n of 10 at 4, 5 and 5.
    m_pLeft = &m_pLine[4];
    m_pMiddle = &m_pLine[n / 2];
    m_pRight = &m_pLine[n - 5];
    m_Stability.Init(3, 0x8A);
    return true;
}

void CPinholeAdjuster::ReleaseAll() {
    for (pinhole::NumVector* vector :
         {&m_pRawLine, &m_pWeights, &m_pLine, &m_pCurveValues, &m_pCurveSmooth, &m_pCurveWeights,
          &m_pFocusValues, &m_pFocusSmooth, &m_pFocusWeights, &m_pSmoothWork[0], &m_pSmoothWork[1],
          &m_pSmoothWork[2]})
        pinhole::FreeVector(*vector, 1, 0);
    m_Buffers.pRawLine.reset();
    m_Buffers.n = 0;
    // The three line pointers refer to m_pLine, which has just been freed, so they must not keep
    // their values.
    m_pLeft = m_pMiddle = m_pRight = nullptr;
    m_pEmissionFilter = nullptr;
    m_pDetectionChannel = nullptr;
    m_pDataChannel = nullptr;
    m_pPinhole = nullptr;
    m_pDetector = nullptr;
    m_pAmplifier = nullptr;
    m_pIntegrator = nullptr;
    for (std::int32_t i = 0; i < kMaxChannels; ++i) {
        const auto index = static_cast<std::size_t>(i);
        m_pDetectionChannels[index].reset();
        m_pDataChannels[index].reset();
        m_pPinholes[index].reset();
        m_pDetectors[index].reset();
        m_pEmissionFilters[index].reset();
        m_pIntegrators[index].reset();
        m_pAmplifiers[index].reset();
    }
    // -1 means that no laser lines are held, so a second call, such as the destructor's after an
    // explicit one, skips this block.
    if (m_nLines != -1) {
        m_pCurrentLine = nullptr;
        for (LaserLineEntry& line : m_Lines) {
            line.pLaser = nullptr;
            line.pOwnLaser.reset(); // once per laser: only the first line of a laser owns it
            line.pIllumination.reset();
        }
        m_nLines = -1;
    }
    for (std::size_t k = 0; k < 4; ++k) {
        m_pBeamSplitters[k].reset();
        m_pSplitterWheels[k].reset();
    }
    // The data server's root goes last: its objects are released before it.
    m_pFocus.reset();
    m_pScanController.reset();
    m_pHardware.reset();
    m_pMavik.reset();
    m_pTrack.reset();
    m_pScanDocument.reset();
    m_pRecording.reset();
    m_pBackup.reset();
    m_pOstra.reset();
}

void CPinholeAdjuster::ReportNoDriver(std::string_view name) {
    Line(LineList::Error, "Can't adjust : no driver for " + std::string(name), kRed);
    WarnBox("AttachToDispatch failed : no driver for " + std::string(name));
    m_program.g_bError = true;
}

void CPinholeAdjuster::ReportNullDispatch(std::string_view name) {
    Line(LineList::Error, "Can't adjust : no dispatch driver for " + std::string(name), kRed);
    WarnBox("AttachToDispatch failed : dispatch driver for " + std::string(name) + " is 0");
    m_program.g_bError = true;
}

// Reports by kind. Other only sets the flag, without line or box; the remaining kinds show a box
// and then add a line with the message, cut to 255 characters.
void CPinholeAdjuster::ReportAttachFailure(AttachFailure kind, std::string_view name,
                                           std::string_view message) {
    if (kind == AttachFailure::Other) {
        m_program.g_bError = true;
        return;
    }
    const bool dispatch = kind == AttachFailure::Dispatch;
    WarnBox(std::string(dispatch ? "OLE Dispatch Exception for " : "OLE Exception for ") +
            std::string(name) + " failed");
    Line(LineList::Error,
         "Can't adjust : can't attach dispatch to driver for " + std::string(name) + " (" +
             std::string(message.substr(0, kLongestExceptionText)) + ")",
         kRed);
    // A failure the server's member raised leaves the error flag as it was.
    if (!dispatch)
        m_program.g_bError = true;
}

// Returns true when the object is missing, so a caller leaves on true.
bool CPinholeAdjuster::CheckAllocation(const void* object) {
    if (object != nullptr)
        return false;
    Line(LineList::Error, kInsufficientMemory, kRed);
    m_program.g_bError = true;
    return true;
}

bool CPinholeAdjuster::IsCollectionEmpty(std::int32_t count, std::string_view name, bool fatal) {
    if (count != 0)
        return false;
    // An empty collection is reported either way, but only a fatal one sets the error flag.
    if (fatal)
        Fail(std::string(name) + " collection is empty");
    else
        Warning(std::string(name) + " collection is empty");
    return true;
}

bool CPinholeAdjuster::CheckStatus(std::string_view status, std::string_view name, bool report) {
    // The search runs the other way round from usual: the status is looked for inside the
    // constant. "error" and "do not use" are found and refused, and "ok" is not found and passes.
    // An empty status is found at position 0 and so counts as unusable. Case matters.
    if (kUnusableStatuses.find(status) == std::string_view::npos)
        return true;
    if (report)
        Fail(std::string(name) + " not accessible");
    return false;
}

// Runs one step and turns any exception into an error line, the flag and false. A false returned
// by the body itself passes through without a line, so the body has to report its own failures.
bool CPinholeAdjuster::Guarded(std::string_view step, const std::function<bool()>& body) {
    // The handlers go from the particular to the general: a dispatch failure carries its text in
    // description(), so its handler must stay ahead of the one for std::exception.
    try {
        return body();
    } catch (const platform::DispatchException& failure) {
        Fail(std::string(step) + " failed (" +
             std::string(std::string_view(failure.description()).substr(0, kLongestExceptionText)) +
             ")");
    } catch (const std::exception& failure) {
        Fail(std::string(step) + " failed (" + failure.what() + ")");
    } catch (...) {
        Fail(std::string(step) + " failed");
    }
    return false;
}

} // namespace irisett
