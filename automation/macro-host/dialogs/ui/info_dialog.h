// CInfoDialog: the self-closing "Information" box: a modeless top-level window without owner,
// on top of the others and fitted to its text, that closes after its display time (measured on
// the clock it is given) or when "Ok" is pressed, and then deletes itself. It keeps its place
// under the name it is given ("InfoDlg").
#pragma once

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <string>

namespace platform {
class Clock;
}

namespace kyr7vba {

class CTools;

inline constexpr const char* kInfoCaption = "Information";
inline constexpr int kInfoTextId = 1092;
inline constexpr int kInfoIconId = 165;
inline constexpr int kInfoOkId = 1093;

class CInfoDialog : public QDialog {
public:
    CInfoDialog(const std::string& text, std::int32_t seconds, std::string positionName,
                const CTools* tools, platform::Clock& clock);
    ~CInfoDialog() override;

    // Shows the box where it was last, on top, fitted, and starts its display time.
    void ShowBox();
    bool TimerRunning() const { return m_timer.isActive(); }

private:
    void CheckTime();
    void Finish();

    std::int32_t m_seconds;
    std::string m_positionName;
    const CTools* m_tools;
    platform::Clock& m_clock;
    std::int64_t m_closeAt = 0;
    QTimer m_timer;
    bool m_finished = false;
};

// What IServerUi::ShowTimedWindow shows: the box opened and left to itself. Without a person at
// the screen nothing opens; the text is logged as a box would be. Null then.
QPointer<CInfoDialog> ShowInfoDialog(const std::string& text, std::int32_t seconds,
                                     std::string positionName, const CTools* tools,
                                     platform::Clock& clock);

} // namespace kyr7vba
