/*
 * Runs the measurement window around a CMethodMeasurement that exists only from Open to Close; the
 * widgets outlive it. Button clicks go through Guarded, which hands the model to a handler, shows
 * a data server failure and then calls UpdateControls to copy the model's state back into the
 * widgets. Task and directory edits go to the model as they are typed, and m_updating keeps the
 * window's own refresh from coming back as input. The map area holds a bare pointer to the same
 * model, so it is set after the model is created and cleared before the model is destroyed.
 */
#include <correlation-module/ui/method_measure_dialog.h>

#include <correlation-module/fcs_data_server.h>
#include <correlation-module/fcs_dialog_rules.h>
#include <correlation-module/fcs_doc.h>
#include <correlation-module/fluctor_app.h>
#include <correlation-module/ui/carrier_map_painter.h>
#include <correlation-module/ui/fcs_directory_dialog.h>

#include <platform/automation/dispatch.h>
#include <platform/automation/dispatch_client.h>
#include <platform/ui/message_box.h>
#include <platform/ui/pack_controls.h>
#include <table-control/interface/table_interface.h>
#include <table-control/ui/table_control.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace fluctor {

namespace {

constexpr int kCloseId = 1;
constexpr int kMethodMeasureDialogMapWidth = 320;
constexpr int kMethodMeasureDialogMapHeight = 200;
constexpr const char* kLastSettings = "Last Settings";
constexpr const char* kAutoSaveKey = "Autosave";

QString MethodMeasureDialogText(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// The map's drawing area: paints the model's map and hands the mouse to the model's band rules.
class CMeasureMapArea final : public QWidget {
public:
    // The fixed size equals the rectangle Open gives the map, so a mouse position in this widget
    // is a map position without scaling. Mouse tracking delivers moves with no button held too;
    // without it the model would learn of the pointer only during a drag.
    explicit CMeasureMapArea(QWidget* parent) : QWidget(parent) {
        setFixedSize(kMethodMeasureDialogMapWidth, kMethodMeasureDialogMapHeight);
        setMouseTracking(true);
    }
    // The pointer is borrowed. Null makes the area paint nothing and keep mouse events to itself.
    void SetModel(CMethodMeasurement* model) { m_model = model; }

protected:
    // Outside carrier mode nothing is drawn and the widget shows its plain background.
    void paintEvent(QPaintEvent*) override {
        if (!m_model || !m_model->CarrierMode())
            return;
        QPainter painter(this);
        PaintCarrierMap(painter, m_model->Map());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (m_model)
            m_model->MouseMove(e->position().toPoint().x(), e->position().toPoint().y());
        update();
    }
    // The position goes in before the button, because a press can arrive without a move just
    // before it, for instance when the window opens under a resting pointer. Buttons other than
    // the left one are ignored.
    void mousePressEvent(QMouseEvent* e) override {
        if (m_model && e->button() == Qt::LeftButton) {
            const QPoint p = e->position().toPoint();
            m_model->MouseMove(p.x(), p.y());
            m_model->MouseDown(1, p.x(), p.y());
        }
    }
    // Qt sends the release to the widget that got the press, even when the pointer has left it, so
    // the coordinates handed on can be negative or beyond 320 by 200.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (m_model && e->button() == Qt::LeftButton) {
            const QPoint p = e->position().toPoint();
            m_model->MouseMove(p.x(), p.y());
            m_model->MouseUp(1, p.x(), p.y());
        }
        update();
    }

private:
    CMethodMeasurement* m_model = nullptr;
};

