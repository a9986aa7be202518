// The component reboot window.
#include <user-interface/hardware-admin/ui/boot_com.h>

#include <user-interface/hardware-admin/ui/admin_controls.h>

#include <user-interface/shell/ui/bmp_fill_functions.h>
#include <user-interface/shell/ui/form_positions.h>
#include <user-interface/shell/ui/form_tools.h>
#include <user-interface/shell/ui/picture_store.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/ui/twips.h>

#include <cstdio>
#include <exception>

namespace kyr710 {
namespace {

using namespace admin_controls;
using platform::placeTwips;

constexpr int kEnter = 13;

// A slot's failure ends there: nothing crosses the event loop.
template <class Action>
void BootComGuard(const char* what, const Action& action) {
    try {
        action();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kyr710: BootCom %s: %s\n", what, error.what());
    }
}

} // namespace

BootCom::BootCom(ShellForms& forms, AdminPanelShared& shared)
    : m_forms(forms), m_model(forms.Functions().State(), shared) {
    setObjectName("BootCom");
    setCaption("Reboot Components");
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    SetFormFace(*this);
    setTwipsSize(7125, 2520);

    Frame1 = new platform::PackFrame(this);
    Frame1->setObjectName("Frame1");
    placeTwips(*Frame1, 120, 120, 5865, 2130);
    ResetSCA = Button(Frame1, "ResetSCA", "Reset Scanning Module", 240, 300, 2655);
    ObjBoot = Button(Frame1, "ObjBoot", "Reload Objectives from DB", 3000, 300, 2655);
    Label2 = Caption(Frame1, "Zoom", 240, 1035, 975);
    Label2->setObjectName("Label2");
    EdZoom = Box(Frame1, "EdZoom", 1260, 1035, 1455);
    Cmd1to1 = Button(Frame1, "Cmd1to1", "1", 2835, 990, 495);
    LRotation = Caption(Frame1, "Rotation", 240, 1575, 975);
    LRotation->setObjectName("LRotation");
    EdRotation = Box(Frame1, "EdRotation", 1260, 1575, 1455);
    CmdZeroRotation = Button(Frame1, "CmdZeroRotation", "0", 2835, 1530, 495);
    Close = Button(this, "Close", "Close", 6105, 180, 900);

    m_model.SetChanged([this] { Refresh(); });
    connect(ResetSCA, &platform::PackButton::clicked, this,
            [this] { BootComGuard("ResetSCA", [this] { m_model.ResetSCA_Click(); }); });
    connect(ObjBoot, &platform::PackButton::clicked, this,
            [this] { BootComGuard("ObjBoot", [this] { m_model.ObjBoot_Click(); }); });
    connect(Cmd1to1, &platform::PackButton::clicked, this,
            [this] { BootComGuard("Cmd1to1", [this] { m_model.Cmd1to1_Click(); }); });
    connect(CmdZeroRotation, &platform::PackButton::clicked, this, [this] {
        BootComGuard("CmdZeroRotation", [this] { m_model.CmdZeroRotation_Click(); });
    });
    // Only Enter takes a typed value; the other keys type as usual.
    EdZoom->setKeyPressHandler([this](int& key) {
        if (key != kEnter)
            return;
        key = 0;
        BootComGuard("EdZoom", [this] { m_model.EdZoomEnter(EdZoom->text().toStdString()); });
    });
    EdRotation->setKeyPressHandler([this](int& key) {
        if (key != kEnter)
            return;
        key = 0;
        BootComGuard("EdRotation",
                     [this] { m_model.EdRotationEnter(EdRotation->text().toStdString()); });
    });
    connect(Close, &platform::PackButton::clicked, this, [this] { (void)unload(); });
}

void BootCom::ShowZoomAndRotation() {
    m_model.ShowZoomAndRotation();
}

void BootCom::Refresh() {
    EdZoom->setText(QString::fromStdString(m_model.Shown().zoom));
    EdRotation->setText(QString::fromStdString(m_model.Shown().rotation));
}

void BootCom::onLoad() {
    RestoreFormPosition(*this, m_forms.Functions().State());
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
    SetFormIcon(*this);
    m_model.Load();
}

void BootCom::onUnload(bool& /*cancel*/, UnloadMode /*mode*/) {
    SaveFormPosition(*this, m_forms.Functions().State());
    m_model.Unload();
}

void BootCom::onDeactivate() {
    if (isLoaded())
        SaveFormPosition(*this, m_forms.Functions().State());
}

} // namespace kyr710
