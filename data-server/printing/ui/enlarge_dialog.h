// The enlargement dialogs of the print settings: "Font Enlargment" (4096) and "Linewidth
// Enlargment" (4097), each one factor from 0.2 to 5.0 on an edit field and a logarithmic slider
// whose positions -10, 0 and +10 stand for 0.2, 1.0 and 5.0.
#pragma once

#include <data-server/ui/extended_dialog.h>

namespace ostra {

constexpr int kFontEnlargeTemplate = 4096;
constexpr int kLineEnlargeTemplate = 4097;
constexpr unsigned kFontEnlargeSlider = 2067;
constexpr unsigned kFontEnlargeEdit = 2087;
constexpr unsigned kLineEnlargeSlider = 2068;
constexpr unsigned kLineEnlargeEdit = 2088;

// The factor of slider position p: 5^(p / 10), and the way back.
double EnlargeFactorOfPosition(double position);
double EnlargePositionOfFactor(double factor);

class CEnlargeDialog : public CExtendedDialog {
    Q_OBJECT
public:
    // The factor starts at 1.0.
    CEnlargeDialog(int templateId, unsigned sliderId, unsigned editId, QWidget* owner);

    double Factor() const { return m_factor; }
    void SetFactor(double factor) { m_factor = factor; }

    bool OnInitDialog() override;

private:
    // The slider's positions on the logarithmic scale; every other control as it is.
    class LogMapping : public PositionMapping {
    public:
        explicit LogMapping(unsigned sliderId) : m_sliderId(sliderId) {}
        double PositionToValue(unsigned controlId, double position) const override;
        double ValueToPosition(unsigned controlId, double value) const override;

    private:
        unsigned m_sliderId;
    };

    LogMapping m_mapping;
    unsigned m_sliderId;
    unsigned m_editId;
    double m_factor = 1.0;
};

class CFontEnlargeDialog : public CEnlargeDialog {
    Q_OBJECT
public:
    explicit CFontEnlargeDialog(QWidget* owner);
};

class CLineEnlargeDialog : public CEnlargeDialog {
    Q_OBJECT
public:
    explicit CLineEnlargeDialog(QWidget* owner);
};

} // namespace ostra