// The widgets are children of this window and Qt deletes them with it; the table control is a
// counted object held by m_table. No model is created here, so the handlers connected below do
// nothing until Open has run.
CMethodMeasureDlg::CMethodMeasureDlg(std::shared_ptr<CFluctorProfile> profile, QWidget* parent)
    : CFcsModuleDialog(kMethodMeasureTemplate, std::move(profile), parent),
      m_table(platform::makeCom<tabulon::CTableControl>()), m_map(new CMeasureMapArea(this)),
      m_task(new QLineEdit(this)), m_comment(new QPlainTextEdit(this)),
      m_carrierText(new QLabel(this)), m_kyr(new QCheckBox(tr("Kyr"), this)),
      m_select(new QRadioButton(tr("Select"), this)), m_clear(new QRadioButton(tr("Clear"), this)),
      m_row(new QRadioButton(tr("Row"), this)), m_column(new QRadioButton(tr("Column"), this)),
      m_meander(new QCheckBox(tr("Meander"), this)), m_chamberName(new QLabel(this)),
      m_pick(new platform::PackOptionButton(this)),
      m_autoSave(new QCheckBox(tr("Auto Save"), this)), m_directory(new QComboBox(this)),
      m_fileName(new QLabel(this)) {
    setWindowTitle(tr("Method Measurement"));
    SetControlId(m_map, kMeasureMapRect);
    SetControlId(m_task, kMeasureTaskEdit);
    SetControlId(m_comment, kMeasureCommentEdit);
    SetControlId(m_carrierText, kMeasureCarrierText);
    SetControlId(m_kyr, kMeasureKyrCheck);
    SetControlId(m_select, kMeasureSelectRadio);
    SetControlId(m_clear, kMeasureClearRadio);
    SetControlId(m_row, kMeasureRowRadio);
    SetControlId(m_column, kMeasureColumnRadio);
    SetControlId(m_meander, kMeasureMeander);
    SetControlId(m_chamberName, kMeasureChamberName);
    SetControlId(m_pick, kMeasurePickButton);
    SetControlId(m_autoSave, kMeasureAutoSaveCheck);
    SetControlId(m_directory, kMeasureDirectoryCombo);
    SetControlId(m_fileName, kMeasureFileName);
    // Being editable, the box can hold a path that is not among its entries. The rest of the class
    // therefore works with its current text, not with an index.
    m_directory->setEditable(true);
    m_directory->setMinimumWidth(260);
    m_chamberName->setAlignment(Qt::AlignCenter);
    m_pick->setCaption(tr("Select"));
    m_pick->setCheckable(true);

    // The table as the template sets it: four editable columns, lines that can be selected.
    const platform::ComPtr<platform::IDispatch> face(m_table);
    (void)platform::putProperty(face, tabulon::ITable::Editable.id, std::int32_t{1});
    (void)platform::putProperty(face, tabulon::ITable::NumberOfColumns.id, std::int32_t{4});
    (void)platform::putProperty(face, tabulon::ITable::NumberOfRows.id, std::int32_t{6});
    (void)platform::putProperty(face, tabulon::ITable::TitleTextColor.id, std::int32_t{0});
    (void)platform::putProperty(face, tabulon::ITable::LineSelectable.id, std::int32_t{1});
    // The control supplies its own widget. Once it has a parent, Qt deletes it with the window;
    // the layout below moves it into the Sample group.
    QWidget* table = m_table->Widget();
    table->setParent(this);
    SetControlId(table, kMeasurePositionTable);
    table->setMinimumSize(kMethodMeasureDialogMapWidth, 140);

    auto* layout = new QVBoxLayout(this);
    auto* task = new QGroupBox(tr("Task Description"), this);
    SetControlId(task, 1074);
    auto* taskGrid = new QGridLayout(task);
    taskGrid->addWidget(new QLabel(tr("Task Name"), task), 0, 0);
    taskGrid->addWidget(m_task, 0, 1);
    taskGrid->addWidget(new QLabel(tr("Comment"), task), 1, 0);
    m_comment->setFixedHeight(48);
    taskGrid->addWidget(m_comment, 1, 1);
    layout->addWidget(task);

    auto* sample = new QGroupBox(tr("Sample"), this);
    SetControlId(sample, kMeasureSampleFrame);
    auto* sampleLayout = new QVBoxLayout(sample);
    auto* carrierRow = new QHBoxLayout;
    carrierRow->addWidget(new QLabel(tr("Sample Carrier"), sample));
    carrierRow->addWidget(m_carrierText, 1);
    carrierRow->addWidget(m_kyr);
    sampleLayout->addLayout(carrierRow);
    auto* distribution = new QHBoxLayout;
    auto* distributionLabel = new QLabel(tr("Sample Distribution"), sample);
    SetControlId(distributionLabel, kMeasureDistributionLabel);
    distribution->addWidget(distributionLabel);
    distribution->addWidget(m_select);
    distribution->addWidget(m_clear);
    platform::PackButton* selectAll = MakeButton(tr("Select All"), kMeasureSelectAll);
    platform::PackButton* clearAll = MakeButton(tr("Clear All"), kMeasureClearAll);
    distribution->addWidget(selectAll);
    distribution->addWidget(clearAll);
    sampleLayout->addLayout(distribution);
    sampleLayout->addWidget(m_map, 0, Qt::AlignHCenter);
    sampleLayout->addWidget(m_chamberName);
    auto* direction = new QHBoxLayout;
    auto* directionLabel = new QLabel(tr("Work Direction"), sample);
    SetControlId(directionLabel, kMeasureWorkDirectionLabel);
    direction->addWidget(directionLabel);
    direction->addWidget(m_row);
    direction->addWidget(m_column);
    direction->addWidget(m_meander);
    sampleLayout->addLayout(direction);
    auto* positionsLabel = new QLabel(tr("Positions"), sample);
    SetControlId(positionsLabel, kMeasurePositionsLabel);
    sampleLayout->addWidget(positionsLabel);
    sampleLayout->addWidget(table);
    auto* positionButtons = new QHBoxLayout;
    positionButtons->addWidget(m_pick);
    platform::PackButton* add = MakeButton(tr("Add Pos"), kMeasureAddPosition);
    platform::PackButton* remove = MakeButton(tr("Del Pos"), kMeasureDeletePosition);
    platform::PackButton* removeAll = MakeButton(tr("Del List"), kMeasureDeleteList);
    platform::PackButton* mark = MakeButton(tr("Mark Pos"), kMeasureMarkPositions);
    for (QWidget* button : {static_cast<QWidget*>(add), static_cast<QWidget*>(remove),
                            static_cast<QWidget*>(removeAll), static_cast<QWidget*>(mark)})
        positionButtons->addWidget(button);
    sampleLayout->addLayout(positionButtons);
    layout->addWidget(sample);

    auto* save = new QGroupBox(tr("Auto Save"), this);
    SetControlId(save, kMeasureAutoSaveFrame);
    auto* saveGrid = new QGridLayout(save);
    saveGrid->addWidget(m_autoSave, 0, 0, 1, 3);
    saveGrid->addWidget(new QLabel(tr("Directory"), save), 1, 0);
    saveGrid->addWidget(m_directory, 1, 1);
    platform::PackButton* choose = MakeButton(tr("..."), kMeasureChooseDirectory);
    saveGrid->addWidget(choose, 1, 2);
    saveGrid->addWidget(new QLabel(tr("Filename"), save), 2, 0);
    saveGrid->addWidget(m_fileName, 2, 1, 1, 2);
    layout->addWidget(save);
    // Room the hidden sections leave goes below them, not into the groups.
    layout->addStretch(1);

    // Start has its own method because the widgets' values must reach the model first. Stop needs
    // no values and goes straight through Guarded. Close ends in done(), which lets the model go.
    layout->addLayout(MakeButtonRow(
        {{tr("Start"), kMeasureStart, [this] { OnStart(); }},
         {tr("Stop"), kMeasureStop, [this] { Guarded([](CMethodMeasurement& m) { m.Stop(); }); }},
         {tr("Laser"), kMeasureLaser,
          [this] {
              // Laser is a matter of the document, so it works without a model and bypasses
              // Guarded.
              if (Document())
                  (void)Document()->Laser();
          }}},
        {tr("Close"), kCloseId, [this] { accept(); }}));

    // Connected to clicked and not to toggled: setChecked does not emit clicked, so UpdateControls
    // can set the boxes without running these handlers. The handler is copied into the connection
    // and lives as long as it does.
    const auto clicked = [this](QAbstractButton* button, auto handler) {
        connect(button, &QAbstractButton::clicked, this, [this, handler] { Guarded(handler); });
    };
    // The model flips its own state and the box's new state is not read. The refresh after the
    // handler sets the box from ImagePositions(), so the model has the last word.
    clicked(m_kyr, [](CMethodMeasurement& m) { m.ToggleImagePositions(); });
    clicked(m_pick, [](CMethodMeasurement& m) { m.SetPicking(!m.Picking()); });
    clicked(add, [](CMethodMeasurement& m) { m.AddPosition(); });
    clicked(remove, [](CMethodMeasurement& m) { m.DeletePositions(false); });
    clicked(removeAll, [](CMethodMeasurement& m) { m.DeletePositions(true); });
    clicked(mark, [](CMethodMeasurement& m) { m.MarkPositions(); });
    clicked(selectAll, [](CMethodMeasurement& m) { m.MarkAll(true); });
    clicked(clearAll, [](CMethodMeasurement& m) { m.MarkAll(false); });
    // The model is set first and its value is the one stored, so the profile holds what the model
    // made of the click.
    clicked(m_autoSave, [this](CMethodMeasurement& m) {
        m.SetAutoSave(m_autoSave->isChecked());
        StoreAutoSaveChoice(m.values.autoSave);
    });
    // The chooser runs inside Guarded so that a data server failure while setting the directory
    // ends as a message.
    clicked(choose, [this](CMethodMeasurement&) { OnChooseDirectory(); });
    for (QRadioButton* radio : {m_select, m_clear})
        clicked(radio, [this](CMethodMeasurement& m) {
            // A click on Clear stores 1, a click on Select stores 0.
            m.values.distributionMode = m_clear->isChecked() ? 1 : 0;
        });
    // textEdited reports only the user's typing, not setText. The refresh is needed at once, since
    // other controls may depend on the task.
    connect(m_task, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_model && !m_updating) {
            m_model->SetTask(text.toStdString());
            UpdateControls();
        }
    });
    // Unlike textEdited, editTextChanged also fires for changes made by code. Without the
    // m_updating test, the clear() in UpdateControls would send an empty directory to the model.
    connect(m_directory, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (m_model && !m_updating) {
            m_model->SetDirectory(text.toStdString());
            UpdateControls();
        }
    });
}

