// Portable and installed: where the program finds its data and keeps the user's.

#include "TestFiles.h"
#include "core/app/Dialogs.h"
#include "core/app/Installation.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

const QString kVersion = QStringLiteral("1.2.0.1");

// Answers questions from a script and records them; nothing else is asked here.
class ScriptedDialogs : public Dialogs
{
public:
    // One entry per message call: its text and the buttons offered.
    struct Asked
    {
        QString text;
        Buttons buttons;
    };
    // Queued answers, used front first; with none left, message answers No, so an unexpected
    // question is declined.
    QList<Answer> answers;
    QList<Asked> asked;

    Answer message(BoxKind, const QString &text, Buttons buttons) override
    {
        asked.append({text, buttons});
        return answers.isEmpty() ? Answer::No : answers.takeFirst();
    }
    // The other dialogs are never used by these tests and return empty or negative results.
    QString openStyleSheetFile() override { return {}; }
    QString saveStyleSheetFile() override { return {}; }
    QString openPictureFile() override { return {}; }
    QString openPageFile() override { return {}; }
    bool editSearch(FindReplace::SearchState &, bool) override { return false; }
    FindReplace::ReplaceAnswer confirmReplace(const QString &, const QRect &, int, int, int) override { return {}; }
    bool setUpPrinter(QPrinter &) override { return false; }
    void openWithDesktop(const QUrl &) override { }
    bool isOnline() override { return true; }
};

// <root>/usr/bin/ with the shipped data in <root>/usr/share/stylograf/, read-only as a
// package installs it, and a user's home in <root>/home/.
struct Installed
{
    // Declared first so it exists before the path members below are initialised from it; the whole
    // tree goes when the object is destroyed.
    QTemporaryDir root;
    QString appDir = root.filePath(QStringLiteral("usr/bin/"));
    QString shared = root.filePath(QStringLiteral("usr/share/stylograf/"));
    QString dataHome = root.filePath(QStringLiteral("home/.local/share"));
    QString configHome = root.filePath(QStringLiteral("home/.config"));

