// The colours of a code pane: each block (line) is coloured on its own by the engine's line
// colouring, so that an edit re-colours its own blocks and no others. It counts the blocks it
// coloured.
#pragma once

#include <platform/macro/syntax_colouring.h>

#include <QColor>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <cstdint>
#include <vector>

namespace platform::macro::ui {

// The colour of each kind of stretch.
QColor syntaxColour(SyntaxKind kind);

class BasicHighlighter final : public QSyntaxHighlighter {
public:
    explicit BasicHighlighter(QTextDocument* document);

    // Blocks coloured since the highlighter was made.
    std::uint64_t colouredBlocks() const { return m_coloured; }

protected:
    void highlightBlock(const QString& text) override;

private:
    QTextCharFormat m_formats[4];
    std::vector<SyntaxSpan> m_spans;
    std::uint64_t m_coloured = 0;
};

} // namespace platform::macro::ui