CMethodMeasureDlg::~CMethodMeasureDlg() {
    // The window's life ends here at the latest: picking in the image goes off.
    Close();
    // The document refers to this dialog, so it has to drop that reference before the object goes.
    if (Document())
        Document()->SetMeasurementDialog(nullptr);
    // The table's widget is a child of this window; the control keeps no pointer to it then.
    m_table.reset();
}

QWidget* CMethodMeasureDlg::MapArea() const {
    return m_map;
}

QWidget* CMethodMeasureDlg::PositionTableWidget() const {
    return m_table ? m_table->Widget() : nullptr;
}

// Does nothing while the window is closed. Only a DispatchException becomes a message; other
// exceptions pass through. The refresh follows a failure too, because the handler may have changed
// part of the model before it threw. The definition can stay in this file as the template is
// private and used only here.
template <class F>
void CMethodMeasureDlg::Guarded(F&& handler) {
    if (!m_model)
        return;
    try {
        handler(*m_model);
    } catch (const platform::DispatchException& failure) {
        CFcsModuleDialog::ShowMessage(failure.what());
    }
    UpdateControls();
}

// ---- opening and closing ----------------------------------------------------------------------

void CMethodMeasureDlg::showEvent(QShowEvent* event) {
    // A show event also comes when a minimised window is restored. The test for an existing model
    // keeps that from replacing a running one.
    CFcsModuleDialog::showEvent(event);
    if (!m_model)
        Open();
}

