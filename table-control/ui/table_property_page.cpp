/*
 * Builds a page of edit and check boxes from constant arrays and moves values between the boxes
 * and the tables it was given. SetObjects stores the tables and fills the boxes through
 * getProperty; Apply walks the same tables and puts the values back with putProperty. A control's
 * object name is its numeric id, by which Edit and Check find it, so the ids written out in
 * UpdateEnabling and ApplyTo must match those in kEdits and kChecks. While filling_ is set,
 * changes to the boxes do not mark the page dirty.
 */
#include "table-control/ui/table_property_page.h"

#include "table-control/interface/table_interface.h"

#include <platform/automation/dispatch_client.h>
#include <platform/ui/message_box.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <cmath>
#include <cstdlib>
#include <string>

namespace tabulon {

namespace {

// The page template in dialog units (309 x 115). A dialog unit is a quarter of the font's average
// letter width and an eighth of its height, worked out from the font the page shows, so that
// the template's texts fit whatever font the platform gives.
struct DialogUnits {
    double x = 1.5;
    double y = 1.625;
};

// Averages the width of the 52 letters, rounds it up to whole pixels and divides by 4. Letters 312
// pixels wide in all and a height of 13 give 312 / 52 / 4 = 1.5 and 13 / 8 = 1.625, the defaults
// above.
DialogUnits MeasureDialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    DialogUnits units;
    units.x = std::ceil(static_cast<double>(metrics.horizontalAdvance(letters)) /
                        static_cast<double>(letters.size())) /
              4.0;
    units.y = metrics.height() / 8.0;
    return units;
}

// Each value is rounded on its own, halves away from zero: at 1.5 by 1.625 the 309 x 115 page
// becomes 464 x 187 pixels.
QRect FromDialogUnits(const DialogUnits& units, int x, int y, int width, int height) {
    return QRect(static_cast<int>(std::lround(x * units.x)),
                 static_cast<int>(std::lround(y * units.y)),
                 static_cast<int>(std::lround(width * units.x)),
                 static_cast<int>(std::lround(height * units.y)));
}

struct Place {
    int x;
    int y;
    int width;
    int height;
    QRect Pixels(const DialogUnits& units) const {
        return FromDialogUnits(units, x, y, width, height);
    }
};

// One edit box and the ITable property behind it. ApplyTo puts a value only from minimum to
// maximum, both included; digitsOnly adds a validator that keeps other characters from being
// typed.
struct EditRow {
    int id;
    const platform::MemberInfo* property;
    int minimum;
    int maximum;
    bool digitsOnly;
    Place place;
};

// In the order Apply puts them.
const EditRow kEdits[] = {
    {208, &ITable::FieldHeight, 1, 1000, true, Place{113, 25, 40, 14}},
    {210, &ITable::NumberOfRows, 1, 100, true, Place{113, 41, 40, 14}},
    {209, &ITable::NumberOfColumns, 1, 100, true, Place{113, 58, 40, 14}},
    {212, &ITable::FieldWidth, 1, 1000, false, Place{113, 9, 40, 14}},
};

struct CheckRow {
    int id;
    const platform::MemberInfo* property;
    const char* text;
    Place place;
};

const CheckRow kChecks[] = {
    {205, &ITable::AutomaticHeight, "Automatic Height", Place{157, 28, 70, 10}},
    {206, &ITable::Editable, "Editable", Place{90, 85, 41, 10}},
    {207, &ITable::ShowOnlyUsedLines, "Show only used lines", Place{8, 85, 82, 10}},
    {211, &ITable::AutomaticWidth, "Automatic Width", Place{157, 12, 68, 10}},
    {213, &ITable::TitleAsButtons, "Show Title as Buttons", Place{132, 85, 81, 10}},
    {215, &ITable::Scrollable, "Scrollable", Place{216, 85, 47, 10}},
    {216, &ITable::LineSelectable, "Line is selectable", Place{8, 98, 70, 10}},
    {217, &ITable::DrawTableLines, "Draw Table - Lines", Place{90, 98, 75, 10}},
    {218, &ITable::HeightFromTextFont, "HeightFromTextFont", Place{227, 29, 80, 10}},
};

struct LabelRow {
    const char* text;
    Place place;
};

const LabelRow kLabels[] = {
    {"FieldWidth", Place{32, 11, 34, 8}},
    {"Field-Height", Place{32, 27, 38, 8}},
    {"Number of Rows", Place{32, 44, 54, 8}},
    {"Number of Columns", Place{32, 61, 62, 8}},
};

QString IdName(int id) {
    return QString::number(id);
}

// The leading decimal digits of a text, as atoi reads them (at most 1024 characters).
int LeadingNumber(const QString& text) {
    // Text that does not start with a number gives 0, which is below every minimum in kEdits and
    // so is refused; "120px" gives 120.
    const std::string bytes = text.left(1024).toStdString();
    return std::atoi(bytes.c_str());
}

} // namespace

