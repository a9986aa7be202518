// The new objective window.
#include <user-interface/configuration/ui/new_objective.h>

#include <user-interface/shell/ui/bmp_fill_functions.h>
#include <user-interface/shell/ui/form_positions.h>
#include <user-interface/shell/ui/form_tools.h>
#include <user-interface/shell/ui/picture_store.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/ui/twips.h>

#include <QEvent>
#include <QHeaderView>
#include <QSignalBlocker>

namespace kyr710 {
namespace {

// Lets the user type, pick, apply and remove objectives through a model that holds the values,
// while the widgets only show them. Handlers that work on the typed values first copy all text
// boxes into the model with TakeFields, then call the model, and Act ends with ShowModel writing
// the result back. That order matters: text not taken over before the redraw would be replaced by
// the model's older text. ShowModel blocks the signals of the widgets it fills, so a redraw does
// not come back as user input. The four number boxes are handled by index, which has to match
// ObjectiveNumber.
constexpr int kFieldLeft = 3000;
// 3000 + 3600 = 6600 twips, which is also where the Apply button ends (5400 + 1200), so fields and
// button share a right edge.
constexpr int kFieldWidth = 3600;
constexpr int kNewObjectiveRowHeight = 285;

QString NewObjectiveText(const std::string& text) {
    return QString::fromStdString(text);
}

// Leaves a box alone when it already shows the text, so the redraw after each action does not
// rewrite the field the user is typing in.
void ShowText(platform::TextBox& box, const std::string& text) {
    if (box.text().toStdString() == text)
        return;
    const QSignalBlocker quiet(box);
    box.setText(NewObjectiveText(text));
}

} // namespace

// The model takes m_names, which the class declares ahead of m_model and which therefore exists by
// then.
NewObjective::NewObjective(ShellForms& forms)
    : m_forms(forms), m_model(forms.Functions().State(), m_names, forms.Functions().ToolsModule()) {
    setObjectName("NewObjective");
    setCaption("New Objective");
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::Tool, true);
    SetFormFace(*this);
    setTwipsSize(7185, 7380);

    Frame1 = new platform::PackFrame(this);
    Frame1->setObjectName("Frame1");
    Frame1->setCaption("Objective Description");
    platform::placeTwips(*Frame1, 120, 120, 6855, 3900);
    ChNonHalmo = new platform::CheckBox(Frame1, "Non Halmo");
    ChNonHalmo->setObjectName("ChNonHalmo");
    platform::placeTwips(*ChNonHalmo, 120, 300, 1800, kNewObjectiveRowHeight);
    // Rows are 360 twips apart and the boxes 315 high, which leaves 45 between them.
    TbProducer = AddField("TbProducer", "Producer", 300);
    TbId = AddField("TbId", "ID", 660);
    TbName = AddField("TbName", "Objective Name", 1020);
    // The order is a contract: position f is cast to ObjectiveNumber and also indexes
    // Display::numbers. Moving an entry here would send one field's text to another's value.
    m_numbers = {AddField("TbMagnification", "Magnification", 1380),
                 AddField("TbAperture", "Aperture", 1740),
                 AddField("TbRefraction", "Imersion Medium Refractive Index", 2100),
                 AddField("TbWorkingDistance", "Working Distance", 2460)};
    // These are second names for the same four boxes, not further widgets.
    TbMagnification = m_numbers[0];
    TbAperture = m_numbers[1];
    TbRefraction = m_numbers[2];
    TbWorkingDistance = m_numbers[3];
    // The producer's label sits right of the check box, before its field.
    const auto addList = [this](const char* name, const char* caption, int top) {
        auto* label = new platform::Label(Frame1, caption);
        // The label is 285 high and starts 30 lower, so it ends level with its 315 high box: for
        // top 2820 both end at 3135.
        platform::placeTwips(*label, 120, top + 30, 2800, kNewObjectiveRowHeight);
        auto* list = new platform::ComboBox(Frame1);
        list->setObjectName(name);
        platform::placeTwips(*list, kFieldLeft, top, 2000, 315);
        return list;
    };
    CbUVFittness = addList("CbUVFittness", "UV Fitness", 2820);
    CbScanFittness = addList("CbScanFittness", "Scan Fitness", 3240);
    // The position of an entry is the index that goes to ChooseUvFitness and comes back as
    // uvFitness, so the order must stay that of the model's table. Filling happens before the
    // handlers are connected and so triggers none of them.
    for (const char* entry : NewObjectiveModel::kUvFitness)
        CbUVFittness->addListItem(entry);
    for (const char* entry : NewObjectiveModel::kScanFitness)
        CbScanFittness->addListItem(entry);
    CmdApply = new QPushButton("Apply", Frame1);
    CmdApply->setObjectName("CmdApply");
    CmdApply->setEnabled(false);
    platform::placeTwips(*CmdApply, 5400, 3240, 1200, 375);

