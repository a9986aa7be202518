// Tab pages: one page of controls per tab, the visible one chosen by a person or by code.
#pragma once

#include <QTabWidget>

namespace platform {

class TabPages : public QTabWidget {
    Q_OBJECT
public:
    explicit TabPages(QWidget* parent = nullptr);

    // Adds a tab and returns its page, the parent of the tab's controls. Adding does not change
    // the tab shown once there is one.
    QWidget* addPage(const QString& caption);
    QWidget* page(int index) const { return widget(index); }
    int tab() const { return currentIndex(); }
    // An index out of range or a disabled tab is refused (false).
    bool setTab(int index);
    QString tabCaption(int index) const { return tabText(index); }
    void setTabCaption(int index, const QString& caption) { setTabText(index, caption); }

signals:
    // Click: another tab is shown, chosen by a person or by code; with the one shown before.
    void tabClicked(int previousTab);

private:
    int m_shown = -1;
    bool m_adding = false;
};

} // namespace platform
