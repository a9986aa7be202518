// ExperimentWizzardScan: step 5 of guided mode, "Image Save, Print & Export": the read-only
// summary of the method as the current recording holds it, on a dark grey panel (tracks, the
// laser lines of the shown track with their chips on the spectrum band, the scan-type
// pictograms, the active channels in their colours, objective, zoom, total scan time, the stack
// geometry of a stack method), and "Save", "Save As", "Multi Print" and "Export", which the
// automation server carries out while the user is logged in. "Finish" and "Cancel" leave guided
// mode. Its rules are ScanSummaryModel's. User-interface thread only.
#pragma once

#include <user-interface/guided/scan_summary_model.h>
#include <user-interface/guided/ui/guide_step_form.h>
#include <user-interface/guided/ui/guided_pictures.h>

#include <array>
#include <functional>
#include <memory>

namespace platform {
class ComboBox;
class ListBox;
class PackFrame;
} // namespace platform

namespace kyr710 {

class ExperimentWizzardScan final : public GuideStepForm {
    Q_OBJECT
public:
    ExperimentWizzardScan(ShellForms& forms, GlobGuide& glob);
    ~ExperimentWizzardScan() override;

    const ScanSummaryModel& Model() const { return *m_model; }

    void Update(const FullEvent& event) override;

    platform::PackFrame* FrameControl1;
    platform::ComboBox* CTracks;
    platform::Label* Spectrum;
    std::array<platform::Label*, kLaserChipCount> LbSpectrum{};
    platform::ListBox* LLight;
    ScanTypePictures ScanTypePic{};
    std::array<platform::Label*, kSummaryChannelCount> ChannelLabel{};
    platform::Label* LbActObjective;
    platform::Label* LbZoom;
    platform::Label* LbTotalScanTime;
    std::array<platform::Label*, 4> StackLabel{};
    platform::Label* LbStackRange;
    platform::Label* LbFrameInRange;
    platform::Label* LbIntervalZ;
    platform::Label* LbOptSlice;
    platform::PackFrame* FrameControl2;
    platform::PackButton* CmdSave;
    platform::PackButton* CmdSaveAs;
    platform::PackButton* SSPrint;
    platform::PackButton* SSExport;

protected:
    void onLoad() override;
    void showEvent(QShowEvent* event) override;

private:
    void Build();
    void Render() override;

    std::unique_ptr<ScanSummaryModel> m_model;
};

} // namespace kyr710
