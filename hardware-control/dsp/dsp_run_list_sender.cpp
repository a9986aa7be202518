// Run-list commands of region masks, numbered per list, sent to the signal processor.
#include <hardware-control/dsp/dsp_run_list_sender.h>

#include <hardware-control/dsp/dsp.h>
#include <hardware-control/dsp/dsp_command_builders.h>

namespace mavik {

bool DspRunListSender::SendRunList(bool second, std::int32_t repeat,
                                   const std::array<RunPair, kRunPairsPerCommand>& pairs) {
    std::uint32_t& number = m_recordNumber[second ? 1 : 0];
    const DspCommand record = MakeRunListRecord(second, repeat, pairs, number);
    number = repeat == 0 ? 0 : number + 1;
    const auto bytes = record.ToBytes();
    return m_dsp.SendCmd(bytes);
}

} // namespace mavik
