// CXCaptionBox: a group of the form under a grey header band (17 pixels, 3-D edged) with its
// caption in white over a black shadow; framed, the whole box is edged and filled light grey.
#pragma once

#include <QWidget>

namespace irisett {

class CXCaptionBox : public QWidget {
public:
    explicit CXCaptionBox(QString caption, QWidget* parent = nullptr);

    void SetFramed(bool framed);
    void SetCaption(const QString& caption);
    QString Caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    bool m_framed = false;
};

} // namespace irisett
