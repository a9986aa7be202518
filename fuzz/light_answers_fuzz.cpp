// Fuzz target: the answers of the light sources' serial instruments: the status answer of the
// acousto-optic modulator driver, the fault-code list of the tunable laser and the readings of
// the YAG laser's two heads.
//
// Input: one answer line.
#include "fuzz_check.h"

#include <hardware-control/devices/aom_driver/cmd_aom_driver.h>
#include <hardware-control/devices/laser/cmd_laser_serial.h>

#include <platform/base/vb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kyrfuzz::escaped;
    const std::string answer(kyrfuzz::asText(data, size));

    // Whatever the driver says, the parse stays inside the answer and a field it cannot find
    // keeps its value.
    mavik::AomStatus status;
    const auto parse = mavik::CCmdAAMOD1C::ParseStatusText(answer, status);
    if (parse != mavik::CCmdAAMOD1C::StatusParse::Complete)
        FUZZ_CHECK(
            status.pllState == 1 &&
                (parse == mavik::CCmdAAMOD1C::StatusParse::NoFrequency ? status.power == 23 : true),
            escaped(answer));
    FUZZ_CHECK(status.pllState == 0 || status.pllState == 1, escaped(answer));

    // One code per '&'-separated field, none negative.
    const auto codes = mavik::CCmdLaserVitesse::SplitFaultCodes(answer);
    FUZZ_CHECK(codes.size() ==
                   static_cast<std::size_t>(std::count(answer.begin(), answer.end(), '&')) + 1,
               escaped(answer));
    for (const std::int32_t code : codes)
        FUZZ_CHECK(code >= 0, escaped(answer));

    // The heads' sum, when there is one, is the readings' sum in thousandths plus a half, cut
    // towards zero: up to one and a half above a negative sum.
    for (const std::string_view other : {std::string_view(answer), std::string_view("0")}) {
        const auto sum = mavik::CCmdLaserYAG::SumOfHeads(answer, other);
        const double exact = (platform::vb::Val(answer) + platform::vb::Val(other)) * 1000.0;
        FUZZ_CHECK(!sum || std::fabs(*sum - exact) <= 1.5 + std::fabs(exact) * 1e-12,
                   escaped(answer));
    }
    return 0;
}
