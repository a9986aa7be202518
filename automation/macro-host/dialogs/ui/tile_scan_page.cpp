// The tile scan page.
#include <automation/macro-host/dialogs/ui/tile_scan_page.h>

#include <automation/macro-host/dialogs/dialog_services.h>
#include <automation/macro-host/dialogs/ui/dialog_layout.h>
#include <automation/macro-host/dialogs/ui/guarded_handler.h>
#include <automation/macro-host/dialogs/ui/kyr_controls.h>
#include <automation/macro-host/dialogs/ui/stage_page.h>
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/data-server-objects/kyr_root.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/up_down_control.h>

#include <QDebug>
#include <QIntValidator>
#include <QLineEdit>

namespace kyr7vba {

namespace {

using K = ControlKind;

constexpr int kTileScanPageColumn = kStageButtonColumnX;
constexpr int kTileScanPageButton = kStageButtonWidth;

// The fields are id, kind, caption, then x, y, width and height. Id 0 marks plain labels that the
// page does not look up again, and the empty captions are filled by ShowModel. The room right of
// each edit belongs to its spin control: the first edit ends at 68 + 22 = 90, and a spin 10 wide
// ends at 100, before the "x" at 104.
constexpr ControlSpec kTileScanPageControls[] = {
    {kTileFrameId, K::KyrFrame, "Tile Scan", 4, 2, 176, 80},
    {0, K::Label, "Tile Numbers", 10, 14, 56, 9},
    {kTilesXId, K::Edit, "1", 68, 12, 22, 12},
    {1124, K::KyrStatic, "x", 104, 14, 8, 9},
    {kTilesYId, K::Edit, "1", 114, 12, 22, 12},
    {1123, K::KyrStatic, "tiles", 150, 14, 22, 9},
    {0, K::Label, "Tile Size", 10, 32, 46, 9},
    {kTileWidthPxId, K::KyrStatic, "", 58, 32, 60, 9},
    {kTileHeightPxId, K::KyrStatic, "", 119, 32, 60, 9},
    {0, K::Label, "Frame Size", 10, 46, 46, 9},
    {kTotalWidthPxId, K::KyrStatic, "", 58, 46, 60, 9},
    {kTotalHeightPxId, K::KyrStatic, "", 119, 46, 60, 9},
    // The frame's size in µm takes the whole row below: 15 tiles of a millimetre are long.
    {kTotalWidthUmId, K::KyrStatic, "", 10, 60, 84, 9},
    {kTotalHeightUmId, K::KyrStatic, "", 96, 60, 83, 9},
    {kTileMarkId, K::KyrOptionButton, "&Mark", kTileScanPageColumn, 42, kTileScanPageButton, 14},
    {kTileMoveToId, K::KyrOptionButton, "&Move To", kTileScanPageColumn, 60, kTileScanPageButton,
     14},
};

// Each edit with its spin control. ShowModel takes kTilesXId as the X count and any other edit
// here as the Y count.
constexpr std::pair<int, int> kSpins[] = {{kTilesXId, kTilesXSpinId}, {kTilesYId, kTilesYSpinId}};

} // namespace

// Builds and wires the controls only. The model comes in OnInitDialog, and until then Handle and
// TileNumbersEdited return at once, so signals raised in between have no effect.
CTileScanPage::CTileScanPage(const IDialogServices& services, QWidget* dialog)
    : CKyrDialogPage(dialog), m_services(services) {
    CreateControls(*this, 241, 85, kTileScanPageControls);
    for (const auto& [editId, spinId] : kSpins) {
        auto* edit = Control<QLineEdit>(*this, editId);
        // Only 1 to 15 can be typed; an empty edit changes nothing until a number stands in it.
        edit->setValidator(new QIntValidator(kMinTiles, kMaxTiles, edit));
        auto* spin = new platform::UpDownControl(this);
        platform::setControlId(*spin, spinId);
        const QRect at = edit->geometry();
        // QRect::right() is the last column inside the edit, so + 1 puts the spin directly against
        // it.
        spin->setGeometry(at.right() + 1, at.top(),
                          platform::dialogUnitsToPixels(0, 0, 10, 12).width(), at.height());
        // The spin writes only the edit's text. The edit's textChanged then carries the number to
        // the model, so typing and spinning take the same path.
        connect(spin, &platform::UpDownControl::scrolled, edit,
                [edit](int position) { edit->setText(QString::number(position)); });
        connect(edit, &QLineEdit::textChanged, this, [this] { TileNumbersEdited(); });
    }
    connect(Control<CKyrOptionButtonCtrl>(*this, kTileMarkId), &platform::PackOptionButton::clicked,
            this, [this](bool on) { Handle([this, on] { m_model->SetMark(on); }); });
    connect(Control<CKyrOptionButtonCtrl>(*this, kTileMoveToId),
            &platform::PackOptionButton::clicked, this,
            [this](bool on) { Handle([this, on] { m_model->SetMoveTo(on); }); });
    for (const int id : {kTileMarkId, kTileMoveToId})
        Control<CKyrOptionButtonCtrl>(*this, id)->setCheckable(true);
}

CTileScanPage::~CTileScanPage() {
    // Closed in the body, before the members are destroyed, so that the enrolment ends while
    // m_model still exists.
    m_enrolment.Close();
}

bool CTileScanPage::Create() {
    return OnInitDialog();
}

// Fails only without an application, and the page then stays without a model. A missing scan setup
// is no failure: configuration and hardware are then passed as null and the page is still set up.
bool CTileScanPage::OnInitDialog() {
    CKyr7VbaApp* application = m_services.Application();
    if (application == nullptr)
        return false;
    (void)m_enrolment.Open(application);
    for (const auto& [editId, spinId] : kSpins) {
        auto* spin = Control<platform::UpDownControl>(*this, spinId);
        spin->setRange(kMinTiles, kMaxTiles);
        spin->setPosition(1);
    }
    const std::shared_ptr<IKyrRoot> root = m_services.ScanSetup();
    TileScanLinks links;
    links.dataServer = m_services.DataServer();
    links.configuration = root ? root->GetRecording() : nullptr;
    links.hardware = root ? root->GetHardware() : nullptr;
    links.events = application->EventObject().get();
    links.ui = m_services.Ui();
    links.ownerWindow = application->HostWindow();
    links.tallStand = m_services.IsTallStand();
    links.sidePort = m_services.IsSidePortStand();
    // A string_view need not end in a null character, so its length is passed along.
    links.trace = [](std::string_view text) {
        qDebug().noquote() << QByteArray(text.data(), qsizetype(text.size()));
    };
    m_model.emplace(std::move(links));
    Handle([this] { m_model->Init(); });
    ShowModel();
    return true;
}

// The way into the model for buttons, edits and events. The guard's result is dropped and the
// controls are refreshed whatever it was, so they show the state the model really has, not the one
// the user asked for.
void CTileScanPage::Handle(const std::function<void()>& handler) {
    if (!m_model)
        return;
    (void)RunGuarded(window(), handler);
    ShowModel();
}

void CTileScanPage::TileNumbersEdited() {
    if (!m_model || m_showing)
        return;
    bool okX = false;
    bool okY = false;
    const int x = Control<QLineEdit>(*this, kTilesXId)->text().toInt(&okX);
    const int y = Control<QLineEdit>(*this, kTilesYId)->text().toInt(&okY);
    // Both numbers must parse. While the user clears "3" to type "12", the empty edit leaves the
    // model at 3; "1" then sets 1 and "12" sets 12.
    if (!okX || !okY)
        return;
    Handle([this, x, y] { m_model->SetTileNumbers(x, y); });
}

void CTileScanPage::ShowModel() {
    if (!m_model)
        return;
    // setText below raises textChanged at once. Without this flag, going from 1 x 1 to 3 x 2 would
    // write the X edit first and send 3 x 1 back to the model while the Y edit still held 1.
    m_showing = true;
    const CTileScanModel& m = *m_model;
    const auto text = [this](int id, const std::string& value) {
        Control<CKyrStaticCtrl>(*this, id)->SetCaption(QString::fromStdString(value));
    };
    text(kTileWidthPxId, m.TileWidthPxText());
    text(kTileHeightPxId, m.TileHeightPxText());
    text(kTotalWidthPxId, m.TotalWidthPxText());
    text(kTotalHeightPxId, m.TotalHeightPxText());
    text(kTotalWidthUmId, m.TotalWidthUmText());
    text(kTotalHeightUmId, m.TotalHeightUmText());
    Control<CKyrOptionButtonCtrl>(*this, kTileMarkId)->setValue(m.Mark());
    Control<CKyrOptionButtonCtrl>(*this, kTileMoveToId)->setValue(m.MoveTo());
    for (const auto& [editId, spinId] : kSpins) {
        const int value = editId == kTilesXId ? m.TilesX() : m.TilesY();
        auto* edit = Control<QLineEdit>(*this, editId);
        // An edit already showing the number is left alone, since setText would move the cursor.
        // The empty edit needs its own test: it reads as 0, differs from the model's number, and
        // would be refilled while the user is typing.
        if (edit->text().toInt() != value && !edit->text().isEmpty())
            edit->setText(QString::number(value));
        // Set even when the edit is empty, so the next spin step counts from the model's number.
        Control<platform::UpDownControl>(*this, spinId)
            ->setPosition(static_cast<std::int16_t>(value));
        edit->setEnabled(m.TileNumbersEnabled());
        Control<QWidget>(*this, spinId)->setEnabled(m.TileNumbersEnabled());
    }
    m_showing = false;
}

void CTileScanPage::StartTileScan() {
    // The run goes on after this call returns; the model's Running() tells when it has ended.
    Handle([this] { m_model->StartTileScan(); });
}

void CTileScanPage::StopTileScan() {
    Handle([this] { m_model->StopTileScan(); });
}

void CTileScanPage::DialogShown(bool shown) {
    Handle([this, shown] { m_model->OnShown(shown); });
}

void CTileScanPage::OnSystemEvent(std::int32_t& eventNr, platform::Variant& /*value*/) {
    // The value is not passed on. Handle also refreshes the controls after each event, so changes
    // the model makes in response show without user input.
    Handle([&] { m_model->OnSystemEvent(eventNr); });
}

void CTileScanPage::OnPropertyEvent(std::int32_t& eventNr, std::string_view objectName,
                                    std::int32_t& propertyNr, platform::Variant& value) {
    Handle([&] { m_model->OnPropertyEvent(eventNr, objectName, propertyNr, value); });
}

} // namespace kyr7vba
