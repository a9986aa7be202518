/*
 * Shows the fit start values in an automation table and the output options in boxes and radio
 * buttons, and copies both to and from the CDevelopEvaluate model. The constructor creates the
 * table control, BuildControls configures it and binds m_fit to it, and until then TakeValues and
 * Refresh return at once. Refresh sets the number of columns from the model and remembers it in
 * m_columns, which TakeValues uses when it reads the cells back. m_updating keeps the two from
 * running into each other.
 */
#include <correlation-module/ui/develop_evaluate_page.h>

#include <correlation-module/ui/method_develop_frame.h>

#include <platform/automation/dispatch_client.h>
#include <table-control/interface/table_interface.h>
#include <table-control/ui/table_control.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace fluctor {

namespace {

constexpr int kFirstPrintRadio = 1101;
constexpr int kFirstDisplayBox = 1082;
// Display and save boxes form two adjoining id ranges of five: 1082 to 1086 and 1087 to 1091.
constexpr int kFirstSaveBox = 1087;
// The index is the table row, so the order must match the rows of the model's cells: row 0 is "#
// Components", row 9 "Struct. Par.".
constexpr const char* kRowTitles[kFitParameterRows] = {"# Components",
                                                       "Diff. Time 1 [\xC2\xB5s]",
                                                       "Diff. Time 2 [\xC2\xB5s]",
                                                       "Diff. Time 3 [\xC2\xB5s]",
                                                       "Fraction 1 [%]",
                                                       "Fraction 2 [%]",
                                                       "Fraction 3 [%]",
                                                       "# Particles",
                                                       "Cross Correlation",
                                                       "Struct. Par.",
                                                       "Tripl. Fract. [%]",
                                                       "Tripl. Time [\xC2\xB5s]",
                                                       "Start Channel",
                                                       "End Channel"};

} // namespace

CDevelopEvaluatePage::CDevelopEvaluatePage(CMethodDevelopFrame& frame, CDevelopEvaluate& model,
                                           QWidget* parent)
    : CDevelopControlParent(kDevelopEvaluateTemplate, frame, model, parent), m_model(model),
      m_table(platform::makeCom<tabulon::CTableControl>()) {}

// m_fit lets go of the table's interface before the page drops its own reference. Both happen
// before the QWidget base class destroys the child widgets.
CDevelopEvaluatePage::~CDevelopEvaluatePage() {
    m_fit.Attach({});
    m_table.reset();
}

QWidget* CDevelopEvaluatePage::TableWidget() const {
    return m_table ? m_table->Widget() : nullptr;
}

void CDevelopEvaluatePage::BuildControls() {
    // The table is set up through its automation properties. The number of rows is fixed here; the
    // columns follow in Refresh, when the model's count is known.
    const platform::ComPtr<platform::IDispatch> face(m_table);
    (void)platform::putProperty(face, tabulon::ITable::Editable.id, std::int32_t{1});
    (void)platform::putProperty(face, tabulon::ITable::NumberOfRows.id,
                                std::int32_t{kFitParameterRows});
    (void)platform::putProperty(face, tabulon::ITable::TitleTextColor.id, std::int32_t{0});
    m_fit.Attach(face);
    QWidget* table = m_table->Widget();
    table->setParent(this);
    CFcsModuleDialog::SetControlId(table, kFitTableId);
    table->setMinimumSize(300, 300);

    auto* fit = new QGroupBox(tr("Fit Start Values"), this);
    auto* fitRow = new QHBoxLayout(fit);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(new QLabel(fit), 1); // beside the column titles
    // The titles are labels beside the table and not cells in it. With no spacing and the same
    // stretch for each, they share the height evenly, as the empty label above them does for the
    // title line.
    for (const char* title : kRowTitles)
        titles->addWidget(new QLabel(QString::fromUtf8(title), fit), 1);
    fitRow->addLayout(titles);
    fitRow->addWidget(table, 1);

    // The options the module does not offer stay in the page, hidden.
    for (const int id : {1079, 1080, 1076}) {
        auto* hidden = new QComboBox(this);
        CFcsModuleDialog::SetControlId(hidden, id);
        hidden->setEnabled(false);
        hidden->hide();
    }
    auto* drift = new QCheckBox(tr("Drift Correction"), this);
    CFcsModuleDialog::SetControlId(drift, 1077);
    drift->setEnabled(false);
    drift->hide();

    auto* options = new QGroupBox(tr("Options"), this);
    auto* grid = new QGridLayout(options);
    grid->addWidget(new QLabel(tr("Average of correlation curves"), options), 0, 0, 1, 3);
    const std::array<QString, 5> kinds{tr("Count Rate"), tr("Correlation Curve"),
                                       tr("Count Rate Histogram"), tr("Pulse Density Histogram"),
                                       tr("Fit Results")};
    grid->addWidget(new QLabel(tr("Display"), options), 1, 1);
    grid->addWidget(new QLabel(tr("Save"), options), 1, 2);
    // The index i ties a kind to its boxes, ids and values. For i = 2, "Count Rate Histogram"
    // stands in grid row 4 with the boxes 1084 and 1089.
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const int row = 2 + static_cast<int>(i);
        grid->addWidget(new QLabel(kinds[i], options), row, 0);
        m_display[i] = new QCheckBox(options);
        CFcsModuleDialog::SetControlId(m_display[i], kFirstDisplayBox + static_cast<int>(i));
        m_save[i] = new QCheckBox(options);
        CFcsModuleDialog::SetControlId(m_save[i], kFirstSaveBox + static_cast<int>(i));
        grid->addWidget(m_display[i], row, 1);
        grid->addWidget(m_save[i], row, 2);
        connect(m_display[i], &QCheckBox::clicked, this, [this] { TakeValues(); });
        connect(m_save[i], &QCheckBox::clicked, this, [this] { TakeValues(); });
    }
    // The fit results pair shows its state but cannot be clicked. TakeValues leaves it out, and
    // Refresh fills it from displayFit and saveFit.
    m_display[4]->setEnabled(false);
    m_save[4]->setEnabled(false);
    auto* print = new QGroupBox(tr("Print"), this);
    auto* printRow = new QHBoxLayout(print);
    const std::array<QString, 4> modes{tr("Off"), tr("Full"), tr("Standard"), tr("Compressed")};
    // Radio buttons with the same parent exclude each other, so checking one clears the others.
    // The index is the value kept as printMode.
    for (std::size_t i = 0; i < modes.size(); ++i) {
        m_print[i] = new QRadioButton(modes[i], print);
        CFcsModuleDialog::SetControlId(m_print[i], kFirstPrintRadio + static_cast<int>(i));
        printRow->addWidget(m_print[i]);
        connect(m_print[i], &QRadioButton::clicked, this, [this] { TakeValues(); });
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fit, 1);
    layout->addWidget(options);
    layout->addWidget(print);
}

