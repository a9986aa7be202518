/*
 * Connects the measurement times, the carrier map and the position table to the CDevelopMeas
 * model. Typed texts go into the model's values at once through TakeValues, while buttons and
 * mouse events call the model's methods and then Refresh, which redraws the page from the model.
 * The map area does its painting and mouse handling on the model directly and reports back through
 * a callback. The position table is shared: the page owns the control, and the model's Positions
 * works on it from BuildControls until the page is destroyed.
 */
#include <correlation-module/ui/develop_meas_page.h>

#include <correlation-module/ui/carrier_map_painter.h>
#include <correlation-module/ui/fcs_dialog_controls.h>
#include <correlation-module/ui/method_develop_frame.h>

#include <platform/automation/dispatch_client.h>
#include <platform/ui/pack_controls.h>
#include <table-control/interface/table_interface.h>
#include <table-control/ui/table_control.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace fluctor {

namespace {

// The widget and the model's map are given the same size with the origin at 0,0, so a mouse
// position in the widget is also a position in the map and needs no conversion.
constexpr int kDevelopMeasPageMapWidth = 300;
constexpr int kDevelopMeasPageMapHeight = 190;

QString DevelopMeasPageText(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// The map's drawing area: paints the page's map and hands it the mouse.
class CDevelopMapArea final : public QWidget {
public:
    CDevelopMapArea(CDevelopMeas& model, std::function<void()> after, QWidget* parent)
        : QWidget(parent), m_model(model), m_after(std::move(after)) {
        setFixedSize(kDevelopMeasPageMapWidth, kDevelopMeasPageMapHeight);
        // Without tracking, Qt sends move events only while a button is held, and the name of the
        // chamber under the mouse would not follow the pointer.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // With no carrier loaded the area stays empty.
        if (!m_model.CarrierLoaded())
            return;
        QPainter painter(this);
        PaintCarrierMap(painter, m_model.Map());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPoint p = e->position().toPoint();
        m_model.MouseMove(p.x(), p.y());
        // The callback runs the page's Refresh, which updates the chamber texts and asks for a
        // repaint of the map on each move.
        m_after();
    }
    void mousePressEvent(QMouseEvent* e) override {
        // Other buttons are ignored and do not reach the model.
        if (e->button() != Qt::LeftButton)
            return;
        const QPoint p = e->position().toPoint();
        m_model.MouseDown(1, p.x(), p.y());
        m_after();
    }

private:
    CDevelopMeas& m_model;
    std::function<void()> m_after;
};

CDevelopMeasPage::CDevelopMeasPage(CMethodDevelopFrame& frame, CDevelopMeas& model, QWidget* parent)
    : CDevelopControlParent(kDevelopMeasTemplate, frame, model, parent), m_model(model),
      m_table(platform::makeCom<tabulon::CTableControl>()) {}

// Positions belongs to the model, so the model must still exist when the page is destroyed.
CDevelopMeasPage::~CDevelopMeasPage() {
    // The table's widget is a child of this page; the control keeps no pointer to it then.
    m_model.Positions().Attach({});
    m_table.reset();
}

QWidget* CDevelopMeasPage::MapArea() const {
    return m_map;
}

void CDevelopMeasPage::BuildControls() {
    // Makes one edit of the timing group. textEdited reports typing but not setText, so the model
    // follows each key press while Refresh can fill the edit without starting TakeValues.
    const auto edit = [this](int id) {
        auto* made = new QLineEdit(this);
        CFcsModuleDialog::SetControlId(made, id);
        made->setMaximumWidth(90);
        connect(made, &QLineEdit::textEdited, this, [this] { TakeValues(); });
        return made;
    };
    m_bleach = edit(kMeasBleachEdit);
    m_measure = edit(kMeasTimeEdit);
    m_repeats = edit(kMeasRepeatEdit);
    m_duration = edit(kMeasDurationEdit);
    m_number = edit(kMeasNumberEdit);
    m_kinetics = new QCheckBox(tr("Kinetics"), this);
    CFcsModuleDialog::SetControlId(m_kinetics, kMeasKineticsBox);
    m_shape = new QComboBox(this);
    CFcsModuleDialog::SetControlId(m_shape, kMeasShapeCombo);
    // The order matters, because the index is what values.shape holds: 0 is const, 1 lin, 2 log.
    m_shape->addItems({"const", "lin", "log"});

    auto* timing = new QGroupBox(tr("Measurement"), this);
    auto* timingGrid = new QGridLayout(timing);
    timingGrid->addWidget(new QLabel(tr("Bleach Time [s]"), timing), 0, 0);
    timingGrid->addWidget(m_bleach, 0, 1);
    timingGrid->addWidget(new QLabel(tr("Measure Time [s]"), timing), 1, 0);
    timingGrid->addWidget(m_measure, 1, 1);
    timingGrid->addWidget(new QLabel(tr("Repeat Count"), timing), 2, 0);
    timingGrid->addWidget(m_repeats, 2, 1);
    timingGrid->addWidget(m_kinetics, 0, 2);
    timingGrid->addWidget(new QLabel(tr("Duration [min]"), timing), 1, 2);
    timingGrid->addWidget(m_duration, 1, 3);
    timingGrid->addWidget(new QLabel(tr("Number"), timing), 2, 2);
    timingGrid->addWidget(m_number, 2, 3);
    timingGrid->addWidget(new QLabel(tr("Shape"), timing), 3, 2);
    timingGrid->addWidget(m_shape, 3, 3);

    auto* sample = new QGroupBox(tr("Sample"), this);
    CFcsModuleDialog::SetControlId(sample, kMeasMapFrame + 10000); // not the map's own frame id
    auto* sampleLayout = new QVBoxLayout(sample);
    auto* carrierRow = new QHBoxLayout;
    carrierRow->addWidget(new QLabel(tr("Sample Carrier"), sample));
    m_carrier = new QLabel(sample);
    CFcsModuleDialog::SetControlId(m_carrier, kMeasCarrierText);
    carrierRow->addWidget(m_carrier, 1);
    m_kyr = new QCheckBox(tr("Kyr"), sample);
    CFcsModuleDialog::SetControlId(m_kyr, kMeasKyrBox);
    carrierRow->addWidget(m_kyr);
    sampleLayout->addLayout(carrierRow);
    m_map = new CDevelopMapArea(
        m_model, [this] { Refresh(); }, sample);
    // The model's map reports areas that need drawing, and the callback repaints just that
    // rectangle. m_map has to exist by then, so it is created first.
    m_model.Map().Attach({0, 0, kDevelopMeasPageMapWidth, kDevelopMeasPageMapHeight}, {},
                         [this](const MapRect& area, bool) {
                             m_map->update(area.left, area.top, area.width(), area.height());
                         });
    CFcsModuleDialog::SetControlId(m_map, kMeasMapRect);
    sampleLayout->addWidget(m_map, 0, Qt::AlignHCenter);
    auto* names = new QHBoxLayout;
    m_chamber = new QLabel(sample);
    CFcsModuleDialog::SetControlId(m_chamber, kMeasChamberText);
    m_mouseChamber = new QLabel(sample);
    CFcsModuleDialog::SetControlId(m_mouseChamber, kMeasMouseChamberText);
    names->addWidget(m_chamber);
    names->addStretch(1);
    names->addWidget(m_mouseChamber);
    sampleLayout->addLayout(names);

    // The position table as the template sets it: four editable columns, selectable lines.
    const platform::ComPtr<platform::IDispatch> face(m_table);
    (void)platform::putProperty(face, tabulon::ITable::Editable.id, std::int32_t{1});
    (void)platform::putProperty(face, tabulon::ITable::NumberOfColumns.id, std::int32_t{4});
    (void)platform::putProperty(face, tabulon::ITable::NumberOfRows.id, std::int32_t{5});
    (void)platform::putProperty(face, tabulon::ITable::LineSelectable.id, std::int32_t{1});
    QWidget* table = m_table->Widget();
    table->setParent(sample);
    CFcsModuleDialog::SetControlId(table, kMeasPositionTable);
    table->setMinimumSize(kDevelopMeasPageMapWidth, 120);
    // Bound after the table has its columns and rows, so the model's positions start on a table
    // that is already set up.
    m_model.Positions().Attach(face);
    sampleLayout->addWidget(table);
    auto* buttons = new QHBoxLayout;
    m_pick = new platform::PackOptionButton(sample);
    m_pick->setCaption(tr("Select"));
    m_pick->setCheckable(true);
    CFcsModuleDialog::SetControlId(m_pick, kMeasPickButton);
    buttons->addWidget(m_pick);
    // Makes a button that runs its action under the frame's Guarded and then refreshes the page.
    // The action is copied into the connection, because it is needed long after this function has
    // returned.
    const auto button = [this, sample, buttons](const QString& caption, int id,
                                                std::function<void()> action) {
        auto* made = new platform::PackButton(sample);
        made->setCaption(caption);
        CFcsModuleDialog::SetControlId(made, id);
        connect(made, &QPushButton::clicked, this, [this, action] {
            m_frame.Guarded(action);
            Refresh();
        });
        buttons->addWidget(made);
    };
    button(tr("Add Pos"), kMeasAddPosition, [this] { m_model.AddPosition(); });
    // The flag separates the two delete buttons: false for "Del Pos", true for "Del List".
    button(tr("Del Pos"), kMeasDeletePosition, [this] { m_model.DeletePositions(false); });
    button(tr("Del List"), kMeasDeleteList, [this] { m_model.DeletePositions(true); });
    button(tr("Mark Pos"), kMeasMarkPositions, [this] { m_model.MarkPositions(); });
    sampleLayout->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(timing);
    layout->addWidget(sample);
    layout->addStretch(1);

    // Refresh follows so that the controls' enabled and shown states are asked for again with the
    // new setting. The typed texts are not lost by it, since they are already in the model.
    connect(m_kinetics, &QCheckBox::clicked, this, [this](bool on) {
        m_model.values.kinetics = on;
        Refresh();
    });
    connect(m_shape, &QComboBox::activated, this, [this](int) { TakeValues(); });
    // The new check state is not read. The model toggles its own state and Refresh sets the box to
    // the result, so the box goes back if the model did not change.
    connect(m_kyr, &QCheckBox::clicked, this, [this] {
        m_frame.Guarded([this] { m_model.ToggleKyrPositions(); });
        Refresh();
    });
    // Clicking a checkable button switches it by itself; Refresh then sets it to the model's
    // Picking, which has the last word.
    connect(m_pick, &QPushButton::clicked, this, [this] {
        m_frame.Guarded([this] { m_model.TogglePicking(); });
        Refresh();
    });
}

// Returns while the model is not initialised, during Refresh, or before the edits exist. The times
// and counts are stored as typed, with no check or conversion here.
void CDevelopMeasPage::TakeValues() {
    if (!m_model.IsInitialised() || m_updating || !m_bleach)
        return;
    DevelopMeasValues& v = m_model.values;
    v.bleachTime = m_bleach->text().toStdString();
    v.measureTime = m_measure->text().toStdString();
    v.repeatCount = m_repeats->text().toStdString();
    v.kinetics = m_kinetics->isChecked();
    v.duration = m_duration->text().toStdString();
    v.number = m_number->text().toStdString();
    // A combo without a selection has index -1, which is stored as 0, the const shape.
    v.shape = m_shape->currentIndex() < 0 ? 0 : m_shape->currentIndex();
}

// m_updating also stops a second Refresh from starting inside this one, for instance through a
// callback of the map area.
void CDevelopMeasPage::Refresh() {
    if (m_updating || !m_bleach)
        return;
    m_updating = true;
    const DevelopMeasValues& v = m_model.values;
    // An edit that already shows the text is not touched, because setText would move the cursor to
    // the end. Someone changing "10" to "150" keeps the place after the 5.
    const auto set = [](QLineEdit* edit, const std::string& text) {
        if (edit->text().toStdString() != text)
            edit->setText(DevelopMeasPageText(text));
    };
    set(m_bleach, v.bleachTime);
    set(m_measure, v.measureTime);
    set(m_repeats, v.repeatCount);
    set(m_duration, v.duration);
    set(m_number, v.number);
    m_kinetics->setChecked(v.kinetics);
    // A shape outside 0 to 2, such as 3, is shown as const; the model's value itself is not
    // changed here.
    m_shape->setCurrentIndex(v.shape >= 0 && v.shape < 3 ? v.shape : 0);
    m_carrier->setText(DevelopMeasPageText(m_model.CarrierText()));
    m_kyr->setChecked(m_model.KyrPositions());
    m_chamber->setText(DevelopMeasPageText(m_model.ChamberText()));
    m_mouseChamber->setText(DevelopMeasPageText(m_model.ChamberUnderMouse()));
    m_pick->setValue(m_model.Picking());
    // Asked after the values are set; the model answers for each control id, so rules about what
    // is available belong there.
    ApplyControlStates([this](int id) { return m_model.IsShown(id); },
                       [this](int id) { return m_model.IsEnabled(id); });
    // Asks for a repaint of the whole map, since the carrier or the chosen chamber may have
    // changed. Qt does the painting later, from the event loop.
    m_map->update();
    m_updating = false;
}

} // namespace fluctor
