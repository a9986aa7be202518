// Message dialogs: button sets, layout, painting, the info dialog's condition timer, and boxes
// asked for by other threads.
#include <data-server/ui/message_dialog.h>

#include <data-server/ui/ui_texts.h>

#include <platform/base/answers.h>
#include <platform/sync/message_queue.h>
#include <platform/ui/control_id.h>
#include <platform/ui/gdi_drawing.h>
#include <platform/ui/noninteractive.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <array>
#include <memory>

namespace ostra {
namespace {

using platform::DialogItem;
using platform::DialogTemplate;

// Button sets by the type's low four bits; defaults for none / DEFBUTTON2 / DEFBUTTON3.
struct ButtonSetRow {
    std::array<int, 3> ids;
    int count;
    std::array<int, 3> defaults;
};

const ButtonSetRow& buttonSetRow(unsigned type) {
    static const ButtonSetRow ok{
        {platform::IDOK, 0, 0}, 1, {platform::IDOK, platform::IDOK, platform::IDOK}};
    static const std::array<ButtonSetRow, 16> rows = [] {
        std::array<ButtonSetRow, 16> r;
        r.fill(ok);
        r[1] = {{platform::IDOK, platform::IDCANCEL, 0},
                2,
                {platform::IDOK, platform::IDCANCEL, platform::IDOK}};
        r[2] = {{platform::IDABORT, platform::IDRETRY, platform::IDIGNORE},
                3,
                {platform::IDABORT, platform::IDRETRY, platform::IDIGNORE}};
        r[3] = {{platform::IDYES, platform::IDNO, platform::IDCANCEL},
                3,
                {platform::IDYES, platform::IDNO, platform::IDCANCEL}};
        r[4] = {{platform::IDYES, platform::IDNO, 0},
                2,
                {platform::IDYES, platform::IDNO, platform::IDYES}};
        r[5] = {{platform::IDRETRY, platform::IDCANCEL, 0},
                2,
                {platform::IDRETRY, platform::IDCANCEL, platform::IDRETRY}};
        r[15] = {{platform::IDYES, kIdYesToAll, platform::IDNO},
                 3,
                 {platform::IDYES, kIdYesToAll, platform::IDNO}};
        return r;
    }();
    return rows[type & 0xF];
}

// The dialog's buttons in their row, left to right; the first and the last give the row's
// extent.
struct RowButton {
    int id;
    const char* text;
};
constexpr RowButton kRowButtons[] = {
    {platform::IDYES, "&Yes"},     {platform::IDNO, "&No"},         {platform::IDOK, "&OK"},
    {platform::IDABORT, "&Abort"}, {platform::IDRETRY, "&Retry"},   {platform::IDCANCEL, "&Cancel"},
    {kIdYesToAll, "Yes to &All"},  {platform::IDIGNORE, "&Ignore"},
};
constexpr int kIconStaticId = 5001;

void registerMessageTemplates() {
    static bool done = false;
    if (done)
        return;
    done = true;
    DialogTemplate box;
    box.cx = 360;
    box.cy = 70;
    box.title = "Message";
    box.items.push_back({platform::kStaticClass,
                         "",
                         kIconStaticId,
                         7,
                         7,
                         21,
                         20,
                         platform::WS_CHILD | platform::WS_VISIBLE,
                         0,
                         {}});
    box.items.push_back({platform::kStaticClass,
                         "",
                         int(kMessageTextArea),
                         35,
                         7,
                         120,
                         20,
                         platform::WS_CHILD,
                         0,
                         {}});
    int x = 7;
    for (const RowButton& b : kRowButtons) {
        box.items.push_back({platform::kButtonClass,
                             b.text,
                             b.id,
                             x,
                             45,
                             40,
                             14,
                             platform::WS_CHILD | platform::WS_VISIBLE | platform::WS_TABSTOP,
                             0,
                             {}});
        x += 44;
    }
    platform::registerDialogTemplate(kMessageDialogTemplate, box);

    DialogTemplate info;
    info.cx = 200;
    info.cy = 90;
    info.title = "Info message ...";
    info.items.push_back({platform::kStaticClass,
                          "",
                          kIconStaticId,
                          7,
                          7,
                          21,
                          20,
                          platform::WS_CHILD | platform::WS_VISIBLE,
                          0,
                          {}});
    info.items.push_back({platform::kStaticClass,
                          "",
                          int(kInfoTextArea),
                          35,
                          7,
                          150,
                          45,
                          platform::WS_CHILD,
                          0,
                          {}});
    info.items.push_back({platform::kButtonClass,
                          "OK",
                          platform::IDOK,
                          75,
                          65,
                          50,
                          14,
                          platform::WS_CHILD | platform::WS_VISIBLE | platform::WS_TABSTOP |
                              platform::BS_DEFPUSHBUTTON,
                          0,
                          {}});
    platform::registerDialogTemplate(kInfoMessageTemplate, info);
}

QSize measureLines(const std::vector<std::string>& lines, const QFont& font) {
    const QFontMetrics metrics(font);
    int width = 0, height = 0;
    for (const std::string& line : lines) {
        const QString text = QString::fromStdString(line.empty() ? " " : line);
        width = std::max(width, line.empty() ? 0 : metrics.horizontalAdvance(text));
        height += metrics.height();
    }
    return QSize(width, height);
}

void paintLines(QPainter& painter, const std::vector<std::string>& lines, QPoint origin,
                const QFont& font) {
    const QFontMetrics metrics(font);
    painter.setFont(font);
    int y = origin.y();
    for (const std::string& line : lines) {
        if (!line.empty())
            painter.drawText(QPoint(origin.x(), y + metrics.ascent()),
                             QString::fromStdString(line));
        y += metrics.height();
    }
}

std::string productName() {
    return LoadUiText(kTextProductName);
}

} // namespace

MessageButtons messageButtonsFor(unsigned type) {
    const ButtonSetRow& row = buttonSetRow(type);
    MessageButtons buttons;
    buttons.ids.assign(row.ids.begin(), row.ids.begin() + row.count);
    const unsigned def = (type & platform::MB_DEFMASK) >> 8;
    buttons.defaultId = row.defaults[def < 3 ? def : 0];
    return buttons;
}

std::vector<std::string> measuredLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        lines.emplace_back(
            text.substr(start, end == std::string_view::npos ? text.npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> paintedLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r') {
            current += c;
            continue;
        }
        // "\r\n" and "\n\r" end one line, as do "\n" and "\r" alone.
        if (i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r') && text[i + 1] != c)
            ++i;
        lines.push_back(std::move(current));
        current.clear();
    }
    lines.push_back(std::move(current));
    return lines;
}

MessageLayout computeMessageLayout(const MessageLayoutInput& in, QSize textSize, unsigned type) {
    MessageLayout out;
    const MessageButtons buttons = messageButtonsFor(type);
    const int w = in.buttonWidth;
    const int rowWidth = in.rowRight - in.rowLeft;
    const int gap = (rowWidth - 8 * w) / 7;
    const int n = int(buttons.ids.size());
    const int group = n * w + (n - 1) * gap;
    const int textLeft = in.textArea.x();
    const int textRight = textLeft + in.textArea.width();
    int dialogWidth = in.dialogSize.width();
    int dialogHeight = in.dialogSize.height();
    QRect area = in.textArea;
    int groupLeft = 0;
    if (in.rowLeft + group <= textLeft + textSize.width()) {
        const int newRight = textLeft + textSize.width();
        dialogWidth += newRight - textRight;
        area.setWidth(textSize.width());
        groupLeft = (in.rowLeft + textLeft + textSize.width() - group) / 2;
    } else {
        dialogWidth += in.rowLeft + group - in.rowRight;
        groupLeft = in.rowLeft;
        area.moveLeft((textLeft + in.rowLeft + group - textSize.width()) / 2);
        area.setWidth(textSize.width());
    }
    int buttonTop = in.buttonTop;
    if (textSize.height() > area.height()) {
        const int grow = textSize.height() - area.height();
        area.setHeight(textSize.height());
        dialogHeight += grow;
        buttonTop += grow;
    }
    int x = groupLeft;
    for (int id : buttons.ids) {
        out.buttons.emplace_back(id, QRect(x, buttonTop, w, in.buttonHeight));
        x += w + gap;
    }
    out.textArea = area;
    out.dialogSize = QSize(dialogWidth, dialogHeight);
    out.defaultId = buttons.defaultId;
    return out;
}

// --- CMessageDialog ----------------------------------------------------------------------------

CMessageDialog::CMessageDialog(QWidget* owner)
    : CExtendedDialog((registerMessageTemplates(), kMessageDialogTemplate), owner) {}

int CMessageDialog::ShowMessage(const char* text, unsigned type, std::string_view caption) {
    if (!text)
        return 0;
    m_text = text;
    m_caption = std::string(caption);
    m_type = type;
    if (!platform::isNonInteractive()) {
        const int result = DoModal();
        return m_layoutFailed ? 0 : result;
    }
    // Nobody can press a button: lay the box out as it would be shown, then answer with the
    // preset for its caption or text, else the default answer, else its default button.
    if (!ensureCreated())
        return -1;
    if (m_layoutFailed)
        return 0;
    const MessageButtons buttons = messageButtonsFor(type);
    int answer =
        platform::takePresetAnswer(boxCaption(), m_text).value_or(platform::defaultAnswer());
    if (std::find(buttons.ids.begin(), buttons.ids.end(), answer) == buttons.ids.end())
        answer = buttons.defaultId;
    platform::logDialog({"box", boxCaption(), m_text, answer, {}});
    return answer;
}

std::string CMessageDialog::boxCaption() const {
    return m_caption.empty() ? productName() : m_caption;
}

bool CMessageDialog::OnInitDialog() {
    setWindowTitle(QString::fromStdString(boxCaption()));
    CDialogControlManager& manager = controlManager();
    QWidget* first = platform::findControl(this, platform::IDYES);
    QWidget* last = platform::findControl(this, platform::IDIGNORE);
    QWidget* area = platform::findControl(this, int(kMessageTextArea));
    if (!first || !last || !area) {
        m_layoutFailed = true;
        EndDialog(0);
        return false;
    }
    MessageLayoutInput in;
    in.textArea = manager.GetItemRect(this, kMessageTextArea);
    const QRect firstRect = manager.GetItemRect(this, platform::IDYES);
    const QRect lastRect = manager.GetItemRect(this, platform::IDIGNORE);
    in.rowLeft = firstRect.x();
    in.rowRight = lastRect.x() + lastRect.width();
    in.buttonWidth = lastRect.width();
    in.buttonTop = lastRect.y();
    in.buttonHeight = lastRect.height();
    in.dialogSize = size();
    const QSize textSize = measureLines(measuredLines(m_text), QApplication::font());
    m_layout = computeMessageLayout(in, textSize, m_type);

    area->setGeometry(m_layout.textArea);
    for (const RowButton& b : kRowButtons) {
        auto* button = qobject_cast<QPushButton*>(platform::findControl(this, b.id));
        if (!button)
            continue;
        button->setDefault(false);
        button->setAutoDefault(false);
        auto placed = std::find_if(m_layout.buttons.begin(), m_layout.buttons.end(),
                                   [&](const auto& p) { return p.first == b.id; });
        const bool used = placed != m_layout.buttons.end();
        button->setVisible(used);
        button->setEnabled(used);
        if (used)
            button->setGeometry(placed->second);
    }
    if (auto* def = qobject_cast<QPushButton*>(platform::findControl(this, m_layout.defaultId))) {
        def->setDefault(true);
        def->setFocus(Qt::OtherFocusReason);
    }
    resize(m_layout.dialogSize);
    return CExtendedDialog::OnInitDialog();
}

bool CMessageDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    if (notification != BN_CLICKED)
        return CExtendedDialog::OnCommand(id, notification, control);
    if ((id >= 1 && id <= 7) || id == unsigned(kIdYesToAll)) {
        done(int(id));
        return true;
    }
    return false;
}

