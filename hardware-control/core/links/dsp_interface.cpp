// The signal-processor link "Dsp".
#include <hardware-control/core/links/dsp_interface.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/string_table.h>

namespace mavik {

namespace {
constexpr const char* kDspLinkName = "Dsp";
}

CiDsp::CiDsp(std::shared_ptr<const LinkEnvironment> environment)
    : CInterfacesOle("CiDsp", std::move(environment)) {
    m_name = kDspLinkName;
    m_hardwareType = hwtype::kC40;
    // Set here once, because ReadFieldsData is empty and Init only returns true: neither would set
    // a status later.
    SetStatus(ids::kStatusConnected);
}

// Keeps the pointer after the first successful lookup and asks no more; a null result is not
// remembered as final, so the next call tries again. The pointer is not owned. Threads that arrive
// together may each run the lookup and store their result; acquire and release make what was
// written before the store visible to a thread that loads the pointer.
ISignalProcessorPort* CiDsp::signalProcessor() {
    ISignalProcessorPort* found = m_signalProcessor.load(std::memory_order_acquire);
    // The lookup function may be unset, as in a default environment, and calling an empty
    // std::function would throw.
    if (!found && Environment().findSignalProcessor) {
        found = Environment().findSignalProcessor();
        m_signalProcessor.store(found, std::memory_order_release);
    }
    return found;
}

bool CiDsp::SendDspCommand(std::span<const std::byte, kDspRecordSize> record) {
    return SendDspRecord(record);
}

bool CiDsp::SendDspRecord(std::span<const std::byte, kDspRecordSize> record) {
    if (IsDummy())
        return true;
    ISignalProcessorPort* dsp = signalProcessor();
    if (!dsp) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    return dsp->SendCmd(record);
}

bool CiDsp::WritePort(std::int32_t value, std::int32_t mask) {
    if (IsDummy())
        return true;
    ISignalProcessorPort* dsp = signalProcessor();
    if (!dsp) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    return dsp->WritePort(value, mask);
}

// `value` is written only on the last path. In dummy mode the call returns true and leaves it
// alone, so callers should give it a starting value.
bool CiDsp::ReadPort(std::int32_t& value) {
    if (IsDummy())
        return true;
    ISignalProcessorPort* dsp = signalProcessor();
    if (!dsp) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    // Checked before the read because a stopped transfer no longer refreshes the word. This
    // failure is not reported.
    if (dsp->IsTransferStopped())
        return false;
    value = dsp->InputPortWord();
    return true;
}

} // namespace mavik