    // The four shipped files use CR LF line ends, and the tests compare the copies byte for byte.
    Installed()
    {
        QDir().mkpath(appDir);
        ship("inf/selektoren.inf", "a\r\nb\r\n");
        ship("inf/farben.inf", "red\r\n");
        ship("styledefs/styles.dat", "CSS Level 2\r\n");
        ship("Hilfe.html", "<html></html>");
    }
    // An existing file is removed first because an earlier call made it read-only; the new one is
    // then made read-only for everybody, as a package would leave it.
    void ship(const char *name, const QByteArray &bytes) const
    {
        const QString path = shared + QLatin1String(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile::remove(path);
        writeFile(path, bytes);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    // Computed on each call, so a changed dataHome, as in aPrefixInTheUsersHomeIsUsedInPlace,
    // takes effect.
    AppPaths paths() const { return Installation::paths(appDir, dataHome, configHome); }
    QString user(const char *name) const { return dataHome + QStringLiteral("/stylograf/") + QLatin1String(name); }
};

// Every file below `dir` with its size and time of change.
QStringList snapshot(const QString &dir)
{
    // Entries include folders and hidden files; each records path, size and modification time in
    // milliseconds, sorted so that iteration order does not matter. Equal snapshots mean nothing
    // was added, removed, resized or rewritten.
    QStringList files;
    QDirIterator it(dir, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files << it.filePath() + QLatin1Char(' ') + QString::number(it.fileInfo().size()) + QLatin1Char(' ')
                + QString::number(it.fileInfo().lastModified().toMSecsSinceEpoch());
    }
    files.sort();
    return files;
}

} // namespace

class TestInstallation : public QObject
{
    Q_OBJECT

private slots:
    void modeFromTheProgramFolder_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("portable");
        // Portable only with both inf and styledefs beside the program in a writable folder.
        QTest::newRow("data beside the program") << QStringList{"inf", "styledefs"} << false << true;
        QTest::newRow("no style definitions") << QStringList{"inf"} << false << false;
        QTest::newRow("no data (a bin folder)") << QStringList() << false << false;
        QTest::newRow("data in a read-only folder") << QStringList{"inf", "styledefs"} << true << false;
    }
    void modeFromTheProgramFolder()
    {
        QFETCH(QStringList, folders);
        QFETCH(bool, readOnly);
        QFETCH(bool, portable);
        // Root can write into a read-only folder, so that row could not be told apart and is
        // skipped.
        if (readOnly && geteuid() == 0)
            QSKIP("root may write into any folder");
        QTemporaryDir dir;
        // With the trailing slash, the expected paths below append file names directly.
        const QString appDir = dir.path() + QLatin1Char('/');
        for (const QString &folder : folders)
            QDir(appDir).mkpath(folder);
        // Write permission is taken away after the subfolders exist.
        if (readOnly)
            QFile::setPermissions(appDir, QFile::ReadOwner | QFile::ExeOwner);
        const AppPaths paths
            = Installation::paths(appDir, QStringLiteral("/home/u/.local/share"), QStringLiteral("/home/u/.config"));
        const bool foundPortable = Installation::isPortable(appDir);
        // Writable again before any check can end the test, so that the folder can go.
        QFile::setPermissions(appDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(foundPortable, portable);
        QCOMPARE(paths.appDir, appDir);
        // Portable: data, settings and help all in the program folder. Installed: data and
        // settings under the given homes, and help in ../share/stylograf relative to the program,
        // so "/tmp/x/" gives "/tmp/share/stylograf/".
        if (portable) {
            QCOMPARE(paths.dataFolder(), appDir);
            QCOMPARE(paths.settingsFile(), appDir + QStringLiteral("einstellungen.ini"));
            QCOMPARE(paths.helpFolder(), appDir);
        } else {
            QCOMPARE(paths.dataFolder(), QStringLiteral("/home/u/.local/share/stylograf/"));
            QCOMPARE(paths.settingsFile(), QStringLiteral("/home/u/.config/stylograf/einstellungen.ini"));
            QCOMPARE(paths.helpFolder(), QDir::cleanPath(appDir + QStringLiteral("../share/stylograf")) + '/');
        }
    }

    void firstStartCopiesTheShippedData()
    {
        Installed installed;
        // Taken before the first start and compared at the end to show the shipped tree is
        // unchanged.
        const QStringList shippedBefore = snapshot(installed.root.filePath(QStringLiteral("usr")));
        ScriptedDialogs dialogs;
        const AppPaths paths = installed.paths();
        // A first start with an empty home copies the shipped files and creates the settings file
        // without asking anything.
        Installation::prepareUserData(paths, dialogs, kVersion);
        QVERIFY(dialogs.asked.isEmpty());
        QCOMPARE(readFile(installed.user("inf/selektoren.inf")), QByteArray("a\r\nb\r\n"));
        QCOMPARE(readFile(installed.user("inf/farben.inf")), QByteArray("red\r\n"));
        QCOMPARE(readFile(installed.user("styledefs/styles.dat")), QByteArray("CSS Level 2\r\n"));
        // Root may write to any file, so the check is waived for it.
        QVERIFY(QFileInfo(installed.user("inf/selektoren.inf")).isWritable() || geteuid() == 0);
        QVERIFY(QFileInfo(paths.settingsFile()).isFile());
        QCOMPARE(paths.settingsFile(), installed.configHome + QStringLiteral("/stylograf/einstellungen.ini"));
        // The user's copy is the user's: it may be written, the shipped data is not touched.
        writeFile(installed.user("inf/farben.inf"), "blue\r\n");
        QCOMPARE(readFile(installed.user("inf/farben.inf")), QByteArray("blue\r\n"));
        QCOMPARE(snapshot(installed.root.filePath(QStringLiteral("usr"))), shippedBefore);

        // The next start leaves everything as it is and asks nothing; a file the user
        // deleted comes back.
        writeFile(paths.settingsFile(), "[Editor]\r\n");
        QFile::remove(installed.user("styledefs/styles.dat"));
        Installation::prepareUserData(paths, dialogs, kVersion);
        QVERIFY(dialogs.asked.isEmpty());
        QCOMPARE(readFile(installed.user("inf/farben.inf")), QByteArray("blue\r\n"));
        QCOMPARE(readFile(installed.user("styledefs/styles.dat")), QByteArray("CSS Level 2\r\n"));
        QCOMPARE(readFile(paths.settingsFile()), QByteArray("[Editor]\r\n"));
    }

    // An update ships other data: offered once; the element list merges the user's
    // edits with the version's.
    void newShippedDataIsOfferedOnce_data()
    {
        // Every row starts from the shipped list "a b c", so that is the base of the three-way
        // merge.
        QTest::addColumn<QByteArray>("userList"); // as the user left it; shipped before: a b c
        QTest::addColumn<QByteArray>("shippedList"); // as the new version ships it
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QByteArray>("values"); // farben.inf afterwards
        QTest::addColumn<QByteArray>("list"); // selektoren.inf afterwards
        const QByteArray shipped("a\r\nb\r\nc\r\n");
        QTest::newRow("unedited: the new list") << shipped << QByteArray("a\r\nc\r\nd\r\n") << Answer::Yes
                                                << QByteArray("red\r\ngreen\r\n") << QByteArray("a\r\nc\r\nd\r\n");
        QTest::newRow("user added, version added")
            << QByteArray("a\r\nb\r\nc\r\nmy-widget\r\n") << QByteArray("a\r\nb\r\nbb\r\nc\r\n") << Answer::Yes
            << QByteArray("red\r\ngreen\r\n") << QByteArray("a\r\nb\r\nbb\r\nc\r\nmy-widget\r\n");
        QTest::newRow("user removed, version added")
            << QByteArray("a\r\nc\r\n") << QByteArray("a\r\nb\r\nc\r\nd\r\n") << Answer::Yes
            << QByteArray("red\r\ngreen\r\n") << QByteArray("a\r\nc\r\nd\r\n");
        QTest::newRow("user added, version removed")
            << QByteArray("a\r\nb\r\nc\r\nmine\r\n") << QByteArray("a\r\nc\r\n") << Answer::Yes
            << QByteArray("red\r\ngreen\r\n") << QByteArray("a\r\nc\r\nmine\r\n");
        QTest::newRow("both removed the same, version added first")
            << QByteArray("a\r\nc\r\n") << QByteArray("0\r\na\r\nc\r\n") << Answer::Yes
            << QByteArray("red\r\ngreen\r\n") << QByteArray("0\r\na\r\nc\r\n");
        // Declined: both files stay as the user left them, and farben.inf keeps only "red".
        QTest::newRow("declined") << QByteArray("a\r\nb\r\nc\r\nmine\r\n") << QByteArray("a\r\nc\r\nd\r\n")
                                  << Answer::No << QByteArray("red\r\n") << QByteArray("a\r\nb\r\nc\r\nmine\r\n");
    }
    void newShippedDataIsOfferedOnce()
    {
        QFETCH(QByteArray, userList);
        QFETCH(QByteArray, shippedList);
        QFETCH(Answer, answer);
        QFETCH(QByteArray, values);
        QFETCH(QByteArray, list);
        Installed installed;
        // Shipped before the first start, so the user's first copy and the merge base are "a b c".
        installed.ship("inf/selektoren.inf", "a\r\nb\r\nc\r\n");
        ScriptedDialogs dialogs;
        const AppPaths paths = installed.paths();
        Installation::prepareUserData(paths, dialogs, kVersion);
        // The user edits the list, then the newer version ships both files changed.
        writeFile(installed.user("inf/selektoren.inf"), userList);
        installed.ship("inf/farben.inf", "red\r\ngreen\r\n");
        installed.ship("inf/selektoren.inf", shippedList);

        dialogs.answers.append(answer);
        // A newer version string leads to exactly one Yes/No question, and its text names the data
        // folder.
        Installation::prepareUserData(paths, dialogs, QStringLiteral("1.3.0.1"));
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked[0].buttons, Buttons::YesNo);
        QVERIFY(dialogs.asked[0].text.contains(paths.dataDir));
        QCOMPARE(readFile(installed.user("inf/farben.inf")), values);
        QCOMPARE(readFile(installed.user("inf/selektoren.inf")), list);

        // The same version again asks nothing more: the count stays at one.
        Installation::prepareUserData(paths, dialogs, QStringLiteral("1.3.0.1"));
        QCOMPARE(dialogs.asked.size(), 1);

        // Declined at the start, the data can still be taken on request; then nothing
        // is left to take.
        dialogs.answers.append(Answer::Yes);
        // If the data was accepted at start nothing is left to take; if it was declined it is
        // taken now. Either way farben.inf ends as "red green".
        const Installation::UpdateOffer offer
            = Installation::offerShippedData(paths, dialogs, QStringLiteral("1.3.0.1"));
        QCOMPARE(offer,
                 answer == Answer::Yes ? Installation::UpdateOffer::NothingToTake : Installation::UpdateOffer::Taken);
        QCOMPARE(readFile(installed.user("inf/farben.inf")), QByteArray("red\r\ngreen\r\n"));
        QCOMPARE(Installation::offerShippedData(paths, dialogs, QStringLiteral("1.3.0.1")),
                 Installation::UpdateOffer::NothingToTake);
    }

