// CStagePage: the middle page of the "Stage and Focus Control" dialog: the stage's arrows and
// origin button, the XY step slider, the position in the stand's display frame, the stored marks
// as a list and a map with their buttons, the motor speed and the joystick box. It follows the
// stage by the queued stage events.
#pragma once

#include <automation/macro-host/dialogs/stage_page_model.h>
#include <automation/macro-host/dialogs/ui/dialog_enrolment.h>
#include <automation/macro-host/dialogs/ui/kyr_dialog_page.h>
#include <automation/object-model/events/system_event_listener.h>

#include <functional>
#include <optional>

namespace kyr7vba {

class CMarksMapView;
class IDialogServices;

inline constexpr int kStageFrameId = 1192;
inline constexpr int kStageUpId = 1120;
inline constexpr int kStageDownId = 1121;
inline constexpr int kStageLeftId = 1254;
inline constexpr int kStageRightId = 1122;
inline constexpr int kStageOriginId = 1123;
inline constexpr int kStageStepId = 1287;
inline constexpr int kStagePositionXId = 1266;
inline constexpr int kStagePositionYId = 1269;
inline constexpr int kStageMarksListId = 1268;
inline constexpr int kStageMarksMapId = 1272;
inline constexpr int kStageZeroId = 1261;
inline constexpr int kStageMarkId = 1259;
inline constexpr int kStageRemoveId = 1262;
inline constexpr int kStageRemoveAllId = 1263;
inline constexpr int kStageMoveToId = 1264;
inline constexpr int kStageZdrZeroId = 1289;
inline constexpr int kStageSpeedId = 1255;
inline constexpr int kStageManualId = 1211;
// Where the column of the page's buttons begins, in dialog units; the outer dialog puts its
// "Start" and "Stop" there too.
inline constexpr int kStageButtonColumnX = 186;
inline constexpr int kStageButtonWidth = 48;

class CStagePage : public CKyrDialogPage, public CSystemEventListener {
public:
    CStagePage(const IDialogServices& services, QWidget* dialog);
    ~CStagePage() override;

    // Runs OnInitDialog; false without the application object.
    bool Create();
    const CStagePageModel* Model() const { return m_model ? &*m_model : nullptr; }
    CMarksMapView* MarksMap() const { return m_map; }

    void OnPropertyEvent(std::int32_t& eventNr, std::string_view objectName,
                         std::int32_t& propertyNr, platform::Variant& value) override;

private:
    bool OnInitDialog();
    void RefreshSpeedList();
    void RefreshManual();
    void RefreshStepSlider();
    void RefreshPosition();
    void RefreshMarksList();
    void RefreshMarksMap();
    void RefreshMarks();
    int SelectedMark() const;
    void Handle(const std::function<void()>& handler);

    const IDialogServices& m_services;
    std::optional<CStagePageModel> m_model;
    CMarksMapView* m_map;
    CDialogEnrolment m_enrolment{*this, this, ""};
    bool m_filling = false;
};

} // namespace kyr7vba
