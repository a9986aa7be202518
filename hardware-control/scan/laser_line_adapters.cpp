// The laser lines as the scan controller and the scan set-up see them.
#include <hardware-control/scan/laser_line_adapters.h>

#include <hardware-control/scan/scan_controller_devices.h>
#include <hardware-control/scan/scan_setup_devices.h>

namespace mavik {

namespace {

class ScanLineState final : public ScanLaserLineState {
public:
    explicit ScanLineState(platform::ComPtr<CLaserLines> lines) : m_lines(std::move(lines)) {}
    void SetScanFlag(bool force) override { m_lines->SetScanFlag(force); }
    bool IsVisibleLineOn() override { return m_lines->IsVisibleLineOn(); }
    bool IsInvisibleLineOn() override { return m_lines->IsInvisibleLineOn(); }

private:
    platform::ComPtr<CLaserLines> m_lines;
};

class ScanLines final : public ScanLaserLines {
public:
    explicit ScanLines(platform::ComPtr<CLaserLines> lines) : m_lines(std::move(lines)) {}
    void SetLineOn(std::int32_t track, std::int32_t nm, bool on) override {
        m_lines->SetLineOn(track, nm, on ? 1 : 0);
    }
    bool SetLineAttenuation(std::int32_t track, std::int32_t nm, double power) override {
        return m_lines->SetLineAttenuation(track, nm, power);
    }
    std::int32_t GetAttenuatorKind(std::int32_t nm) override {
        return m_lines->GetAttenuatorKind(nm);
    }
    bool IsLineOn(std::int32_t nm) override { return m_lines->IsLineOn(nm); }
    double GetLineAttenuation(std::int32_t nm) override { return m_lines->GetLineAttenuation(nm); }

private:
    platform::ComPtr<CLaserLines> m_lines;
};

} // namespace

std::unique_ptr<ScanLaserLineState> MakeScanLaserLineState(platform::ComPtr<CLaserLines> lines) {
    if (!lines)
        return nullptr;
    return std::make_unique<ScanLineState>(std::move(lines));
}

std::unique_ptr<ScanLaserLines> MakeScanLaserLines(platform::ComPtr<CLaserLines> lines) {
    if (!lines)
        return nullptr;
    return std::make_unique<ScanLines>(std::move(lines));
}

} // namespace mavik
