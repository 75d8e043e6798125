/*
 * Checks small base helpers against fixed expected values. lastPos finds a substring's last
 * occurrence as a 1-based position, with 0 for none. versionString cuts a file version to three
 * numbers or throws AppError. centredPosition centres a window on a screen, and AppPaths derives
 * the program folder and a subfolder from the executable path. errorBoxText ends a message with a
 * full stop depending on its last character.
 */
#include "core/base/AppError.h"
#include "core/base/AppPaths.h"
#include "core/base/Centring.h"
#include "core/base/Version.h"

#include <QTest>

class TestBase : public QObject
{
    Q_OBJECT

private slots:
    // Positions count from 1 and 0 means absent. In "C:\a\b" the last backslash is character 5,
    // and in "abXabYab" the last "ab" starts at 7. Overlaps count, so the last "aa" in "aaa"
    // starts at 2. An empty sub gives 0 rather than a position.
    void lastPosFindsTheLastOccurrence_data()
    {
        QTest::addColumn<QString>("sub");
        QTest::addColumn<QString>("s");
        QTest::addColumn<int>("expected");
        QTest::newRow("separator in a path") << "\\"
                                             << "C:\\a\\b" << 5;
        QTest::newRow("absent") << "x"
                                << "abc" << 0;
        QTest::newRow("empty string") << "a"
                                      << "" << 0;
        QTest::newRow("empty sub") << ""
                                   << "abc" << 0;
        QTest::newRow("last of several") << "ab"
                                         << "abXabYab" << 7;
        QTest::newRow("whole string") << "abc"
                                      << "abc" << 1;
        QTest::newRow("overlapping") << "aa"
                                     << "aaa" << 2;
    }
    void lastPosFindsTheLastOccurrence()
    {
        QFETCH(QString, sub);
        QFETCH(QString, s);
        QFETCH(int, expected);
        QCOMPARE(lastPos(sub, s), expected);
    }

    void versionStrings_data()
    {
        QTest::addColumn<QString>("fileVersion");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1.1.0.1") << "1.1.0.1"
                                 << "1.1.0";
        QTest::newRow("2.10.3.7") << "2.10.3.7"
                                  << "2.10.3";
        QTest::newRow("leading zeros") << "01.002.0.9"
                                       << "1.2.0";
        QTest::newRow("three numbers") << "3.4.5"
                                       << "3.4.5";
    }
    void versionStrings()
    {
        QFETCH(QString, fileVersion);
        QFETCH(QString, expected);
        QCOMPARE(versionString(fileVersion), expected);
    }

    // Two numbers, letters or nothing at all must throw rather than return a partial version.
    void missingVersion_data()
    {
        QTest::addColumn<QString>("fileVersion");
        QTest::newRow("none") << "";
        QTest::newRow("not a version") << "abc";
        QTest::newRow("two numbers") << "1.2";
    }
    void missingVersion()
    {
        QFETCH(QString, fileVersion);
        try {
            versionString(fileVersion);
            // Reached only when versionString returned instead of throwing.
            QFAIL("no error");
        } catch (const AppError &e) {
            // The user-facing message is compared exactly, so changing its wording breaks this
            // row.
            QCOMPARE(e.text(), QStringLiteral("Keine Versionsinformationen vorhanden"));
        }
    }

    void buildVersion()
    {
        // The build carries a version, and the program shows its first three numbers.
        QVERIFY(!buildFileVersion().isEmpty());
        // With no argument versionString must give the build version up to its last part. A dot
        // therefore follows it in the full build version.
        QVERIFY(buildFileVersion().startsWith(versionString() + QLatin1Char('.')));
    }

    // The position is half the size difference, truncated toward zero. (1024-345)/2 = 339.5 gives
    // 339, and (101-10)/2 = 45.5 gives 45. A window larger than the screen gives negative values:
    // (800-901)/2 = -50.5 becomes -50 and (600-703)/2 = -51.5 becomes -51.
    void centredPosition_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("even") << QSize(1024, 768) << QSize(345, 90) << QPoint(339, 339);
        QTest::newRow("odd halves truncate") << QSize(101, 101) << QSize(10, 10) << QPoint(45, 45);
        QTest::newRow("larger than the screen") << QSize(800, 600) << QSize(901, 703) << QPoint(-50, -51);
    }
    void centredPosition()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, window);
        QFETCH(QPoint, expected);
        // The leading :: reaches the free function, which the slot of the same name would
        // otherwise hide. The same applies to errorBoxText below.
        QCOMPARE(::centredPosition(screen, window), expected);
    }

    // The folder keeps its trailing slash, and subFolder appends the name plus another slash. An
    // executable at the root gives "/" and "/inf/".
    void appDir_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("appDir");
        QTest::addColumn<QString>("infDir");
        QTest::newRow("folder") << "/opt/stylograf/bin/stylograf"
                                << "/opt/stylograf/bin/"
                                << "/opt/stylograf/bin/inf/";
        QTest::newRow("root") << "/stylograf"
                              << "/"
                              << "/inf/";
    }
    void appDir()
    {
        QFETCH(QString, executable);
        QFETCH(QString, appDir);
        QFETCH(QString, infDir);
        const QString dir = AppPaths::appDirFromExecutable(executable);
        QCOMPARE(dir, appDir);
        QCOMPARE(AppPaths::subFolder(dir, QStringLiteral("inf")), infDir);
    }

    // No full stop is added after ".", "!" or a closing quote, all at or before "." in character
    // order. Digits, "/" and letters, umlauts included, come after and get the stop. An empty text
    // stays empty rather than becoming ".".
    void errorBoxText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Datei x kann nicht geöffnet werden"
                                << "Datei x kann nicht geöffnet werden.";
        QTest::newRow("full stop") << "Schluss."
                                   << "Schluss.";
        QTest::newRow("exclamation sorts before the full stop") << "Fehler!"
                                                                << "Fehler!";
        QTest::newRow("closing quote sorts before") << "Ebene \"x\""
                                                    << "Ebene \"x\"";
        QTest::newRow("digit sorts after") << "Ebene 3"
                                           << "Ebene 3.";
        QTest::newRow("slash sorts after") << "in /tmp/"
                                           << "in /tmp/.";
        QTest::newRow("umlaut") << "schön"
                                << "schön.";
        QTest::newRow("empty") << ""
                               << "";
    }
    void errorBoxText()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(::errorBoxText(text), shown);
    }
};

QTEST_APPLESS_MAIN(TestBase)
#include "tst_base.moc"
