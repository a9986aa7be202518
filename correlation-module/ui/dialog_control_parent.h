// CDialogControlParent: a page built from a template of its own and hosted inside another
// dialog: it takes the place of the host's placeholder control whose id is the page's template
// id (here a widget in the host's stacked layout), shows its values and runs its initialisation
// once. CDevelopControlParent adds what the pages of the Method Optimization window share: their
// frame, their headless page and the transfer of values between the two.
// User-interface thread only.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

namespace platform {
class Variant;
}

namespace fluctor {

class CDevelopPage;
class CMethodDevelopFrame;

class CDialogControlParent : public QWidget {
    Q_OBJECT
public:
    explicit CDialogControlParent(int templateId, QWidget* parent = nullptr);

    int TemplateId() const { return m_templateId; }
    // Replaces the host's placeholder of id `placeholderId` (equal to the page's template id)
    // in its layout by this page, which takes its id; then builds the controls, shows the values
    // and calls OnInitPage. False when there is no such placeholder or the ids differ.
    bool CreatePage(QWidget* host, int placeholderId);
    // Called once after creation; the base has nothing to do.
    virtual int OnInitPage() { return 0; }
    // A control of this page by its id (pages of one host may reuse ids).
    QWidget* Control(int id) const;

protected:
    // The template's controls.
    virtual void BuildControls() {}
    // The values into the controls.
    virtual void TransferToControls() {}

private:
    int m_templateId;
};

class CDevelopControlParent : public CDialogControlParent {
    Q_OBJECT
public:
    CDevelopControlParent(int templateId, CMethodDevelopFrame& frame, CDevelopPage& page,
                          QWidget* parent = nullptr);

    // The controls' values into the headless page (nothing while it is not initialised).
    virtual void TakeValues() {}
    // The headless page's values and states into the controls.
    virtual void Refresh() {}
    bool Apply(int mode);
    bool OnActivate();
    void OnPageEvent(std::int32_t code, const platform::Variant* value);
    CDevelopPage& Page() const { return m_page; }

protected:
    void TransferToControls() override { Refresh(); }
    // Every control of the page with an id shown and enabled as the rules say.
    void ApplyControlStates(const std::function<bool(int)>& shown,
                            const std::function<bool(int)>& enabled);
    CMethodDevelopFrame& m_frame;
    CDevelopPage& m_page;
    bool m_updating = false;
};

} // namespace fluctor
