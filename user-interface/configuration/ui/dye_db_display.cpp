// The dye window.
#include <user-interface/configuration/ui/dye_db_display.h>

#include <user-interface/shell/ui/bmp_fill_functions.h>
#include <user-interface/shell/ui/form_positions.h>
#include <user-interface/shell/ui/form_tools.h>
#include <user-interface/shell/ui/picture_store.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/ui/twips.h>

#include <QHeaderView>
#include <QResizeEvent>

namespace kyr710 {
namespace {

// The design size in twips. The list ends at 120 + 8685 = 8805 and the button at 9000 + 780 =
// 9780, which leaves 135 at the right edge.
constexpr int kDesignWidth = 9915;
constexpr int kDesignHeight = 6690;

} // namespace

DyeDBDisplay::DyeDBDisplay(ShellForms& forms) : m_forms(forms) {
    setObjectName("DyeDBDisplay");
    setCaption("Dye database");
    // No close box: "Close" is the only way out.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    SetFormFace(*this);
    setTwipsSize(kDesignWidth, kDesignHeight);
    setResizable(true);
    FlDbListView = new QTreeWidget(this);
    FlDbListView->setObjectName("FlDbListView");
    FlDbListView->setRootIsDecorated(false);
    // With equal row heights promised, the view need not measure each row.
    FlDbListView->setUniformRowHeights(true);
    FlDbListView->setSelectionMode(QAbstractItemView::SingleSelection);
    FlDbListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList columns;
    // The headers follow kDyeColumns. DyeItem puts the name in column 0 and range i in column i +
    // 1, so the order there must match the order of a row's ranges.
    for (const char* column : kDyeColumns)
        columns << column;
    FlDbListView->setHeaderLabels(columns);
    platform::placeTwips(*FlDbListView, 120, 120, 8685, 6435);
    FlDbListView->header()->resizeSection(0, platform::twipsToPixels(2400));
    Ready = new platform::PackButton(this);
    Ready->setObjectName("Ready");
    Ready->setCaption("Close");
    platform::placeTwips(*Ready, 9000, 120, 780, 780);
    connect(Ready, &platform::PackButton::clicked, this, [this] { (void)unload(); });
}

void DyeDBDisplay::onLoad() {
    m_forms.Functions().State().open.dyeDBDisplay = true;
    SetFormIcon(*this);
    // The saved place is restored before the gaps are measured, so they describe the window as it
    // is shown.
    RestoreFormPosition(*this, m_forms.Functions().State());
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
    const QRect list = platform::twipsGeometry(*FlDbListView);
    const int width = platform::pixelsToTwips(this->width());
    // left + width is used because QRect::right() is one less than the true edge. At the design
    // size, before pixel rounding, rightGap is 9915 - 8805 = 1110 and closeGap is 9915 - 9000 =
    // 915.
    m_gaps.rightGap = width - (list.left() + list.width());
    m_gaps.topGap = list.top();
    m_gaps.closeGap = width - platform::twipsGeometry(*Ready).left();
    // Set after the gaps are filled. Resize events before this point, such as from setting the
    // design size, find it false and leave the controls alone.
    m_measured = true;
    FillDyeDisplay();
}

// cancel is left untouched, so this handler does not hold up the closing. It clears the flag set
// in onLoad and saves the place that the next load restores.
void DyeDBDisplay::onUnload(bool& /*cancel*/, UnloadMode /*mode*/) {
    m_forms.Functions().State().open.dyeDBDisplay = false;
    SaveFormPosition(*this, m_forms.Functions().State());
}

namespace {

// The caller gets an item without an owner; ShowDyeRows hands it to the list.
QTreeWidgetItem* DyeItem(const DyeRow& row) {
    auto* item = new QTreeWidgetItem();
    // The last column first, so that the item makes room for its cells once; an empty cell
    // reads as empty without being set. The ranges are digits and dashes only.
    for (std::size_t i = row.ranges.size(); i-- > 0;) {
        const std::string& range = row.ranges[i];
        if (!range.empty())
            item->setText(static_cast<int>(i) + 1,
                          QString::fromLatin1(range.data(), static_cast<qsizetype>(range.size())));
    }
    item->setText(0, QString::fromStdString(row.name));
    return item;
}

} // namespace

void FillDyeList(QTreeWidget& list, const ShellState& state) {
    ShowDyeRows(list, ReadDyeRows(state));
}

void DyeDBDisplay::FillDyeDisplay() {
    FillDyeList(*FlDbListView, m_forms.Functions().State());
}

void ShowDyeRows(QTreeWidget& list, const std::vector<DyeRow>& rows) {
    // clear() deletes the old items, so pointers to them must not be kept across a refill.
    list.clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const DyeRow& row : rows)
        items.append(DyeItem(row));
    // The rows are added in one call instead of one by one, and the list then owns them.
    list.addTopLevelItems(items);
}

void DyeDBDisplay::resizeEvent(QResizeEvent* event) {
    platform::Form::resizeEvent(event);
    // Without measured gaps the layout would be computed from values not yet set.
    if (!m_measured)
        return;
    const QRect list = platform::twipsGeometry(*FlDbListView);
    const int width = platform::pixelsToTwips(this->width());
    const int height = platform::pixelsToTwips(this->height());
    const DyeWindowLayout layout =
        DyeWindowResize(m_gaps, width, width, height, list.width(), list.height());
    // The list keeps its top-left corner and changes just its size; the button below keeps its
    // size and height in the window and moves sideways.
    platform::placeTwips(*FlDbListView, list.left(), list.top(), layout.listWidth,
                         layout.listHeight);
    const QRect ready = platform::twipsGeometry(*Ready);
    platform::placeTwips(*Ready, layout.closeLeft, ready.top(), ready.width(), ready.height());
    // The background is tiled again for the new size.
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
}

} // namespace kyr710
