// A code pane: one module's source in a plain text editor, coloured, with a margin of line
// numbers where a click (or F9 at the cursor) sets and clears break points, and the line a
// paused run stands at marked. Its edits go to the editor's model, whose break lines follow
// them.
#pragma once

#include <platform/macro/macro_editor_model.h>

#include <QPlainTextEdit>

#include <functional>
#include <string>

namespace platform::macro::ui {

class BasicHighlighter;

class CodePane final : public QPlainTextEdit {
public:
    CodePane(MacroEditorModel& model, ModuleKey key, QWidget* parent = nullptr);
    ~CodePane() override;
    CodePane(const CodePane&) = delete;
    CodePane& operator=(const CodePane&) = delete;

    const ModuleKey& key() const { return m_key; }
    // The module was renamed.
    void setKey(ModuleKey key) { m_key = std::move(key); }
    // Shows the module's text as it stands in the project (no edit).
    void load(const std::string& source);
    std::string source() const;

    // Lines and columns from 1.
    int cursorLine() const;
    void goTo(int line, int column = 1);
    // Marks the line a paused run stands at (0: none) and brings it into view.
    void setPausedLine(int line);
    int pausedLine() const { return m_pausedLine; }
    void toggleBreakPointAt(int line);

    BasicHighlighter& highlighter() const { return *m_highlighter; }
    QWidget* margin() const { return m_margin; }
    // Where the line stands in the pane's margin (its coordinates), or an empty rectangle when
    // it is out of view.
    QRect marginRectOfLine(int line) const;
    // Called after every edit the pane reports.
    void setEditedHandler(std::function<void()> handler) { m_edited = std::move(handler); }

    // The margin's drawing and clicks.
    void paintMargin(QPaintEvent* event);
    void marginClicked(int y);
    int marginWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void contentsChanged(int position, int removed, int added);
    void updateMarks();

    MacroEditorModel& m_model;
    ModuleKey m_key;
    BasicHighlighter* m_highlighter;
    QWidget* m_margin;
    int m_blocks = 1;
    int m_pausedLine = 0;
    bool m_loading = false;
    std::function<void()> m_edited;
};

} // namespace platform::macro::ui
