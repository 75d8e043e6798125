#pragma once

#include <QByteArray>
#include <QString>

// The largest file read whole: far above any style sheet, and low enough that the
// window, its analysis and preview (which hold up to about twenty times a sheet of
// tiny rules) cannot exhaust the memory.
inline constexpr qint64 kMaxFileSize = qint64(64) << 20;

enum class ReadResult { Read, CannotOpen, TooLarge };

// Reads a regular file whole. Anything else (a FIFO, a device, a folder) is not even
// opened, so that nothing blocks or pours out bytes without end; a file over `limit`
// bytes is refused before it is read.
ReadResult readWholeFile(const QString &path, QByteArray &bytes, qint64 limit = kMaxFileSize);

// How a write ended: true, or false with the system's error number.
struct WriteResult
{
    int error = 0;
    explicit operator bool() const { return error == 0; }
};

// Writes a file whole. A file the process may not write is not written, whatever its
// folder allows. Through a symbolic link the file it names is written.
//
// An existing file is replaced through a temporary file beside it, which takes the
// old one's permissions, owner and group; the old file is replaced only when every
// byte was written, and a failure leaves it as it was. Where that cannot keep the
// file as it is (the folder forbids new files, the owner or group cannot be given
// back, or more names link to the file), the file is written in place instead, after
// the room for the new bytes is taken, so that a full disk stops the write before
// any old byte is changed.
WriteResult writeWholeFile(const QString &path, const QByteArray &bytes);

// The reason of a failed write in the error box's words: German, as the box's text.
QString writeErrorText(int error);

// File names as the system spells them. A name is UTF-8; a byte of it that is not
// valid UTF-8 stands for itself as U+DC00 + byte, so that every name the system gives
// (on the command line, say) opens and saves again under the same bytes.
QString fileNameFromLocal(const QByteArray &name);
QByteArray localFileName(const QString &name);

// What tells one state of a file on disk from another: a write by any program, or a
// new file moved into its place, changes it.
struct FileStamp
{
    bool exists = false;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds since the epoch
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileStamp &) const = default;
};

FileStamp fileStamp(const QString &path);
