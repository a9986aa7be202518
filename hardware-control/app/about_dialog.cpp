// The About box.
#include <hardware-control/app/about_dialog.h>

#include <hardware-control/app/app_texts.h>
#include <hardware-control/app/dialog_resources.h>

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mavik {

// The layout parents the widgets to the dialog, which deletes them with itself. The version text
// is fixed here: "2.1" gives "Mavik Version 2.1".
CAboutDlg::CAboutDlg(const std::string& version, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8(texts::kAboutCaption));
    setWindowIcon(programIcon());

    auto* icon = new QLabel(this);
    icon->setPixmap(programIcon().pixmap(32, 32));
    // Kept as a member because versionText() reads the shown label back rather than storing the
    // string a second time.
    m_version = new QLabel(
        QString::fromUtf8(texts::kVersionPrefix) + QString::fromStdString(version), this);
    m_version->setObjectName(QStringLiteral("1000"));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    // The default button, so Enter closes the box as a click does.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    // Stretch 1 gives the text the spare width; icon and button keep their own size.
    row->addWidget(m_version, 1);
    row->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
}

QString CAboutDlg::versionText() const {
    return m_version->text();
}

} // namespace mavik
