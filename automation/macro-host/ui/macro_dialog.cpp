// The Macros window.
#include <automation/macro-host/ui/macro_dialog.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/ui/placed_widget.h>
#include <automation/object-model/common/server_functions.h>

#include <platform/ui/dialog_template.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace kyr7vba {

namespace {

// Dialog units of the window's template in pixels.
QRect Units(int x, int y, int width, int height) {
    return platform::dialogUnitsToPixels(x, y, width, height);
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

CMacroDlg::CMacroDlg(CMacroDialogModel& model, const CTools* tools, QWidget* parent)
    : QDialog(parent), m_model(model), m_tools(tools) {
    setObjectName("MacroDlg");
    setWindowTitle("Macros");
    setFixedSize(Units(0, 0, 281, 229).size());
    Build();
    ShowModel();
    if (m_tools != nullptr) {
        CPlacedWidget placed(*this);
        RestoreWindowPosition(&placed, kMacroDialogPositionName, *m_tools);
    }
    m_macroName->setFocus();
}

CMacroDlg::~CMacroDlg() = default;

void CMacroDlg::Build() {
    const auto label = [this](const char* text, QRect place) {
        auto* caption = new QLabel(text, this);
        caption->setGeometry(place);
    };
    label("Macro name:", Units(7, 7, 100, 8));
    m_macroName = new QLineEdit(this);
    m_macroName->setObjectName("MacroName");
    m_macroName->setGeometry(Units(7, 17, 190, 12));
    m_macros = new QListWidget(this);
    m_macros->setObjectName("MacroList");
    m_macros->setGeometry(Units(7, 29, 190, 104));
    label("Macro in:", Units(7, 138, 100, 8));
    m_modules = new QComboBox(this);
    m_modules->setObjectName("MacroIn");
    m_modules->setGeometry(Units(7, 148, 190, 13));
    label("Project name:", Units(7, 166, 100, 8));
    m_projects = new QComboBox(this);
    m_projects->setObjectName("ProjectName");
    m_projects->setEditable(true);
    m_projects->setInsertPolicy(QComboBox::NoInsert);
    m_projects->setGeometry(Units(7, 176, 190, 13));
    label("Macro description:", Units(7, 194, 100, 8));
    m_description = new QLineEdit(this);
    m_description->setObjectName("MacroDescription");
    m_description->setGeometry(Units(7, 204, 190, 14));

    const auto button = [this](const char* text, int id, int y) {
        auto* made = new QPushButton(text, this);
        made->setObjectName(QString::number(id));
        made->setGeometry(Units(206, y, 68, 14));
        made->setAutoDefault(false);
        connect(made, &QPushButton::clicked, this, [this, id] { OnButton(id); });
        return made;
    };
    m_run = button("&Run", kMacroDlgRun, 17);
    m_cancel = button(kCancelCaption, kMacroDlgCancel, 35);
    m_stepInto = button("&Step Into", kMacroDlgStepInto, 60);
    m_edit = button("&Edit", kMacroDlgEdit, 78);
    m_create = button("&Create", kMacroDlgCreate, 96);
    m_delete = button("&Delete", kMacroDlgDelete, 114);

    connect(m_projects, &QComboBox::activated, this, [this](int index) {
        if (!m_model.SelectProject(m_projects->itemText(index).toStdString()))
            return;
        ShowModel();
    });
    m_projects->lineEdit()->installEventFilter(this);
    connect(m_modules, &QComboBox::activated, this, [this](int index) {
        m_model.SelectModule(m_modules->itemText(index).toStdString());
        ShowMacros();
    });
    connect(m_macroName, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_model.SetMacroName(text.toStdString());
        const QList<QListWidgetItem*> found = m_macros->findItems(text, Qt::MatchExactly);
        const QSignalBlocker quiet(m_macros);
        m_macros->setCurrentItem(found.isEmpty() ? nullptr : found.front());
        ShowButtons();
    });
    connect(m_macros, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        if (m_showing || text.isEmpty())
            return;
        m_macroName->setText(text);
        m_model.SetMacroName(text.toStdString());
        ShowButtons();
    });
    connect(m_macros, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem*) { OnButton(kMacroDlgRun); });
    connect(m_description, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!m_model.SetDescription(text.toStdString())) {
            const QSignalBlocker quiet(m_description);
            m_description->setText(Text(m_model.Description()));
        }
        m_cancel->setText(Text(m_model.CancelCaption()));
    });
}