    Frame2 = new platform::PackFrame(this);
    Frame2->setObjectName("Frame2");
    Frame2->setCaption("New Objectives");
    platform::placeTwips(*Frame2, 120, 4140, 5700, 3000);
    LvObjective = new QTreeWidget(Frame2);
    LvObjective->setObjectName("LvObjective");
    LvObjective->setRootIsDecorated(false);
    LvObjective->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows are changed through the fields above and the model, so editing in place is switched
    // off.
    LvObjective->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Column 0 is the name and column 1 the ID; ShowModel compares and fills the cells by these
    // numbers.
    LvObjective->setHeaderLabels({"Objective Name", "ID"});
    // The header wants pixels, hence the conversion. Of the 3960 twips of the list, 2800 go to the
    // name and about 1160 remain for the ID.
    LvObjective->header()->resizeSection(0, platform::twipsToPixels(2800));
    platform::placeTwips(*LvObjective, 120, 300, 3960, 2580);
    CmdRemove = new QPushButton("Remove", Frame2);
    CmdRemove->setObjectName("CmdRemove");
    CmdRemove->setEnabled(false);
    platform::placeTwips(*CmdRemove, 4200, 300, 1320, 375);
    CmdClose = new platform::PackButton(this);
    CmdClose->setObjectName("CmdClose");
    CmdClose->setCaption("Close");
    platform::placeTwips(*CmdClose, 6000, 6360, 975, 780);

    // The fields are taken over first, so that text typed but not yet applied survives the redraw
    // that follows the click.
    connect(ChNonHalmo, &platform::CheckBox::valueChanged, this, [this](int value) {
        Act([&] {
            TakeFields();
            m_model.ClickNonMaker(value == 1);
        });
    });
    connect(CbUVFittness, &platform::ComboBox::listIndexChanged, this, [this](int index) {
        Act([&] {
            TakeFields();
            m_model.ChooseUvFitness(index);
        });
    });
    connect(CbScanFittness, &platform::ComboBox::listIndexChanged, this, [this](int index) {
        Act([&] {
            TakeFields();
            m_model.ChooseScanFitness(index);
        });
    });
    // f is captured by value because each handler outlives the loop. For f = 1 the handler reports
    // the aperture box, the second entry of m_numbers.
    for (std::size_t f = 0; f < m_numbers.size(); ++f)
        connect(m_numbers[f], &platform::TextBox::lostFocus, this, [this, f] {
            Act([&] {
                TakeFields();
                m_model.LeaveNumber(static_cast<ObjectiveNumber>(f));
            });
        });
    // Rows stand in the order of Display::list, so the row number is the model's index. The fields
    // are not taken over here, so a pick hands no typed text to the model.
    connect(LvObjective, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        Act([&] { m_model.PickListItem(LvObjective->indexOfTopLevelItem(item)); });
    });
    connect(CmdApply, &QPushButton::clicked, this, [this] {
        Act([&] {
            // Apply works on the model's values, so the boxes are read once more just before it.
            TakeFields();
            m_model.Apply();
        });
    });
    connect(CmdRemove, &QPushButton::clicked, this, [this] { Act([&] { m_model.Remove(); }); });
    connect(CmdClose, &platform::PackButton::clicked, this, [this] { (void)unload(); });
}

platform::TextBox* NewObjective::AddField(const char* name, const char* caption, int top) {
    auto* label = new platform::Label(Frame1, caption);
    // The producer row shares its line with the check box, which ends at 1920; its label therefore
    // runs from 1980 to 2980, just short of the field at 3000. The string_view makes this a
    // comparison of text, where two char pointers would compare addresses.
    platform::placeTwips(*label, std::string_view(name) == "TbProducer" ? 1980 : 120, top + 30,
                         std::string_view(name) == "TbProducer" ? 1000 : 2800,
                         kNewObjectiveRowHeight);
    auto* box = new platform::TextBox(Frame1);
    box->setObjectName(name);
    platform::placeTwips(*box, kFieldLeft, top, kFieldWidth, 315);
    // A click into a field arms Apply.
    box->installEventFilter(this);
    return box;
}

