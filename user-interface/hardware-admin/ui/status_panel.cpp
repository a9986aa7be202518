// The status panel's rows.
#include <user-interface/hardware-admin/ui/status_panel.h>

#include <string>

namespace kyr710 {
namespace {

using namespace admin_controls;

// Lays out the rows, the status byte and the two buttons, and copies the model's display into
// them. A click only calls the model and changes no control here, so new texts appear when Refresh
// runs.
constexpr std::uint32_t kStatusPanelLightYellow = 0x00C0FFFF;
constexpr std::uint32_t kWhite = 0x00FFFFFF;
// Red is the lowest byte and blue the third: 0x000000FF is pure red, and 0x00C0FFFF has full red
// and green with less blue, a light yellow.
constexpr std::uint32_t kStatusPanelRed = 0x000000FF;
constexpr int kRowTop = 150;
// Row i starts at 150 + i * 345. The last of the eight rows is at 2565, above the status byte's
// line at 3030.
constexpr int kRowStep = 345;

platform::PackStaticText* Cell(QWidget* parent, const std::string& name, int left, int top,
                               int width, std::uint32_t back) {
    platform::PackStaticText* cell = Field(parent, name.c_str(), left, top, width);
    cell->setBackColor(back);
    // Names come from the device's configuration: shown as they are, never as markup.
    cell->setTextFormat(Qt::PlainText);
    return cell;
}

} // namespace

// Sets each pointer in both arrays; Refresh uses them without a null check.
StatusPanel::StatusPanel(QWidget* parent, StatusPanelModel& model)
    : AdminPanelWidget(parent, model, 6000, 4005), m_model(model) {
    setObjectName("User_Status1");
    for (std::size_t i = 0; i < StatusPanelModel::kRows; ++i) {
        const int top = kRowTop + static_cast<int>(i) * kRowStep;
        // Gives each control a name with its index in brackets, such as "Status_IsStatus(3)" for
        // the fourth row.
        const std::string index = "(" + std::to_string(i) + ")";
        Status_Characteristic[i] =
            Cell(this, "Status_Characteristic" + index, 120, top, 2760, kStatusPanelLightYellow);
        Status_IsStatus[i] = Cell(this, "Status_IsStatus" + index, 3000, top, 600, kWhite);
        Status_IsStatus[i]->setForeColor(kStatusPanelRed);
        Status_IsStatus[i]->setAlignment(Qt::AlignCenter);
    }
    Caption(this, "Statusbyte:", 120, 3030, 1080)->setObjectName("Static5");
    Status_StatusByte = Cell(this, "Status_StatusByte", 1320, 3030, 900, kStatusPanelLightYellow);
    Status_StatusByte->setAlignment(Qt::AlignCenter);
    Status_ReadAll = Button(this, "Status_ReadAll", "Read", 4080, 150, 1200);
    Laser_Boot = Button(this, "Laser_Boot", "Boot", 4080, 645, 1200);

    // With `this` as context, Qt drops the connection when the panel is destroyed, so the captured
    // pointer isn't used after that.
    connect(Status_ReadAll, &platform::PackButton::clicked, this,
            [this] { m_model.ReadAll_Click(); });
    connect(Laser_Boot, &platform::PackButton::clicked, this, [this] { m_model.Boot_Click(); });
}

void StatusPanel::Refresh() {
    const DrawScope drawing(*this);
    const StatusPanelModel::Display& d = m_model.Shown();
    for (std::size_t i = 0; i < StatusPanelModel::kRows; ++i) {
        Status_Characteristic[i]->setText(QString::fromStdString(d.names[i]));
        Status_IsStatus[i]->setText(QString::fromStdString(d.states[i]));
    }
    Status_StatusByte->setText(QString::fromStdString(d.statusByte));
}

} // namespace kyr710
