// The hardware administration window.
#include <user-interface/hardware-admin/ui/hardware_admin_form.h>

#include <user-interface/hardware-admin/ui/collimator_panel.h>
#include <user-interface/hardware-admin/ui/dac_panel.h>
#include <user-interface/hardware-admin/ui/dio_panel.h>
#include <user-interface/hardware-admin/ui/filter_set_panel.h>
#include <user-interface/hardware-admin/ui/fine_z_panel.h>
#include <user-interface/hardware-admin/ui/firmware_params_panel.h>
#include <user-interface/hardware-admin/ui/focus_panel.h>
#include <user-interface/hardware-admin/ui/integrator_panel.h>
#include <user-interface/hardware-admin/ui/interfaces_panel.h>
#include <user-interface/hardware-admin/ui/lamp_panel.h>
#include <user-interface/hardware-admin/ui/laser_lines_panel.h>
#include <user-interface/hardware-admin/ui/laser_panel.h>
#include <user-interface/hardware-admin/ui/objective_revolver_panel.h>
#include <user-interface/hardware-admin/ui/pinhole_panel.h>
#include <user-interface/hardware-admin/ui/pmt_panel.h>
#include <user-interface/hardware-admin/ui/servo_panel.h>
#include <user-interface/hardware-admin/ui/shutter_panel.h>
#include <user-interface/hardware-admin/ui/stage_panel.h>
#include <user-interface/hardware-admin/ui/status_panel.h>
#include <user-interface/hardware-admin/ui/switch_panel.h>
#include <user-interface/hardware-admin/ui/tab_rows.h>
#include <user-interface/shell/ui/bmp_fill_functions.h>
#include <user-interface/shell/ui/form_positions.h>
#include <user-interface/shell/ui/form_tools.h>
#include <user-interface/shell/ui/picture_store.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/ui/forms/screen.h>
#include <platform/ui/twips.h>

#include <cstdio>
#include <exception>

