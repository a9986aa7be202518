// Fuzz entry for the fit parameters form's Paste, which reads whatever text the clipboard holds.
// The first byte chooses an auto- or a cross-correlation and the fit-range ceiling. What must
// hold for any text: every control stays within its limits, a paste that reports itself complete
// read every key, and the form's own "Copy All" text pastes completely and (for an
// auto-correlation, whose particle number is held as it is) copies back the same.
#include <data-server/correlation/presentation/fcs_fit_parameters_form.h>

#include "../../../../fuzz/fuzz_check.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace ostra::fuzz {

namespace {

void CheckLimits(const FcsFitParametersForm& form) {
    FUZZ_CHECK(form.Components() >= 1 && form.Components() <= 3, "components out of range");
    FUZZ_CHECK(form.StartChannel() >= 1 && form.StartChannel() <= form.ChannelMaximum(),
               std::to_string(form.StartChannel()));
    FUZZ_CHECK(form.EndChannel() >= 1 && form.EndChannel() <= form.ChannelMaximum(),
               std::to_string(form.EndChannel()));
    for (int row = 0; row < kFcsFitRowCount; ++row) {
        const double v = form.Value(row);
        FUZZ_CHECK(std::isfinite(v) && v >= kFcsFitValueMinimum && v <= kFcsFitValueMaximum,
                   "row " + std::to_string(row) + " holds " + std::to_string(v));
        const auto choice = static_cast<std::int32_t>(form.Choice(row));
        FUZZ_CHECK(choice >= -1 && choice <= 1, "choice " + std::to_string(choice));
    }
    FcsFitParameters stored;
    form.Store(stored);
    FUZZ_CHECK(std::isfinite(stored.FitNumberParticles) && stored.FitNumberParticles >= 0,
               std::to_string(stored.FitNumberParticles));
}

} // namespace

int FitParametersPasteOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    FcsFitParametersForm form;
    form.Load(FcsFitParameters{}, (data[0] & 1) != 0);
    form.SetChannelMaximum(1 + (data[0] >> 1));
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    (void)form.Paste(text);
    CheckLimits(form);

    const std::string copied = form.CopyAllText();
    FcsFitParametersForm again;
    again.Load(FcsFitParameters{}, form.IsCrossCorrelation());
    again.SetChannelMaximum(form.ChannelMaximum());
    const FcsFitPasteResult pasted = again.Paste(copied);
    FUZZ_CHECK(pasted.complete, "own text refused at " + pasted.failedKey);
    CheckLimits(again);
    const std::string recopied = again.CopyAllText();
    FcsFitParametersForm third;
    third.Load(FcsFitParameters{}, form.IsCrossCorrelation());
    third.SetChannelMaximum(form.ChannelMaximum());
    (void)third.Paste(recopied);
    // A cross-correlation holds 1 + 1/N, which loses digits of a large N on every pass.
    if (!form.IsCrossCorrelation())
        FUZZ_CHECK(third.CopyAllText() == recopied, kyrfuzz::escaped(recopied));
    return 0;
}

} // namespace ostra::fuzz

#ifndef KYR_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ostra::fuzz::FitParametersPasteOneInput(data, size);
}
#endif