void CMessageDialog::paintEvent(QPaintEvent* event) {
    CExtendedDialog::paintEvent(event);
    QPainter painter(this);
    paintLines(painter, paintedLines(m_text), m_layout.textArea.topLeft(), QApplication::font());
}

// --- CInfoMessageDialog ------------------------------------------------------------------------

CInfoMessageDialog::CInfoMessageDialog()
    : CExtendedDialog((registerMessageTemplates(), kInfoMessageTemplate), nullptr) {}

CInfoMessageDialog::~CInfoMessageDialog() {
    if (m_timer)
        m_timer->stop();
}

int CInfoMessageDialog::CheckCondition() {
    return 0;
}

int CInfoMessageDialog::ShowInfo(const char* text) {
    if (!text)
        return 0;
    m_text = text;
    if (!platform::isNonInteractive()) {
        const int result = DoModal();
        if (m_initFailed)
            return 0;
        return m_endCode != 0 ? m_endCode : result;
    }
    if (!ensureCreated() || m_initFailed)
        return 0;
    // Nobody presses OK: the preset answers, else the condition if it holds now, else OK.
    const std::string caption = windowTitle().toStdString();
    int answer = platform::takePresetAnswer(caption, m_text).value_or(0);
    if (answer == 0)
        answer = CheckCondition();
    if (answer == 0)
        answer = platform::IDOK;
    if (m_timer)
        m_timer->stop();
    platform::logDialog({"box", caption, m_text, answer, {}});
    return answer;
}

