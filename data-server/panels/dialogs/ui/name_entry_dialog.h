// The small modal dialogs that ask for the name under which a palette ("Add Palette to List",
// 4007) or a shading model ("Add Shading Model to List", 4099) is stored. A name that cannot
// become a file name is refused with the reason, and the dialog stays open.
#pragma once

#include <data-server/ui/extended_dialog.h>

#include <string>

namespace ostra {

class CNameEntryDialog : public CExtendedDialog {
public:
    // The entered name (as typed, after OK).
    const std::string& Name() const { return m_name; }

protected:
    CNameEntryDialog(int templateId, unsigned editId, QWidget* parent);
    bool OnCommand(unsigned id, int notification, QWidget* control) override;

private:
    unsigned m_editId;
    std::string m_name;
};

class CPaletteNameDialog final : public CNameEntryDialog {
public:
    static constexpr int kTemplate = 4007;
    static constexpr unsigned kNameEdit = 9375;
    explicit CPaletteNameDialog(QWidget* parent);
};

class CShadingModelNameDialog final : public CNameEntryDialog {
public:
    static constexpr int kTemplate = 4099;
    static constexpr unsigned kNameEdit = 2086;
    explicit CShadingModelNameDialog(QWidget* parent);
};

} // namespace ostra