bool NewObjective::eventFilter(QObject* watched, QEvent* event) {
    // Both events are needed: tabbing into a field gives a focus event without a press, and
    // clicking a field that already has the focus gives a press without a focus event. A click
    // into another field can give both, and then ClickField runs twice.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn) {
        // The cast gives null for a watched object that is not a text box, and such events only
        // pass through.
        const bool field = qobject_cast<platform::TextBox*>(watched) != nullptr;
        if (field)
            Act([&] {
                TakeFields();
                m_model.ClickField();
            });
    }
    return platform::Form::eventFilter(watched, event);
}

template <class Action>
void NewObjective::Act(const Action& action) {
    action();
    ShowModel();
}

// Hands over the raw text, numbers included; nothing is parsed or checked here.
void NewObjective::TakeFields() {
    m_model.EditId(TbId->text().toStdString());
    m_model.EditName(TbName->text().toStdString());
    m_model.EditProducer(TbProducer->text().toStdString());
    for (std::size_t f = 0; f < m_numbers.size(); ++f)
        m_model.EditNumber(static_cast<ObjectiveNumber>(f), m_numbers[f]->text().toStdString());
}

void NewObjective::ShowModel() {
    const NewObjectiveModel::Display& d = m_model.Shown();
    ShowText(*TbId, d.id);
    ShowText(*TbName, d.name);
    ShowText(*TbProducer, d.producer);
    for (std::size_t f = 0; f < m_numbers.size(); ++f)
        ShowText(*m_numbers[f], d.numbers[f]);
    TbProducer->setEnabled(d.producerEnabled);
    {
        // Each blocker lives in its own braces, so signals are blocked only while that one widget
        // is written.
        const QSignalBlocker quiet(ChNonHalmo);
        (void)ChNonHalmo->setValue(d.nonMaker ? 1 : 0);
    }
    {
        const QSignalBlocker quiet(CbUVFittness);
        (void)CbUVFittness->setListIndex(d.uvFitness);
    }
    {
        const QSignalBlocker quiet(CbScanFittness);
        (void)CbScanFittness->setListIndex(d.scanFitness);
    }
    // This blocker lasts to the end of the method and covers the refill as well as the change of
    // the current row.
    const QSignalBlocker quiet(LvObjective);
    bool same = LvObjective->topLevelItemCount() == static_cast<int>(d.list.size());
    for (int i = 0; same && i < LvObjective->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = LvObjective->topLevelItem(i);
        const auto& entry = d.list[static_cast<std::size_t>(i)];
        // Both columns must match, so an entry whose ID alone has changed still causes a refill.
        same = item->text(0).toStdString() == entry.name && item->text(1).toStdString() == entry.id;
    }
    if (!same) {
        // clear() deletes the items, which the tree owns, and drops the current row; the step
        // after the refill sets it again.
        LvObjective->clear();
        for (const auto& entry : d.list)
            LvObjective->addTopLevelItem(
                new QTreeWidgetItem({NewObjectiveText(entry.name), NewObjectiveText(entry.id)}));
    }
    // An index outside the list, such as -1 for no choice, leaves the current row as it is.
    if (d.listIndex >= 0 && d.listIndex < LvObjective->topLevelItemCount())
        LvObjective->setCurrentItem(LvObjective->topLevelItem(d.listIndex));
    CmdApply->setEnabled(d.applyEnabled);
    CmdRemove->setEnabled(d.removeEnabled);
}

void NewObjective::Update(const FullEvent& event) {
    // The model gets the event together with the window's visibility, and the fields are redrawn
    // from whatever it holds afterwards.
    m_model.Update(isVisible(), event.objectName, event.propertyCode);
    ShowModel();
}

void NewObjective::onLoad() {
    SetFormIcon(*this);
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
    // Reads back from the shared state the position that onUnload stores there.
    RestoreFormPosition(*this, m_forms.Functions().State());
    Act([this] { m_model.Load(); });
    m_forms.Functions().State().open.newObjective = true;
}

void NewObjective::onUnload(bool& /*cancel*/, UnloadMode /*mode*/) {
    // The open flag and the position live in the shell's shared state rather than in this window.
    m_forms.Functions().State().open.newObjective = false;
    SaveFormPosition(*this, m_forms.Functions().State());
}

} // namespace kyr710
