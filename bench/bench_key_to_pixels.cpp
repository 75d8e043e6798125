// What the user waits for after a key, on generated sheets and on real framework
// sheets (tools/perf/fetch-sheets.sh puts them into build/sheets; absent ones are left
// out):
// - keyAndRepaint: one character typed into the middle of the sheet and the whole
//   window repainted at once; in the same run the bare editing control with the same
//   text, key and repaint, and the ratio of the two. The bare control goes without
//   the accessibility interface it brings, which counts the characters up to the caret
//   at every repaint (the editor has one of its own that does not), so that the ratio
//   shows our own work;
// - groupedAndFlatTree: keyAndRepaint with the grouped tree and the flat tree of rules
//   shown in turn, and the ratio of the two;
// - keyAndNextFrame: the same, but painting only what the key marked for repainting,
//   as the window's next frame does;
// - helpersOnAndOff: keyAndRepaint with the editor's colour swatches, completion,
//   property tips, unknown names and invalid values on and off in turn, and the ratio
//   of the two;
// - classicAndCssReading: keyAndRepaint with the analysis reading the sheet by the
//   classic walk and by CSS syntax in turn, and the ratio of the two;
// - keyToPreview: the key until the preview has shown the new page, and the CPU of the
//   whole program for the key (with the browser engine's) against key and repaint;
// - open: opening the file until the window with its trees is painted, and until the
//   preview has shown the sheet; openFlat the same with the flat tree shown.

#include "MainWindowFixture.h"
#include "SheetGenerator.h"
#include "ui/analysis/AnalysisController.h"
#include "ui/analysis/AnalysisView.h"
#include "ui/app/Startup.h"
#include "ui/editor/SheetEditor.h"
#include "ui/preview/WebEnginePreview.h"

#include <Qsci/qsciscintilla.h>

#include <QAccessibleWidget>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>

#include <functional>

#include <unistd.h>

#include <benchmark/benchmark.h>

namespace {

struct Sheet
{
    std::string name;
    QByteArray bytes;
};

QList<Sheet> sheets()
{
    QList<Sheet> list{{"generated 1MB", generatedSheet(1 << 20).toUtf8()},
                      {"generated 700KB minified", minifiedSheet(700 << 10).toUtf8()}};
    const QDir real(QStringLiteral(STYLOGRAF_SHEETS_DIR));
    for (const char *name : {"bootstrap.css", "bootstrap.min.css", "tailwind.css", "bulma.min.css", "primer.css"}) {
        QFile file(real.filePath(QLatin1String(name)));
        if (file.open(QIODevice::ReadOnly))
            list.append({name, file.readAll()});
    }
    return list;
}

// Right after the colon of the first declaration from the middle of the sheet on (the
// middle line, or the middle of the one long line of a minified sheet): a property
// name at the start of a line or after "{" or ";", and no "{" before the value ends.
// Line and column count from 1.
QPoint caretSpot(const QStringList &lines)
{
    qsizetype line = lines.size() / 2;
    if (lines.size() < 100) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].size() > lines[line].size())
                line = i;
    }
    static const QRegularExpression declaration(
        QStringLiteral("(?:^|[{;])\\s*-{0,2}[A-Za-z][-A-Za-z0-9]*\\s*:(?![^;}]*\\{)"));
    for (qsizetype i = line; i < lines.size(); ++i) {
        const QRegularExpressionMatch found = declaration.match(lines[i], i == line ? lines[i].size() / 2 : 0);
        if (found.hasMatch())
            return QPoint(int(found.capturedEnd() + 1), int(i + 1));
    }
    return QPoint(1, int(line + 1));
}

QKeyEvent keyFor(bool type)
{
    return type ? QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"))
                : QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
}

// Seconds from typing "x" (or taking it back) into `target` to the end of `then()`.
template<typename Then>
double timedKey(QObject *target, bool type, Then then)
{
    QKeyEvent key = keyFor(type);
    QElapsedTimer timer;
    timer.start();
    QCoreApplication::sendEvent(target, &key);
    then();
    return double(timer.nsecsElapsed()) / 1e9;
}

WebEnginePreview *previewOf(MainWindow &window)
{
    return window.findChild<WebEnginePreview *>();
}

// Waits for the preview's next page, idle between events; false after `ms` without one.
bool waitForPage(WebEnginePreview *preview, int ms)
{
    QSignalSpy shown(preview, &WebEnginePreview::pageShown);
    return shown.wait(ms);
}

