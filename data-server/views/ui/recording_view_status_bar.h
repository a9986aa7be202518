// CRecordingViewStatusBar: the status line at the bottom of an image window: the leading text
// ("Ready" or the operation's text) with the view's description, a progress bar while an
// operation runs, a Stop button while it can be stopped, and a highlighted message. It draws its
// state (CRecordingViewStatusBarModel), which the view sets every 100 ms; Stop posts command 8502
// to the frame.
#pragma once

#include <data-server/views/recording_view_status_bar_model.h>

#include <QFont>
#include <QRect>
#include <QStatusBar>

class QPushButton;

namespace ostra {

class CRecordingViewStatusBar final : public QStatusBar, private IStatusLineWindow {
public:
    static constexpr std::int32_t kStopCommand = 8502;
    static constexpr int kStopButtonId = 9071;

    CRecordingViewStatusBar(CRecordingViewStatusBarModel& model, QWidget* parent);
    ~CRecordingViewStatusBar() override;

    QPushButton* StopButton() const { return m_stop; }
    const StatusLineLayout& Layout() const { return m_layout; }
    // The leading text as drawn: the text id's string and the extra text.
    QString LeadingText() const;
    // Paints so far, and those that covered no more than the progress bar.
    int PaintCount() const { return m_paints; }
    int ProgressPaintCount() const { return m_progressPaints; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // IStatusLineWindow
    void RedrawProgress() override;
    void Refresh(bool stopChanged) override;

    void LayOut();
    void PlaceStop();
    void DrawProgressBar(QPainter& painter) const;

    CRecordingViewStatusBarModel& m_model;
    QFont m_font;
    QFont m_messageFont;
    QPushButton* m_stop;
    QSize m_templateSize;
    StatusLineLayout m_layout;
    int m_paints = 0;
    int m_progressPaints = 0;
};

} // namespace ostra