namespace kyr710 {
namespace {

using platform::placeTwips;

// Runs the hardware administration window: it builds the tab pages with their panels, passes
// clicks, ticks and property events to m_model, and redraws the shared frames when the model
// reports a change. The model answers through the view methods, such as Changed, SetTimerEnabled
// and DoEvents. m_drawing marks a redraw, so that tab and chooser signals it causes are not taken
// for a person's choice. After construction, onLoad finds out whether there is hardware; closing
// goes through PrepareClose and onUnload and can be put off while work is running.
constexpr int kTickMs = 1000;
// The pages' area below the rows of tabs, in twips.
constexpr int kTabWidth = 6645;
// The tab rows and the pages share this height: the constructor takes the rows' part off it. Rows
// 900 high would leave 5910 for SSTab1.
constexpr int kTabHeight = 6810;
// The Object frame starts at 30 and is 900 high, so the panels begin right at its lower edge.
constexpr int kPanelTop = 930;

// A slot's failure ends there: nothing crosses the event loop.
template <class Action>
void HardwareAdminFormGuard(const char* what, const Action& action) {
    // Covers std::exception and its subclasses: the message goes to stderr with the slot's name,
    // and the event loop carries on.
    try {
        action();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kyr710: HardwareAdmin %s: %s\n", what, error.what());
    }
}

} // namespace

// m_model receives m_panelModels.Table(), so m_panelModels must stay declared before it: members
// are initialised in the order of their declaration, whatever the order here. The model also gets
// this form as its view while the control pointers are still unset, so Changed must not be called
// until the body has made them.
HardwareAdminForm::HardwareAdminForm(ShellForms& forms, AdminPanelShared& shared)
    : m_forms(forms), m_panelModels(forms.Functions().State(), shared),
      m_model(forms.Functions().State(), shared, *this, m_panelModels.Table()) {
    setObjectName("HardwareAdminForm");
    // This callback and the next capture the form, so the destructor clears both.
    m_panelModels.laserLines.SetReselect([this] { m_model.ActualTabControl(); });
    m_panelModels.integrators.SetHoldChanged([this] { Changed(); });
    setCaption("HardwareAdmin");
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    SetFormFace(*this);
    setTwipsSize(8010, 7635);

    platform::PackFrame* frame = new platform::PackFrame(this);
    frame->setObjectName("Frame1");
    placeTwips(*frame, 60, 60, 6885, 7485);
    SSTab1 = new platform::TabPages(frame);
    SSTab1->setObjectName("SSTab1");
    TabRow = new TabRows(*SSTab1, kTabsPerRow, frame);
    BuildPages();
    // Read after BuildPages, once the tabs that the rows stand for have been added.
    const int rowsHeight = platform::pixelsToTwips(TabRow->sizeHint().height());
    placeTwips(*TabRow, 120, 180, kTabWidth, rowsHeight);
    placeTwips(*SSTab1, 120, 180 + rowsHeight, kTabWidth, kTabHeight - rowsHeight);

    // Over the pages, on every tab.
    ObjectFrame = new platform::PackFrame(SSTab1);
    ObjectFrame->setObjectName("Object");
    ObjectFrame->setCaption("Object");
    placeTwips(*ObjectFrame, 120, 30, 6405, 900);
    auto* description = new platform::Label(ObjectFrame, "Description:");
    placeTwips(*description, 120, 270, 1080, 255);
    NameCmb = new platform::ComboBox(ObjectFrame);
    NameCmb->setObjectName("NameCmb");
    placeTwips(*NameCmb, 1200, 240, 5085, 315);
    Summary = new platform::TextBox(ObjectFrame);
    Summary->setObjectName("Summary");
    Summary->setReadOnly(true);
    placeTwips(*Summary, 120, 585, 6165, 285);
    StatusFrame = new platform::PackFrame(SSTab1);
    StatusFrame->setObjectName("StatusFrame");
    StatusFrame->setCaption("Status");
    // Starts 600 above the pages' lower edge and is 570 high, which leaves 30 below it however
    // tall the rows are.
    placeTwips(*StatusFrame, 120, kTabHeight - rowsHeight - 600, 6405, 570);
    Status = new platform::TextBox(StatusFrame);
    Status->setObjectName("Status");
    Status->setReadOnly(true);
    placeTwips(*Status, 120, 225, 6165, 285);

    CommandClose = new platform::PackButton(this);
    CommandClose->setObjectName("CommandClose");
    CommandClose->setCaption("Close");
    placeTwips(*CommandClose, 7080, 240, 855, 375);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // The timer is not started here; the model switches it through SetTimerEnabled.
    Timer1->setInterval(kTickMs);

    connect(Timer1, &QTimer::timeout, this,
            [this] { HardwareAdminFormGuard("Timer1", [this] { m_model.Tick(); }); });
    connect(SSTab1, &platform::TabPages::tabClicked, this, [this](int /*previous*/) {
        if (m_drawing == 0)
            HardwareAdminFormGuard("SSTab1", [this] {
                // The tab control has already switched when this runs. If the model refuses the
                // tab, Changed sets the control back to the model's current one.
                if (!m_model.SelectTab(SSTab1->tab()))
                    Changed();
            });
    });
    connect(NameCmb, &platform::ComboBox::listIndexChanged, this, [this](int index) {
        // Changed refills the list, which can move its index; without this test that would count
        // as a pick.
        if (m_drawing == 0)
            HardwareAdminFormGuard("NameCmb", [this, index] { m_model.PickEntry(index); });
    });
    connect(CommandClose, &platform::PackButton::clicked, this, [this] { Close(); });
}

HardwareAdminForm::~HardwareAdminForm() {
    // The controls go after the models, with the form's children: nothing they signal then may
    // reach a model.
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
    // The members are destroyed after this body, and the panels not deleted below go later still,
    // with the base class. Cutting the callbacks here keeps a late change in a model from reaching
    // the form's controls. A panel model that is added to AdminPanels needs its place in this
    // list.
    for (AdminPanelModel* model : std::initializer_list<AdminPanelModel*>{
             &m_panelModels.filterSet,   &m_panelModels.servo,
             &m_panelModels.laser,       &m_panelModels.pmt,
             &m_panelModels.pinhole,     &m_panelModels.objectiveRevolver,
             &m_panelModels.fineZ,       &m_panelModels.stage,
             &m_panelModels.focus,       &m_panelModels.collimator,
             &m_panelModels.dac,         &m_panelModels.dio,
             &m_panelModels.switches,    &m_panelModels.shutter,
             &m_panelModels.laserLines,  &m_panelModels.lamp,
             &m_panelModels.status,      &m_panelModels.interfaces,
             &m_panelModels.integrators, &m_panelModels.firmwareParams})
        model->SetChanged(nullptr);
    m_panelModels.laserLines.SetReselect(nullptr);
    m_panelModels.integrators.SetHoldChanged(nullptr);
    // The pinhole, collimator and integrator panels are their models' hosts and take themselves
    // off them as they go: they go while the models are still there.
    delete User_Pinhole1;
    // Deleting a child also takes it off its Qt parent, so the base class does not delete it
    // again.
    User_Pinhole1 = nullptr;
    delete User_Collimator1;
    User_Collimator1 = nullptr;
    delete User_Integrators1;
    User_Integrators1 = nullptr;
}

void HardwareAdminForm::BuildPages() {
    // Pages are added in the order of AdminTabs(), and panelPage below finds them by TabIndex, so
    // that index must equal the row's place in the table.
    for (const AdminTabRow& row : AdminTabs()) {
        QWidget* page = SSTab1->addPage(row.caption);
        page->setObjectName(QString("Page") + row.caption);
    }
    const auto panelPage = [this](AdminTab tab) { return SSTab1->page(TabIndex(tab)); };
    // Each panel gets its page as parent and its own model out of m_panelModels. The pages must
    // therefore exist before the first panel is made.
    User_Filterset1 = new FilterSetPanel(panelPage(AdminTab::FilterSet), m_panelModels.filterSet);
    User_Servo1 = new ServoPanel(panelPage(AdminTab::Servo), m_panelModels.servo);
    User_ObjRev1 = new ObjectiveRevolverPanel(panelPage(AdminTab::ObjRevolver),
                                              m_panelModels.objectiveRevolver);
    User_Zdr1 = new FineZPanel(panelPage(AdminTab::ZDR), m_panelModels.fineZ);
    User_Laser1 = new LaserPanel(panelPage(AdminTab::Laser), m_panelModels.laser);
    User_PMT1 = new PmtPanel(panelPage(AdminTab::PMTs), m_panelModels.pmt);
    User_Pinhole1 = new PinholePanel(panelPage(AdminTab::Pinhole), m_panelModels.pinhole,
                                     m_forms.Functions().State());
    User_Stage1 = new StagePanel(panelPage(AdminTab::Stage), m_panelModels.stage);
    User_Focus1 = new FocusPanel(panelPage(AdminTab::Focus), m_panelModels.focus);
    User_Collimator1 =
        new CollimatorPanel(panelPage(AdminTab::Collimator), m_panelModels.collimator);
    User_DAC1 = new DacPanel(panelPage(AdminTab::DACs), m_panelModels.dac);
    User_DIO1 = new DioPanel(panelPage(AdminTab::DIOs), m_panelModels.dio);
    User_Switch1 = new SwitchPanel(panelPage(AdminTab::Switches), m_panelModels.switches);
    User_Shutter1 = new ShutterPanel(panelPage(AdminTab::Shutters), m_panelModels.shutter);
    User_LaserLines1 =
        new LaserLinesPanel(panelPage(AdminTab::LaserLines), m_panelModels.laserLines);
    User_Lamp1 = new LampPanel(panelPage(AdminTab::Lamp), m_panelModels.lamp);
    User_Status1 = new StatusPanel(panelPage(AdminTab::Status), m_panelModels.status);
    User_Interfaces1 =
        new InterfacesPanel(panelPage(AdminTab::Interfaces), m_panelModels.interfaces);
    User_Integrators1 =
        new IntegratorPanel(panelPage(AdminTab::Integrators), m_panelModels.integrators);
    User_FirmwareParams1 =
        new FirmwareParamsPanel(panelPage(AdminTab::Firmware), m_panelModels.firmwareParams);
    for (AdminPanelWidget* panel : std::initializer_list<AdminPanelWidget*>{
             User_Filterset1, User_Servo1,      User_Laser1,       User_PMT1,
             User_Pinhole1,   User_ObjRev1,     User_Zdr1,         User_Stage1,
             User_Focus1,     User_Collimator1, User_DAC1,         User_DIO1,
             User_Switch1,    User_Shutter1,    User_LaserLines1,  User_Lamp1,
             User_Status1,    User_Interfaces1, User_Integrators1, User_FirmwareParams1}) {
        // Keeps the size the panel gave itself and changes its position alone. The focus panel,
        // 5970 by 4005, comes to lie from 180 to 6150 across and from 930 to 4935 down, within the
        // 6645 of the pages' width.
        const QRect place = platform::twipsGeometry(*panel);
        placeTwips(*panel, 180, kPanelTop, place.width(), place.height());
    }
}

void HardwareAdminForm::onLoad() {
    SetFormIcon(*this);
    StyleControls(*this);
    RestoreFormPosition(*this, m_forms.Functions().State());
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
    // Load comes last, so the window is styled and placed before the model reports what it found.
    m_hasHardware = m_model.Load();
}

void HardwareAdminForm::onUnload(bool& cancel, UnloadMode /*mode*/) {
    // The pinhole adjustment or a calibration runs below this close: the form stays until it
    // has ended.
    if (m_panelModels.pinhole.Running() || m_model.Held()) {
        // Nothing has been taken down at this point, so the running work finds the form as it was.
        cancel = true;
        return;
    }
    // No adjustment is running past the test above, but its prerequisites form may still be
    // waiting for an answer.
    User_Pinhole1->DestroyPrerequisites();
    // A close that comes while the tick waits below is done once the tick ends.
    if (!m_model.PrepareClose([this] { (void)unload(); })) {
        // The callback given to PrepareClose calls unload again, which brings a second pass
        // through this method from the top.
        cancel = true;
        return;
    }
    // Without hardware the window was not shown, so the stored position is left as it is.
    if (m_hasHardware)
        SaveFormPosition(*this, m_forms.Functions().State());
    m_model.Unload();
    // Stopped whatever the model did with the timer, so that no further tick reaches a model that
    // has been unloaded.
    Timer1->stop();
}

// The way out for the Close button. When PrepareClose returns false, its callback comes back here
// later, and Held() is then tested afresh.
void HardwareAdminForm::Close() {
    if (m_model.Held())
        return;
    if (!m_model.PrepareClose([this] { Close(); }))
        return;
    hide();
    (void)unload();
}

void HardwareAdminForm::Update(const std::string& objectName, std::int32_t subCode,
                               const platform::Variant& value) {
    m_model.Update(objectName, subCode, value);
}

// QTimer::start on a running timer begins the interval anew, so enabling twice puts off the next
// tick.
void HardwareAdminForm::SetTimerEnabled(bool enabled) {
    if (enabled)
        Timer1->start();
    else
        Timer1->stop();
}

// Other handlers can run inside this call, a tab change or a close among them, so the model must
// expect its state to differ afterwards.
void HardwareAdminForm::DoEvents() {
    platform::doEvents();
}

void HardwareAdminForm::MessageBox(const std::string& text) {
    m_forms.Functions().Ui().MessageBox(text);
}

void HardwareAdminForm::Changed() {
    // A count and not a flag, so that a redraw started within another does not end the outer one's
    // protection early.
    ++m_drawing;
    for (int tab = 0; tab < SSTab1->count(); ++tab)
        SSTab1->setTabEnabled(tab, m_model.TabAvailable(tab));
    // A negative tab means that none is current; the page shown then stays as it is.
    if (m_model.CurrentTab() >= 0)
        (void)SSTab1->setTab(m_model.CurrentTab());
    admin_controls::SetList(*NameCmb, m_model.ChooserEntries(), m_model.ChooserIndex());
    // While the model is held, neither another object nor the Close button can be chosen; onUnload
    // turns down a close that comes another way.
    NameCmb->setEnabled(!m_model.Held());
    CommandClose->setEnabled(!m_model.Held());
    Summary->setText(QString::fromStdString(m_model.Summary()));
    Status->setText(QString::fromStdString(m_model.Status()));
    // Comes after the tab states and the selection are settled, so the rows take over the final
    // ones.
    TabRow->Sync();
    --m_drawing;
}

} // namespace kyr710