struct OpenSheet
{
    MainWindowFixture fixture;
    QStringList lines;
    bool previewed = false; // a sheet whose analysis stops with an error keeps the preview's old page

    explicit OpenSheet(const Sheet &sheet)
    {
        fixture.open().resize(1280, 900);
        fixture.openFile(QStringLiteral("sheet.css"), sheet.bytes);
        lines = QString::fromUtf8(sheet.bytes).split(QLatin1Char('\n'));
        const QPoint spot = caretSpot(lines);
        fixture.editor()->setCaretPosition(spot.y(), spot.x());
        previewed = waitForPage(previewOf(*fixture.window), 20000);
    }
};

enum class Frame { WholeWindow, PendingUpdates };

// Paints the window: all of it, or the regions waiting for the next frame.
void paint(QWidget &window, Frame frame)
{
    if (frame == Frame::WholeWindow)
        window.repaint();
    else
        QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
}

void setHelpers(SheetEditor &editor, bool on)
{
    editor.setColourSwatchesVisible(on);
    editor.setCompletionEnabled(on);
    editor.setPropertyTipsEnabled(on);
    editor.setUnknownNamesMarked(on);
    editor.setInvalidValuesMarked(on);
}

void keyAndPaint(benchmark::State &state, const Sheet &sheet, Frame frame)
{
    OpenSheet open(sheet);
    MainWindow &window = *open.fixture.window;
    SheetEditor *editor = open.fixture.editor();
    setHelpers(*editor, true);

    QWidget bareWindow;
    auto *bare = new QsciScintilla(&bareWindow);
    bareWindow.resize(editor->size());
    bare->resize(editor->size());
    bare->setUtf8(true);
    bare->setText(QString::fromUtf8(sheet.bytes));
    const QPoint spot = caretSpot(open.lines);
    bare->setCursorPosition(spot.y() - 1, spot.x() - 1);
    bareWindow.show();
    QCoreApplication::processEvents();

    double seconds = 0;
    double bareSeconds = 0;
    bool type = true;
    for (auto _ : state) {
        const double elapsed = timedKey(editor, type, [&] { paint(window, frame); });
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        bareSeconds += timedKey(bare, type, [&] { paint(bareWindow, frame); });
        type = !type;
        QCoreApplication::processEvents(); // the browser engine between keys, as in the running window
    }
    state.counters["bare_ms"] = benchmark::Counter(bareSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = bareSeconds > 0 ? seconds / bareSeconds : 0;
    state.SetLabel(sheet.name);
}

void keyAndRepaint(benchmark::State &state, const Sheet &sheet)
{
    keyAndPaint(state, sheet, Frame::WholeWindow);
}

// Two settings of one window in turn, the same keys in each, so the machine's drift
// between runs does not count: each turn types "x" and takes it back; `set(second)`
// switches, and neither it nor the paint after it is timed. The iteration's time is the
// second setting's; the counters `<first>_ms` and `<second>_vs_<first>` the rest.
void inTurn(benchmark::State &state, const Sheet &sheet, OpenSheet &open, const std::function<void(bool)> &set,
            const std::string &first, const std::string &second)
{
    MainWindow &window = *open.fixture.window;
    SheetEditor *editor = open.fixture.editor();
    double seconds[2] = {0, 0};
    bool secondFirst = true;
    const auto turn = [&](bool toSecond) {
        set(toSecond);
        window.repaint();
        QCoreApplication::processEvents();
        double elapsed = 0;
        for (const bool type : {true, false}) {
            elapsed += timedKey(editor, type, [&] { window.repaint(); });
            QCoreApplication::processEvents();
        }
        seconds[toSecond] += elapsed;
        return elapsed;
    };
    for (auto _ : state) {
        const double a = turn(secondFirst);
        const double b = turn(!secondFirst);
        state.SetIterationTime((secondFirst ? a : b) / 2);
        secondFirst = !secondFirst;
    }
    state.counters[first + "_ms"] = benchmark::Counter(seconds[0] * 500, benchmark::Counter::kAvgIterations);
    state.counters[second + "_vs_" + first] = seconds[0] > 0 ? seconds[1] / seconds[0] : 0;
    state.SetLabel(sheet.name);
}

// The cost of the editing helpers (colour swatches, completion, property tips, unknown
// names, invalid values): off and on in turn.
void helpersOnAndOff(benchmark::State &state, const Sheet &sheet)
{
    OpenSheet open(sheet);
    inTurn(
        state, sheet, open, [&](bool on) { setHelpers(*open.fixture.editor(), on); }, "off", "on");
}

// The two readings of the analysis in turn; switching analyses the sheet anew. Where a
// reading finds an error the trees and the preview keep what they showed, which costs
// nothing: `classic_error` and `css_error` say where that is so.
void classicAndCssReading(benchmark::State &state, const Sheet &sheet)
{
    OpenSheet open(sheet);
    const AnalysisController &analysis = open.fixture.window->analysis();
    QAction *css = open.fixture.action("actionAnalyseByCssSyntax");
    state.counters["classic_error"] = analysis.analysis().parseError;
    css->trigger();
    state.counters["css_error"] = analysis.analysis().parseError;
    inTurn(
        state, sheet, open,
        [&](bool byCss) {
            if (css->isChecked() != byCss)
                css->trigger();
        },
        "classic", "css");
}

// The grouped tree and the flat tree of rules in turn; switching fills the one shown.
void groupedAndFlatTree(benchmark::State &state, const Sheet &sheet)
{
    OpenSheet open(sheet);
    auto *view = open.fixture.window->findChild<AnalysisView *>();
    inTurn(
        state, sheet, open,
        [&](bool flat) {
            if (view->groupedView() == flat)
                view->groupedViewButton()->click();
        },
        "grouped", "flat");
}

void keyAndNextFrame(benchmark::State &state, const Sheet &sheet)
{
    keyAndPaint(state, sheet, Frame::PendingUpdates);
}

// Seconds of CPU used by this process and every process below it (the browser
// engine's), by /proc.
double treeCpuSeconds()
{
    QHash<int, int> parents;
    QHash<int, double> cpu;
    const double tick = double(sysconf(_SC_CLK_TCK));
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const int pid = entry.toInt(&number);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // After the name: state, parent, …, user and system time, and those of reaped children.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 15)
            continue;
        parents[pid] = fields[1].toInt();
        cpu[pid] = double(fields[11].toLongLong() + fields[12].toLongLong() + fields[13].toLongLong()
                          + fields[14].toLongLong())
            / tick;
    }
    const int self = int(getpid());
    double total = 0;
    for (auto it = cpu.cbegin(); it != cpu.cend(); ++it) {
        int p = it.key();
        while (p > 1 && p != self)
            p = parents.value(p, 0);
        if (p == self)
            total += it.value();
    }
    return total;
}

