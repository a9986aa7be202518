// CRecordingViewStatusDialogBar: the scan-information bar of an image window, which the display
// bar's Info button shows: a two-column table of the recording's scan parameters, one row per
// row option that is on. It reads the image through its container pipe and its options through
// its command pipe (the window manager connects both), sizes itself to the table, and hands the
// table to the view for its clipboard text.
#pragma once

#include <data-server/interface/pipes/pipes.h>
#include <data-server/ui/extended_dialog_bar.h>
#include <data-server/views/scan_information.h>

namespace ostra {

class CTextTable;

class CRecordingViewStatusDialogBar : public CExtendedDialogBar {
public:
    CRecordingViewStatusDialogBar();

    CImagePipe& ContainerPipe() { return m_containerPipe; }
    COptionsPipe& CommandPipe() { return m_commandPipe; }

    // (label column + value column + 24, the rows + 16, each row as tall as the taller of its
    // label and value); (0, 0) without an image or its recording, or when measuring fails.
    QSize CalcLayoutSize(int width, int height) override;
    QSize sizeHint() const override;
    // Whether there is a table to show: an image with its recording, measured.
    bool HasTable() { return Measure().ok; }
    // One row per enabled row: the label, then the value; false at the first text that cannot
    // be made.
    bool FillTextTable(CTextTable& table);
    // What the bar shows now.
    ScanInformationSource ReadSource();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Measured {
        int labelWidth = 0;
        int valueWidth = 0;
        int height = 0;
        bool ok = false;
    };
    Measured Measure();

    CImagePipe m_containerPipe;
    COptionsPipe m_commandPipe;
};

} // namespace ostra
