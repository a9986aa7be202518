// The scan-information bar of an image window.
#include <data-server/views/ui/recording_view_status_dialog_bar.h>

#include <data-server/core/text_table.h>

#include <platform/ui/gdi_drawing.h>

#include <QPainter>

#include <algorithm>

namespace ostra {

namespace {
// Lays out and paints a two-column table of scan parameters that it reads anew through its pipes
// each time, keeping no copy. Measure finds the column widths and the total height, which sizing
// and painting both rely on, so the row step in paintEvent has to stay equal to the one in
// Measure. The clipboard table is filled from the same source but needs no measuring.
constexpr int kMargin = 8;
constexpr int kRowGap = 8;
} // namespace

CRecordingViewStatusDialogBar::CRecordingViewStatusDialogBar() = default;

ScanInformationSource CRecordingViewStatusDialogBar::ReadSource() {
    CImageContainer* image = nullptr;
    CImageContainer* source = nullptr;
    // On failure the pointer is cleared, so that ReadScanInformation gets null and not whatever
    // the call left in it.
    if (!m_containerPipe.GetImageContainer(image))
        image = nullptr;
    if (!m_containerPipe.GetFurtherImageContainer1(source, false))
        source = nullptr;
    return ReadScanInformation(image, source);
}

CRecordingViewStatusDialogBar::Measured CRecordingViewStatusDialogBar::Measure() {
    Measured m;
    const ScanInformationSource source = ReadSource();
    // Each early return leaves ok false, which callers have to test before they use the sizes.
    if (!source.hasImage || !source.hasRecording)
        return m;
    bool complete = true;
    const std::vector<ShownScanRow> rows = ShownScanInformation(m_commandPipe, source, &complete);
    if (!complete)
        return m;
    for (const ShownScanRow& row : rows) {
        const QSize label = platform::MeasureMultilineText(font(), row.label.c_str());
        // An empty value is measured as one blank.
        const QSize value = platform::MeasureMultilineText(font(), row.value.c_str());
        m.labelWidth = std::max(m.labelWidth, label.width());
        m.valueWidth = std::max(m.valueWidth, value.width());
        // A row is as tall as the taller of its label and value, so that the next label stays
        // beside its own value when a value takes several lines.
        m.height += std::max(label.height(), value.height()) + kRowGap;
    }
    m.ok = true;
    return m;
}

QSize CRecordingViewStatusDialogBar::CalcLayoutSize(int, int) {
    const Measured m = Measure();
    if (!m.ok)
        return {0, 0};
    // Three margins: left, between the columns and right. Labels 60 wide and values 100 wide give
    // 184. The height already holds a gap after the last row, so two rows of 13 give 42 + 16 = 58.
    return {m.labelWidth + m.valueWidth + 3 * kMargin, m.height + 2 * kMargin};
}

QSize CRecordingViewStatusDialogBar::sizeHint() const {
    // Reading through the pipes is not const, hence the cast; the two arguments are ignored by
    // CalcLayoutSize.
    return const_cast<CRecordingViewStatusDialogBar*>(this)->CalcLayoutSize(0, 0);
}

bool CRecordingViewStatusDialogBar::FillTextTable(CTextTable& table) {
    return FillScanInformationTable(table, m_commandPipe, ReadSource());
}

void CRecordingViewStatusDialogBar::resizeEvent(QResizeEvent* e) {
    CExtendedDialogBar::resizeEvent(e);
    // Tells the parent's layout to ask for the size hint again.
    updateGeometry();
    update();
}

void CRecordingViewStatusDialogBar::paintEvent(QPaintEvent* e) {
    CExtendedDialogBar::paintEvent(e);
    const Measured m = Measure();
    // With no table to show, only the base class's painting remains.
    if (!m.ok)
        return;
    QPainter painter(this);
    const QColor face = platform::GetSysColor(platform::SysColor::BtnFace);
    painter.fillRect(rect(), face);
    const std::vector<ShownScanRow> rows =
        ShownScanInformation(m_commandPipe, ReadSource(), nullptr);
    int top = kMargin;
    // Values start one margin after the widest label, so they line up in all rows.
    const int valueLeft = kMargin + m.labelWidth + kMargin;
    for (const ShownScanRow& row : rows) {
        const QSize label = platform::MeasureMultilineText(font(), row.label.c_str());
        const QSize value = platform::MeasureMultilineText(font(), row.value.c_str());
        // The first text that can't be drawn ends the table; rows already painted stay.
        if (!platform::DrawMultilineText(painter, font(), kMargin, top,
                                         QRect(kMargin, top, m.labelWidth, label.height()),
                                         row.label.c_str(), Qt::black, face) ||
            !platform::DrawMultilineText(painter, font(), valueLeft, top,
                                         QRect(valueLeft, top, m.valueWidth, value.height()),
                                         row.value.c_str(), Qt::black, face))
            return;
        top += std::max(label.height(), value.height()) + kRowGap;
    }
}

} // namespace ostra
