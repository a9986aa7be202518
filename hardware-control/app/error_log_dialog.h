// The modeless "Error Log" window of the error handler.
#pragma once

#include <hardware-control/core/error_log_window.h>

#include <QDialog>

class QListWidget;

namespace mavik {

// A list of the logged lines, "Clear Errors" (empties the list, not the file) and "Cancel"
// (hides). Closing also only hides it; the handler shows it again with the next error.
class CErrorLogDialog : public QDialog, public IErrorLogWindow {
    Q_OBJECT
public:
    explicit CErrorLogDialog(QWidget* parent = nullptr);

    void ShowWithoutActivating() override;
    void AddLine(std::string_view line) override;
    void ScrollToLastLines(int count) override;

    QListWidget& list() const { return *m_list; }

public:
    void reject() override; // Cancel, Escape and the close box

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void placeAtBottomLeft();

    QListWidget* m_list;
};

} // namespace mavik