// No table signal is connected here, so edited cells reach the model only when this runs, be it
// through a click on an option or a call from outside.
void CDevelopEvaluatePage::TakeValues() {
    if (!m_model.IsInitialised() || m_updating || !m_fit.IsBound())
        return;
    // Reads the columns last drawn, not the model's present count. Before the first Refresh
    // m_columns is 0 and no cell is read.
    for (int r = 0; r < kFitParameterRows; ++r)
        for (int c = 0; c < m_columns; ++c)
            m_model.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                m_fit.GetCell(r, c);
    DevelopEvaluateValues& v = m_model.values;
    // One loop serves the four changeable output kinds and the four print modes. If no radio
    // button is checked, printMode keeps its value.
    for (std::size_t i = 0; i < 4; ++i) {
        v.display[i] = m_display[i]->isChecked();
        v.save[i] = m_save[i]->isChecked();
        if (m_print[i]->isChecked())
            v.printMode = static_cast<std::int32_t>(i);
    }
}

void CDevelopEvaluatePage::Refresh() {
    if (m_updating || !m_fit.IsBound())
        return;
    m_updating = true;
    // The table is rebuilt only when the number of correlations changes. The cells are then filled
    // again below, since their text no longer matches the model's.
    if (m_columns != m_model.Columns()) {
        m_columns = m_model.Columns();
        m_fit.DeleteAllLines();
        m_fit.Setup(m_columns);
    }
    for (int c = 0; c < m_columns; ++c) {
        m_fit.SetTitleText(c, m_model.Title(c));
        // The whole column is switched first and single fields are closed afterwards, so a field
        // that CellEnabled refuses stays closed in an enabled column. That answer depends on row
        // and column alone, so such a field need not be opened again.
        m_fit.EnableColumn(c, m_model.ColumnEnabled(c));
        for (int r = 0; r < kFitParameterRows; ++r) {
            const std::string& text =
                m_model.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            // Only cells whose text differs are written; the others are left untouched.
            if (m_fit.GetCell(r, c) != text)
                m_fit.SetCellText(r, c, text);
            if (!CDevelopEvaluate::CellEnabled(r, c))
                m_fit.EnableField(r, c, false);
        }
    }
    const DevelopEvaluateValues& v = m_model.values;
    for (std::size_t i = 0; i < 4; ++i) {
        m_display[i]->setChecked(v.display[i]);
        m_save[i]->setChecked(v.save[i]);
    }
    m_display[4]->setChecked(v.displayFit);
    m_save[4]->setChecked(v.saveFit);
    // A mode outside 0 to 3 leaves the radio buttons as they are.
    if (v.printMode >= 0 && v.printMode < 4)
        m_print[static_cast<std::size_t>(v.printMode)]->setChecked(true);
    m_updating = false;
}

void CDevelopEvaluatePage::FocusRefusedCell() const {
    // A negative row means that there is no cell to go to.
    if (m_model.FocusRow() >= 0)
        m_fit.SetFocus(m_model.FocusRow(), m_model.FocusColumn());
}

} // namespace fluctor
