// The engine object's autofocus on the mirror (the wheels set for a reflection, seven focus
// steps, the focus of the least gain made the zero) and its start from the pinhole position the
// hardware control program stored for the entry's configuration.
#include <pinhole/program/engine/channel_entry.h>
#include <pinhole/program/engine/pinhole_adjuster.h>

#include <pinhole/shared/server_folder.h>
#include <pinhole/shared/utility.h>
#include <pinhole/shared/x_string.h>

#include <platform/base/answers.h>

#include <array>
#include <cmath>
#include <fstream>
#include <string>

namespace irisett {

namespace {

using FS = mavik::IFiltersets;
using platform::Variant;

// The reflectors of the main splitter wheel, the most wanted first.
constexpr const char* kReflectors[] = {"NT 80/20/543", "HFT 458", "HFT 488", "HFT 543"};
constexpr std::int32_t kFocusSteps = 7;
constexpr std::int32_t kIndicesPerStep = 200;
constexpr double kFocusLimit = 200.0;
constexpr const char* kRunningText = "Autofocus is running ...";
constexpr const char* kBadIlluminationText =
    "Bad illumination.\n\n(Unwanted illumination clipping in optical path ?)\n\nYou want "
    "continue ?";
constexpr std::int32_t kPlausibleLow = 62, kPlausibleHigh = 187;

// The focus of step k of the seven: -3 s, -2 s ... +3 s.
double StepFocus(std::int32_t k, double s) {
    return (k - 3) * s;
}

bool Bound(const std::unique_ptr<pinhole::CFiltersetsDriver>& wheel) {
    return wheel && wheel->IsBound();
}

} // namespace

std::int32_t CPinholeAdjuster::BestFocusStep(std::span<const double> gains, double maxGain) {
    std::int32_t best = -1;
    double least = maxGain;
    for (std::size_t k = 0; k < gains.size(); ++k) {
        if (gains[k] < least) {
            least = gains[k];
            best = static_cast<std::int32_t>(k);
        }
    }
    return best;
}

double CPinholeAdjuster::AutofocusFit(std::int32_t minimumIndex, double step, double bestZ) {
    const double fitted = -3.0 * step + (minimumIndex - kIndicesPerStep) * step / kIndicesPerStep;
    return std::abs(bestZ - fitted) > 1.1 * step ? bestZ : fitted;
}

bool CPinholeAdjuster::AutoFocus() {
    return Guarded("autofocus", [&]() -> bool {
        if (m_bStop || m_program.g_bError)
            return false;
        m_report.SetPane(kRunningText);
        Line(LineList::Protocol, "Autofocus", kNavy);
        (void)SelectChannel(nullptr);

        // A reflector in the main beam path.
        const std::unique_ptr<pinhole::CFiltersetsDriver>& ht = m_pSplitterWheels[0];
        bool matched = false;
        for (const char* reflector : kReflectors) {
            if (matched || !Bound(ht))
                break;
            const std::int32_t positions = ht->Call<FS::lPositionCount>();
            for (std::int32_t p = 1; p <= positions && !matched; ++p) {
                pinhole::CFilterDriver filter;
                if (!AttachDriver(
                        &filter, [&] { return ht->Call<FS::pFilterByPosition>(p); },
                        "splitter filter", true))
                    return false;
                if (filter.Call<mavik::IFilter::strName>() != reflector)
                    continue;
                matched = true;
                if (ht->Call<FS::bSetByFilterID>(std::string(reflector)) == 0) {
                    Fail("HT not accessible");
                    return false;
                }
            }
        }
        // The secondary splitters and the first emission filter out of the way.
        const std::unique_ptr<pinhole::CFiltersetsDriver>* cleared[] = {
            &m_pEmissionFilters[0], &m_pSplitterWheels[1],
            m_bVeltan ? nullptr : &m_pSplitterWheels[3]};
        for (const auto* slot : cleared) {
            if (slot == nullptr || !Bound(*slot))
                continue;
            const pinhole::CFiltersetsDriver& wheel = **slot;
            if (wheel.Call<FS::bExistsFilter>(std::string("None")) != 0)
                (void)wheel.Call<FS::bSetByFilterID>(std::string("None"));
            else
                (void)wheel.Call<FS::bSetByPosition>(1);
        }
        const auto current = [](const std::unique_ptr<pinhole::CFiltersetsDriver>& wheel) {
            return Bound(wheel) ? wheel->Call<FS::strGetCurrentFilterID>() : std::string();
        };
        m_report.ShowFilter(FilterText::EF, current(m_pEmissionFilters[0]));
        m_report.ShowFilter(FilterText::HT, current(m_pSplitterWheels[0]));
        m_report.ShowFilter(FilterText::NT1, current(m_pSplitterWheels[1]));
        if (m_bVeltan) {
            m_report.ShowFilter(FilterText::NT2, "");
            m_report.ShowFilter(FilterText::NT3, "");
        } else {
            m_report.ShowFilter(FilterText::NT3, current(m_pSplitterWheels[3]));
        }
        // The wheels settle; a wheel that stays busy ends the autofocus. The lines read
        // meanwhile serve the window.
        const std::int64_t deadline = m_clock.tickMilliseconds() + kWheelWaitMs;
        const std::unique_ptr<pinhole::CFiltersetsDriver>* waited[] = {
            &m_pEmissionFilters[0], &m_pSplitterWheels[0], &m_pSplitterWheels[1],
            &m_pSplitterWheels[3]};
        for (const auto* slot : waited) {
            if (!Bound(*slot))
                continue;
            while ((*slot)->Call<FS::bIsBusy>() != 0) {
                if (m_clock.tickMilliseconds() >= deadline) {
                    Fail("filter wheel " +
                         (*slot)->Call<pinhole::FiltersetsFace::Common::strName>() +
                         " hangs (timeout)");
                    return false;
                }
                if (!ReadScanLine())
                    return false;
            }
        }

        // The pinhole open in the middle; the present focus the zero.
        if (MoveDiameter(250) == -1 || MovePinholeX(125) == -1 || MovePinholeY(125) == -1)
            return false;
        if (!m_pFocus || !m_pFocus->IsBound())
            return false;
        m_pFocus->Call<mavik::IFocus::Zero>();
        m_bFocusZeroed = true;
        // A gain the detector cannot be brought to is a failure of the program's; a stop press
        // ends the correction too, and stays the user's.
        if (!CorrectGain(m_nGainMid)) {
            if (!m_bStop)
                m_program.g_bError = true;
            return false;
        }
        const double startGain = SetGain(0.0);
        if (startGain < 0.0 || GetIntensity(1) == -1)
            return false;
        if (std::abs(GetIntensity(0) - GetIntensity(2)) > 50 &&
            !m_report.AskYesNo(kBadIlluminationText, "Warning"))
            return false;

        // Seven steps of s around the zero; the gain the line needs at each.
        const double s = m_bUprightStand ? 250.0 : 100.0;
        std::array<double, kFocusSteps> gains{};
        pinhole::ClearVector(m_pFocusWeights, 1, m_nCurvePoints);
        for (std::int32_t k = 0; k < kFocusSteps; ++k) {
            if (MoveFocusAndMeasure(StepFocus(k, s)) == -1)
                return false;
            if (k == 3 && SetGain(startGain) < 0.0)
                return false;
            if (!CorrectGain(m_nGainMid))
                return false;
            m_report.SetPane(kRunningText);
            const double gain = SetGain(0.0);
            gains[static_cast<std::size_t>(k)] = gain;
            m_pFocusValues[kIndicesPerStep * (k + 1)] = gain;
            m_pFocusWeights[kIndicesPerStep * (k + 1)] = 1.0;
        }
        const std::int32_t best = BestFocusStep(gains, m_dMaxGain);
        const double bestGain = best == -1 ? m_dMaxGain : gains[static_cast<std::size_t>(best)];
        const double bestZ = best == -1 ? 0.0 : StepFocus(best, s);
        SmoothLine(m_pFocusValues, m_pFocusWeights, m_pFocusSmooth, m_nCurvePoints);
        const double fitted = AutofocusFit(pinhole::IndexOfMin(m_pFocusSmooth, 50, 1450), s, bestZ);
        if (MoveFocusAndMeasure(fitted) == -1 || SetGain(bestGain) < 0.0 ||
            !CorrectGain(m_nGainMid))
            return false;
        // A search that failed (a target beyond the limit is refused, with the error flag set)
        // leaves the focus where the fit put it: the way back to the zero is made all the same.
        const bool searchFailed = !FocusToMaximum() && m_program.g_bError;
        m_program.g_bError = false;
        const double position = MoveFocus(pinhole::kFocusFailure);
        if (searchFailed || std::abs(position) > kFocusLimit) {
            Line(LineList::Error, "Can't adjust : focus difference too high (check your focusing)",
                 kMaroon);
            (void)MoveFocus(0.0);
            m_program.g_bError = true;
            return false;
        }
        m_pFocus->Call<mavik::IFocus::Zero>();
        m_report.ShowFocus(0.0);
        return true;
    });
}

bool CPinholeAdjuster::MoveToStoredPosition() {
    return Guarded("stored position", [&]() -> bool {
        if (m_bStop || m_program.g_bError)
            return false;
        const std::int32_t n = m_pEntry != nullptr ? m_pEntry->m_lChannel + 1 : 1;
        const std::filesystem::path file =
            pinhole::FindHardwareFile(m_strHardwareFolder, "bin/PH" + std::to_string(n) + ".pos");
        std::ifstream in(file);
        if (file.empty() || !in)
            return false;
        const std::int32_t wanted = m_pEntry != nullptr ? m_pEntry->m_lKey : -1;
        for (std::string text; std::getline(in, text);) {
            if (!text.empty() && text.back() == '\r')
                text.pop_back();
            if (text.empty())
                continue;
            const pinhole::CXString line(text);
            const std::int32_t key =
                pinhole::LeadingInteger(line.GetFieldByChar(0, ' ')) + 1000 * n;
            if (key != wanted)
                continue;
            // The first matching line is the one: an implausible position makes it unusable.
            for (std::int32_t axis = 1; axis <= 2; ++axis) {
                const std::int32_t p = pinhole::LeadingInteger(line.GetFieldByChar(axis, ' '));
                if (!(p > kPlausibleLow && p < kPlausibleHigh))
                    return false;
                const std::int32_t reached =
                    axis == 1 ? MovePinholeXAndMeasure(p) : MovePinholeYAndMeasure(p);
                if (reached == -1)
                    return false;
            }
            return FocusToMaximum();
        }
        return false;
    });
}

} // namespace irisett
