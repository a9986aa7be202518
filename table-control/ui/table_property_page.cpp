#include "table-control/ui/table_property_page.h"

#include "table-control/interface/table_interface.h"

#include <platform/automation/dispatch_client.h>
#include <platform/ui/message_box.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <cstdlib>
#include <string>

namespace tabulon {

namespace {

// The page template in dialog units (309 x 115), turned into pixels with the base units of its
// 8-point font.
constexpr double kUnitX = 1.5;
constexpr double kUnitY = 1.625;

QRect FromDialogUnits(int x, int y, int width, int height) {
    return QRect(static_cast<int>(x * kUnitX), static_cast<int>(y * kUnitY), static_cast<int>(width * kUnitX),
                 static_cast<int>(height * kUnitY));
}

struct EditRow {
    int id;
    const platform::MemberInfo* property;
    int minimum;
    int maximum;
    bool digitsOnly;
    QRect place;
};

// In the order Apply puts them.
const EditRow kEdits[] = {
    {208, &ITable::FieldHeight, 1, 1000, true, FromDialogUnits(113, 25, 40, 14)},
    {210, &ITable::NumberOfRows, 1, 100, true, FromDialogUnits(113, 41, 40, 14)},
    {209, &ITable::NumberOfColumns, 1, 100, true, FromDialogUnits(113, 58, 40, 14)},
    {212, &ITable::FieldWidth, 1, 1000, false, FromDialogUnits(113, 9, 40, 14)},
};

struct CheckRow {
    int id;
    const platform::MemberInfo* property;
    const char* text;
    QRect place;
};

const CheckRow kChecks[] = {
    {205, &ITable::AutomaticHeight, "Automatic Height", FromDialogUnits(157, 28, 70, 10)},
    {206, &ITable::Editable, "Editable", FromDialogUnits(90, 85, 41, 10)},
    {207, &ITable::ShowOnlyUsedLines, "Show only used lines", FromDialogUnits(8, 85, 82, 10)},
    {211, &ITable::AutomaticWidth, "Automatic Width", FromDialogUnits(157, 12, 68, 10)},
    {213, &ITable::TitleAsButtons, "Show Title as Buttons", FromDialogUnits(132, 85, 81, 10)},
    {215, &ITable::Scrollable, "Scrollable", FromDialogUnits(216, 85, 47, 10)},
    {216, &ITable::LineSelectable, "Line is selectable", FromDialogUnits(8, 98, 70, 10)},
    {217, &ITable::DrawTableLines, "Draw Table - Lines", FromDialogUnits(90, 98, 75, 10)},
    {218, &ITable::HeightFromTextFont, "HeightFromTextFont", FromDialogUnits(227, 29, 80, 10)},
};

struct LabelRow {
    const char* text;
    QRect place;
};

const LabelRow kLabels[] = {
    {"FieldWidth", FromDialogUnits(32, 11, 34, 8)},
    {"Field-Height", FromDialogUnits(32, 27, 38, 8)},
    {"Number of Rows", FromDialogUnits(32, 44, 54, 8)},
    {"Number of Columns", FromDialogUnits(32, 61, 62, 8)},
};

QString IdName(int id) {
    return QString::number(id);
}

// The leading decimal digits of a text, as atoi reads them (at most 1024 characters).
int LeadingNumber(const QString& text) {
    const std::string bytes = text.left(1024).toStdString();
    return std::atoi(bytes.c_str());
}

} // namespace

CTablePPG::CTablePPG(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TablePPG"));
    setWindowTitle(QStringLiteral("General"));
    const QRect size = FromDialogUnits(0, 0, 309, 115);
    setFixedSize(size.width(), size.height());
    for (const LabelRow& label : kLabels) {
        auto* text = new QLabel(QString::fromUtf8(label.text), this);
        text->setGeometry(label.place);
    }
    // Tab order as the template lists them.
    for (const EditRow& row : kEdits) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(IdName(row.id));
        edit->setGeometry(row.place);
        if (row.digitsOnly) {
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        }
        connect(edit, &QLineEdit::textChanged, this, [this] { MarkDirty(); });
    }
    for (const CheckRow& row : kChecks) {
        auto* box = new QCheckBox(QString::fromUtf8(row.text), this);
        box->setObjectName(IdName(row.id));
        box->setGeometry(row.place);
        connect(box, &QCheckBox::clicked, this, [this] {
            MarkDirty();
            UpdateEnabling();
        });
    }
}

