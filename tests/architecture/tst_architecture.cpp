// The folders of src/ are layers: each includes only itself and the folders below it,
// and every include names its file from src/, so the layer shows where it is used. The
// editing control's own API is spoken in the editor's folder alone.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// What each folder may include besides itself. "core/*" stands for every folder of
// the core. A folder not named here may include nothing: a new one must be placed.
using Layers = QHash<QString, QStringList>;

Layers srcLayers()
{
    const QString core = QStringLiteral("core/*");
    return {
        // The floor: errors, paths, whole files, versions, the one order of names.
        {QStringLiteral("core/base"), {}},
        {QStringLiteral("core/i18n"), {}},
        {QStringLiteral("core/css"), {}},
        {QStringLiteral("core/editor/highlighter"), {QStringLiteral("core/base")}},
        {QStringLiteral("core/editor/search"), {QStringLiteral("core/base")}},
        {QStringLiteral("core/document"), {QStringLiteral("core/base")}},
        {QStringLiteral("core/assistant"), {QStringLiteral("core/base")}},
        {QStringLiteral("core/analysis"), {QStringLiteral("core/base"), QStringLiteral("core/css")}},
        {QStringLiteral("core/editor"),
         {QStringLiteral("core/base"), QStringLiteral("core/css"), QStringLiteral("core/analysis")}},
        {QStringLiteral("core/preview"),
         {QStringLiteral("core/base"), QStringLiteral("core/css"), QStringLiteral("core/analysis")}},
        {QStringLiteral("core/reference"), {QStringLiteral("core/base"), QStringLiteral("core/document")}},
        {QStringLiteral("core/settings"), {QStringLiteral("core/base"), QStringLiteral("core/document")}},
        // The core's roof: the command line, its reports, the questions to the user.
        {QStringLiteral("core/app"), {core}},
        // The windows stand on the whole core.
        {QStringLiteral("ui/widgets"), {core}},
        {QStringLiteral("ui/pictures"), {core}},
        {QStringLiteral("ui/i18n"), {core}},
        {QStringLiteral("ui/editor/highlighter"), {core}},
        {QStringLiteral("ui/editor"),
         {core, QStringLiteral("ui/editor/highlighter"), QStringLiteral("ui/pictures"), QStringLiteral("ui/widgets")}},
        {QStringLiteral("ui/editor/search"), {core, QStringLiteral("ui/editor")}},
        {QStringLiteral("ui/preview"), {core, QStringLiteral("ui/widgets")}},
        {QStringLiteral("ui/document"), {core, QStringLiteral("ui/editor")}},
        {QStringLiteral("ui/analysis"),
         {core, QStringLiteral("ui/editor"), QStringLiteral("ui/pictures"), QStringLiteral("ui/preview"),
          QStringLiteral("ui/widgets")}},
        {QStringLiteral("ui/reference"),
         {core, QStringLiteral("ui/editor"), QStringLiteral("ui/pictures"), QStringLiteral("ui/widgets")}},
        {QStringLiteral("ui/settings"),
         {core, QStringLiteral("ui/editor"), QStringLiteral("ui/editor/highlighter"), QStringLiteral("ui/widgets")}},
        {QStringLiteral("ui/assistant"), {core, QStringLiteral("ui/widgets")}},
        {QStringLiteral("ui/help_about"), {core, QStringLiteral("ui/pictures"), QStringLiteral("ui/widgets")}},
        {QStringLiteral("ui/main_window"),
         {core, QStringLiteral("ui/widgets"), QStringLiteral("ui/pictures"), QStringLiteral("ui/i18n"),
          QStringLiteral("ui/editor"), QStringLiteral("ui/editor/highlighter"), QStringLiteral("ui/editor/search"),
          QStringLiteral("ui/preview"), QStringLiteral("ui/document"), QStringLiteral("ui/analysis"),
          QStringLiteral("ui/reference"), QStringLiteral("ui/settings"), QStringLiteral("ui/assistant"),
          QStringLiteral("ui/help_about")}},
        // The windows' roof: start-up, the real dialogs, the splash window.
        {QStringLiteral("ui/app"), {core, QStringLiteral("ui/*")}},
        {QStringLiteral("."), {QStringLiteral("core/app")}}, // main.cpp
    };
}

