// The face and style lists of the print settings' font dialog.
#include <data-server/printing/ui/print_font_dialog.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QListWidget>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <tuple>

namespace ostra {
namespace {

int Template() {
    using namespace platform;
    if (LoadDialogTemplateCopy(kPrintFontTemplate))
        return kPrintFontTemplate;
    DialogTemplate t;
    t.cx = 260;
    t.cy = 130;
    t.title = "Font";
    const std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    const std::uint32_t tab = visible | WS_TABSTOP;
    // The size and sample of a font dialog stay hidden: the settings keep their own size.
    t.items = {
        {kStaticClass, "&Font:", 1088, 5, 5, 120, 9, visible, 0, {}},
        {kListBoxClass, "", int(kFontFaceList), 5, 15, 120, 108, tab, 0, {}},
        {kStaticClass, "Font st&yle:", 1089, 130, 5, 75, 9, visible, 0, {}},
        {kListBoxClass, "", int(kFontStyleList), 130, 15, 75, 108, tab, 0, {}},
        {kStaticClass, "&Size:", int(kFontSizeLabel), 210, 60, 45, 9, WS_CHILD, 0, {}},
        {kListBoxClass, "", int(kFontSizeList), 210, 70, 45, 50, WS_CHILD, 0, {}},
        {kStaticClass, "AaBbYyZz", int(kFontSample), 130, 110, 100, 12, WS_CHILD, 0, {}},
        {kButtonClass, "OK", int(kIdOk), 210, 15, 45, 14, tab | BS_DEFPUSHBUTTON, 0, {}},
        {kButtonClass, "Cancel", int(kIdCancel), 210, 33, 45, 14, tab, 0, {}},
    };
    registerDialogTemplate(kPrintFontTemplate, t);
    return kPrintFontTemplate;
}

QListWidget* List(const QWidget* dialog, unsigned id) {
    return qobject_cast<QListWidget*>(platform::findControl(dialog, int(id)));
}

// The family whose styles a face has: itself when installed, else the one it resolves to.
QString FamilyOf(const QString& face) {
    if (QFontDatabase::families().contains(face, Qt::CaseInsensitive))
        return face;
    return QFontInfo(QFont(face)).family();
}

// How far a style is from the font's weight and slant.
int StyleDistance(const QString& family, const QString& style, const LOGFONT& font) {
    const int slant = QFontDatabase::italic(family, style) == (font.lfItalic != 0) ? 0 : 10000;
    const int weight = font.lfWeight == 0 ? 400 : font.lfWeight;
    return slant + std::abs(QFontDatabase::weight(family, style) - weight);
}

} // namespace

CPrintFontDialog::CPrintFontDialog(const LOGFONT& font, QWidget* owner)
    : CExtendedDialog(Template(), owner), m_font(font) {}

QStringList CPrintFontDialog::OfferedFaces(const QString& current) {
    QStringList faces;
    for (const QString& family : QFontDatabase::families()) {
        // No bitmap faces, no faces of the program's own, no vertical faces.
        if (!QFontDatabase::isSmoothlyScalable(family) || QFontDatabase::isPrivateFamily(family) ||
            family.startsWith('@'))
            continue;
        // A face installed by several foundries is offered once, by its name alone.
        faces.append(family.section(QStringLiteral(" ["), 0, 0));
    }
    faces.sort(Qt::CaseInsensitive);
    faces.removeDuplicates();
    if (!current.isEmpty() && !faces.contains(current, Qt::CaseInsensitive))
        faces.prepend(current);
    return faces;
}

bool CPrintFontDialog::OnInitDialog() {
    if (!CExtendedDialog::OnInitDialog())
        return false;
    QListWidget* faces = List(this, kFontFaceList);
    QListWidget* styles = List(this, kFontStyleList);
    if (faces == nullptr || styles == nullptr)
        return false;
    const QString current = QString::fromStdString(FaceNameOf(m_font));
    faces->addItems(OfferedFaces(current));
    const auto found = faces->findItems(current, Qt::MatchFixedString);
    faces->setCurrentItem(found.isEmpty() ? faces->item(0) : found.front());
    fillStyles();
    connect(faces, &QListWidget::currentRowChanged, this, [this] { fillStyles(); });
    return true;
}

void CPrintFontDialog::fillStyles() {
    QListWidget* faces = List(this, kFontFaceList);
    QListWidget* styles = List(this, kFontStyleList);
    if (faces == nullptr || styles == nullptr || faces->currentItem() == nullptr)
        return;
    const QString family = FamilyOf(faces->currentItem()->text());
    styles->clear();
    // Light to heavy, upright before slanted, plain names ("Bold") before variants of them.
    QStringList names = QFontDatabase::styles(family);
    std::sort(names.begin(), names.end(), [&family](const QString& a, const QString& b) {
        const auto key = [&family](const QString& s) {
            return std::tuple(QFontDatabase::weight(family, s), QFontDatabase::italic(family, s),
                              s.size(), s);
        };
        return key(a) < key(b);
    });
    styles->addItems(names);
    // The style nearest to the font's weight and slant.
    int best = -1;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < styles->count(); ++i) {
        const int distance = StyleDistance(family, styles->item(i)->text(), m_font);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    styles->setCurrentRow(best);
}

bool CPrintFontDialog::takeChoice() {
    const QListWidget* faces = List(this, kFontFaceList);
    const QListWidget* styles = List(this, kFontStyleList);
    if (faces == nullptr || faces->currentItem() == nullptr)
        return false;
    const QString face = faces->currentItem()->text();
    SetFaceName(m_font, face.toStdString());
    if (styles != nullptr && styles->currentItem() != nullptr) {
        const QString family = FamilyOf(face);
        const QString style = styles->currentItem()->text();
        if (const int weight = QFontDatabase::weight(family, style); weight > 0)
            m_font.lfWeight = weight;
        m_font.lfItalic = QFontDatabase::italic(family, style) ? 1 : 0;
    }
    return true;
}

bool CPrintFontDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    // OK without a face keeps the dialog open, as nothing could be taken.
    if (id == kIdOk && !takeChoice())
        return true;
    return CExtendedDialog::OnCommand(id, notification, control);
}

} // namespace ostra