QLineEdit* CTablePPG::Edit(int id) const {
    return findChild<QLineEdit*>(IdName(id), Qt::FindDirectChildrenOnly);
}

QCheckBox* CTablePPG::Check(int id) const {
    return findChild<QCheckBox*>(IdName(id), Qt::FindDirectChildrenOnly);
}

void CTablePPG::MarkDirty() {
    if (filling_) {
        return;
    }
    if (!dirty_) {
        dirty_ = true;
        emit StatusChanged(3);
    }
}

void CTablePPG::UpdateEnabling() {
    Edit(212)->setEnabled(!Check(211)->isChecked());
    Edit(208)->setEnabled(!Check(205)->isChecked());
    Check(206)->setEnabled(!Check(216)->isChecked());
    Check(216)->setEnabled(!Check(206)->isChecked());
}

HResult CTablePPG::SetObjects(const std::vector<platform::ComPtr<platform::IDispatch>>* objects) {
    if (objects != nullptr) {
        objects_ = *objects;
    }
    const HResult filled = Fill();
    dirty_ = false;
    if (objects == nullptr) {
        return platform::E_POINTER;
    }
    return filled;
}

HResult CTablePPG::Fill() {
    filling_ = true;
    HResult result = platform::S_OK;
    for (const auto& table : objects_) {
        for (const CheckRow& row : kChecks) {
            auto value = platform::getProperty(table, row.property->id);
            auto flag = value ? value->toI4() : platform::Expected<std::int32_t>(std::int32_t{0});
            if (!value || !flag) {
                result = platform::E_FAIL;
                break;
            }
            Check(row.id)->setChecked(*flag != 0);
        }
        for (const EditRow& row : kEdits) {
            auto value = platform::getProperty(table, row.property->id);
            auto number = value ? value->toI4() : platform::Expected<std::int32_t>(std::int32_t{0});
            if (!value || !number) {
                result = platform::E_FAIL;
                break;
            }
            Edit(row.id)->setText(QString::number(*number));
        }
        if (result != platform::S_OK) {
            break;
        }
    }
    UpdateEnabling();
    filling_ = false;
    return result;
}

HResult CTablePPG::ApplyTo(const platform::ComPtr<platform::IDispatch>& table) {
    auto putFlag = [&](int id, const platform::MemberInfo& property) {
        return platform::putProperty(table, property.id, std::int32_t{Check(id)->isChecked() ? 1 : 0});
    };
    (void)putFlag(205, ITable::AutomaticHeight);
    (void)putFlag(206, ITable::Editable);
    (void)putFlag(207, ITable::ShowOnlyUsedLines);
    for (const EditRow& row : kEdits) {
        QLineEdit* edit = Edit(row.id);
        const int value = LeadingNumber(edit->text());
        if (value >= row.minimum && value <= row.maximum) {
            if (!platform::putProperty(table, row.property->id, std::int32_t{value})) {
                return platform::E_FAIL;
            }
            continue;
        }
        edit->clear();
        auto current = platform::getProperty(table, row.property->id);
        auto number = current ? current->toI4() : platform::Expected<std::int32_t>(std::int32_t{0});
        if (!current || !number) {
            return platform::E_FAIL;
        }
        edit->setText(QString::number(*number));
        edit->setSelection(0, 100);
        (void)platform::messageBox("Value not in range!", "Error:", platform::MB_OK, this);
    }
    (void)putFlag(211, ITable::AutomaticWidth);
    (void)putFlag(213, ITable::TitleAsButtons);
    (void)putFlag(217, ITable::DrawTableLines);
    (void)putFlag(216, ITable::LineSelectable);
    (void)putFlag(215, ITable::Scrollable);
    (void)putFlag(218, ITable::HeightFromTextFont);
    return platform::S_OK;
}

HResult CTablePPG::Apply() {
    for (const auto& table : objects_) {
        if (ApplyTo(table) != platform::S_OK) {
            return platform::E_FAIL;
        }
    }
    dirty_ = false;
    return platform::S_OK;
}

CTablePageObject::CTablePageObject() : page_(new CTablePPG) {}

CTablePageObject::~CTablePageObject() {
    if (page_ && page_->parent() == nullptr) {
        delete page_.data();
    }
}

} // namespace tabulon
