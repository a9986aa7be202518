// The document's view: the path of the configuration database the root uses, at (10, 10).
#pragma once

#include <platform/ui/view.h>

#include <QWidget>

namespace mavik {

class CMavikView : public QWidget, public platform::View {
    Q_OBJECT
public:
    explicit CMavikView(QWidget* parent = nullptr);

    // What the view draws: the root's database path, "" without a root.
    static QString DisplayedText();

    void onUpdate(platform::View* sender, std::intptr_t hint, QObject* hintObject) override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace mavik
