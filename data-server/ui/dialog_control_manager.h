// The control manager of every data-server dialog, dialog bar and dialog view: numbers bound to
// edit fields, sliders and spins; controls made and laid out at run time; controls addressed by
// id with optional deferred positioning; commands forwarded to the owning window; tab pages
// composed from panel descriptions.
//
// Invariants:
//  1. Every binding's edit id is non-zero and its current value lies in [minimum, maximum]
//     after every change made through the manager (slider and spin changes are bounded by
//     their controls' ranges).
//  2. `spinActive` is false exactly while a step key holds the spin's arrow down.
//  3. reportInvalidInput is false from construction to the first binding and again once the
//     host is being closed; no invalid-input box is shown while it is false.
#pragma once

#include <data-server/ui/numeric_binding.h>

#include <platform/ui/dialog_template.h>

#include <QFont>
#include <QPointer>
#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
#include <QImage>
class QLineEdit;
class QListWidget;
class QSlider;
#include <QWidget>

namespace platform {
class UpDownControl;
}

namespace ostra {

class CNumericEdit;

// One page of a tab control: its controls (id, window once resolved, visible and enabled
// marks) and its caption.
struct TabPage {
    struct Control {
        unsigned id = 0;
        QPointer<QWidget> window;
        bool visible = true;
        bool enabled = true;
    };
    std::vector<Control> controls;
    std::string caption;
};

// The pages of one tab control; tabControlId is 0 until the first panel is merged.
struct TabEntry {
    unsigned tabControlId = 0;
    std::vector<TabPage> pages;
};

class CDialogControlManager : public PositionMapping {
public:
    CDialogControlManager();
    ~CDialogControlManager() override;
    CDialogControlManager(const CDialogControlManager&) = delete;
    CDialogControlManager& operator=(const CDialogControlManager&) = delete;

    // --- Host ---------------------------------------------------------------------------------
    // Slider and spin positions of a dialog with stepped or logarithmic controls; the mapping
    // is not owned and must outlive the manager's bindings. Null: positions equal values.
    void setPositionMapping(const PositionMapping* mapping) { m_mapping = mapping; }
    double PositionToValue(unsigned controlId, double position) const override {
        return m_mapping ? m_mapping->PositionToValue(controlId, position)
                         : PositionMapping::PositionToValue(controlId, position);
    }
    double ValueToPosition(unsigned controlId, double value) const override {
        return m_mapping ? m_mapping->ValueToPosition(controlId, value)
                         : PositionMapping::ValueToPosition(controlId, value);
    }
    void setHostWindow(QWidget* host) { m_host = host; }
    QWidget* hostWindow() const { return m_host; }
    void setCommandTarget(QWidget* target) { m_commandTarget = target; }
    QWidget* commandTarget() const { return m_commandTarget; }
    // Frees a composed template and stores the id.
    void SetTemplateId(int id);
    int templateId() const { return m_templateId; }
    // The font of controls made at run time.
    void setRunTimeFont(const QFont& font) { m_font = font; }
    const QFont& runTimeFont() const { return m_font; }
    // Releases what the host's destruction releases: the numeric edit objects of the bindings,
    // the bindings, an open batch, the run-time ids and the composed template.
    void releaseOnDestroy();

    // --- Overridable operations ---------------------------------------------------------------
    // Draws an owner-drawn button of `dialog` outside painting (the face stays on the button).
    virtual bool DrawOwnerDrawButton(QWidget* dialog, unsigned buttonId, int bitmapId,
                                     const QImage* bitmap, int iconId, bool pressed);
    // Called after the bound value of `editId` changed. Default: the handler set below, if any.
    virtual void OnBindingChanged(unsigned editId);
    // What a dialog does when one of its bound values changed (a dialog whose values drive a
    // device or each other).
    // The name of the field an edit stands for, for the message that a typed text is no number
    // (named: "Invalid value for ..."); without one, or for an empty name, the plain message.
    void SetFieldNameProvider(std::function<std::string(unsigned editId)> provider) {
        m_fieldName = std::move(provider);
    }
    void SetBindingChangedHandler(std::function<void(unsigned editId)> handler) {
        m_bindingChanged = std::move(handler);
    }

