// Whole files read and written with the system's calls.

#include "core/base/WholeFile.h"

#include "FileSizeLimit.h"
#include "TestFiles.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <cerrno>
#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The single ID used as both user and group when the tests drop root.
constexpr uid_t kNobody = 65534;

bool asRoot()
{
    return ::geteuid() == 0;
}

// The user a save runs as: as root the tests drop to nobody, so that permissions
// bind; else the user running them.
uid_t user()
{
    return asRoot() ? kNobody : ::geteuid();
}
gid_t userGroup()
{
    return asRoot() ? kNobody : ::getegid();
}

// Runs `step` in a child process as the user; its result comes back as the exit
// status.
int asUser(const std::function<int()> &step)
{
    // Forking keeps the privilege drop in the child. The test process stays root for the setup
    // before and the checks after.
    const pid_t child = ::fork();
    if (child == 0) {
        // Supplementary groups are cleared and the group is set before the user, because a process
        // that has left root can no longer change its groups. Any failure exits with 255, which no
        // row expects. _exit skips the parent's exit handlers and its inherited stdio buffers.
        if (asRoot()
            && (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0
                || ::setresuid(kNobody, kNobody, kNobody) != 0))
            ::_exit(255);
        ::_exit(step());
    }
    int status = 0;
    // A failed fork, a failed wait or a child ended by a signal all give -1, which no row expects.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    // Only the low eight bits of the step's result survive the exit status. The step must return a
    // small value such as an errno code.
    return WEXITSTATUS(status);
}

// The stat buffer is zero-initialised, so it stays zero when stat fails. A path with no file then
// compares equal before and after.
struct stat statOf(const QString &path)
{
    struct stat info
    {
    };
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

} // namespace