// Lets the program work, idle between events, until it and the browser engine use
// under 5 % of a core over a quarter of a second.
void waitQuiet()
{
    QElapsedTimer waited;
    waited.start();
    double last = treeCpuSeconds();
    while (waited.elapsed() < 20000) {
        QEventLoop loop;
        QTimer::singleShot(250, &loop, &QEventLoop::quit);
        loop.exec();
        const double now = treeCpuSeconds();
        if (now - last < 0.0125)
            return;
        last = now;
    }
}

// A key by itself until the preview has shown the new page (the iteration's time);
// and the CPU of the whole program for the key: this process and the browser
// engine's, from the key until all are quiet (`cpu_ms`), against the key with the
// window's repaint in the same run (`cpu_vs_key_and_repaint`); then the same per key
// of ten typed 150 ms apart (`typing_cpu_ms`, `typing_cpu_vs_key_and_repaint`). The
// page's animations are paused, so that only the key's work counts. A sheet the
// classic walk finds an error in keeps the preview's page; it is read by CSS syntax
// instead, and the label says so.
void keyToPreview(benchmark::State &state, const Sheet &sheet)
{
    OpenSheet open(sheet);
    MainWindow &window = *open.fixture.window;
    SheetEditor *editor = open.fixture.editor();
    WebEnginePreview *preview = previewOf(window);
    std::string label = sheet.name;
    if (window.analysis().analysis().parseError) {
        open.fixture.action("actionAnalyseByCssSyntax")->trigger();
        waitForPage(preview, 20000);
        label += " (by CSS syntax)";
    }
    if (window.analysis().analysis().parseError) {
        state.SkipWithError("no preview: the analysis stops with an error");
        return;
    }
    preview->setAnimationsPlaying(false);
    waitQuiet();
    double keySeconds = 0;
    double cpuSeconds = 0;
    bool type = true;
    for (auto _ : state) {
        // Half a second after the last: a key by itself, not one of a run of typing.
        QEventLoop pause;
        QTimer::singleShot(500, &pause, &QEventLoop::quit);
        pause.exec();
        const double cpuBefore = treeCpuSeconds();
        QKeyEvent key = keyFor(type);
        QElapsedTimer timer;
        timer.start();
        QCoreApplication::sendEvent(editor, &key);
        window.repaint();
        keySeconds += double(timer.nsecsElapsed()) / 1e9;
        const bool shown = waitForPage(preview, 60000);
        const double elapsed = double(timer.nsecsElapsed()) / 1e9;
        type = !type;
        if (!shown) {
            state.SkipWithError("no page within a minute");
            break;
        }
        state.SetIterationTime(elapsed);
        waitQuiet();
        cpuSeconds += treeCpuSeconds() - cpuBefore;
    }
    const double iterations = double(state.iterations());
    state.counters["cpu_ms"] = cpuSeconds * 1000 / iterations;
    state.counters["cpu_vs_key_and_repaint"] = keySeconds > 0 ? cpuSeconds / keySeconds : 0;
    // Brisk typing: keys 150 ms apart, each with the window's next frame.
    constexpr int kTyped = 10;
    const double typingBefore = treeCpuSeconds();
    for (int i = 0; i < kTyped; ++i) {
        QKeyEvent key = keyFor(type);
        type = !type;
        QCoreApplication::sendEvent(editor, &key);
        window.repaint();
        QEventLoop loop;
        QTimer::singleShot(150, &loop, &QEventLoop::quit);
        loop.exec();
    }
    waitQuiet();
    const double typingSeconds = (treeCpuSeconds() - typingBefore) / kTyped;
    state.counters["typing_cpu_ms"] = typingSeconds * 1000;
    state.counters["typing_cpu_vs_key_and_repaint"] = keySeconds > 0 ? typingSeconds / (keySeconds / iterations) : 0;
    state.SetLabel(label);
}

