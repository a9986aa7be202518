// CDocuEditorView: the report view. It shows the documentation editor's screen (the cells the
// editor paints, and the caret over them while it has the focus), passes its size to the editor,
// and scrolls the report with its scroll bars, the wheel and the page keys.
#pragma once

#include <data-server/printing/documentation/docu_screen.h>

#include <QAbstractScrollArea>
#include <QString>

#include <cstdint>
#include <memory>

namespace ostra {

class CDocuEditor;
class DocuPrinter;

class CDocuEditorView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Attaches the editor to the view's screen, which starts an empty report.
    explicit CDocuEditorView(CDocuEditor& editor, QWidget* parent = nullptr);
    ~CDocuEditorView() override;

    CDocuEditor& Editor() { return m_editor; }
    const CDocuScreen& Screen() const;
    // Prints the whole report; a failure is shown in a box with the editor's message. The
    // editor's error code.
    std::int32_t PrintReport(DocuPrinter& printer, const QString& documentName);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    class ViewScreen;
    void SyncScrollBars();

    CDocuEditor& m_editor;
    std::unique_ptr<ViewScreen> m_screen;
    bool m_syncing = false;
};

} // namespace ostra
