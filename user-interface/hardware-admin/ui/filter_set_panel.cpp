// The filter-set panel's controls.
#include <user-interface/hardware-admin/ui/filter_set_panel.h>

#include <platform/ui/ole_color.h>

namespace kyr710 {

using namespace admin_controls;

// Lets the operator choose a filter by name, by list position or by a slider over the physical
// positions, and shows the data of the filter. The three ways in lead to separate calls on the
// model, and Refresh then sets both lists and the slider from one display, which keeps them in
// step. Since that changes the same controls the operator uses, their handlers do nothing while
// Drawing() is true.
FilterSetPanel::FilterSetPanel(QWidget* parent, FilterSetPanelModel& model)
    : AdminPanelWidget(parent, model, 6000, 4005), m_model(model) {
    setObjectName("User_Filterset1");
    (void)Caption(this, "Physical Position:", 120, 120, 1800);
    BSliderPhysPos = Slider(this, "BSliderPhysPos", 120, 390, 4080);
    // Physical positions count from 1; Refresh passes the same lower end, so the two must be
    // changed together.
    BSliderPhysPos->setMin(1);
    BSliderPhysPos->setSmallStep(1);
    BSliderPhysPos->setLargeStep(1);
    (void)Caption(this, "Max:", 4320, 120, 660);
    MaxPhysPos = Field(this, "MaxPhysPos", 4980, 120, 900);
    (void)Caption(this, "Actual:", 4320, 450, 660);
    AktPosFlt = Field(this, "AktPosFlt", 4980, 450, 900);
    AktPosFlt->setForeColor(kActualColour);
    StatusBar1 = new BusyIndicator(this, "StatusBar1", 4320, 780, 1560);

    platform::PackFrame* frame = Frame(this, "Frame3", "Filter", 120, 1140, 5760, 2280);
    // Children of the frame are placed relative to it: 120, 300 here is 240, 1440 on the panel, as
    // the frame starts at 120, 1140.
    FilterCmb = List(frame, "FilterCmb", 120, 300, 3000);
    Filterpos = List(frame, "Filterpos", 3240, 300, 900);
    // The captions start at 120, so this width ends them at 1980, just where the fields begin.
    const int labelWidth = 1860;
    (void)Caption(frame, "CenterWavelength:", 120, 780, labelWidth);
    CenterWavelength = Field(frame, "CenterWavelength", 1980, 780, 1200);
    (void)Caption(frame, "LowerWavelength:", 120, 1110, labelWidth);
    LowerWavelength = Field(frame, "LowerWavelength", 1980, 1110, 1200);
    (void)Caption(frame, "UpperWavelength:", 120, 1440, labelWidth);
    UpperWavelength = Field(frame, "UpperWavelength", 1980, 1440, 1200);
    (void)Caption(frame, "Transmission:", 3360, 780, 1320);
    Transmission = Field(frame, "Transmission", 4680, 780, 960);
    (void)Caption(frame, "Description:", 120, 1800, labelWidth);
    Description = Field(frame, "Description", 1980, 1800, 3660);

    (void)Caption(this, "Kind:", 120, 3570, 600);
    Kind = Field(this, "Kind", 720, 3570, 1200);
    manual = Field(this, "manual", 2040, 3570, 1920);
    BootFW = Button(this, "BootFW", "Boot", 4680, 3540);

    connect(FilterCmb, &platform::ComboBox::listIndexChanged, this, [this](int index) {
        if (!Drawing())
            m_model.PickName(index);
    });
    connect(Filterpos, &platform::ComboBox::listIndexChanged, this, [this](int index) {
        if (!Drawing())
            m_model.PickPosition(index);
    });
    connect(BSliderPhysPos, &platform::PackSlider::valueChanged, this, [this](double value) {
        if (!Drawing())
            m_model.MoveSlider(value);
    });
    connect(BootFW, &platform::PackButton::clicked, this, [this] { m_model.Boot(); });
}

void FilterSetPanel::Refresh() {
    const DrawScope drawing(*this);
    const FilterSetPanelModel::Display& d = m_model.Shown();
    MaxPhysPos->setText(QString::fromStdString(d.maxPhysPos));
    AktPosFlt->setText(QString::fromStdString(d.aktPosFlt));
    SetSlider(*BSliderPhysPos, 1, d.sliderMax, d.sliderValue);
    // The entries and the selected index go in together, so the index refers to the new entries.
    SetList(*FilterCmb, d.filterNames, d.nameIndex);
    SetList(*Filterpos, d.filterPositions, d.positionIndex);
    // The three ways to choose a filter are enabled or disabled as one; leaving one out would let
    // it start a move while the others are locked.
    for (QWidget* control : {static_cast<QWidget*>(FilterCmb), static_cast<QWidget*>(Filterpos),
                             static_cast<QWidget*>(BSliderPhysPos)})
        control->setEnabled(d.controlsEnabled);
    platform::setForeColor(*FilterCmb, d.listColour);
    platform::setForeColor(*Filterpos, d.listColour);
    CenterWavelength->setText(QString::fromStdString(d.centerWavelength));
    LowerWavelength->setText(QString::fromStdString(d.lowerWavelength));
    UpperWavelength->setText(QString::fromStdString(d.upperWavelength));
    Transmission->setText(QString::fromStdString(d.transmission));
    Description->setText(QString::fromStdString(d.description));
    Kind->setText(QString::fromStdString(d.kind));
    manual->setText(QString::fromStdString(d.manual));
    // The busy state is asked of the model itself and is not part of the display read above.
    StatusBar1->Show(m_model.Busy());
}

} // namespace kyr710
