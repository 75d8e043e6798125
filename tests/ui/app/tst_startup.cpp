/*
 * Tests the start-up helpers. createSplash derives the style-definition path and the version text
 * shown on a centred splash window. createWindows runs a list of window creators behind that
 * splash, reporting progress, pausing between steps, hiding the pointer and reporting errors.
 * ScriptedDialogs collects the messages start-up raises in asked, which the tests read. One test
 * also runs the built program against a private Xvfb display and requires its standard error to
 * stay empty.
 */
#include "ScriptedDialogs.h"
#include "core/base/AppError.h"
#include "ui/app/SplashWindow.h"
#include "ui/app/Startup.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {

// The filter counts paint events on the watched widget. It returns false so that painting still
// takes place.
struct PaintCounter : QObject
{
    int count = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void splashWithAVersion()
    {
        ScriptedDialogs dialogs;
        AppPaths paths;
        paths.appDir = QStringLiteral("/opt/sg/");
        // The four-part version is cut to three parts for display. The splash is centred on the
        // primary screen: on a 1920 by 1080 screen its top-left corner lands at (787, 495).
        auto splash = Startup::createSplash(paths, dialogs, QStringLiteral("1.1.0.1"));
        QCOMPARE(paths.styleDefDir, QStringLiteral("/opt/sg/styledefs/"));
        QVERIFY(paths.infDir.isEmpty()); // set by the main window
        QCOMPARE(splash->versionText(), QStringLiteral("Version 1.1.0"));
        QCOMPARE(splash->size(), QSize(345, 90));
        QVERIFY(dialogs.asked.isEmpty());
        const QSize screen = QGuiApplication::primaryScreen()->size();
        QCOMPARE(splash->pos(), QPoint((screen.width() - 345) / 2, (screen.height() - 90) / 2));
    }

    void splashWithoutAVersion()
    {
        ScriptedDialogs dialogs;
        AppPaths paths;
        paths.appDir = QStringLiteral("/");
        auto splash = Startup::createSplash(paths, dialogs, QString());
        // With appDir "/", createSplash leaves styleDefDir empty.
        QVERIFY(paths.styleDefDir.isEmpty());
        QCOMPARE(splash->versionText(), QStringLiteral("Version 1.0.0")); // the design text
        QCOMPARE(dialogs.askedTexts(), QStringList{QStringLiteral("Keine Versionsinformationen vorhanden.")});
        QCOMPARE(dialogs.asked[0].kind, BoxKind::Failure);
    }

    void windowsAreCreatedInOrderUnderAHiddenPointer()
    {
        ScriptedDialogs dialogs;
        SplashWindow splash(QStringLiteral("Version 1.0.0"));
        QSignalSpy progress(&splash, &SplashWindow::progressChanged);
        QStringList events;
        QList<int> pauses;
        auto pointerHidden = [] {
            return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BlankCursor;
        };
        // Each entry pairs a progress value with a creator. The second entry throws AppError. That
        // error is reported once as "kaputt." with a full stop added, and the third creator still
        // runs with the splash visible. Progress reports 5 first, then every entry's value,
        // including the one that failed. There is one 100 ms pause per entry, and the override
        // cursor is gone at the end.
        Startup::createWindows(splash,
                               {{10, [&] { events << QStringLiteral("main:%1").arg(pointerHidden()); }},
                                {20, [&] { throw AppError(QStringLiteral("kaputt")); }},
                                {30, [&] { events << QStringLiteral("search:%1").arg(splash.isVisible()); }}},
                               dialogs, [&](int ms) { pauses << ms; });
        QCOMPARE(events, (QStringList{"main:1", "search:1"}));
        QList<int> values;
        for (const auto &args : progress)
            values << args[0].toInt();
        QCOMPARE(values, (QList<int>{5, 10, 20, 30}));
        QCOMPARE(pauses, (QList<int>{100, 100, 100}));
        QCOMPARE(dialogs.askedTexts(), QStringList{QStringLiteral("kaputt.")});
        QVERIFY(!QApplication::overrideCursor());
    }

    // The splash is drawn before the first window is made, and again after each one:
    // start-up runs no event loop, so a repaint before the window is mapped is lost.
    void splashIsDrawnWhileTheWindowsAreMade()
    {
        ScriptedDialogs dialogs;
        SplashWindow splash;
        QList<int> paints;
        PaintCounter counter;
        splash.findChild<QWidget *>(QStringLiteral("progressBar"))->installEventFilter(&counter);
        // Each creator records how many paints the progress bar has had so far and checks that the
        // splash window is exposed at that moment.
        const auto seen = [&] {
            paints << counter.count;
            QVERIFY(splash.windowHandle() && splash.windowHandle()->isExposed());
        };
        Startup::createWindows(splash, {{10, seen}, {50, seen}}, dialogs, [](int) {});
        QCOMPARE(paints.size(), 2);
        // The counts must grow: painted before the first creator, again between the two, and again
        // after the last one.
        QVERIFY(paints[0] > 0);
        QVERIFY(paints[1] > paints[0]);
        QVERIFY(counter.count > paints[1]);
    }

    // In normal use, on a display, the program writes nothing to standard error.
    void standardErrorStaysQuiet()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            QSKIP("Xvfb is not installed");
        QProcess display;
        display.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                       QStringLiteral("1280x1024x24")});
        // With -displayfd 1, Xvfb writes the display number it chose to its standard output, and
        // that number is read here.
        QVERIFY(display.waitForReadyRead(10000));
        const QString number = QString::fromLatin1(display.readLine()).trimmed();
        QTemporaryDir runtime;
        // The runtime directory is restricted to its owner, since Qt reports an XDG_RUNTIME_DIR
        // with wider permissions on standard error.
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Inherited platform, Wayland and web-engine settings are removed so that the program
        // talks to this Xvfb display through DISPLAY alone.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + number);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        program.setProcessEnvironment(env);
        // A sheet whose preview the engine refuses to fetch from: it says so in silence.
        const QString sheet = runtime.filePath(QStringLiteral("remote.css"));
        QFile file(sheet);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("p { background: url(http://127.0.0.1:9/x.png) }\niframe src=/etc/hostname {}\n");
        file.close();
        program.start(QStringLiteral(STYLOGRAF_EXE), {sheet});
        QVERIFY(program.waitForStarted());
        // A fixed wait is used because the program gives no signal when its windows and preview
        // are ready.
        QTest::qWait(8000); // the windows are made and the preview's engine has started
        program.terminate();
        QVERIFY(program.waitForFinished(20000));
        display.terminate();
        display.waitForFinished(10000);
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), QString());
    }

    void pointerComesBackWhenStartUpFails()
    {
        ScriptedDialogs dialogs;
        SplashWindow splash;
        // An exception that is not an AppError escapes createWindows, yet the override cursor must
        // still have been restored.
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error,
            Startup::createWindows(splash, {{10, [] { throw std::runtime_error("x"); }}}, dialogs, [](int) {}));
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