    // --- Numeric bindings ---------------------------------------------------------------------
    bool BindLong(QWidget* host, std::int32_t* variable, unsigned editId, unsigned sliderId,
                  unsigned spinId, double resolution, double displayFactor, double minimum,
                  double maximum, double smallStep, double largeStep);
    bool BindDouble(QWidget* host, double* variable, unsigned editId, unsigned sliderId,
                    unsigned spinId, double resolution, double displayFactor, double minimum,
                    double maximum, double smallStep, double largeStep);
    bool BindLongToOwner(std::int32_t* variable, unsigned editId, unsigned sliderId,
                         unsigned spinId, double resolution, double displayFactor, double minimum,
                         double maximum, double smallStep, double largeStep);
    bool BindDoubleToOwner(double* variable, unsigned editId, unsigned sliderId, unsigned spinId,
                           double resolution, double displayFactor, double minimum, double maximum,
                           double smallStep, double largeStep);
    bool RefreshBinding(QWidget* host, unsigned controlId);
    bool GetBindingRange(unsigned controlId, double& minimum, double& maximum) const;
    bool SetBindingFactor(QWidget* host, unsigned controlId, double factor);
    bool SetBindingRange(QWidget* host, unsigned controlId, double minimum, double maximum);
    // A bound slider or active spin moved; false when `control` is neither.
    bool OnScroll(QWidget* host, QWidget* control);
    // True when it consumed the command (the kill-focus of a bound edit field).
    bool OnBoundEditCommand(QWidget* host, unsigned controlId, int notification);
    bool ReadAllBindings(QWidget* host);
    bool OnStepKey(QWidget* host, unsigned editId, int code);
    void OnSysCommandForBindings(QWidget* host, int command);
    bool reportInvalidInput() const { return m_reportInvalidInput; }
    void setReportInvalidInput(bool report) { m_reportInvalidInput = report; }
    const BindingRecord* binding(unsigned controlId) const;
    std::size_t bindingCount() const { return m_bindings.size(); }

    // --- Run-time controls --------------------------------------------------------------------
    QLineEdit* CreateEdit(QWidget* parent, QLineEdit* existing, unsigned id, std::uint32_t style);
    QLineEdit* CreateNumericEdit(QWidget* parent, QLineEdit* existing, unsigned id,
                                 std::uint32_t style);
    QComboBox* CreateComboBox(QWidget* parent, QComboBox* existing, unsigned id,
                              std::uint32_t style);
    QListWidget* CreateListBox(QWidget* parent, QListWidget* existing, unsigned id,
                               std::uint32_t style);
    // `textId` 0: no text. The style's button kind and push-like flag choose the button.
    QWidget* CreateButton(QWidget* parent, QWidget* existing, unsigned id, unsigned textId,
                          std::uint32_t style);
    QWidget* CreateScrollBar(QWidget* parent, QWidget* existing, unsigned id, std::uint32_t style);
    platform::UpDownControl* CreateSpin(QWidget* parent, platform::UpDownControl* existing,
                                        unsigned id, std::uint32_t style);
    QSlider* CreateSlider(QWidget* parent, QSlider* existing, unsigned id, double minimum,
                          double maximum, std::uint32_t style);
    QLineEdit* CreateEditInOwner(unsigned id, std::uint32_t style) {
        return CreateEdit(m_host, nullptr, id, style);
    }
    QLineEdit* CreateNumericEditInOwner(unsigned id, std::uint32_t style) {
        return CreateNumericEdit(m_host, nullptr, id, style);
    }
    QComboBox* CreateComboBoxInOwner(unsigned id, std::uint32_t style) {
        return CreateComboBox(m_host, nullptr, id, style);
    }
    QListWidget* CreateListBoxInOwner(unsigned id, std::uint32_t style) {
        return CreateListBox(m_host, nullptr, id, style);
    }
    QWidget* CreateButtonInOwner(unsigned id, unsigned textId, std::uint32_t style) {
        return CreateButton(m_host, nullptr, id, textId, style);
    }
    QWidget* CreateScrollBarInOwner(unsigned id, std::uint32_t style) {
        return CreateScrollBar(m_host, nullptr, id, style);
    }
    platform::UpDownControl* CreateSpinInOwner(unsigned id, std::uint32_t style) {
        return CreateSpin(m_host, nullptr, id, style);
    }
    QSlider* CreateSliderInOwner(unsigned id, double minimum, double maximum, std::uint32_t style) {
        return CreateSlider(m_host, nullptr, id, minimum, maximum, style);
    }
    bool AddCreatedControlId(unsigned id);
    bool isRunTimeControl(unsigned id) const;