// Without a data server there is no model and the controls stay without effect; the next show
// event tries again. Map and table are attached before Initialise, so that what it sets there has
// a place to appear.
void CMethodMeasureDlg::Open() {
    if (!DataServer())
        return;
    const std::shared_ptr<platform::RegistryStore> store = Profile() ? Profile()->Store() : nullptr;
    m_model =
        std::make_unique<CMethodMeasurement>(*DataServer(), *this, CAutoSaveDirectories(store));
    // The callback repaints just the part the map reports as changed. It captures this window,
    // which is sound because the model, and the map with it, is destroyed in Close at the latest
    // from the destructor.
    m_model->Map().Attach({0, 0, kMethodMeasureDialogMapWidth, kMethodMeasureDialogMapHeight}, {},
                          [this](const MapRect& area, bool) {
                              m_map->update(area.left, area.top, area.width(), area.height());
                          });
    m_model->Positions().Attach(platform::ComPtr<platform::IDispatch>(m_table));
    m_map->SetModel(m_model.get());
    m_select->setChecked(true);
    m_row->setChecked(true);
    try {
        // Reads back the 0 or 1 that StoreAutoSaveChoice writes under the same key. If Initialise
        // fails, the model stays and the window shows what it has reached.
        m_model->Initialise(ReadProfileLong(kLastSettings, kAutoSaveKey, 0, 0, 1) != 0);
    } catch (const platform::DispatchException& failure) {
        CFcsModuleDialog::ShowMessage(failure.what());
    }
    UpdateControls();
}

