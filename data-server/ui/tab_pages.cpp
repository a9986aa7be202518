// Control manager: panels merged into the dialog's description as tab pages, and the pages'
// switching, marks and mnemonics.
#include <data-server/ui/dialog_control_manager.h>

#include <data-server/ui/binding_host.h>

#include <platform/ui/control_id.h>

#include <QTabBar>
#include <QWidget>

namespace ostra {
namespace {

// The panel starts this many dialog units below the tab control's top edge, under its tabs.
constexpr int kPanelOffsetY = 20;

TabEntry* findEntry(std::vector<TabEntry>& tabs, unsigned tabControlId) {
    for (TabEntry& entry : tabs) {
        if (entry.tabControlId == tabControlId)
            return &entry;
    }
    return nullptr;
}

// The letter after the first "&" of a caption; 0 when there is none.
char32_t mnemonicOf(const std::string& caption) {
    const QString text = QString::fromStdString(caption);
    const int at = text.indexOf('&');
    if (at < 0 || at + 1 >= text.size())
        return 0;
    return text.mid(at + 1, 1).toUcs4().value(0);
}

} // namespace

// Composes `base` with the panel behind item `tabControlId`; nullopt when the item or the
// panel is missing. `entry` gets the new page only on success.
static std::optional<platform::DialogTemplate>
ComposeTemplatePanel(const platform::DialogTemplate& base, TabEntry& entry, unsigned tabControlId,
                     int panelId) {
    if (entry.tabControlId != 0 && entry.tabControlId != tabControlId)
        return std::nullopt;
    std::size_t at = base.items.size();
    for (std::size_t i = 0; i < base.items.size(); ++i) {
        if (base.items[i].id == int(tabControlId)) {
            at = i;
            break;
        }
    }
    if (at == base.items.size())
        return std::nullopt;
    const std::optional<platform::DialogTemplate> panel = platform::LoadDialogTemplateCopy(panelId);
    if (!panel)
        return std::nullopt;
    const int x = base.items[at].x;
    const int y = base.items[at].y;

    platform::DialogTemplate composed = base;
    composed.items.assign(base.items.begin(), base.items.begin() + std::ptrdiff_t(at) + 1);
    TabPage page;
    page.caption = panel->title;
    for (platform::DialogItem item : panel->items) {
        item.x += x;
        item.y += y + kPanelOffsetY;
        const bool visible = (item.style & platform::WS_VISIBLE) != 0;
        page.controls.push_back({unsigned(item.id), nullptr, visible, visible});
        composed.items.push_back(std::move(item));
    }
    composed.items.insert(composed.items.end(), base.items.begin() + std::ptrdiff_t(at) + 1,
                          base.items.end());
    entry.tabControlId = tabControlId;
    entry.pages.push_back(std::move(page));
    return composed;
}

bool CDialogControlManager::AddTemplatePanel(unsigned tabControlId, int panelId) {
    TabEntry* entry = findEntry(m_tabs, tabControlId);
    bool added = false;
    if (!entry) {
        m_tabs.emplace_back();
        entry = &m_tabs.back();
        added = true;
    }
    std::optional<platform::DialogTemplate> base = m_composed;
    if (!base)
        base = platform::LoadDialogTemplateCopy(m_templateId);
    std::optional<platform::DialogTemplate> composed;
    if (base)
        composed = ComposeTemplatePanel(*base, *entry, tabControlId, panelId);
    if (!composed) {
        if (added)
            m_tabs.pop_back();
        return false;
    }
    m_composed = std::move(composed);
    return true;
}

namespace {

TabPage::Control* findPageControl(std::vector<TabEntry>& tabs, unsigned tabControlId,
                                  unsigned controlId) {
    TabEntry* entry = findEntry(tabs, tabControlId);
    if (!entry)
        return nullptr;
    for (TabPage& page : entry->pages) {
        for (TabPage::Control& control : page.controls) {
            if (control.id == controlId)
                return &control;
        }
    }
    return nullptr;
}

} // namespace

bool CDialogControlManager::SetTabPageControlVisible(unsigned tabControlId, unsigned controlId,
                                                     bool flag) {
    TabPage::Control* control = findPageControl(m_tabs, tabControlId, controlId);
    if (!control)
        return false;
    control->visible = flag;
    return true;
}

bool CDialogControlManager::SetTabPageControlEnabled(unsigned tabControlId, unsigned controlId,
                                                     bool flag) {
    TabPage::Control* control = findPageControl(m_tabs, tabControlId, controlId);
    if (!control)
        return false;
    control->enabled = flag;
    return true;
}

int CDialogControlManager::GetTabPageOfControl(unsigned tabControlId, unsigned controlId) const {
    for (const TabEntry& entry : m_tabs) {
        if (entry.tabControlId != tabControlId)
            continue;
        for (std::size_t p = 0; p < entry.pages.size(); ++p) {
            for (const TabPage::Control& control : entry.pages[p].controls) {
                if (control.id == controlId)
                    return int(p);
            }
        }
    }
    return -1;
}

void CDialogControlManager::AttachTabPages(QWidget* host) {
    if (!host)
        return;
    for (TabEntry& entry : m_tabs) {
        auto* tabs = qobject_cast<QTabBar*>(item(host, entry.tabControlId));
        if (!tabs)
            continue;
        // The windows behind the tab control, in creation (Z) order; the last panel added lies
        // directly behind it, so the pages are visited from the last to the first.
        std::vector<QWidget*> following;
        bool behind = false;
        for (QObject* child : host->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (!widget)
                continue;
            if (behind)
                following.push_back(widget);
            if (widget == tabs)
                behind = true;
        }
        std::size_t next = 0;
        for (auto page = entry.pages.rbegin(); page != entry.pages.rend(); ++page) {
            for (TabPage::Control& control : page->controls) {
                if (next >= following.size())
                    break;
                QWidget* window = following[next++];
                if (platform::controlId(window) == int(control.id))
                    control.window = window;
            }
        }
        const QSignalBlocker quiet(tabs);
        for (const TabPage& page : entry.pages)
            tabs->addTab(QString::fromStdString(page.caption));
        tabs->setCurrentIndex(0);
    }
    for (TabEntry& entry : m_tabs)
        ShowSelectedTabPage(host, entry.tabControlId);
}

bool CDialogControlManager::ShowTabPage(QWidget* host, TabPage& page, bool shown) {
    bool ok = true;
    for (TabPage::Control& control : page.controls) {
        if (control.window) {
            control.window->setEnabled(shown && control.enabled);
            const bool show = shown && control.visible;
            if (m_batch)
                m_batch->push_back({control.window, std::nullopt, show});
            else
                control.window->setVisible(show);
            continue;
        }
        ok = ShowItem(host, control.id, shown && control.visible) && ok;
        ok = EnableDlgItem(host, control.id, shown && control.enabled) && ok;
    }
    return ok;
}

bool CDialogControlManager::ShowSelectedTabPage(QWidget* host, unsigned tabControlId) {
    TabEntry* entry = findEntry(m_tabs, tabControlId);
    auto* tabs = entry ? qobject_cast<QTabBar*>(item(host, tabControlId)) : nullptr;
    if (!tabs)
        return false;
    BeginDeferPositions(host);
    bool ok = true;
    for (std::size_t j = 0; j < entry->pages.size(); ++j)
        ok = ShowTabPage(host, entry->pages[j], int(j) == tabs->currentIndex()) && ok;
    EndDeferPositions(host);
    return ok;
}

void CDialogControlManager::FocusTabControl(QWidget* host, unsigned tabControlId) {
    if (!findEntry(m_tabs, tabControlId))
        return;
    if (QWidget* tabs = item(host, tabControlId))
        tabs->setFocus(Qt::TabFocusReason);
}

bool CDialogControlManager::HandleTabPageMnemonic(QWidget* host, char32_t character) {
    if (character == 0)
        return false;
    const QString wanted = QString::fromUcs4(&character, 1).toCaseFolded();
    for (TabEntry& entry : m_tabs) {
        for (std::size_t p = 0; p < entry.pages.size(); ++p) {
            const char32_t mnemonic = mnemonicOf(entry.pages[p].caption);
            if (mnemonic == 0 || QString::fromUcs4(&mnemonic, 1).toCaseFolded() != wanted)
                continue;
            auto* tabs = qobject_cast<QTabBar*>(item(host, entry.tabControlId));
            if (!tabs)
                continue;
            tabs->setFocus(Qt::ShortcutFocusReason);
            {
                const QSignalBlocker quiet(tabs);
                tabs->setCurrentIndex(int(p));
            }
            if (BindingHost* bindingHost = findBindingHost(host))
                bindingHost->routeCommand(entry.tabControlId, kTabSelectionChanged, tabs);
            else
                ShowSelectedTabPage(host, entry.tabControlId);
            return true;
        }
    }
    return false;
}

} // namespace ostra
