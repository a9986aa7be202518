// The root's laser lines for the controllers, and their boot slot.
#include <hardware-control/scanning/laser_line_adapters.h>

#include <hardware-control/scanning/fcs_devices.h>
#include <hardware-control/scanning/scan_controller.h>
#include <hardware-control/scanning/scan_controller_devices.h>
#include <hardware-control/scanning/scan_setup.h>
#include <hardware-control/scanning/scan_setup_devices.h>

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/hardware_interface.h>
#include <hardware-control/core/kyr.h>

#include <platform/automation/dispatch_client.h>

#include <atomic>

namespace mavik {

namespace {

template <class T, const platform::MemberInfo& Member>
platform::ComPtr<T> attached() {
    CKyr* root = CKyr::Current();
    if (!root)
        return nullptr;
    auto object = platform::call<Member>(platform::ComPtr<platform::IDispatch>(root));
    if (!object || !*object)
        return nullptr;
    return platform::ComPtr<T>(dynamic_cast<T*>(object->get()));
}

// Whether an acquired illumination channel (the first six) of an active track asks for nm.
bool usedByScan(std::int32_t nm) {
    auto controller = attached<CScanController, IHardware::pScanController>();
    if (!controller)
        return false;
    for (CScanTrack* track : controller->Recording().ActiveTracks()) {
        const std::size_t count = std::min<std::size_t>(track->illuminationChannels.size(), 6);
        for (std::size_t i = 0; i < count; ++i) {
            const auto& channel = *track->illuminationChannels[i];
            if (channel.Acquire != 0 && static_cast<std::int32_t>(channel.Wavelength) == nm)
                return true;
        }
    }
    return false;
}

std::atomic<CorrelationLineQuestion> g_correlationQuestion{nullptr};

bool usedByCorrelation(std::int32_t nm) {
    const CorrelationLineQuestion question = g_correlationQuestion.load();
    return question && question(nm);
}

platform::ComPtr<CKyrObject> CreateLaserLines() {
    auto lines = platform::makeCom<CLaserLines>();
    lines->SetUsers({&usedByScan, &usedByCorrelation});
    return lines;
}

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

class FcsLines final : public IFcsLaserLines {
public:
    explicit FcsLines(platform::ComPtr<CLaserLines> lines) : m_lines(std::move(lines)) {}
    std::int32_t GetLineCount() override { return m_lines->GetLineCount(); }
    bool GetLineInfo(std::int32_t index, std::int32_t& nm, double& power, std::int16_t& on,
                     std::string& laser) override {
        return m_lines->GetLineInfo(index, nm, power, on, laser);
    }
    void SetLineOn(std::int32_t track, std::int32_t nm, std::int16_t on) override {
        m_lines->SetLineOn(track, nm, on);
    }
    bool SetLineAttenuation(std::int32_t track, std::int32_t nm, double percent) override {
        return m_lines->SetLineAttenuation(track, nm, percent);
    }
    void SetChannelVoltage(std::int32_t nm, double volts) override {
        (void)m_lines->OpenMainShutter(nm, volts);
    }
    bool SetConstChannelVoltage(std::int32_t nm, double volts) override {
        return m_lines->CloseMainShutter(nm, volts);
    }

private:
    platform::ComPtr<CLaserLines> m_lines;
};

} // namespace

void SetCorrelationLineQuestion(CorrelationLineQuestion question) {
    g_correlationQuestion.store(question);
}

platform::ComPtr<CLaserLines> FindRootLaserLines() {
    return attached<CLaserLines, IHardware::pLaserLines>();
}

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

std::shared_ptr<IFcsLaserLines> MakeFcsLaserLines(platform::ComPtr<CLaserLines> lines) {
    if (!lines)
        return nullptr;
    return std::make_shared<FcsLines>(std::move(lines));
}

platform::Status RegisterLaserLines(CBootOrder& order) {
    return order.Register(BootSlot::LaserLines, CreateLaserLines);
}

} // namespace mavik
