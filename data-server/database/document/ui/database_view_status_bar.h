// CDatabaseViewStatusBar: the status line at the bottom of a database window: four sunken
// fields with the byte counts Total, Selected, Current and Clipboard.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

namespace ostra {

class CDatabaseViewStatusBar final : public QWidget {
public:
    explicit CDatabaseViewStatusBar(QWidget* parent = nullptr);

    // Fields 0 Total, 1 Selected, 2 Current, 3 Clipboard; other indices are ignored.
    void SetField(int index, std::uint64_t size);
    std::uint64_t Field(int index) const;
    // The text a field shows: its label and the size ("Total :  1.000 kByte").
    QString FieldText(int index) const;
    QRect FieldRect(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<std::uint64_t, 4> m_sizes{};
};

} // namespace ostra
