// A code pane with its margin of line numbers, break points and the paused-line marker.
#include <platform/macro/ui/code_pane.h>

#include <platform/macro/ui/basic_highlighter.h>

#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>

#include <algorithm>

namespace platform::macro::ui {

namespace {

// Edits one module's source and keeps the model told of what changes. Each change of the document
// becomes a line edit for the model, and the model's break lines come back as line backgrounds and
// as dots in the margin. The margin is a child widget that hands its painting and clicks back to
// the pane. Break points live in the model, the paused line in the pane, and both are drawn again
// whenever either changes through the pane. Text that is loaded passes the same change signal as
// typing, so a flag keeps it from being reported as an edit.
constexpr int kMarkWidth = 16; // the column of break point dots and the paused-line arrow
constexpr int kNumberGap = 6;

QColor breakPointColour() {
    return {200, 24, 24};
}
QColor breakLineBackground() {
    return {250, 218, 218};
}
QColor pausedColour() {
    return {255, 222, 0};
}
QColor pausedLineBackground() {
    return {255, 244, 150};
}

// Holds no state of its own. The block geometry needed to draw or to find a line is protected in
// QPlainTextEdit, so the work is done by the pane's methods.
class Margin final : public QWidget {
public:
    explicit Margin(CodePane& pane) : QWidget(&pane), m_pane(pane) {}

protected:
    void paintEvent(QPaintEvent* event) override { m_pane.paintMargin(event); }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            m_pane.marginClicked(static_cast<int>(event->position().y()));
        }
    }

private:
    CodePane& m_pane;
};

} // namespace

CodePane::CodePane(MacroEditorModel& model, ModuleKey key, QWidget* parent)
    : QPlainTextEdit(parent), m_model(model), m_key(std::move(key)),
      m_highlighter(new BasicHighlighter(document())), m_margin(new Margin(*this)) {
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Four columns of the fixed font; it has to follow setFont, since the metrics are those of the
    // font set by then.
    setTabStopDistance(4 * fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    // Uses m_key, as `key` was moved from in the initialiser list.
    m_model.openPane(m_key);
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) {
                contentsChanged(position, removed, added);
            });
    connect(this, &QPlainTextEdit::blockCountChanged, this,
            [this](int) { setViewportMargins(marginWidth(), 0, 0, 0); });
    // A non-zero dy is a scroll: the margin's pixels move along and just the uncovered strip is
    // painted. Otherwise the same band of rows as in the text is painted again.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy != 0) {
            m_margin->scroll(0, dy);
        } else {
            m_margin->update(0, rect.y(), m_margin->width(), rect.height());
        }
    });
    setViewportMargins(marginWidth(), 0, 0, 0);
}

CodePane::~CodePane() = default;

void CodePane::load(const std::string& source) {
    // setPlainText sends contentsChange before it returns, and contentsChanged must not take that
    // for typing.
    m_loading = true;
    setPlainText(QString::fromStdString(source));
    m_loading = false;
    // contentsChanged returned early during the load, so the count that the next edit is measured
    // against is set here.
    m_blocks = document()->blockCount();
    updateMarks();
}

std::string CodePane::source() const {
    return toPlainText().toStdString();
}

int CodePane::cursorLine() const {
    return textCursor().blockNumber() + 1;
}

void CodePane::goTo(int line, int column) {
    const QTextBlock block = document()->findBlockByNumber(std::max(0, line - 1));
    if (!block.isValid()) {
        return;
    }
    QTextCursor cursor(block);
    // A block's length counts its separator: a line of 5 characters has length 6, so the move is
    // held to 0..5 and column 99 lands at the line's end.
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor,
                        std::clamp(column - 1, 0, std::max(0, block.length() - 1)));
    setTextCursor(cursor);
    centerCursor();
}

void CodePane::setPausedLine(int line) {
    m_pausedLine = line;
    if (line > 0) {
        goTo(line);
    }
    updateMarks();
}

void CodePane::toggleBreakPointAt(int line) {
    if (line < 1 || line > document()->blockCount()) {
        return;
    }
    (void)m_model.toggleBreakPoint(m_key, line);
    updateMarks();
}

int CodePane::marginWidth() const {
    // At least three digits are reserved, so the text does not shift sideways until the module
    // reaches 1000 lines.
    const int digits =
        static_cast<int>(std::to_string(std::max(1, document()->blockCount())).size());
    return kMarkWidth + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(3, digits) +
           kNumberGap;
}

void CodePane::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    m_margin->setGeometry(QRect(area.left(), area.top(), marginWidth(), area.height()));
}

// The block geometry is in viewport coordinates; the margin starts at the same top, so y carries
// over unchanged.
QRect CodePane::marginRectOfLine(int line) const {
    const QTextBlock block = document()->findBlockByNumber(line - 1);
    if (!block.isValid() || !block.isVisible()) {
        return {};
    }
    const QRectF geometry = blockBoundingGeometry(block).translated(contentOffset());
    if (geometry.bottom() < 0 || geometry.top() > viewport()->height()) {
        return {};
    }
    return QRect(0, static_cast<int>(geometry.top()), marginWidth(),
                 static_cast<int>(geometry.height()));
}