    // --- Command forwarding -------------------------------------------------------------------
    // Queues the command (id, notification, control) to the command target.
    void ForwardCommand(QWidget* window, unsigned id, int notification, bool onlyRunTimeControls);
    // The same, handled at once; the target's result, 0 when refused.
    int SendCommandToOwner(QWidget* window, unsigned id, int notification);
    void ForwardValueChange(unsigned id);
    // The routing bars and views share: true when a bound edit field consumed the command;
    // otherwise the command of a run-time control is forwarded and false returned, so that the
    // host's own handlers run next.
    bool RouteRunTimeCommand(QWidget* host, unsigned id, int notification, QWidget* control);

    // --- Control access by id -----------------------------------------------------------------
    void BeginDeferPositions(QWidget* host);
    void EndDeferPositions(QWidget* host);
    bool isDeferring() const { return m_batch.has_value(); }
    QRect GetItemRect(QWidget* host, unsigned id) const;
    bool MoveItem(QWidget* host, unsigned id, const QRect& rect);
    bool OffsetItem(QWidget* host, unsigned id, int dx, int dy);
    bool ShowItem(QWidget* host, unsigned id, bool show);
    bool ShowAndEnableItem(QWidget* host, unsigned id, bool on);
    bool EnableDlgItem(QWidget* host, unsigned id, bool enable);
    bool IsItemVisible(QWidget* host, unsigned id) const;
    bool IsItemEnabled(QWidget* host, unsigned id) const;
    bool SetDlgItemTextSafe(QWidget* host, unsigned id, const char* text);
    std::optional<std::string> GetDlgItemTextString(QWidget* host, unsigned id) const;
    bool SetItemFont(QWidget* host, unsigned id, const QFont& font);
    // Shows icon `iconId` on a static control; the icon it showed before (null when none).
    QImage SetItemIcon(QWidget* host, unsigned id, int iconId);
    bool RedrawItem(QWidget* host, unsigned id);
    bool SetEditLimit(QWidget* host, unsigned id, int limit);
    bool SetCheck(QWidget* host, unsigned id, int check);
    int GetCheck(QWidget* host, unsigned id) const;
    int TabGetCurSel(QWidget* host, unsigned id) const;
    int ListAddString(QWidget* host, unsigned id, const char* text);
    int ListAddResourceString(QWidget* host, unsigned id, unsigned textId);
    bool ListResetContent(QWidget* host, unsigned id);
    int ListGetCurSel(QWidget* host, unsigned id) const;
    bool ListSetCurSel(QWidget* host, unsigned id, int index);
    std::intptr_t ListGetCurSelData(QWidget* host, unsigned id) const;
    std::optional<std::string> ListGetCurSelText(QWidget* host, unsigned id) const;
    int ListFindString(QWidget* host, unsigned id, int start, const char* prefix) const;
    int ComboAddString(QWidget* host, unsigned id, const char* text);
    int ComboAddResourceString(QWidget* host, unsigned id, unsigned textId);
    bool ComboResetContent(QWidget* host, unsigned id);
    bool ComboSetCurSel(QWidget* host, unsigned id, int index);
    int ComboGetCurSel(QWidget* host, unsigned id) const;
    int ComboGetCount(QWidget* host, unsigned id) const;
    std::optional<std::string> ComboGetCurSelText(QWidget* host, unsigned id) const;
    std::optional<std::string> ComboGetItemText(QWidget* host, unsigned id, int index) const;
    int ComboFindStringExact(QWidget* host, unsigned id, int start, const char* text) const;
    bool ComboSetItemHeight(QWidget* host, unsigned id, int index, int height);

