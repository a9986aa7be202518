// editor_benchmark [lines]: opening a module of that many lines (20,000 by default) in a code pane,
// coloured, and typing at its end, beside the same plain text editor without colours, margin or
// model, in turns within one run. Prints milliseconds per opening, microseconds per keystroke,
// their ratios, and how many blocks the highlighter coloured per keystroke.
#include <platform/macro/tests/memory_editor_projects.h>
#include <platform/macro/tests/memory_host.h>
#include <platform/macro/ui/basic_highlighter.h>
#include <platform/macro/ui/code_pane.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::macro::MacroEditorModel;
using platform::macro::ModuleKey;
using platform::macro::ui::CodePane;

// Each procedure has 11 lines, so 20,000 lines asked for give 1,819 procedures and 20,009 lines.
// The number in the name keeps the procedures distinct, and the text has to parse, because main
// adds it to a project first.
std::string moduleOf(int lines) {
    std::string text;
    int line = 0;
    for (int proc = 0; line < lines; ++proc) {
        const std::string name = "Procedure" + std::to_string(proc);
        const std::string body[] = {
            "Sub " + name + "()",
            "    ' Sets up the scan of tile " + std::to_string(proc),
            "    ' and waits for it",
            "    Dim i As Long, total As Double, label As String",
            "    label = \"Tile \" & CStr(" + std::to_string(proc) + ")",
            "    For i = 1 To 100 Step 2",
            "        total = total + i * 1.5E-3 + &H1F",
            "        If total > 10 Then Exit For",
            "    Next i",
            "    Debug.Print label; total",
            "End Sub",
        };
        // Whole procedures: the module may run a few lines past the count.
        for (const std::string& row : body) {
            text += row + "\n";
            ++line;
        }
    }
    return text;
}

// sendEvent handles each key before it returns, while repaints that Qt has put off run in the one
// processEvents at the end, still inside the caller's timing. The editor takes the character from
// the event's text, so the constant key code does not matter. Every tenth character is a space:
// the tenth key (k = 9) types one, the eleventh a "k".
void typeAtEnd(QPlainTextEdit& editor, int keys) {
    editor.moveCursor(QTextCursor::End);
    for (int k = 0; k < keys; ++k) {
        const QString character(QChar(k % 10 == 9 ? ' ' : QChar('a' + k % 26)));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, character);
        QApplication::sendEvent(&editor, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, character);
        QApplication::sendEvent(&editor, &release);
    }
    QApplication::processEvents();
}

// Takes a copy, so the caller's order stays, and needs at least one value. Of 7 values it gives
// the fourth smallest; of an even number, the upper of the middle two.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication, which picks its platform when it is constructed. A platform
    // already set in the environment is kept.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Text that is no number counts as 0 and is raised to 1, which still gives one whole procedure
    // of 11 lines.
    const int lines = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
    const std::string source = moduleOf(lines);
    const QString text = QString::fromStdString(source);
    constexpr int kTurns = 7;
    constexpr int kKeys = 200;

    platform::macro::testing::MemoryHost host;
    platform::macro::testing::MemoryEditorProjects projects;
    platform::macro::MacroProject& project = projects.add(host, "Bench");
    if (const platform::Status added = project.addModule("Module1", source); !added) {
        std::fprintf(stderr, "the generated module does not parse: %s\n", added.message().c_str());
        return 1;
    }

    std::vector<double> plainOpen, paneOpen, plainKey, paneKey, colouredOpen;
    std::uint64_t coloured = 0;
    // Each turn measures all three editors, so a slow spell of the machine weighs on each of them
    // and not on one alone. The blocks destroy one editor before the next is built.
    for (int turn = 0; turn < kTurns; ++turn) {
        {
            QPlainTextEdit plain;
            plain.resize(900, 700);
            plain.show();
            QElapsedTimer clock;
            // The clock starts after show(), which keeps creating the window out of the figure;
            // processEvents before the reading takes in the layout and painting that setPlainText
            // leaves for later.
            clock.start();
            plain.setPlainText(text);
            QApplication::processEvents();
            plainOpen.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
            clock.restart();
            typeAtEnd(plain, kKeys);
            // Nanoseconds to microseconds, then per key: 2,000,000 ns for 200 keys are 10 us each.
            plainKey.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e3 / kKeys);
        }
        {
            // The colours alone, without the pane's margin and model.
            QPlainTextEdit coloured;
            // Inside this block "coloured" is the editor and hides the counter of that name
            // outside the loop. The highlighter is declared after the editor, so it is destroyed
            // before the document it works on.
            platform::macro::ui::BasicHighlighter highlighter(coloured.document());
            coloured.resize(900, 700);
            coloured.show();
            QElapsedTimer clock;
            clock.start();
            coloured.setPlainText(text);
            QApplication::processEvents();
            colouredOpen.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        }
        {
            // A new model each turn, and load is handed the generated text, so no turn's pane
            // starts from what the turn before typed.
            MacroEditorModel model(projects);
            CodePane pane(model, ModuleKey{&project, "Module1"});
            pane.resize(900, 700);
            pane.show();
            QElapsedTimer clock;
            clock.start();
            pane.load(source);
            QApplication::processEvents();
            paneOpen.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
            const std::uint64_t before = pane.highlighter().colouredBlocks();
            clock.restart();
            typeAtEnd(pane, kKeys);
            paneKey.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e3 / kKeys);
            // Overwritten each turn, so the printed count is that of the last one; the blocks
            // coloured by load are already in "before" and drop out.
            coloured = pane.highlighter().colouredBlocks() - before;
        }
    }
    const double open = median(paneOpen);
    const double openBase = median(plainOpen);
    const double key = median(paneKey);
    const double keyBase = median(plainKey);
    std::printf("module of %d lines, median of %d turns\n",
                static_cast<int>(std::count(source.begin(), source.end(), '\n')), kTurns);
    std::printf("open:   code pane %8.2f ms   plain editor %8.2f ms   ratio %.2f (goal <= 2)\n",
                open, openBase, open / openBase);
    std::printf("        colours alone %8.2f ms   ratio %.2f\n", median(colouredOpen),
                median(colouredOpen) / openBase);
    std::printf("typing: code pane %8.2f us   plain editor %8.2f us   ratio %.2f per keystroke\n",
                key, keyBase, key / keyBase);
    std::printf("blocks coloured per keystroke: %.2f (goal <= 1)\n",
                static_cast<double>(coloured) / kKeys);
    // The goals are printed for a reader and not enforced: a ratio above them still ends with 0.
    return 0;
}
