// The library's About box.
#include <pinhole/library/ui/about_dialog.h>

#include <platform/ui/modal.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tolven {

// Builds the About box from an icon, a text and an OK button, and DoModal then runs it until it is
// closed. The dialog and its button carry numbers as object names, so they can be found by id.
// Text returns what the label shows.
CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QString::number(kAboutDialogId));
    setWindowTitle(QString::fromUtf8(kAboutCaption));
    const QIcon icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    setWindowIcon(icon);

    auto* picture = new QLabel(this);
    picture->setPixmap(icon.pixmap(32, 32));
    m_text = new QLabel(QString::fromUtf8(kAboutText), this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // The row is made without a parent and passes to the dialog's layout in addLayout.
    auto* row = new QHBoxLayout;
    row->addWidget(picture);
    // The stretch of 1 gives spare width to the text, not to the picture.
    row->addWidget(m_text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

QString CAboutDlg::Text() const {
    return m_text->text();
}

int CAboutDlg::DoModal() {
    return platform::runModal(*this);
}

} // namespace tolven