    // --- Tab pages and composed templates -----------------------------------------------------
    // Merges panel `panelId` behind item `tabControlId` of the dialog's description.
    bool AddTemplatePanel(unsigned tabControlId, int panelId);
    const platform::DialogTemplate* composedTemplate() const {
        return m_composed ? &*m_composed : nullptr;
    }
    const std::vector<TabEntry>& tabEntries() const { return m_tabs; }
    bool SetTabPageControlVisible(unsigned tabControlId, unsigned controlId, bool flag);
    bool SetTabPageControlEnabled(unsigned tabControlId, unsigned controlId, bool flag);
    int GetTabPageOfControl(unsigned tabControlId, unsigned controlId) const;
    // Resolves the page controls' windows and fills the tab controls.
    void AttachTabPages(QWidget* host);
    bool ShowSelectedTabPage(QWidget* host, unsigned tabControlId);
    void FocusTabControl(QWidget* host, unsigned tabControlId);
    // Alt plus a page caption's marked letter: selects that page. False when no page has it.
    bool HandleTabPageMnemonic(QWidget* host, char32_t character);

private:
    struct Binding;
    struct BoundItem;
    const PositionMapping* m_mapping = nullptr;
    // One change of a deferred batch: a move, a show or hide, or both.
    struct PendingMove {
        QPointer<QWidget> control;
        std::optional<QRect> rect;
        std::optional<bool> show;
    };

    bool InitBinding(QWidget* host, BindingRecord record);
    Binding* findBinding(unsigned controlId);
    Binding* findByEdit(unsigned editId);
    bool ShowBindingValue(QWidget* host, Binding& binding);
    bool ReadBindingValue(QWidget* host, Binding& binding);
    void UpdateSliderPosition(QWidget* host, Binding& binding);
    void UpdateSpinPosition(QWidget* host, Binding& binding);
    void PressSpinArrow(QWidget* host, Binding& binding, int code);
    void giveFocusBack(QWidget* host, QWidget* edit);
    void reportInvalid(const std::string& text);
    void afterValueChange(QWidget* host, Binding& binding, bool moveSlider, bool moveSpin);
    void connectScrollSource(QWidget* host, QWidget* control);
    QWidget* item(QWidget* host, unsigned id) const;
    // A binding's control below `host`, searched by id only when the one found before has gone,
    // has moved or has a new id.
    QWidget* boundItem(QWidget* host, unsigned id, BoundItem& bound) const;
    QLineEdit* boundEdit(QWidget* host, Binding& binding) const;
    QSlider* boundSlider(QWidget* host, Binding& binding) const;
    platform::UpDownControl* boundSpin(QWidget* host, Binding& binding) const;
    template <class Control>
    Control* prepareControl(QWidget* parent, Control* existing, unsigned id, bool withFont);
    bool ShowTabPage(QWidget* host, TabPage& page, bool shown);

    bool m_reportInvalidInput = false;
    int m_templateId = 0;
    QPointer<QWidget> m_commandTarget;
    QFont m_font;
    std::vector<std::unique_ptr<Binding>> m_bindings;
    std::optional<std::vector<PendingMove>> m_batch;
    std::optional<platform::DialogTemplate> m_composed;
    std::vector<unsigned> m_runTimeIds;
    std::vector<TabEntry> m_tabs;
    QPointer<QWidget> m_host;
    int m_updatingControls = 0; // > 0 while the manager itself moves sliders and spins
    // Expires with the manager, so that control signals arriving later find it gone.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
    std::function<void(unsigned)> m_bindingChanged;
    std::function<std::string(unsigned)> m_fieldName;
};

// Controls that want values changed by their binding forwarded to the bar's owner, unless the bar
// replaces the forwarding with a hook of its own (fields that move each other).
class CBarControlManager : public CDialogControlManager {
public:
    // A bar with rules of its own over its values (one coupled to another) applies them here;
    // the change goes on to the owner when the hook says so (or when there is no hook).
    void SetValueChangedHook(std::function<bool(unsigned editId)> hook) {
        m_hook = std::move(hook);
    }
    void OnBindingChanged(unsigned editId) override {
        if (!m_hook || m_hook(editId))
            ForwardValueChange(editId);
    }

private:
    std::function<bool(unsigned)> m_hook;
};

} // namespace ostra
