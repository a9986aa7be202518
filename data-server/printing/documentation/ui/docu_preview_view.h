// CDocuPreviewView: the report's page preview. It draws the editor's preview (one page of the
// layout its printer gave, scaled into the view) and turns pages with its scroll bar, the wheel
// and the page keys.
#pragma once

#include <QAbstractScrollArea>

#include <memory>

namespace ostra {

class CDocuEditor;
class CDocuScreen;
class DocuPrinter;

class CDocuPreviewView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CDocuPreviewView(CDocuEditor& editor, QWidget* parent = nullptr);
    ~CDocuPreviewView() override;

    // Lays the report out for this printer (a null printer changes nothing) and shows it.
    void SetPrinter(DocuPrinter* printer);
    // Shows the page after `first` pages (0-based), within the report.
    void ShowPage(int first);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void SyncScrollBar();

    CDocuEditor& m_editor;
    std::unique_ptr<CDocuScreen> m_bar; // the scroll bar as the editor sets it
    bool m_syncing = false;
};

} // namespace ostra
