// CXTip and CXTipButton: a button's own tip: a pop-up of the tip's lines, shown at the pointer
// after the fifth tick of a 300 ms timer while the pointer stays in the button, hidden when it
// leaves. A double click on the tip tells the button's parent (command code 2).
#pragma once

#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace irisett {

class CXTip : public QWidget {
public:
    explicit CXTip(QWidget* owner);

    void SetText(const QString& text);
    QString Text() const { return m_text; }
    // One tick of the timer (the test drives them): the fifth with the pointer in the owner
    // shows the tip there, a tick with it outside hides it.
    void Tick(bool pointerInOwner, const QPoint& globalPointer);
    int Ticks() const { return m_ticks; }
    // The owner's parent hears of a double click: the owner's control id and the code 2.
    std::function<void(int id, int code)> onCommand;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* m_owner;
    QString m_text;
    QTimer m_timer;
    int m_ticks = 0;
};

class CXTipButton : public QPushButton {
public:
    explicit CXTipButton(const QString& text, QWidget* parent = nullptr);

    void SetTipText(const QString& text) { m_tip.SetText(text); }
    CXTip& Tip() { return m_tip; }

private:
    CXTip m_tip;
};

} // namespace irisett
