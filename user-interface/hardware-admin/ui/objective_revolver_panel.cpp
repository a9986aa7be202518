// The objective revolver panel's controls.
#include <user-interface/hardware-admin/ui/objective_revolver_panel.h>

namespace kyr710 {

using namespace admin_controls;

ObjectiveRevolverPanel::ObjectiveRevolverPanel(QWidget* parent, ObjectiveRevolverPanelModel& model)
    : AdminPanelWidget(parent, model, 6000, 4005), m_model(model) {
    setObjectName("User_ObjRev1");
    platform::PackFrame* objective = Frame(this, "Frame1", "Objective", 120, 60, 3900, 2880);
    QFont bold = objective->font();
    bold.setBold(true);
    objective->setFont(bold);
    ObjCmb = List(this, "ObjCmb", 240, 360, 2400);
    ObjRevPosCmb = List(this, "ObjRevPosCmb", 2760, 360, 1140);
    (void)Caption(this, "Magnification:", 240, 780, 1740);
    MagnificationCmb = List(this, "MagnificationCmb", 2040, 780, 1860);
    (void)Caption(this, "ID Potential:", 240, 1140, 1740);
    PotentialCmb = List(this, "PotentialCmb", 2040, 1140, 1860);
    (void)Caption(this, "Aperture:", 240, 1530, 1740);
    Aperture = Field(this, "Aperture", 2040, 1530, 1860);
    (void)Caption(this, "FreeWorkingDistance:", 240, 1860, 1740);
    FreeWorkingDistance = Field(this, "FreeWorkingDistance", 2040, 1860, 1860);
    (void)Caption(this, "ImmersionRefraction:", 240, 2190, 1740);
    ImmersionRefraction = Field(this, "ImmersionRefraction", 2040, 2190, 1860);
    (void)Caption(this, "Description:", 240, 2520, 1740);
    ObjDescription = Field(this, "ObjDescription", 2040, 2520, 1860);

    (void)Caption(this, "Actual:", 4200, 120, 660);
    AktPosObjRev = Field(this, "AktPosObjRev", 4920, 120, 900);
    AktPosObjRev->setForeColor(kActualColour);
    StatusBar2 = new BusyIndicator(this, "StatusBar2", 4200, 480, 1620);
    (void)Caption(this, "Kind:", 4200, 1140, 780);
    RevKind = Field(this, "RevKind", 4980, 1140, 900);
    (void)Caption(this, "Positions:", 4200, 1530, 780);
    ObjRevPositions = Field(this, "ObjRevPositions", 4980, 1530, 900);
    UseLoadPos = Check(this, "UseLoadPos", "Move to load position", 120, 3120, 2700);
    BootOR = Button(this, "BootOR", "Boot", 4680, 3480);

    connect(ObjCmb, &platform::ComboBox::listIndexChanged, this, [this](int index) {
        if (!Drawing())
            m_model.PickName(index);
    });
    connect(ObjRevPosCmb, &platform::ComboBox::listIndexChanged, this, [this](int index) {
        if (!Drawing())
            m_model.PickPosition(index);
    });
    connect(MagnificationCmb, &platform::ComboBox::listIndexChanged, this, [this](int index) {
        if (!Drawing())
            m_model.PickMagnification(index);
    });
    connect(PotentialCmb, &platform::ComboBox::listIndexChanged, this, [this](int index) {
        if (!Drawing())
            m_model.PickPotential(index);
    });
    connect(UseLoadPos, &platform::CheckBox::valueChanged, this, [this](int value) {
        if (!Drawing())
            m_model.ClickUseLoadPosition(value == 1);
    });
    connect(BootOR, &platform::PackButton::clicked, this, [this] { m_model.Boot(); });
}

void ObjectiveRevolverPanel::Refresh() {
    const DrawScope drawing(*this);
    const ObjectiveRevolverPanelModel::Display& d = m_model.Shown();
    SetList(*ObjCmb, d.names, d.nameIndex);
    SetList(*ObjRevPosCmb, d.positions, d.positionIndex);
    SetList(*MagnificationCmb, d.magnifications, d.magnificationIndex);
    SetList(*PotentialCmb, d.potentials, d.potentialIndex);
    for (platform::ComboBox* list : {ObjCmb, ObjRevPosCmb, MagnificationCmb, PotentialCmb})
        list->setEnabled(d.listsEnabled);
    Aperture->setText(QString::fromStdString(d.aperture));
    FreeWorkingDistance->setText(QString::fromStdString(d.freeWorkingDistance));
    ImmersionRefraction->setText(QString::fromStdString(d.immersionRefraction));
    ObjDescription->setText(QString::fromStdString(d.description));
    RevKind->setText(QString::fromStdString(d.kind));
    ObjRevPositions->setText(QString::fromStdString(d.positionCount));
    AktPosObjRev->setText(QString::fromStdString(d.actual));
    (void)UseLoadPos->setValue(d.useLoadPosition ? 1 : 0);
    StatusBar2->Show(m_model.Busy());
}

} // namespace kyr710
