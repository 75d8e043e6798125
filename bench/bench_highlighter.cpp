// Colouring a whole 1 MB style sheet: our highlighter beside QScintilla's own CSS lexer.

#include "SheetGenerator.h"
#include "ui/editor/SheetEditor.h"
#include "ui/editor/highlighter/CssLexer.h"

#include <Qsci/qscilexercss.h>

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// Sets the lexer from `makeLexer` on a fresh editor holding a generated 1 MB sheet, then has each
// iteration wipe all styling and colour the whole document again, so that every pass styles from
// scratch.
void colourise(benchmark::State &state, QsciLexer *(*makeLexer)(SheetEditor &))
{
    SheetEditor editor;
    editor.setLexer(makeLexer(editor));
    const QString sheet = generatedSheet(1 << 20);
    editor.setLines(sheet.split(QLatin1Char('\n')));
    for (auto _ : state) {
        // Without clearing first, the control could find the text already styled and skip it; the
        // end of -1 colours to the end of the document.
        editor.SendScintilla(QsciScintillaBase::SCI_CLEARDOCUMENTSTYLE);
        editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
    }
    state.SetBytesProcessed(state.iterations() * sheet.toUtf8().size());
}

// One set of attributes, shared by every CssLexer made here and kept alive until the program ends.
HighlighterAttributes &attributes()
{
    static HighlighterAttributes instance;
    return instance;
}

void ours(benchmark::State &state)
{
    // The editor is the lexer's parent, so the lexer goes with the editor.
    colourise(state, [](SheetEditor &e) -> QsciLexer * { return new CssLexer(attributes(), e.font(), &e); });
}

void qscintillaCss(benchmark::State &state)
{
    colourise(state, [](SheetEditor &e) -> QsciLexer * { return new QsciLexerCSS(&e); });
}

} // namespace

BENCHMARK(ours)->Unit(benchmark::kMillisecond);
BENCHMARK(qscintillaCss)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Offscreen, so the editor needs no display; the QApplication must exist before any benchmark
    // makes a widget.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