void openSheetWith(benchmark::State &state, const Sheet &sheet, bool flatTree)
{
    MainWindowFixture fixture;
    fixture.open().resize(1280, 900);
    if (flatTree)
        fixture.window->findChild<AnalysisView *>()->groupedViewButton()->click();
    fixture.put(QStringLiteral("sheet.css"), sheet.bytes);
    double previewSeconds = 0;
    bool previewed = true;
    for (auto _ : state) {
        fixture.action("actionNew")->trigger(); // an empty sheet between the openings, shown
        waitForPage(previewOf(*fixture.window), 5000);
        QElapsedTimer timer;
        timer.start();
        fixture.dialogs.openAnswers << fixture.path(QStringLiteral("sheet.css"));
        fixture.action("actionOpen")->trigger();
        fixture.window->repaint();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (fixture.editor()->lineCount() < 2 && sheet.bytes.count('\n') > 1) {
            state.SkipWithError("the sheet was not opened");
            break;
        }
        if (previewed)
            previewed = waitForPage(previewOf(*fixture.window), 20000);
        previewSeconds += double(timer.nsecsElapsed()) / 1e9;
    }
    if (previewed) // else the analysis stopped with an error and the preview kept its page
        state.counters["preview_ms"] = benchmark::Counter(previewSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.SetLabel(sheet.name);
}

void openSheet(benchmark::State &state, const Sheet &sheet)
{
    openSheetWith(state, sheet, false);
}

void openSheetFlat(benchmark::State &state, const Sheet &sheet)
{
    openSheetWith(state, sheet, true);
}

} // namespace

// A plain interface for the bare control in place of its own.
QAccessibleInterface *plainAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("QsciScintilla") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::EditableText);
    return nullptr;
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    Startup::chooseGraphics();
    QApplication app(argc, argv);
    delete new QsciScintilla; // installs the control's own factory, which the latest one overrides
    QAccessible::installFactory(plainAccessible);
    const QList<Sheet> all = sheets();
    using Measure = void (*)(benchmark::State &, const Sheet &);
    const struct
    {
        const char *name;
        Measure measure;
        int iterations;
    } kinds[] = {{"keyAndRepaint/", keyAndRepaint, 40},
                 {"helpersOnAndOff/", helpersOnAndOff, 40},
                 {"classicAndCssReading/", classicAndCssReading, 40},
                 {"groupedAndFlatTree/", groupedAndFlatTree, 40},
                 {"keyAndNextFrame/", keyAndNextFrame, 40},
                 {"keyToPreview/", keyToPreview, 6},
                 {"open/", openSheet, 3},
                 {"openFlat/", openSheetFlat, 3}};
    for (const auto &kind : kinds) {
        for (const Sheet &sheet : all) {
            benchmark::RegisterBenchmark((kind.name + sheet.name).c_str(), kind.measure, sheet)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(kind.iterations);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
