// The data server's message boxes: CMessageDialog lays out its text and only the buttons of the
// box type (with a Yes / Yes to All / No set of its own, type 15); CInfoMessageDialog shows a
// text until a condition holds or OK is pressed. Both answer from the preset answers when the
// program runs non-interactive.
#pragma once

#include <data-server/ui/extended_dialog.h>

#include <QRect>
#include <QSize>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QTimer;

namespace ostra {

constexpr int kIdYesToAll = 10000;
constexpr unsigned kMessageYesYesToAllNo = 15; // the box type of Yes, Yes to All, No
constexpr int kMessageDialogTemplate = 4000;
constexpr unsigned kMessageTextArea = 9376;
constexpr int kInfoMessageTemplate = 4110;
constexpr unsigned kInfoTextArea = 2142;

// The buttons of a box type, left to right, and its default button.
struct MessageButtons {
    std::vector<int> ids;
    int defaultId = 0;
};
MessageButtons messageButtonsFor(unsigned type);

// The lines of a text: split at "\n" only when measuring, at "\n", "\r", "\r\n" and "\n\r"
// when painting.
std::vector<std::string> measuredLines(std::string_view text);
std::vector<std::string> paintedLines(std::string_view text);

// Where the text area, the dialog's edges and the buttons go for a text of `textSize`.
struct MessageLayoutInput {
    QRect textArea;   // client coordinates
    int rowLeft = 0;  // left edge of the first button of the row
    int rowRight = 0; // right edge (exclusive) of the last button of the row
    int buttonWidth = 0;
    int buttonTop = 0;
    int buttonHeight = 0;
    QSize dialogSize; // client size
};
struct MessageLayout {
    QRect textArea;
    QSize dialogSize;
    std::vector<std::pair<int, QRect>> buttons; // id and place, left to right
    int defaultId = 0;
};
MessageLayout computeMessageLayout(const MessageLayoutInput& input, QSize textSize, unsigned type);

class CMessageDialog : public CExtendedDialog {
    Q_OBJECT
public:
    explicit CMessageDialog(QWidget* owner = nullptr);

    // Runs the box; the id of the button that ended it (1 OK, 2 Cancel, 3 Abort, 4 Retry,
    // 5 Ignore, 6 Yes, 7 No, 10000 Yes to All); 0 when the text is null or the layout failed,
    // -1 when the dialog cannot be made. An empty caption is the program's name.
    int ShowMessage(const char* text, unsigned type, std::string_view caption = {});

    const std::string& text() const { return m_text; }
    const MessageLayout& layout() const { return m_layout; }

    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The title: the caption asked for, else the program's name.
    std::string boxCaption() const;

    std::string m_text;
    std::string m_caption;
    unsigned m_type = 0;
    MessageLayout m_layout;
    bool m_layoutFailed = false;
};

class CInfoMessageDialog : public CExtendedDialog {
    Q_OBJECT
public:
    CInfoMessageDialog();
    ~CInfoMessageDialog() override;

    // Runs the dialog; 1 for OK, the condition's result when it ended the dialog, 0 for a null
    // text or when initialisation failed.
    int ShowInfo(const char* text);

    // Checked every 100 ms; a non-zero result ends the dialog with it.
    virtual int CheckCondition();

    void setFontHeight(int pixels) { m_fontHeight = pixels; }
    const QRect& textArea() const { return m_textArea; }

    bool OnInitDialog() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onTimer();

    std::string m_text;
    QTimer* m_timer = nullptr;
    int m_fontHeight = 16;
    QRect m_textArea;
    int m_endCode = 0;
    bool m_initFailed = false;
};

// Shows a data-server message box from any thread. On another thread the box is made and run on
// the UI thread while the caller waits; when the UI thread does not take the request within
// `startBoundMs`, the box is not shown and 0 is returned.
int DataServerMessageBox(std::string_view text, unsigned type, std::int64_t startBoundMs = 60000);

} // namespace ostra
