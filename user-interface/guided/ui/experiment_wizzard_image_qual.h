// ExperimentWizzardImageQual: step 2 of guided mode, the image setup: the track list, four
// channel buttons in the channels' colours, the contrast, brightness and pinhole sliders of the
// chosen channel with its Airy units and optical slice, the integration-time slider with the
// pixel and frame time and the averaging of the first track, the scan field's zoom, rotation and
// offsets with "Reset", the objective, the laser-line panel of the chosen track, and the scan
// buttons: "New Image", "Find", "Fast XY", "Single Scan", "Stop Scan", "Contin. Scan" (or
// "Finish Scan") and "Stage". Its rules are ImageQualModel's; the window shows the model's view
// after every action and event. The sliders act on a person's changes only.
//
// A handler whose automation call fails reports it in the run-time error box; the events the
// step engine hands on end silently. User-interface thread only.
#pragma once

#include <user-interface/guided/image_setup_model.h>
#include <user-interface/guided/ui/guide_step_form.h>
#include <user-interface/guided/ui/guided_pictures.h>
#include <user-interface/scan/blende.h>

#include <platform/ui/control_array.h>

#include <array>
#include <memory>

namespace platform {
class ComboBox;
class PackFrame;
class PackRadio;
class PackSlider;
class TextBox;
} // namespace platform

namespace kyr710 {

class User_MavikAOM;

class ExperimentWizzardImageQual final : public GuideStepForm {
    Q_OBJECT
public:
    ExperimentWizzardImageQual(ShellForms& forms, GlobGuide& glob);
    ~ExperimentWizzardImageQual() override;

    const ImageQualModel& Model() const { return *m_model; }

    void Update(const FullEvent& event) override;
    void CropSelect() override;

    platform::PackFrame* Frame1;
    platform::Label* LTracks;
    platform::ComboBox* CTracks;
    platform::Label* LDetectors;
    platform::ControlArray<platform::PackRadio> ChannelQ;
    platform::Label* LChannelsNote;
    platform::Label* LContrast;
    platform::PackSlider* SlContrast;
    platform::Label* LBrightness;
    platform::PackSlider* SlBrightness;
    platform::PackSlider* SlPinhole;
    platform::TextBox* EdPinhole;
    platform::Label* LZRes1;
    platform::Label* LZRes;
    platform::Label* LAiry;
    platform::Label* LAiry1;
    platform::Label* Label2;
    platform::Label* LObjective;
    platform::ControlArray<platform::PackRadio> ObObjective;

    platform::PackFrame* Frame4;
    platform::PackSlider* SlIntTime;
    platform::Label* LIntTime;
    platform::Label* LScanTime;
    platform::TextBox* AvMode;
    platform::TextBox* AvMethod;
    platform::TextBox* AvNumber;

    platform::PackFrame* Frame2;
    platform::Label* Zoom;
    platform::Label* Rotation;
    platform::Label* OffsetX;
    platform::Label* OffsetY;
    platform::PackButton* Reset;

    platform::PackFrame* ExcitationFrame;
    User_MavikAOM* User_MavikAOM1;
    platform::PackButton* BtLaserControl;

    platform::PackFrame* Frame3;
    ScanTypePictures ScanTypePic{};
    platform::PackButton* SSNew;
    platform::PackButton* CmdAutoBC;
    platform::PackButton* CmdFastXY;
    platform::PackButton* CmdSingleScan;
    platform::PackButton* CmdStop;
    platform::PackButton* CmdRun;
    platform::PackButton* CmdFinishScan;
    platform::PackButton* SSTable;
    // Hidden, as nothing makes it visible: the recording-parameter viewer while logged in.
    platform::PackButton* Command1;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;
    void OnNext() override;
    void OnPrevious() override;

private:
    void BuildImageQuality();
    void BuildNoiseReduction();
    void BuildScanField();
    void BuildScanButtons();
    void Render() override;

    Blende m_blende;
    std::unique_ptr<ImageQualModel> m_model;
};

} // namespace kyr710