bool allows(const QStringList &allowed, const QString &folder)
{
    for (const QString &a : allowed) {
        if (a == folder || (a.endsWith(QLatin1String("/*")) && folder.startsWith(a.chopped(1))))
            return true;
    }
    return false;
}

// Every include of a source file under `root` that breaks the layers, as
// "file:line: text", with the reason.
QStringList layerViolations(const QString &root, const Layers &layers)
{
    // Only quoted includes at the start of a line are checked, with spaces allowed around "#".
    // Angle-bracket includes of Qt and the standard library never match.
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
    const QDir dir(root);
    QStringList out;
    // Every .h and .cpp file under `root`, at any depth. The iteration order is not fixed, which
    // is why the result is sorted at the end.
    QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString file = dir.relativeFilePath(path);
        // The folder of the including file relative to `root`. A file lying directly in `root`
        // gives ".".
        const QString folder = QFileInfo(file).path();
        QFile f(path);
        // An unreadable file is reported and counted as a break, not passed over.
        if (!f.open(QIODevice::ReadOnly)) {
            out << file + QStringLiteral(": unreadable");
            continue;
        }
        int lineNumber = 0;
        while (!f.atEnd()) {
            // readLine keeps the line end. trimmed() below removes it before the text goes into
            // the report.
            const QString line = QString::fromUtf8(f.readLine());
            ++lineNumber;
            const QRegularExpressionMatch m = include.match(line);
            if (!m.hasMatch())
                continue;
            const QString target = m.captured(1);
            const QString place = QStringLiteral("%1:%2: %3").arg(file).arg(lineNumber).arg(line.trimmed());
            // The target's folder as written. A bare "B.h" gives ".".
            const QString targetFolder = QFileInfo(target).path();
            // Each include gets at most one reason, checked in this order. First, the target must
            // exist as a path from `root`. Next, the including folder must have a layer. Last, the
            // layer must admit the target's folder. An include from a file's own folder always
            // passes the last check.
            if (!QFileInfo::exists(dir.filePath(target)))
                out << place + QStringLiteral(" (not a path from src/)");
            else if (!layers.contains(folder))
                out << place + QStringLiteral(" (folder %1 has no layer)").arg(folder);
            else if (targetFolder != folder && !allows(layers.value(folder), targetFolder))
                out << place + QStringLiteral(" (%1 may not include %2)").arg(folder, targetFolder);
        }
    }
    // Sorting makes the report, and the comparison in catchesEachBreak, independent of the
    // directory order.
    out.sort();
    return out;
}

