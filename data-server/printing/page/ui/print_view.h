// CPrintView: the page view of a print window: one printer sheet shown to scale, on which the
// user collects the pictures, reliefs and tables of other windows by pasting them or dropping
// them, moves and resizes them with the mouse, scales item 0 with the bar, deletes it or drags
// it out to another window, turns the sheet, and prints it as one page. The sheet's state and
// rules are the headless CPrintSheet; this widget draws it and feeds it the mouse, drops, the
// clipboard and the bar's commands.
#pragma once

#include <data-server/printing/page/print_sheet.h>
#include <data-server/printing/preview/sheet_print_job.h>

#include <QWidget>

#include <memory>
#include <string>

namespace platform {
class PrintTarget;
}

namespace ostra {

class CPrintBar;

class CPrintView final : public QWidget {
public:
    // "Print error!"
    static constexpr std::uint32_t kPrintError = kPrintErrorCode;
    // The largest clipboard block or picture taken (bytes).
    static constexpr std::int64_t kMostDataBytes = std::int64_t{256} << 20;

    // On the default printer (a PDF file without one).
    explicit CPrintView(QWidget* parent);
    ~CPrintView() override;

    // The bar the view keeps current: orientation buttons as the printer allows, Delete, Paste
    // and the scale controls.
    void AttachBar(CPrintBar* bar);
    CPrintBar* Bar() const { return m_bar; }
    // Prints and lays out on `target` from now on (tests: a PDF file, a printer without pages).
    void SetTarget(std::unique_ptr<platform::PrintTarget> target);
    platform::PrintTarget* Target() const { return m_target.get(); }

    CPrintSheet& Sheet() { return m_sheet; }
    const CPrintSheet& Sheet() const { return m_sheet; }

    // The sheet's geometry for the window's size; false (an empty window) without a printer page.
    bool CalcPageLayout();
    // Prints the sheet as one page; false when there is no page or printing failed (reported).
    bool PrintPage();
    // Items from an image clipboard block, centred on `dropPoint` (window pixels) when there is
    // one; reports an entry it could not read, naming how many were placed. True when every
    // entry was read.
    bool InsertFromData(const QByteArray& block, std::optional<QPoint> dropPoint);
    // The printer's orientation: read (true when the printer offers the choice) or set (true when
    // the printer took it).
    bool AccessOrientation(bool set, bool& landscape);
    // Fits the frame to the sheet after a change of printer or orientation, keeping the sheet's
    // area on the screen and the frame on the screen it mostly lies on.
    void FitFrameToPage(bool orientationChanged);
    // Places a new print window: shrunk to the sheet, centred where the last one was (the first
    // where the first was moved to), kept on the desktop; its centre is kept for the next one.
    void PlaceFrame();
    // The bar's commands; false for one that is not the view's.
    bool OnCommand(unsigned id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Paste();
    void OnSetup();
    void OnOrientation();
    void OnScale();
    void UpdateDeleteButton();
    void UpdateScaleControls();
    void UpdatePasteButton();
    void UpdateOrientationButtons();
    void UpdateAll();
    // Accepts or refuses a drag passing over the view.
    void AnswerDrag(QDragMoveEvent* event);
    bool InsertImage(const QImage& image, std::optional<QPoint> dropPoint);
    // Moves the frame to `frameRect` without taking it for the user's move.
    void MoveFrame(const QRect& frameRect);

    CPrintSheet m_sheet;
    std::unique_ptr<platform::PrintTarget> m_target;
    CPrintBar* m_bar = nullptr;
};

} // namespace ostra