bool CInfoMessageDialog::OnInitDialog() {
    CDialogControlManager& manager = controlManager();
    QWidget* area = platform::findControl(this, int(kInfoTextArea));
    QWidget* ok = platform::findControl(this, platform::IDOK);
    if (!area || !ok) {
        m_initFailed = true;
        EndDialog(0);
        return false;
    }
    QFont font("MS Sans Serif");
    font.setPixelSize(m_fontHeight);
    const QSize textSize = measureLines(measuredLines(m_text), font);
    QRect textArea = manager.GetItemRect(this, kInfoTextArea);
    QRect okRect = manager.GetItemRect(this, platform::IDOK);
    QSize dialog = size();
    if (textArea.width() < textSize.width() + 30) {
        const int grow = textSize.width() + 30 - textArea.width();
        textArea.setWidth(textArea.width() + grow);
        dialog.setWidth(dialog.width() + grow);
    }
    okRect.moveLeft(textArea.x() + (textArea.width() - okRect.width()) / 2);
    if (textArea.height() < textSize.height() + 30) {
        const int grow = textSize.height() + 30 - textArea.height();
        textArea.setHeight(textArea.height() + grow);
        dialog.setHeight(dialog.height() + grow);
        okRect.translate(0, grow);
    }
    ok->setGeometry(okRect);
    area->setGeometry(textArea);
    m_textArea = textArea;
    resize(dialog);
    m_timer = new QTimer(this);
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &CInfoMessageDialog::onTimer);
    m_timer->start();
    return CExtendedDialog::OnInitDialog();
}