// May be called repeatedly: done(), closeEvent and the destructor all come here, and after the
// first call the missing model ends the others at once.
void CMethodMeasureDlg::Close() {
    if (!m_model)
        return;
    try {
        // An exception must not leave here, because Close also runs in the destructor, where it
        // would terminate the process.
        m_model->Destroyed();
    } catch (const platform::DispatchException&) {
        // The data server has gone: there is no picking left to switch off.
    }
    // Cleared before the model is freed; a later paint or mouse event would otherwise reach a dead
    // object.
    m_map->SetModel(nullptr);
    m_model.reset();
}

// The base class goes first, while the model still exists. TakeValues, for one, does nothing once
// Close has run.
void CMethodMeasureDlg::done(int result) {
    CFcsModuleDialog::done(result);
    Close();
}

void CMethodMeasureDlg::closeEvent(QCloseEvent* event) {
    CFcsModuleDialog::closeEvent(event);
    // A close that was refused leaves the window open, so it must keep its model.
    if (event->isAccepted())
        Close();
}

void CMethodMeasureDlg::TakeValues() {
    if (!m_model)
        return;
    MethodMeasureValues& v = m_model->values;
    v.task = m_task->text().toStdString();
    // The comment field has no change signal connected, so this is where its text passes from the
    // window to the model.
    v.comment = m_comment->toPlainText().toStdString();
    v.directory = m_directory->currentText().toStdString();
    v.workDirection = m_column->isChecked() ? 1 : 0;
    v.distributionMode = m_clear->isChecked() ? 1 : 0;
    v.meander = m_meander->isChecked();
    v.autoSave = m_autoSave->isChecked();
}

// ---- the window's side of the rules ------------------------------------------------------------

bool CMethodMeasureDlg::AskOkCancel(std::string_view question) {
    // Any answer other than OK counts as a refusal.
    return platform::messageBox(question, windowTitle().toStdString(),
                                platform::MB_OKCANCEL | platform::MB_ICONQUESTION,
                                this) == platform::IDOK;
}

void CMethodMeasureDlg::ShowInputError(int controlId, std::string_view message) {
    CFcsModuleDialog::ShowInputError(Control(controlId),
                                     MethodMeasureDialogText(std::string(message)));
}

void CMethodMeasureDlg::StoreAutoSaveChoice(bool autoSave) {
    (void)WriteProfileLong(kLastSettings, kAutoSaveKey, autoSave ? 1 : 0);
}

void CMethodMeasureDlg::OpenAdjust() {
    if (Document())
        (void)Document()->Adjust();
}

void CMethodMeasureDlg::OpenPinhole() {
    if (Document())
        (void)Document()->Pinhole();
}

void CMethodMeasureDlg::InvalidateMap() {
    m_map->update();
}

