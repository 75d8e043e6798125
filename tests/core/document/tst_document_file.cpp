/*
 * Checks reading a style sheet from disk into lines and a format, and writing it back. A read
 * detects the encoding and line end, and a write reproduces them byte for byte. The German
 * AppError texts are compared exactly. Two kinds of failure are kept apart: file-system problems
 * throw AppError, while text the chosen encoding cannot hold makes write return false. In both
 * cases the old file stays as it was.
 */
#include "core/base/AppError.h"
#include "core/document/DocumentFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "FileSizeLimit.h"
#include "TestFiles.h"

using namespace TextFileFormat;

class TestDocumentFile : public QObject
{
    Q_OBJECT

private slots:
    void readAndWriteBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.css"));
        // A byte that is not valid UTF-8 makes the read fall back to Windows-1252, and the lone
        // CRs set the CR line end.
        const QByteArray bytes("/* \xe4 */\rp {}\r");
        writeFile(path, bytes);
        Decoded d = DocumentFile::read(path);
        QCOMPARE(d.format.encoding, Encoding::Windows1252);
        QCOMPARE(d.format.lineEnd, LineEnd::Cr);
        // The file is removed first, so write must create it from the lines and format alone.
        QFile::remove(path);
        QVERIFY(DocumentFile::write(path, d.lines, d.format));
        QCOMPARE(readFile(path), bytes);
    }

    void missingFileCannotBeOpened()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("none.css"));
        try {
            DocumentFile::read(path);
            QFAIL("no error");
        } catch (const AppError &e) {
            // The message is compared word for word with the path filled in, so any change of
            // wording breaks this test.
            QCOMPARE(e.text(), QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(path));
        }
    }

    void folderThatIsAFileCannotBeWritten()
    {
        QTemporaryDir dir;
        // A plain file named "file" stands where the path needs a folder.
        writeFile(dir.filePath(QStringLiteral("file")), "x");
        const QString path = dir.filePath(QStringLiteral("file/a.css"));
        try {
            DocumentFile::write(path, {QStringLiteral("p")}, Format{});
            QFAIL("no error");
        } catch (const AppError &e) {
            QCOMPARE(
                e.text(),
                QStringLiteral("Datei %1 kann nicht erstellt werden: Ein Teil des Pfades ist kein Ordner").arg(path));
        }
    }

    void failedWriteKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.css"));
        writeFile(path, "old\r\n");
        // 200 lines of 17 characters each, far more than the 64-byte limit set below.
        const QStringList longText(200, QStringLiteral("p { color: red; }"));
        {
            // The block ends the limit object's lifetime before the file is read back below.
            FileSizeLimit limit(64);
            QVERIFY_THROWS_EXCEPTION(AppError, DocumentFile::write(path, longText, Format{}));
        }
        QCOMPARE(readFile(path), QByteArray("old\r\n"));
        // Only a.css remains, so a failed write leaves no partial or extra file next to it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.css")}); // no leftovers
    }

    // Text that not even UTF-8 can hold leaves the file as it was.
    void unencodableTextIsNotWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.css"));
        writeFile(path, "old\n");
        // A lone low surrogate cannot be encoded in UTF-8; write returns false instead of
        // throwing.
        QVERIFY(!DocumentFile::write(path, {QStringLiteral("p") + QChar(0xDC00)}, Format{}));
        QCOMPARE(readFile(path), QByteArray("old\n"));
    }

    // Changing a file's encoding is the user's decision: nothing is written.
    void textBeyondWindows1252IsNotWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.css"));
        writeFile(path, "old\n");
        const Format windows1252{LineEnd::Lf, Encoding::Windows1252};
        // The arrow is outside Windows-1252. The file keeps its encoding and is not written at
        // all.
        QVERIFY(!DocumentFile::write(path, {QString::fromUtf8("ä → b")}, windows1252));
        QCOMPARE(readFile(path), QByteArray("old\n"));
        QVERIFY(DocumentFile::write(path, {QString::fromUtf8("ä € b")}, windows1252));
        // "ä" and "€" each fit in one byte, and Lf ends the single line.
        QCOMPARE(readFile(path), QByteArray("\xe4 \x80 b\n"));
    }
};

QTEST_APPLESS_MAIN(TestDocumentFile)
#include "tst_document_file.moc"
