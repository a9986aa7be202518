// CRecordingScanInformation: a recording's own entries of the scan information block, read
// from and applied to a COleRecording through its automation members, with the few values
// that have no setter stored directly.
#pragma once

#include <data-server/files/image-file/scan_information_block.h>

#include <platform/automation/unknown.h>

namespace ostra {

class COleRecording;

class CRecordingScanInformation final : public IScanInformationRecording {
public:
    explicit CRecordingScanInformation(platform::ComPtr<COleRecording> recording);
    ~CRecordingScanInformation() override;

    bool GetEntry(std::uint32_t tag, ScanValue& value) override;
    void SetEntry(std::uint32_t tag, const ScanValue& value) override;
    CParameterTreeRoot* GetParameterTree() override;

private:
    platform::ComPtr<COleRecording> m_recording;
};

} // namespace ostra
