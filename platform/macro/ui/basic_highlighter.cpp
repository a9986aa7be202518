// The colours of a code pane, from the engine's line colouring.
#include <platform/macro/ui/basic_highlighter.h>

#include <string_view>

namespace platform::macro::ui {

// Gives each kind of stretch a colour, turns the colours into text formats once at construction,
// and lays those formats over a block whenever Qt asks for it to be coloured.
QColor syntaxColour(SyntaxKind kind) {
    switch (kind) {
    case SyntaxKind::Keyword:
        return {0, 0, 176};
    case SyntaxKind::String:
        return {163, 21, 21};
    case SyntaxKind::Comment:
        return {0, 128, 0};
    case SyntaxKind::Number:
        return {128, 64, 0};
    }
    return Qt::black;
}

BasicHighlighter::BasicHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
    for (const SyntaxKind kind :
         {SyntaxKind::Keyword, SyntaxKind::String, SyntaxKind::Comment, SyntaxKind::Number}) {
        m_formats[static_cast<int>(kind)].setForeground(syntaxColour(kind));
    }
}

void BasicHighlighter::highlightBlock(const QString& text) {
    ++m_coloured;
    // QString holds UTF-16, so the view reads its units in place. It is valid while `text` lives,
    // and offsets into it are the positions setFormat counts in.
    const std::u16string_view line(reinterpret_cast<const char16_t*>(text.utf16()),
                                   static_cast<std::size_t>(text.size()));
    colourLine(line, m_spans);
    for (const SyntaxSpan& span : m_spans) {
        setFormat(static_cast<int>(span.start), static_cast<int>(span.length),
                  m_formats[static_cast<int>(span.kind)]);
    }
}

} // namespace platform::macro::ui
