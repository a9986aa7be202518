// CFilterNameDialog: "Add Filter to List", where the user names the filter being saved.
#pragma once

#include <data-server/ui/extended_dialog.h>

#include <string>

namespace ostra {

constexpr int kFilterNameTemplate = 4008;
constexpr unsigned kFilterNameEdit = 9516;

class CFilterNameDialog : public CExtendedDialog {
    Q_OBJECT
public:
    explicit CFilterNameDialog(QWidget* owner = nullptr);

    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;

    // The name as typed; taken from the edit whenever it loses the focus and at OK.
    std::string m_name;

private:
    void TakeName();
};

} // namespace ostra
