// An up-down (spin) control without an edit field of its own: two arrow buttons that step a
// 16-bit position through a range, faster the longer an arrow is held.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <utility>

class QTimer;

namespace platform {

class UpDownControl : public QWidget {
    Q_OBJECT
public:
    explicit UpDownControl(QWidget* parent = nullptr);

    // The range may be given either way round; the upper arrow always moves toward `upper`.
    void setRange(std::int16_t lower, std::int16_t upper);
    std::int16_t lower() const { return m_lower; }
    std::int16_t upper() const { return m_upper; }
    // Sets the position (clamped to the range) without announcing it.
    void setPosition(std::int16_t position);
    std::int16_t position() const { return m_position; }
    // {seconds held, increment} pairs, ordered by seconds.
    void setAccelerations(const std::array<std::pair<int, int>, 6>& accelerations);
    const std::array<std::pair<int, int>, 6>& accelerations() const { return m_accelerations; }

    // Which arrow is shown pressed: 1 upper, -1 lower, 0 none.
    int pressedArrow() const { return m_pressed; }

    QSize sizeHint() const override;

signals:
    // The position changed because an arrow was pressed or held.
    void scrolled(int position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void step();
    int increment() const;

    std::int16_t m_lower = 0;
    std::int16_t m_upper = 100;
    std::int16_t m_position = 0;
    std::array<std::pair<int, int>, 6> m_accelerations{};
    int m_pressed = 0;
    qint64 m_pressedSinceMs = 0;
    QTimer* m_repeat;
};

} // namespace platform