class TestWholeFile : public QObject
{
    Q_OBJECT

private slots:
    // Each row names an entry that read() creates, or an absolute path. Only regular files,
    // directly or through a symbolic link, are read. The 101-byte "large" file is one byte over
    // the limit of 100 and gives TooLarge.
    void read_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<ReadResult>("result");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a file") << "file" << ReadResult::Read << QByteArray("p {}\n");
        QTest::newRow("an empty file") << "empty" << ReadResult::Read << QByteArray();
        QTest::newRow("a link to a file") << "link" << ReadResult::Read << QByteArray("p {}\n");
        QTest::newRow("no file") << "missing" << ReadResult::CannotOpen << QByteArray();
        QTest::newRow("a folder") << "folder" << ReadResult::CannotOpen << QByteArray();
        QTest::newRow("a FIFO") << "fifo" << ReadResult::CannotOpen << QByteArray();
        QTest::newRow("a device") << "/dev/zero" << ReadResult::CannotOpen << QByteArray();
        QTest::newRow("over the limit") << "large" << ReadResult::TooLarge << QByteArray();
    }
    void read()
    {
        QFETCH(QString, what);
        QFETCH(ReadResult, result);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("file")), "p {}\n");
        writeFile(dir.filePath(QStringLiteral("empty")), "");
        writeFile(dir.filePath(QStringLiteral("large")), QByteArray(101, 'x'));
        QFile::link(dir.filePath(QStringLiteral("file")), dir.filePath(QStringLiteral("link")));
        QDir(dir.path()).mkdir(QStringLiteral("folder"));
        // mkfifo is checked so that the FIFO row really meets a named pipe and not a missing file.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
        const QString path = what.startsWith(QLatin1Char('/')) ? what : dir.filePath(what);
        // The buffer is pre-filled so the last check can see that any failed read leaves it
        // untouched.
        QByteArray got("untouched");
        QCOMPARE(readWholeFile(path, got, 100), result);
        QCOMPARE(got, result == ReadResult::Read ? bytes : QByteArray("untouched"));
    }

    void writingKeepsPermissionsAndWritesThroughLinks()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.css"));
        writeFile(path, "old");
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QVERIFY(writeWholeFile(path, "new"));
        QCOMPARE(readFile(path), QByteArray("new"));
        struct stat info;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        // 07777 masks off the file type, leaving the permission bits. Owner read-write plus group
        // read must still read 0640 after the rewrite.
        QCOMPARE(info.st_mode & 07777, mode_t(0640));

        const QString link = dir.filePath(QStringLiteral("link.css"));
        QVERIFY(QFile::link(path, link));
        // Writing through the link must change the target's contents while the link itself stays a
        // link to the same path.
        QVERIFY(writeWholeFile(link, "through the link"));
        QCOMPARE(QFileInfo(link).symLinkTarget(), path);
        QCOMPARE(readFile(path), QByteArray("through the link"));
        // Files together with System lists the link as well. Any extra name left behind by the
        // writes would show here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System), (QStringList{"a.css", "link.css"}));
    }

    // Replacing another user's file as root keeps it theirs.
    void writingKeepsTheOwner()
    {
        if (::geteuid() != 0)
            QSKIP("only root can give a file to another user");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("theirs.css"));
        writeFile(path, "old");
        const QByteArray name = QFile::encodeName(path);
        // The file is given to the same IDs as kNobody before root rewrites it. Both IDs must come
        // through the write unchanged.
        QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
        QVERIFY(writeWholeFile(path, "new"));
        struct stat info;
        QCOMPARE(::stat(name.constData(), &info), 0);
        QCOMPARE(int(info.st_uid), 65534);
        QCOMPARE(int(info.st_gid), 65534);
    }

    // Each row makes the write fail differently: a 10-byte size limit against 1000 bytes, a folder
    // at the target name, or a missing parent folder.
    void failedWriteLeavesTheOldFileAndNoTemporary_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("full disk") << "a.css" << true;
        QTest::newRow("a folder in the way") << "folder" << false;
        QTest::newRow("no such folder") << "none/a.css" << false;
    }
    void failedWriteLeavesTheOldFileAndNoTemporary()
    {
        QFETCH(QString, target);
        QFETCH(bool, fullDisk);
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("a.css")), "old");
        QDir(dir.path()).mkdir(QStringLiteral("folder"));
        {
            // RLIM_INFINITY leaves the size limit off for the two rows that fail for other
            // reasons. The limit object lives only in this block.
            FileSizeLimit limit(fullDisk ? 10 : RLIM_INFINITY);
            QVERIFY(!writeWholeFile(dir.filePath(target), QByteArray(1000, 'x')));
        }
        QCOMPARE(readFile(dir.filePath(QStringLiteral("a.css"))), QByteArray("old"));
        // Only the original file may remain, with no temporary name left by the failed write.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.css"});
    }

    // A save as a user: a file the user may not write stays as it is, whatever the
    // folder allows; where the folder allows no new file, the owner cannot be given
    // back or more names link to the file, it is written in place, and a full disk
    // stops that before any old byte changes.
    void writingRespectsTheFileSystem_data()
    {
        QTest::addColumn<bool>("othersFolder"); // else the user's
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<bool>("othersFile");
        QTest::addColumn<int>("fileMode"); // 0: no file
        QTest::addColumn<bool>("secondName");
        QTest::addColumn<qint64>("room"); // bytes the disk takes, 0: no limit
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("inPlace");
        // Columns in order: other's folder, folder mode, other's file, file mode, second name,
        // size limit, expected errno, and inode kept. inPlace is checked only when the write
        // succeeds. False means the file got a new inode, as for the user's own file in the user's
        // own writable folder.
        QTest::newRow("the user's file") << false << 0755 << false << 0644 << false << qint64(0) << 0 << false;
        QTest::newRow("a read-only file") << false << 0755 << false << 0444 << false << qint64(0) << EACCES << false;
        QTest::newRow("another's file") << false << 0755 << true << 0644 << false << qint64(0) << EACCES << false;
        QTest::newRow("another's file open to all") << false << 0755 << true << 0666 << false << qint64(0) << 0 << true;
        QTest::newRow("a file in a read-only folder")
            << false << 0555 << false << 0644 << false << qint64(0) << 0 << true;
        QTest::newRow("in another's folder") << true << 0755 << false << 0644 << false << qint64(0) << 0 << true;
        QTest::newRow("a file with a second name") << false << 0755 << false << 0644 << true << qint64(0) << 0 << true;
        // Exceeding the process's file size limit makes a write fail with EFBIG, which is what
        // this row expects back.
        QTest::newRow("in place on a full disk")
            << false << 0555 << false << 0644 << false << qint64(10) << EFBIG << true;
        QTest::newRow("a new file in a read-only folder")
            << false << 0555 << false << 0 << false << qint64(0) << EACCES << false;
    }
    void writingRespectsTheFileSystem()
    {
        QFETCH(bool, othersFolder);
        QFETCH(int, folderMode);
        QFETCH(bool, othersFile);
        QFETCH(int, fileMode);
        QFETCH(bool, secondName);
        QFETCH(qint64, room);
        QFETCH(int, error);
        QFETCH(bool, inPlace);
        // Rows that need another owner run only as root. The rest also run unprivileged, where
        // user() is the current user.
        if ((othersFolder || othersFile) && !asRoot())
            QSKIP("only root can make a file another user's");
        QTemporaryDir top;
        QDir(top.path()).mkdir(QStringLiteral("folder"));
        const QString folder = top.filePath(QStringLiteral("folder"));
        const QString path = folder + QStringLiteral("/a.css");
        const QString link = folder + QStringLiteral("/b.css");
        const QByteArray old = "p { color: red }\n";
        // A file mode of 0 leaves no file, so that row tests creating one in a read-only folder.
        if (fileMode != 0) {
            writeFile(path, old);
            if (secondName)
                QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(fileMode)), 0);
            // As root the new file belongs to root. It is handed to the user unless the row wants
            // it to stay another's.
            if (!othersFile && asRoot())
                QCOMPARE(::chown(QFile::encodeName(path).constData(), user(), userGroup()), 0);
        }
        if (asRoot()) {
            // The top folder must be passable by kNobody, or the dropped user could not reach the
            // folder inside.
            QCOMPARE(::chmod(QFile::encodeName(top.path()).constData(), 0755), 0);
            if (!othersFolder)
                QCOMPARE(::chown(QFile::encodeName(folder).constData(), user(), userGroup()), 0);
        }
        // The folder mode is set last. Without root a 0555 folder would refuse the setup's own
        // writes into it.
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)), 0);
        // Taken before the write so owner, group, mode and inode can be compared afterwards.
        const struct stat before = statOf(path);

        // Only the size-limited row writes 1000 bytes, enough to exceed its 10-byte limit.
        const QByteArray bytes = room ? QByteArray(1000, 'x') : QByteArray("p {}\n");
        const int got = asUser([&] {
            // The limit is set inside the child, so only the user's write is bound by it.
            std::optional<FileSizeLimit> limit;
            if (room)
                limit.emplace(rlim_t(room));
            // The errno value in the result becomes the child's exit status, which is compared
            // with the row's error.
            return writeWholeFile(path, bytes).error;
        });
        ::chmod(QFile::encodeName(folder).constData(), 0755); // for the cleanup

        QCOMPARE(got, error);
        if (fileMode == 0) {
            QVERIFY(!QFile::exists(path));
        } else {
            // A failed write must leave the old text, byte for byte.
            QCOMPARE(readFile(path), error == 0 ? bytes : old);
            const struct stat after = statOf(path);
            QCOMPARE(after.st_uid, before.st_uid);
            QCOMPARE(after.st_gid, before.st_gid);
            QCOMPARE(after.st_mode, before.st_mode);
            if (error == 0)
                QCOMPARE(after.st_ino == before.st_ino, inPlace);
            if (secondName)
                QCOMPARE(readFile(link), readFile(path));
        }
        const QStringList left = QDir(folder).entryList(QDir::Files);
        const QStringList names = secondName ? QStringList{"a.css", "b.css"} : QStringList{"a.css"};
        // No temporary file may remain, and a refused new file must not appear.
        QCOMPARE(left, fileMode == 0 ? QStringList() : names);
    }

    void writeErrorsNameTheReason()
    {
        QCOMPARE(writeErrorText(EACCES), QStringLiteral("Keine Berechtigung"));
        QCOMPARE(writeErrorText(ENOSPC), QStringLiteral("Auf dem Gerät ist kein Speicherplatz mehr verfügbar"));
        // For EXDEV only some text is required, not a fixed wording.
        QVERIFY(!writeErrorText(EXDEV).isEmpty());
    }

    // Names are kept as the system's bytes, valid UTF-8 or not.
    void fileNamesRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("ASCII") << QByteArray("a.css");
        QTest::newRow("UTF-8") << QByteArray("gr\xc3\xb6\xc3\x9f"
                                             "e.css");
        QTest::newRow("Latin-1") << QByteArray("gr\xf6\xdf"
                                               "e.css");
        QTest::newRow("a cut UTF-8 sequence") << QByteArray("a\xc3.css");
        QTest::newRow("an encoded surrogate") << QByteArray("\xed\xb2\x80.css");
        QTest::newRow("four-byte UTF-8") << QByteArray("\xf0\x90\x90\x80.css");
    }
    void fileNamesRoundTrip()
    {
        QFETCH(QByteArray, name);
        const QString decoded = fileNameFromLocal(name);
        // Decoding and then encoding must return the very same bytes, including for bytes that are
        // not valid UTF-8.
        QCOMPARE(localFileName(decoded), name);
        QTemporaryDir dir;
        const QByteArray bytesPath = QFile::encodeName(dir.path()) + '/' + name;
        // QTemporaryDir cannot remove a name that is not UTF-8.
        const auto removeIt = qScopeGuard([&] { ::unlink(bytesPath.constData()); });
        // The whole path is built as bytes and decoded once. The write and the read both receive
        // that decoded QString.
        const QString path = fileNameFromLocal(bytesPath);
        QVERIFY(writeWholeFile(path, "p {}\n"));
        QByteArray bytes;
        QCOMPARE(readWholeFile(path, bytes), ReadResult::Read);
        QCOMPARE(bytes, QByteArray("p {}\n"));
        // access on the raw bytes shows the file exists under exactly those bytes, not under a
        // re-encoded name.
        QVERIFY(::access(bytesPath.constData(), R_OK) == 0);
    }
};

QTEST_APPLESS_MAIN(TestWholeFile)
#include "tst_whole_file.moc"