void CodePane::paintMargin(QPaintEvent* event) {
    QPainter painter(m_margin);
    painter.fillRect(event->rect(), QColor(240, 240, 240));
    painter.setRenderHint(QPainter::Antialiasing);
    const std::vector<int> breaks = m_model.breakLines(m_key);
    const int numberRight = m_margin->width() - kNumberGap / 2;
    QTextBlock block = firstVisibleBlock();
    double top = blockBoundingGeometry(block).translated(contentOffset()).top();
    // Walks down from the first visible block and stops below the painted area. `top` advances by
    // each block's height whether or not the block is drawn, or the later lines would be
    // misplaced.
    while (block.isValid() && top <= event->rect().bottom()) {
        const double height = blockBoundingRect(block).height();
        const int line = block.blockNumber() + 1;
        if (block.isVisible() && top + height >= event->rect().top()) {
            const int lineHeight = fontMetrics().height();
            painter.setPen(QColor(128, 128, 128));
            painter.drawText(
                QRect(kMarkWidth, static_cast<int>(top), numberRight - kMarkWidth, lineHeight),
                Qt::AlignRight | Qt::AlignVCenter, QString::number(line));
            const QPointF centre(kMarkWidth / 2.0, top + lineHeight / 2.0);
            // The binary search relies on breakLines giving its lines in ascending order.
            if (std::binary_search(breaks.begin(), breaks.end(), line)) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(breakPointColour());
                painter.drawEllipse(centre, 5.5, 5.5);
            }
            if (line == m_pausedLine) {
                QPainterPath arrow;
                arrow.moveTo(centre.x() - 6, centre.y() - 4);
                arrow.lineTo(centre.x(), centre.y() - 4);
                arrow.lineTo(centre.x(), centre.y() - 7);
                arrow.lineTo(centre.x() + 7, centre.y());
                arrow.lineTo(centre.x(), centre.y() + 7);
                arrow.lineTo(centre.x(), centre.y() + 4);
                arrow.lineTo(centre.x() - 6, centre.y() + 4);
                arrow.closeSubpath();
                painter.setPen(QPen(Qt::black, 1));
                painter.setBrush(pausedColour());
                painter.drawPath(arrow);
            }
        }
        block = block.next();
        top += height;
    }
}

void CodePane::marginClicked(int y) {
    QTextBlock block = firstVisibleBlock();
    double top = blockBoundingGeometry(block).translated(contentOffset()).top();
    // The same walk as in paintMargin, so a click hits the line drawn there. The lower edge
    // belongs to the next line, and a click below the last line does nothing.
    while (block.isValid()) {
        const double height = blockBoundingRect(block).height();
        if (y >= top && y < top + height) {
            toggleBreakPointAt(block.blockNumber() + 1);
            return;
        }
        block = block.next();
        top += height;
    }
}

// Turns Qt's character counts into a line edit, from which the model moves its break lines.
void CodePane::contentsChanged(int position, int removed, int added) {
    (void)removed;
    if (m_loading) {
        return;
    }
    // The document has changed already: what the edit did to its lines is read from the new
    // text and the block count before it.
    QTextDocument& doc = *document();
    const int blocks = doc.blockCount();
    const QTextBlock first = doc.findBlock(position);
    // The end is held to the document's last position, as a larger one would find no block.
    const QTextBlock last = doc.findBlock(std::min(position + added, doc.characterCount() - 1));
    if (!first.isValid() || !last.isValid()) {
        m_blocks = blocks;
        return;
    }
    LineEdit edit;
    edit.line = first.blockNumber() + 1;
    edit.atLineStart = position == first.position();
    edit.insertedBreaks = last.blockNumber() - first.blockNumber();
    // Breaks removed are those inserted less the growth in blocks. Joining three lines into one
    // takes 10 blocks to 8: 0 - (8 - 10) = 2. Pressing Enter takes 10 to 11: 1 - (11 - 10) = 0.
    edit.removedBreaks = std::max(0, edit.insertedBreaks - (blocks - m_blocks));
    // True when text of the last touched line remains behind the edit. With a line at position 20
    // holding 5 characters, the text ends at 25: an edit ending at 23 keeps a tail, one ending at
    // 25 does not.
    edit.tailKept = last.position() + last.length() - 1 > position + added;
    m_blocks = blocks;
    m_model.edited(m_key, edit);
    updateMarks();
    if (m_edited) {
        m_edited();
    }
}

void CodePane::updateMarks() {
    QList<QTextEdit::ExtraSelection> marks;
    const auto markLine = [&](int line, const QColor& background) {
        const QTextBlock block = document()->findBlockByNumber(line - 1);
        if (!block.isValid()) {
            return;
        }
        QTextEdit::ExtraSelection mark;
        // The cursor selects nothing; the full-width property is what makes the background cover
        // the line.
        mark.cursor = QTextCursor(block);
        mark.format.setBackground(background);
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks.append(mark);
    };
    for (const int line : m_model.breakLines(m_key)) {
        // The paused line's background takes precedence over the break point's; the margin still
        // draws both the dot and the arrow.
        if (line != m_pausedLine) {
            markLine(line, breakLineBackground());
        }
    }
    if (m_pausedLine > 0) {
        markLine(m_pausedLine, pausedLineBackground());
    }
    setExtraSelections(marks);
    m_margin->update();
}

} // namespace platform::macro::ui
