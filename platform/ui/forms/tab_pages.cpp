// Tab pages and their Click.
#include <platform/ui/forms/tab_pages.h>

namespace platform {

TabPages::TabPages(QWidget* parent) : QTabWidget(parent) {
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        const int previous = m_shown;
        m_shown = index;
        if (!m_adding && previous != index)
            emit tabClicked(previous);
    });
}

QWidget* TabPages::addPage(const QString& caption) {
    auto* page = new QWidget;
    m_adding = true;
    addTab(page, caption);
    m_adding = false;
    return page;
}

bool TabPages::setTab(int index) {
    if (index < 0 || index >= count() || !isTabEnabled(index))
        return false;
    setCurrentIndex(index);
    return true;
}

} // namespace platform
