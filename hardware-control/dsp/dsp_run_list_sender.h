// The run lists of region masks sent through the signal processor's command path.
#pragma once

#include <hardware-control/grab/roi_transfer.h>

#include <cstdint>

namespace mavik {

class CDsp;

// Sends through the signal processor's command path, numbering the records of one list from
// 0; a record with repeat 0 closes the list and restarts the numbering.
class DspRunListSender : public RunListSender {
public:
    explicit DspRunListSender(CDsp& dsp) : m_dsp(dsp) {}
    bool SendRunList(bool second, std::int32_t repeat,
                     const std::array<RunPair, kRunPairsPerCommand>& pairs) override;

private:
    CDsp& m_dsp;
    std::uint32_t m_recordNumber[2] = {0, 0};
};

} // namespace mavik
