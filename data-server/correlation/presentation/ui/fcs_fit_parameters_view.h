// CFcsFitParametersView: the fit parameters form beside the fit view's diagrams. It edits the
// design fit record of the document's current curve (components, triplet, fit range, ten values
// with free/fix), keeps a copy of that record and writes it back on every change and before it
// switches curves; "Calculate" fits the curve in the background from these values, "Write to
// Table" makes them the curve's fit result, "Write to Method" stores them into the method, and
// "Copy All" / "Paste" exchange them as property text on the clipboard.
//
// Commands from the container: 1382 (another curve), 1469 (fit range moved in the diagram),
// 1456 (a background fit finished), 1474 (write-to-method permission). The form posts 1449 after
// new design values or a successful fit, 1450 after "Write to Table" and 1469 after a fit-range
// edit. User-interface thread only.
#pragma once

#include <data-server/correlation/presentation/fcs_fit_parameters_form.h>
#include <data-server/correlation/presentation/ui/fcs_view.h>
#include <data-server/ui/binding_host.h>
#include <data-server/ui/dialog_control_manager.h>

#include <array>
#include <cstdint>

class QLineEdit;

namespace ostra {

class CKyrToolbarControl;

namespace FcsFitFormCommand {
inline constexpr std::uint32_t kCopyAll = 1417;
inline constexpr std::uint32_t kPaste = 1419;
inline constexpr std::uint32_t kCalculate = 1421;
inline constexpr std::uint32_t kWriteToMethod = 1422;
inline constexpr std::uint32_t kWriteToTable = 1423;
inline constexpr std::uint32_t kFirstType = 1424; // ten free/fix buttons
inline constexpr std::uint32_t kOneComponent = 1444;
inline constexpr std::uint32_t kTriplet = 1445;
inline constexpr std::uint32_t kTwoComponents = 1446;
inline constexpr std::uint32_t kThreeComponents = 1447;
inline constexpr std::uint32_t kDesignFitChanged = 1449;
inline constexpr std::uint32_t kTableRowChanged = 1450;
inline constexpr std::uint32_t kStartChannel = 1467;
inline constexpr std::uint32_t kEndChannel = 1468;
inline constexpr std::uint32_t kFitRangeChanged = 1469;
inline constexpr std::uint32_t kCurveChanged = 1382;
inline constexpr std::uint32_t kFitFinished = 1456;
inline constexpr std::uint32_t kWriteToMethodChanged = 1474;
} // namespace FcsFitFormCommand

class CFcsFitParametersView final : public CFcsView, public BindingHost {
public:
    explicit CFcsFitParametersView(CFcsView& parent);
    ~CFcsFitParametersView() override;

    // The strips, edits and bindings; false when one cannot be made.
    bool CreateControls();

    const FcsFitParametersForm& Form() const { return m_form; }
    // The curve the form shows (-1 before the first).
    std::int32_t ShownCurve() const { return m_gi; }
    std::int32_t ShownRepeat() const { return m_repeat; }
    QLineEdit* ValueEdit(int row) const { return m_edits[std::size_t(row)]; }
    QLineEdit* StartChannelEdit() const { return m_startEdit; }
    QLineEdit* EndChannelEdit() const { return m_endEdit; }
    CKyrToolbarControl* TypeStrip(int row) const { return m_typeStrips[std::size_t(row)]; }
    CKyrToolbarControl* CommandStrip() const { return m_actions; }
    CKyrToolbarControl* ClipboardStrip() const { return m_clipboard; }
    CKyrToolbarControl* ComponentsStrip() const { return m_components; }
    CKyrToolbarControl* TripletStrip() const { return m_triplet; }

    void OnCurveChanged();
    void UpdateControls();
    void StoreControls();
    void OnFitFinished();
    void OnFitRangeEdited();
    bool CopyAll();
    bool Paste();
    bool Calculate();
    bool WriteToTable();
    bool WriteToMethod();

    // ---- CFcsView ----
    void UpdateContents() override;
    void OnCommand(std::uint32_t command) override;
    std::optional<ControlSize> GetPreferredSize() override;

    // ---- BindingHost ----
    CDialogControlManager& controlManager() override { return m_controls; }
    QWidget* hostWidget() override { return this; }
    bool isDialogHost() const override { return false; }
    bool routeCommand(unsigned id, int notification, QWidget* control) override;
    void onBoundScroll(QWidget* control, bool vertical) override;
    bool onStepKeyMessage(unsigned editId, int code) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Layout;
    // The form's command ids (strips and edits); false when `id` is none of them.
    bool HandleFormCommand(std::uint32_t id);
    void OnValueEdited(unsigned editId);
    // Controls into the form state (edits' values, the strips' choices) and back.
    void ReadControlsIntoForm();
    void ShowFormInControls();
    bool ReadShownDesign(FcsFitParameters& record) const;
    bool IsShownCurveValid() const;
    // Lays the controls out for a client area of `width` x `height`; the size the content
    // needs (without the 10-pixel frame on the right and bottom) is returned.
    QSize CalcLayout(int width, int height, bool place);

    CDialogControlManager m_controls;
    FcsFitParametersForm m_form;
    std::int32_t m_gi = -1;
    std::int32_t m_repeat = 0;
    // The bound variables: the ten values (row 6 as shown) and the fit range.
    std::array<double, kFcsFitRowCount> m_values{};
    std::int32_t m_startChannel = -1;
    std::int32_t m_endChannel = -1;
    bool m_updating = false;

    CKyrToolbarControl* m_clipboard = nullptr;
    CKyrToolbarControl* m_actions = nullptr;
    CKyrToolbarControl* m_components = nullptr;
    CKyrToolbarControl* m_triplet = nullptr;
    std::array<CKyrToolbarControl*, kFcsFitRowCount> m_typeStrips{};
    std::array<QLineEdit*, kFcsFitRowCount> m_edits{};
    QLineEdit* m_startEdit = nullptr;
    QLineEdit* m_endEdit = nullptr;
    // Painted texts and the state box, placed by the layout.
    std::array<QRect, kFcsFitRowCount> m_labelRects{};
    std::array<QRect, kFcsFitRowCount> m_unitRects{};
    QRect m_stateLabel, m_stateBox, m_componentsLabel, m_startLabel, m_endLabel;
};

// The form as a pane of `parent` (the fit view); false (the view null) when it cannot be made.
bool CreateFitParametersPane(CFcsFitParametersView*& view, CFcsView& parent);

} // namespace ostra
