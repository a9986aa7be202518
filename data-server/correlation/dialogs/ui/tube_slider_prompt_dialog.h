// CTubeSliderPromptDialog: the info message that asks for the tube slider in the correlation
// position. It closes by itself (IDOK) as soon as its owner's controller reports the correlation
// system state. It opens where the user-interface program keeps its own info message window
// ("InfoMsgForm" Left and Top, in twips, of the registry store) and writes its place back there
// when it closes, if that key exists (it is never made).
#pragma once

#include <data-server/ui/message_dialog.h>

#include <QPoint>

#include <optional>

namespace ostra {

class CFcsMeasureParameters;

inline constexpr const char* kInfoMessageFormKey =
    "Software\\Vebo Halmo Moru GmbH\\UI\\WindowPositions\\InfoMsgForm\\";

// Twips of the user-interface program and pixels, scaled with the dialog base units (a unit of
// 0 counts as 1): pixels = twips / (120 / width) and twips / (240 / height), integer divisions.
QPoint TubeSliderPixelsFromTwips(std::int32_t left, std::int32_t top, int baseWidth,
                                 int baseHeight);
QPoint TubeSliderTwipsFromPixels(QPoint pixels, int baseWidth, int baseHeight);

class CTubeSliderPromptDialog : public CInfoMessageDialog {
    Q_OBJECT
public:
    explicit CTubeSliderPromptDialog(CFcsMeasureParameters* owner);

    // The dialog base units used for the stored place (the system's unless set).
    void SetBaseUnits(int width, int height);

    int CheckCondition() override;
    bool OnInitDialog() override;
    void done(int result) override;

private:
    void placeFromStore();
    void storePlace();

    CFcsMeasureParameters* m_owner;
    int m_baseWidth;
    int m_baseHeight;
};

} // namespace ostra
