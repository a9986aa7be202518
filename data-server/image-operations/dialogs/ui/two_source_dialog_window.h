// CTwoSourceDialogWindow: the window of a two-source calculation dialog (ratio, add, subtract,
// multiply, divide): the shared calculation window with the formula rows of coefficient edits
// and, for the ratio, the radios of its three formulas.
#pragma once

#include <data-server/image-operations/dialogs/two_source_dialogs.h>
#include <data-server/image-operations/dialogs/ui/calculation_dialog_window.h>

namespace ostra {

class CTwoSourceDialogWindow final : public CCalculationDialogWindow {
    Q_OBJECT
public:
    CTwoSourceDialogWindow(CTwoSourceDialog& dialog, bool modeless, QWidget* owner);

protected:
    bool BindParameters() override;
    std::vector<double> ParameterValues() const override;
    bool OnParameterCommand(unsigned id) override;

private:
    CTwoSourceDialog& m_twoSource;
};

} // namespace ostra
