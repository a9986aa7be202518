// The "3D Renderer" dialog: its description, the probes when it opens, the choice's buttons.
#include <data-server/graphics/volume/ui/render3d_dialog.h>

#include <platform/ui/dialog_template.h>

namespace ostra {

namespace {

namespace Id = Render3dControl;

// Runs its body once per process, however many dialogs are made. The flag has no lock; it relies
// on widgets being created on the GUI thread, as Qt demands.
void RegisterRender3dTemplate() {
    using namespace platform;
    static bool done = false;
    if (done)
        return;
    done = true;
    DialogTemplate t;
    t.cx = 288;
    t.cy = 138;
    t.title = "3D Renderer";
    const std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    const std::uint32_t stop = visible | WS_TABSTOP;
    // Visibility is left out here and added per button, which is what keeps the Direct3D buttons
    // hidden. The automatic radio style moves the mark on a click, so no handler has to clear the
    // other buttons.
    const std::uint32_t radio = WS_CHILD | WS_TABSTOP | BS_AUTORADIOBUTTON;
    // Item order matters: WS_GROUP on the first radio button opens a group that lasts until the
    // next item with that style, the Ok button. All five radio buttons therefore exclude one
    // another, and an item inserted between them with WS_GROUP would split them. Captions carry id
    // -1 because nothing addresses them, while the value texts use consecutive ids from their
    // vendor id.
    t.items = {
        {kStaticClass, " Renderer", Id::kPanel, 4, 4, 280, 108, WS_CHILD, 0, {}},
        {kButtonClass,
         "OpenGl - Software",
         Id::kOpenGlSoftware,
         12,
         20,
         120,
         10,
         radio | WS_VISIBLE | WS_GROUP,
         0,
         {}},
        {kStaticClass, "Vendor :", -1, 24, 32, 44, 8, visible, 0, {}},
        {kStaticClass, "", Id::kSoftwareVendor, 72, 32, 206, 8, visible, 0, {}},
        {kStaticClass, "Renderer :", -1, 24, 42, 44, 8, visible, 0, {}},
        {kStaticClass, "", Id::kSoftwareVendor + 1, 72, 42, 206, 8, visible, 0, {}},
        {kStaticClass, "Version :", -1, 24, 52, 44, 8, visible, 0, {}},
        {kStaticClass, "", Id::kSoftwareVendor + 2, 72, 52, 206, 8, visible, 0, {}},
        {kButtonClass,
         "OpenGl - Hardware",
         Id::kOpenGlHardware,
         12,
         64,
         120,
         10,
         radio | WS_VISIBLE,
         0,
         {}},
        {kStaticClass, "Vendor :", -1, 24, 76, 44, 8, visible, 0, {}},
        {kStaticClass, "", Id::kHardwareVendor, 72, 76, 206, 8, visible, 0, {}},
        {kStaticClass, "Renderer :", -1, 24, 86, 44, 8, visible, 0, {}},
        {kStaticClass, "", Id::kHardwareVendor + 1, 72, 86, 206, 8, visible, 0, {}},
        {kStaticClass, "Version :", -1, 24, 96, 44, 8, visible, 0, {}},
        {kStaticClass, "", Id::kHardwareVendor + 2, 72, 96, 206, 8, visible, 0, {}},
        // Direct3D: in the description, never shown.
        {kButtonClass,
         "Direct3D - Software",
         Id::kDirect3dSoftware,
         150,
         20,
         120,
         10,
         radio,
         0,
         {}},
        {kButtonClass,
         "Direct3D - Hardware Rasterizer ",
         Id::kDirect3dRasterizer,
         150,
         30,
         120,
         10,
         radio,
         0,
         {}},
        {kButtonClass,
         "Direct3D - Hardware",
         Id::kDirect3dHardware,
         150,
         40,
         120,
         10,
         radio,
         0,
         {}},
        {kStaticClass, "", Id::kDirect3dSoftwareText, 150, 52, 120, 8, WS_CHILD, 0, {}},
        {kStaticClass, "", Id::kDirect3dSoftwareText + 1, 150, 62, 120, 8, WS_CHILD, 0, {}},
        {kStaticClass, "", Id::kDirect3dSoftwareText + 2, 150, 72, 120, 8, WS_CHILD, 0, {}},
        {kButtonClass,
         "&Ok",
         int(kIdOk),
         172,
         118,
         50,
         14,
         stop | BS_DEFPUSHBUTTON | WS_GROUP,
         0,
         {}},
        {kButtonClass, "&Cancel", int(kIdCancel), 230, 118, 50, 14, stop, 0, {}},
    };
    registerDialogTemplate(Id::kTemplate, t);
}

} // namespace

// The comma expression registers the template before the base constructor receives its id; the
// constructor's body would run too late for that. A null probe is allowed and makes OnInitDialog
// use a device probe of its own.
CRender3dDialog::CRender3dDialog(QWidget* owner, IRender3dProbe* probe)
    : CExtendedDialog((RegisterRender3dTemplate(), Id::kTemplate), owner), m_probe(probe) {}

bool CRender3dDialog::OnInitDialog() {
    CExtendedDialog::OnInitDialog();
    if (m_probe) {
        // Probing comes before the two loops below, which show the texts and the choice held in
        // m_state.
        m_state.Probe(*m_probe);
    } else {
        // This probe lives only to the end of the block; after it the dialog reads nothing but
        // m_state.
        CRender3dDeviceProbe devices(this);
        m_state.Probe(devices);
    }
    for (std::size_t i = 0; i < CRender3dChoice::kTextCount; ++i)
        (void)SetItemText(unsigned(CRender3dChoice::kTextIds[i]), m_state.texts[i].c_str());
    // Each button in the table is written, 1 or 0, so none keeps an earlier mark. A choice that
    // matches no entry leaves them all unchecked.
    for (const Render3dBackEnd& b : kRender3dBackEnds)
        (void)SetCheck(unsigned(b.radioId), b.choice == m_state.choice ? 1 : 0);
    return true;
}

bool CRender3dDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    // Clicks on buttons that stand for no choice, and all other notifications, go on to the base
    // class.
    if (notification == BN_CLICKED)
        if (const std::optional<std::int32_t> choice = CRender3dChoice::ChoiceOfButton(int(id))) {
            // The choice is stored at the click, before the user has pressed Ok or Cancel.
            m_state.choice = *choice;
            return true;
        }
    return CExtendedDialog::OnCommand(id, notification, control);
}

} // namespace ostra