// Writes `text` to `path` and replaces any file already there. Used to build the small trees of
// catchesEachBreak.
void write(const QString &path, const QByteArray &text)
{
    // The temporary tree starts empty, and QFile does not create folders, so the parents are made
    // first.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

class TestArchitecture : public QObject
{
    Q_OBJECT

private slots:
    void srcFollowsItsLayers()
    {
        // SOURCE_DIR must name the src folder, because include targets are resolved from it.
        const QStringList violations = layerViolations(QStringLiteral(SOURCE_DIR), srcLayers());
        // All breaks are joined one per line into the failure message, so a single run shows every
        // one.
        QVERIFY2(violations.isEmpty(), qPrintable(violations.join(QLatin1Char('\n'))));
    }

    // The editing control's raw messages and notices are spoken in the editor's folder
    // only; everything else asks SheetEditor.
    void controlMessagesStayInTheEditor()
    {
        // Matches the control's raw call by name, or any identifier that starts with SCI_ or SCN_
        // followed by a capital. The whole file text is searched, comments and strings included.
        static const QRegularExpression message(QStringLiteral("\\bSendScintilla\\b|\\bSC[IN]_[A-Z]"));
        const QDir src(QStringLiteral(SOURCE_DIR));
        QStringList outside;
        QDirIterator it(src.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString file = src.relativeFilePath(path);
            // startsWith also exempts the subfolders ui/editor/search and ui/editor/highlighter.
            if (file.startsWith(QLatin1String("ui/editor/")))
                continue;
            QFile f(path);
            // Unlike the layer check, an unreadable file here stops the test at once.
            QVERIFY(f.open(QIODevice::ReadOnly));
            if (message.match(QString::fromUtf8(f.readAll())).hasMatch())
                outside << file;
        }
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1Char('\n'))));
    }

    // The layers themselves only go down: no folder reaches, through others, back to itself.
    void layersHaveNoCycle()
    {
        const Layers layers = srcLayers();
        const QStringList folders = layers.keys();
        QHash<QString, QStringList> below;
        for (const QString &from : folders) {
            for (const QString &to : folders) {
                if (to != from && allows(layers.value(from), to))
                    below[from] << to;
            }
        }
        // A depth-first search. `done` holds folders whose whole subtree was explored, and `path`
        // holds the current chain. Meeting a folder that is already on `path` closes a cycle,
        // reported as, for example, "cycle: a -> b -> a".
        QSet<QString> done;
        QStringList path;
        // The lambda is held in a std::function so that it can call itself.
        const std::function<void(const QString &)> visit = [&](const QString &folder) {
            if (done.contains(folder))
                return;
            if (path.contains(folder))
                QFAIL(qPrintable(QStringLiteral("cycle: %1 -> %2").arg(path.join(QStringLiteral(" -> ")), folder)));
            path << folder;
            for (const QString &next : below.value(folder))
                visit(next);
            // A folder leaves the chain only after all its descendants, and `done` keeps it from
            // being explored twice. This keeps the work proportional to the edges.
            path.removeLast();
            done.insert(folder);
        };
        // Every folder starts a search, since the graph can have several tops.
        for (const QString &folder : folders)
            visit(folder);
    }

    // The check itself, on a small tree: each way of breaking the layers is caught.
    void catchesEachBreak_data()
    {
        // `file` is written into a temporary tree with `text`. `reason` is the single line
        // expected, or empty when nothing should be reported.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason");
        QTest::newRow("down is fine") << "core/app/A.cpp" << QByteArray("#include \"core/base/B.h\"\n") << "";
        QTest::newRow("own folder is fine") << "core/base/C.cpp" << QByteArray("#include \"core/base/B.h\"\n") << "";
        QTest::newRow("up") << "core/base/C.cpp" << QByteArray("#include \"core/app/A.h\"\n")
                            << "core/base/C.cpp:1: #include \"core/app/A.h\" (core/base may not include core/app)";
        QTest::newRow("core into the windows")
            << "core/app/A.cpp" << QByteArray("// x\n#include \"ui/w/W.h\"\n")
            << "core/app/A.cpp:2: #include \"ui/w/W.h\" (core/app may not include ui/w)";
        // "B.h" resolves to root/B.h, which is never written, so the existence check reports it
        // before any layer is looked at.
        QTest::newRow("not from src") << "core/app/A.cpp" << QByteArray("#include \"B.h\"\n")
                                      << "core/app/A.cpp:1: #include \"B.h\" (not a path from src/)";
        QTest::newRow("unplaced folder")
            << "core/new/N.cpp" << QByteArray("#include \"core/base/B.h\"\n")
            << "core/new/N.cpp:1: #include \"core/base/B.h\" (folder core/new has no layer)";
    }
    void catchesEachBreak()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);
        QTemporaryDir root;
        // These headers make the proper paths of the rows exist. They hold no include, so only the
        // row's own file can be reported.
        for (const char *header : {"core/base/B.h", "core/app/A.h", "ui/w/W.h"})
            write(root.filePath(QString::fromLatin1(header)), "#pragma once\n");
        write(root.filePath(file), text);
        // A small table with a floor, a core roof that uses the wildcard, and one window folder.
        const Layers layers{{QStringLiteral("core/base"), {}},
                            {QStringLiteral("core/app"), {QStringLiteral("core/*")}},
                            {QStringLiteral("ui/w"), {QStringLiteral("core/*")}}};
        const QStringList expected = reason.isEmpty() ? QStringList() : QStringList{reason};
        QCOMPARE(layerViolations(root.path(), layers), expected);
    }
};

// Only files are read, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(TestArchitecture)
#include "tst_architecture.moc"