CTablePPG::CTablePPG(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TablePPG"));
    setWindowTitle(QStringLiteral("General"));
    QFont pageFont = font();
    pageFont.setPointSize(8);
    // Set before any child is made, and the same font is measured below, so the controls' texts
    // and their places agree.
    setFont(pageFont);
    const DialogUnits units = MeasureDialogUnits(pageFont);
    const QRect size = FromDialogUnits(units, 0, 0, 309, 115);
    setFixedSize(size.width(), size.height());
    for (const LabelRow& label : kLabels) {
        auto* text = new QLabel(QString::fromUtf8(label.text), this);
        text->setGeometry(label.place.Pixels(units));
    }
    // Tab order as the template lists them.
    for (const EditRow& row : kEdits) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(IdName(row.id));
        edit->setGeometry(row.place.Pixels(units));
        if (row.digitsOnly) {
            edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]*")), edit));
        }
        connect(edit, &QLineEdit::textChanged, this, [this] { MarkDirty(); });
    }
    for (const CheckRow& row : kChecks) {
        auto* box = new QCheckBox(QString::fromUtf8(row.text), this);
        box->setObjectName(IdName(row.id));
        box->setGeometry(row.place.Pixels(units));
        // setChecked does not emit clicked, while setText does emit textChanged. So Fill has to
        // call UpdateEnabling itself, and needs filling_ because of the edit boxes.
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
    // StatusChanged goes out once per change from clean to dirty; later edits stay silent until
    // SetObjects or a complete Apply clears dirty_.
    if (!dirty_) {
        dirty_ = true;
        emit StatusChanged(3);
    }
}

// A size box is open only while its automatic flag is off, and a ticked Editable locks
// LineSelectable and the other way round. ApplyTo skips disabled edit boxes, so this state also
// decides which sizes are put.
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
        // A failure ends the fill at this table, and boxes already filled keep what they show. The
        // two steps after the loop still run; if filling_ stayed set, the page could no longer
        // become dirty.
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
        return platform::putProperty(table, property.id,
                                     std::int32_t{Check(id)->isChecked() ? 1 : 0});
    };
    (void)putFlag(205, ITable::AutomaticHeight);
    (void)putFlag(206, ITable::Editable);
    (void)putFlag(207, ITable::ShowOnlyUsedLines);
    for (const EditRow& row : kEdits) {
        QLineEdit* edit = Edit(row.id);
        // A size the automatic rule decides is not the user's to give: its box is disabled and a
        // table that never had one set (0) would otherwise be refused on every Apply.
        if (!edit->isEnabled()) {
            continue;
        }
        const int value = LeadingNumber(edit->text());
        // NumberOfRows takes 1 to 100: 100 is put, while 101 goes on to the refusal below, where
        // the box gets the table's current value back, selected for retyping.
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
        // The first failing table stops the loop: those before it keep their new values, and
        // dirty_ is not cleared.
        if (ApplyTo(table) != platform::S_OK) {
            return platform::E_FAIL;
        }
    }
    dirty_ = false;
    return platform::S_OK;
}

CTablePageObject::CTablePageObject() : page_(new CTablePPG) {}

CTablePageObject::~CTablePageObject() {
    // A page with a parent belongs to that parent, and page_ turns null once the page is
    // destroyed. Only a page still without a parent is deleted here, so none is deleted twice.
    if (page_ && page_->parent() == nullptr) {
        delete page_.data();
    }
}

} // namespace tabulon