QPushButton* CMacroDlg::Button(int id) const {
    switch (id) {
    case kMacroDlgCancel:
        return m_cancel;
    case kMacroDlgRun:
        return m_run;
    case kMacroDlgStepInto:
        return m_stepInto;
    case kMacroDlgEdit:
        return m_edit;
    case kMacroDlgCreate:
        return m_create;
    case kMacroDlgDelete:
        return m_delete;
    default:
        return nullptr;
    }
}

void CMacroDlg::ShowModel() {
    m_showing = true;
    m_projects->clear();
    for (const std::string& title : m_model.Projects())
        m_projects->addItem(Text(title));
    m_projects->setCurrentText(Text(m_model.ProjectName()));
    m_showing = false;
    ShowMacros();
}

void CMacroDlg::ShowMacros() {
    m_showing = true;
    m_modules->clear();
    for (const std::string& module : m_model.Modules())
        m_modules->addItem(Text(module));
    m_modules->setCurrentText(Text(m_model.ModuleName()));
    m_macros->clear();
    for (const std::string& macro : m_model.Macros())
        m_macros->addItem(Text(macro));
    if (m_macros->count() > 0)
        m_macros->setCurrentRow(0);
    m_macroName->setText(Text(m_model.MacroName()));
    m_showing = false;
    ShowButtons();
}

void CMacroDlg::ShowButtons() {
    const MacroDialogButtons& buttons = m_model.Buttons();
    m_run->setEnabled(buttons.run);
    m_stepInto->setEnabled(buttons.stepInto);
    m_edit->setEnabled(buttons.edit);
    m_create->setEnabled(buttons.create);
    m_delete->setEnabled(buttons.remove);
    for (const int id : {kMacroDlgCancel, kMacroDlgRun, kMacroDlgCreate})
        Button(id)->setDefault(id == buttons.defaultButton);
    const QSignalBlocker quiet(m_description);
    m_description->setText(Text(m_model.Description()));
    m_cancel->setText(Text(m_model.CancelCaption()));
}

void CMacroDlg::OnButton(int id) {
    switch (id) {
    case kMacroDlgRun:
    case kMacroDlgStepInto:
    case kMacroDlgEdit:
        if (Button(id)->isEnabled())
            done(id);
        return;
    case kMacroDlgCreate:
        if (m_model.Create())
            done(id);
        return;
    case kMacroDlgDelete:
        if (m_model.Delete())
            ShowMacros();
        return;
    default:
        done(kMacroDlgCancel);
        return;
    }
}

bool CMacroDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_projects->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ChooseTypedProject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CMacroDlg::ChooseTypedProject() {
    if (m_model.SelectProject(m_projects->currentText().toStdString()))
        ShowModel();
    else
        m_projects->setEditText(Text(m_model.ProjectName()));
}

int CMacroDlg::DoModal() {
    const int result = exec();
    if (m_tools != nullptr) {
        const CPlacedWidget placed(*this);
        SaveWindowPosition(&placed, kMacroDialogPositionName, *m_tools);
    }
    return result == QDialog::Rejected ? kMacroDlgCancel : result;
}

void InstallMacroDialog(CKyr7VbaApp& application) {
    const std::weak_ptr<CKyr7VbaApp> weak = application.Self();
    application.SetMacroDialogRunner([weak](CMacroDialogModel& model) {
        const auto app = weak.lock();
        if (!app)
            return int{kMacroDlgCancel};
        CMacroDlg dialog(model, app->Tools());
        return dialog.DoModal();
    });
}

} // namespace kyr7vba