    // The data of an older version (a downgrade) is not announced as new; the newer
    // data the user took stays.
    void aDowngradeAnnouncesNothing()
    {
        // The newer version's data is copied first, then an older version ships less; its start
        // must ask nothing and keep "red green".
        Installed installed;
        ScriptedDialogs dialogs;
        const AppPaths paths = installed.paths();
        installed.ship("inf/farben.inf", "red\r\ngreen\r\n");
        Installation::prepareUserData(paths, dialogs, QStringLiteral("1.3.0.1"));
        installed.ship("inf/farben.inf", "red\r\n");
        Installation::prepareUserData(paths, dialogs, kVersion);
        QVERIFY(dialogs.asked.isEmpty());
        QCOMPARE(readFile(installed.user("inf/farben.inf")), QByteArray("red\r\ngreen\r\n"));
    }

    // The three-way merge of a list on its own: the user's and the version's additions
    // and removals, the order of both kept.
    void listsMergeThreeWays_data()
    {
        QTest::addColumn<QStringList>("base");
        QTest::addColumn<QStringList>("mine");
        QTest::addColumn<QStringList>("theirs");
        QTest::addColumn<QStringList>("merged");
        const QStringList abc{"a", "b", "c"};
        QTest::newRow("nobody changed") << abc << abc << abc << abc;
        QTest::newRow("user added") << abc << QStringList{"a", "b", "c", "x"} << abc << QStringList{"a", "b", "c", "x"};
        QTest::newRow("user removed") << abc << QStringList{"a", "c"} << abc << QStringList{"a", "c"};
        QTest::newRow("version added in the middle")
            << abc << abc << QStringList{"a", "b", "bb", "c"} << QStringList{"a", "b", "bb", "c"};
        QTest::newRow("version removed") << abc << abc << QStringList{"a", "c"} << QStringList{"a", "c"};
        QTest::newRow("both added the same") << abc << QStringList{"a", "b", "c", "x"}
                                             << QStringList{"a", "b", "c", "x"} << QStringList{"a", "b", "c", "x"};
        // The user's removal of "b" and the version's addition of "bb" after it both survive: "a
        // bb c".
        QTest::newRow("version added after a line the user removed")
            << abc << QStringList{"a", "c"} << QStringList{"a", "b", "bb", "c"} << QStringList{"a", "bb", "c"};
        // The version's "d" follows "c", so it is placed after "c" in the user's order: "c d b a".
        QTest::newRow("user reordered, version added")
            << abc << QStringList{"c", "b", "a"} << QStringList{"a", "b", "c", "d"} << QStringList{"c", "d", "b", "a"};
    }
    void listsMergeThreeWays()
    {
        QFETCH(QStringList, base);
        QFETCH(QStringList, mine);
        QFETCH(QStringList, theirs);
        QFETCH(QStringList, merged);
        QCOMPARE(Installation::mergeLists(base, mine, theirs), merged);
    }