void CInfoMessageDialog::onTimer() {
    const int result = CheckCondition();
    if (result == 0)
        return;
    m_timer->stop();
    m_endCode = result;
    done(result);
}

void CInfoMessageDialog::paintEvent(QPaintEvent* event) {
    CExtendedDialog::paintEvent(event);
    QPainter painter(this);
    platform::DrawEdge(painter, m_textArea, platform::Edge::Sunken);
    const QRect inside = m_textArea.adjusted(2, 2, -2, -2);
    platform::FillRectColor(painter, inside, platform::GetSysColor(platform::SysColor::BtnShadow));
    painter.setPen(Qt::white);
    paintLines(painter, paintedLines(m_text), inside.topLeft() + QPoint(10, 10), font());
}

// --- Boxes from any thread ---------------------------------------------------------------------

int DataServerMessageBox(std::string_view text, unsigned type, std::int64_t startBoundMs) {
    const std::string copy(text);
    platform::MessageQueue& queue = platform::uiQueue();
    if (!QCoreApplication::instance())
        return 0; // no UI in this process
    if (queue.isOwnerThread() ||
        QThread::currentThread() == QCoreApplication::instance()->thread()) {
        CMessageDialog box;
        return box.ShowMessage(copy.c_str(), type);
    }
    // A window is never made on this thread: the UI thread runs the box while this one waits.
    auto answer = std::make_shared<int>(0);
    const platform::Status status = queue.invoke(
        [answer, copy, type] {
            CMessageDialog box;
            *answer = box.ShowMessage(copy.c_str(), type);
        },
        startBoundMs);
    return status.ok() ? *answer : 0;
}

} // namespace ostra
