// CSessionLineScanPipe: the session root's line-scan pipe. The line that the user draws in the
// line-scan view becomes the scan field of the next line scan (ApplyLineToScanField), and the
// scanner is moved to fixed positions (MoveScannerToPositions). Its first route leads to the
// line-scan view of the active recording document while that document is live.
#pragma once

#include <data-server/session/root_pipe_host.h>

namespace ostra {

class CSessionLineScanPipe final : public CLineScanPipe {
public:
    // How long a halted scan may take to end before the positions are left to it.
    static constexpr std::int32_t kScanEndWaitMs = 1000;

    explicit CSessionLineScanPipe(IRootPipeHost& host) : m_host(host) {}

    CLineScanPipe* GetFirstTarget() override;
    CLineScanPipe* GetSecondTarget() override { return nullptr; }

    bool ApplyLineToScanField() override;
    bool IsScanning() override;
    // False without scan set-up, when the correlation measurement does not stop, or when a
    // running scan cannot be halted (the positions are then not sent). While the scan keeps
    // running after the halt the positions are left to it (true). Otherwise the result of the
    // new scan into the active document.
    bool MoveScannerToPositions(const std::vector<double>& positions, std::int32_t count) override;
    std::int32_t GetReadBackState() override;

private:
    IRootPipeHost& m_host;
};

} // namespace ostra
