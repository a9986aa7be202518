// CFilterDialogWindow: the filter dialog's window: the source group, the filter list, the kernel
// size radios, the sharpness divisor, the 7 x 7 kernel edits with factor, divisor and offset, and
// "Add to List" and "R&emove". Where an edit is hidden, the kernel of the selection is painted in
// its place: a framed, button-face value or a blank.
//
// CFilterNameWindow: the small dialog that asks for a new kernel file's name.
#pragma once

#include <data-server/image-operations/dialogs/filter_dialog.h>
#include <data-server/image-operations/dialogs/ui/calculation_dialog_window.h>

#include <string>

namespace ostra {

class CFilterDialogWindow final : public CCalculationDialogWindow {
    Q_OBJECT
public:
    CFilterDialogWindow(CFilterDialog& dialog, bool modeless, QWidget* owner);

    CFilterDialog& Filter() { return m_filter; }
    // "Add to List" with the name the name dialog asks for, and "R&emove".
    void AddToList();
    void Remove();

protected:
    bool BindParameters() override;
    std::vector<double> ParameterValues() const override;
    bool OnParameterCommand(unsigned id) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowFilterList();
    void OnListChosen(int row);
    void UpdateKernelControls();

    CFilterDialog& m_filter;
    bool m_filling = false;
};

class CFilterNameWindow final : public CExtendedDialog {
    Q_OBJECT
public:
    explicit CFilterNameWindow(QWidget* owner);
    const std::string& Name() const { return m_name; }
    bool OnCommand(unsigned id, int notification, QWidget* control) override;

private:
    std::string m_name;
};

} // namespace ostra