// Between grab and release the map receives all of the application's mouse input, so each true
// must be followed by a false or the other controls stay unreachable.
void CMethodMeasureDlg::ConfineCursor(bool confine) {
    // The pointer cannot be held by a window on every display system; the band follows the
    // pointer while the button is down either way, so the grab is enough.
    if (confine)
        m_map->grabMouse();
    else
        m_map->releaseMouse();
}

// Copies the model's state into the widgets. m_updating stops both nested calls and the edit
// signals set off by the changes made here.
void CMethodMeasureDlg::UpdateControls() {
    if (!m_model || m_updating)
        return;
    m_updating = true;
    CMethodMeasurement& m = *m_model;
    // The search is recursive and so reaches controls inside the group boxes. Widgets without an
    // id, such as the plain labels, follow the group they sit in.
    for (QWidget* child : findChildren<QWidget*>()) {
        const QVariant id = child->property("fcsControlId");
        if (!id.isValid())
            continue;
        const int control = id.toInt();
        child->setVisible(m.IsShown(control));
        child->setEnabled(m.IsEnabled(control));
    }
    // Written only when different, because setText moves the cursor to the end. While the user
    // types in the middle of the name, model and field already agree and the cursor stays put.
    if (m_task->text().toStdString() != m.values.task)
        m_task->setText(MethodMeasureDialogText(m.values.task));
    m_carrierText->setText(MethodMeasureDialogText(m.CarrierText()));
    m_kyr->setChecked(m.ImagePositions());
    m_meander->setChecked(m.values.meander);
    (m.values.workDirection != 0 ? m_column : m_row)->setChecked(true);
    (m.values.distributionMode != 0 ? m_clear : m_select)->setChecked(true);
    m_chamberName->setText(MethodMeasureDialogText(m.ChamberUnderMouse()));
    m_pick->setValue(m.Picking());
    m_autoSave->setChecked(m.values.autoSave);
    QStringList entries;
    for (const std::string& entry : m.DirectoryEntries())
        entries << MethodMeasureDialogText(entry);
    QStringList shown;
    for (int i = 0; i < m_directory->count(); ++i)
        shown << m_directory->itemText(i);
    // The list is refilled only when it has changed, so typing does not rebuild it. With A, B
    // shown and C, A, B in the model it is rebuilt, and the edit text becomes C.
    if (shown != entries) {
        m_directory->clear();
        m_directory->addItems(entries);
    }
    // Puts the model's directory back after a refill, whether or not it is among the entries.
    if (m_directory->currentText().toStdString() != m.values.directory)
        m_directory->setEditText(MethodMeasureDialogText(m.values.directory));
    m_fileName->setText(MethodMeasureDialogText(m.FileName()));
    m_map->update();
    // Qt delivers the signals of the changes above directly, so by now they have all been ignored.
    m_updating = false;
}

// The values are taken first so that Start works with what the window shows, including the
// comment.
void CMethodMeasureDlg::OnStart() {
    TakeValues();
    Guarded([](CMethodMeasurement& m) { (void)m.Start(); });
}

void CMethodMeasureDlg::OnChooseDirectory() {
    if (!m_model)
        return;
    CFcsDirectoryDialog chooser(m_directory->currentText().toStdString(), this);
    const std::string chosen = chooser.ChooseDirectory();
    // An empty result leaves the directory as it was.
    if (!chosen.empty())
        m_model->SetDirectory(chosen);
    UpdateControls();
}

// Events that arrive while the window is closed are dropped; Open initialises a new model anyway.
// A missing value, one that is not a string or a null string is passed on as empty text, and a
// value held by reference is followed first.
void CMethodMeasureDlg::OnModuleEvent(std::int32_t event, const platform::Variant* value) {
    if (!m_model)
        return;
    std::string text;
    if (value && value->deref().type() == platform::VarType::Bstr)
        text = value->deref().toString().valueOr("");
    Guarded([&](CMethodMeasurement& m) { m.OnModuleEvent(event, text); });
}

} // namespace fluctor