    // Installed with the prefix ~/.local, the shipped data folder is the user's data
    // folder: used in place, nothing copied onto itself, whatever the number of starts.
    void aPrefixInTheUsersHomeIsUsedInPlace()
    {
        Installed installed;
        // With dataHome at usr/share, the user's data folder is the shipped folder itself.
        installed.dataHome = installed.root.filePath(QStringLiteral("usr/share"));
        // Made writable by the owner so any write into them would succeed and show up in the
        // snapshot.
        for (const QString &file : {QStringLiteral("inf/selektoren.inf"), QStringLiteral("inf/farben.inf")})
            QFile::setPermissions(installed.shared + file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        const QStringList before = snapshot(installed.shared);
        ScriptedDialogs dialogs;
        // Three starts, so a second or later start cannot copy onto the folder either.
        for (int start = 0; start < 3; ++start)
            Installation::prepareUserData(installed.paths(), dialogs, kVersion);
        QVERIFY(dialogs.asked.isEmpty());
        QCOMPARE(snapshot(installed.shared), before);
        QCOMPARE(readFile(installed.shared + QStringLiteral("inf/selektoren.inf")), QByteArray("a\r\nb\r\n"));
    }

    void aFolderThatCannotBeMadeIsReported()
    {
        Installed installed;
        QDir().mkpath(installed.dataHome);
        // A plain file where the data folder should be, so the folder cannot be made and
        // prepareUserData must throw AppError.
        writeFile(installed.dataHome + QStringLiteral("/stylograf"), "a file in the way");
        ScriptedDialogs dialogs;
        QVERIFY_THROWS_EXCEPTION(AppError, Installation::prepareUserData(installed.paths(), dialogs, kVersion));
    }

    void portableProgramsAreLeftAlone()
    {
        // A writable folder with inf and styledefs is portable; the share and config homes lie
        // inside it, so creating either would change the snapshot.
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("inf"));
        QDir(dir.path()).mkpath(QStringLiteral("styledefs"));
        const QStringList before = snapshot(dir.path());
        ScriptedDialogs dialogs;
        Installation::prepareUserData(
            Installation::paths(dir.path() + QLatin1Char('/'), dir.filePath("share"), dir.filePath("config")), dialogs,
            kVersion);
        QCOMPARE(snapshot(dir.path()), before);
    }
};

QTEST_MAIN(TestInstallation)
#include "tst_installation.moc"
