// The colocalisation bar's window.
#include <data-server/panels/bars/ui/colocalisation_dialog_bar_window.h>

#include <data-server/panels/controls/ui/color_select_ctrl.h>
#include <data-server/panels/controls/ui/qt_geometry.h>
#include <data-server/ui/ui_texts.h>

#include <platform/ui/gdi_drawing.h>

#include <QComboBox>
#include <QPainter>

#include <algorithm>

namespace ostra {

namespace {

namespace Coloc = ColocalisationBarControl;

// Shows the colocalisation bar's state in three lists, three colour swatches, labels and result
// lines, and passes the user's choices back to that state. Create makes and measures the controls
// and gives the sizes to the bar, whose layout then supplies the rectangles for resizeEvent and
// paintEvent. OnStateChanged copies state to controls, while OnCommand goes the other way. Lists,
// swatches and their rectangles share one index order: source 1, source 2, mask.
constexpr std::int32_t kColocListIds[] = {Coloc::kSource1List, Coloc::kSource2List,
                                          Coloc::kMaskDisplayList};
constexpr std::int32_t kColocSwatchIds[] = {Coloc::kSource1Color, Coloc::kSource2Color,
                                            Coloc::kMaskColor};
// The first three follow the order of the lists and zoom comes last. The size pointers in Create
// and the rectangles in paintEvent use the same order.
constexpr std::int32_t kColocLabelIds[] = {
    CColocalisationDialogBar::kSource1LabelId, CColocalisationDialogBar::kSource2LabelId,
    CColocalisationDialogBar::kMaskLabelId, CColocalisationDialogBar::kZoomLabelId};
// Added to the widest item text: 50 by 13 gives a list of 78 by 22.
constexpr ControlSize kColocListExtra{28, 9};
constexpr int kColocResultLines = 9;
constexpr const char* kColocResultFont = "MS Sans Serif";
constexpr double kColocResultFontSize = 8;

} // namespace

CColocalisationDialogBarWindow::CColocalisationDialogBarWindow(CColocalisationDialogBar& bar)
    : CDialogBarWithPipesWindow(bar), m_bar(bar) {}

// The order matters: the mask items must be in their list before its width is measured, and the
// measured sizes reach the bar before the first copy of its state. A false result can leave some
// controls already made.
bool CColocalisationDialogBarWindow::Create(QWidget* parent, std::uint32_t style, unsigned barId) {
    if (!CDialogBarWithPipesWindow::Create(parent, style, barId))
        return false;
    CDialogControlManager& manager = controlManager();
    for (std::size_t i = 0; i < 3; ++i) {
        m_lists[i] = manager.CreateComboBoxInOwner(unsigned(kColocListIds[i]), 0);
        m_swatches[i] = new CColorSelectCtrl;
        if (!m_lists[i] || !m_swatches[i]->Create(unsigned(kColocSwatchIds[i]), this, nullptr))
            return false;
        m_swatches[i]->ColorListPipe().SetPeer(&m_bar.ChannelColorPipe());
    }
    // The item order is part of the meaning: RGB is index 0 and overlay index 1, and the list
    // index is exchanged directly with the bar's mask display.
    for (std::int32_t item :
         {CColocalisationDialogBar::kRgbItemId, CColocalisationDialogBar::kOverlayItemId}) {
        const std::string text = LoadUiText(unsigned(item));
        if (text.empty())
            return false;
        m_lists[2]->addItem(QString::fromStdString(text));
    }
    // Set once here; OnStateChanged refreshes the two source lists but not this one.
    m_lists[2]->setCurrentIndex(m_bar.GetMaskDisplay());

    ColocalisationBarSizes sizes;
    ControlSize* labelSizes[] = {&sizes.source1Label, &sizes.source2Label, &sizes.maskLabel,
                                 &sizes.zoomLabel};
    for (std::size_t i = 0; i < std::size(kColocLabelIds); ++i) {
        m_labels[i] = LoadUiText(unsigned(kColocLabelIds[i]));
        if (m_labels[i].empty() || !MeasureLabel(m_labels[i], *labelSizes[i]))
            return false;
    }
    // The sample stands in for channel names, which can change after the lists are sized. The mask
    // items can widen the result but do not change its height.
    ControlSize widest;
    if (!MeasureLabel("Ch xx", widest))
        return false;
    for (int i = 0; i < m_lists[2]->count(); ++i) {
        ControlSize item;
        if (MeasureLabel(m_lists[2]->itemText(i).toStdString(), item))
            widest.width = std::max(widest.width, item.width);
    }
    sizes.list = {widest.width + kColocListExtra.width, widest.height + kColocListExtra.height};
    // The widest swatch sets the common width; the height CalcSize reports is not used.
    for (CColorSelectCtrl* swatch : m_swatches) {
        QRect size;
        if (!swatch->CalcSize(size))
            return false;
        sizes.swatch.width = std::max(sizes.swatch.width, size.width());
    }
    if (!MeasureResults(sizes.results))
        return false;
    m_bar.SetControlSizes(sizes);
    (void)m_bar.SetChannelCount(m_bar.GetChannelCount());
    OnStateChanged();
    return true;
}

// Measures sample lines with large values instead of the current results, so the area keeps its
// size when the numbers change. The font has to be the one paintEvent draws with.
bool CColocalisationDialogBarWindow::MeasureResults(ControlSize& size) const {
    const QFont font = platform::CreateStandardFont(kColocResultFont, kColocResultFontSize);
    std::vector<std::string> samples = {
        ColocalisationResultLines({100.0, 0, 0, 0, 0, 1000000, 100}, "Ch xxxx", "Ch xxxx")};
    // A second set of samples covers other fields with wide values; the widest line of both sets
    // counts.
    const auto small =
        ColocalisationResultLines({0.0, 0, 0, 10000.0, 10000.0, 0, 0}, "Ch xxxx", "Ch xxxx");
    samples.insert(samples.end(), small.begin(), small.end());
    QSize line;
    for (const std::string& text : samples) {
        QRect r;
        if (!platform::MeasureTextRect(font, text.c_str(), platform::DT_SINGLELINE, r))
            return false;
        line = line.expandedTo(r.size());
    }
    // The line height is kept because paintEvent steps from line to line by it; the cast is there
    // since this method is const.
    const_cast<CColocalisationDialogBarWindow*>(this)->m_lineHeight = line.height();
    // Room is reserved for nine lines whatever the number of samples: a line of 150 by 13 gives
    // 150 by 117.
    size = {line.width(), line.height() * kColocResultLines};
    return true;
}

void CColocalisationDialogBarWindow::OnStateChanged() {
    // Until Create has made the first list there are no controls to fill.
    if (!m_lists[0])
        return;
    ShowListItems(*m_lists[0], m_bar.ChannelNames(), m_bar.Source1Selection());
    ShowListItems(*m_lists[1], m_bar.ChannelNames(), m_bar.Source2Selection());
    const std::int32_t colors[] = {m_bar.GetSource1Color(), m_bar.GetSource2Color(),
                                   m_bar.GetMaskColor()};
    for (std::size_t i = 0; i < 3; ++i)
        if (m_swatches[i]->Color() != colors[i])
            m_swatches[i]->SetColor(colors[i]);
    // The result lines are painted, not held in a control, so new results need a repaint.
    update();
}

// A list choice goes to the bar by index and ends here, while a swatch change breaks out of the
// switch to be posted below. Other ids go to the base class.
bool CColocalisationDialogBarWindow::OnCommand(unsigned id, int notification, QWidget* control) {
    switch (std::int32_t(id)) {
    case Coloc::kSource1List:
        m_bar.SelectSource1Item(m_lists[0]->currentIndex());
        return true;
    case Coloc::kSource2List:
        m_bar.SelectSource2Item(m_lists[1]->currentIndex());
        return true;
    case Coloc::kMaskDisplayList:
        m_bar.SelectMaskDisplayItem(m_lists[2]->currentIndex());
        return true;
    case Coloc::kSource1Color:
        m_bar.SetSource1Color(m_swatches[0]->Color());
        break;
    case Coloc::kSource2Color:
        m_bar.SetSource2Color(m_swatches[1]->Color());
        break;
    case Coloc::kMaskColor:
        m_bar.SetMaskColor(m_swatches[2]->Color());
        break;
    default:
        return CDialogBarWithPipesWindow::OnCommand(id, notification, control);
    }
    // The swatches are no run-time controls of the bar: their commands are forwarded here.
    m_bar.PostCommand(std::int32_t(id));
    return true;
}

// Also null for a known id while its list has not been made.
QComboBox* CColocalisationDialogBarWindow::List(std::int32_t id) const {
    for (std::size_t i = 0; i < 3; ++i)
        if (kColocListIds[i] == id)
            return m_lists[i];
    return nullptr;
}

CColorSelectCtrl* CColocalisationDialogBarWindow::Swatch(std::int32_t id) const {
    for (std::size_t i = 0; i < 3; ++i)
        if (kColocSwatchIds[i] == id)
            return m_swatches[i];
    return nullptr;
}

QWidget* CColocalisationDialogBarWindow::GetOpenColorPopup() const {
    // The null test lets this be called before Create has made the swatches; the first open popup
    // found is returned.
    for (CColorSelectCtrl* swatch : m_swatches)
        if (QWidget* popup = swatch ? swatch->GetOpenPopupWindow() : nullptr)
            return popup;
    return nullptr;
}

// The rectangles are read after the base class has handled the resize.
void CColocalisationDialogBarWindow::resizeEvent(QResizeEvent* event) {
    CDialogBarWithPipesWindow::resizeEvent(event);
    const ColocalisationBarLayout& l = m_bar.ControlLayout();
    const ControlRect lists[] = {l.source1List, l.source2List, l.maskList};
    const ControlRect swatches[] = {l.source1Swatch, l.source2Swatch, l.maskSwatch};
    for (std::size_t i = 0; i < 3; ++i) {
        PlaceControl(m_lists[i], lists[i]);
        PlaceControl(m_swatches[i], swatches[i]);
    }
}

void CColocalisationDialogBarWindow::paintEvent(QPaintEvent* event) {
    CDialogBarWithPipesWindow::paintEvent(event);
    QPainter painter(this);
    const ColocalisationBarLayout& l = m_bar.ControlLayout();
    const ControlRect* labels[] = {&l.source1Label, &l.source2Label, &l.maskLabel, &l.zoomLabel};
    for (std::size_t i = 0; i < std::size(labels); ++i)
        DrawLabel(painter, m_labels[i], *labels[i]);
    // The results rectangle is cut to one line and moved down after each text: with a top of 30
    // and a line height of 13, lines start at 30, 43, 56.
    QRect line = ToQRect(l.results);
    line.setHeight(m_lineHeight);
    // Text is drawn opaque, so its background is filled with the button face colour.
    const QColor face = platform::GetSysColor(platform::SysColor::BtnFace);
    // Painting stops at the first line whose channel name cannot be read.
    for (const std::string& text : m_bar.ResultLines()) {
        (void)platform::DrawTextInRectStdFont(
            painter, this, text.c_str(), line, kColocResultFont, kColocResultFontSize,
            platform::DT_LEFT | platform::DT_SINGLELINE | platform::DT_VCENTER, Qt::black, face,
            platform::OPAQUE);
        line.translate(0, m_lineHeight);
    }
}

} // namespace ostra
