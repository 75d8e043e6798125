#pragma once

#include "TextFileFormat.h"
#include "app/WholeFile.h"

#include <QString>

// Reading and writing a whole style sheet. Failures throw AppError with the
// messages the user sees.
namespace DocumentFile {

// The largest file the window opens: its control, analysis, trees and preview hold
// many times a sheet's size, where the reports for scripts need about four times.
inline constexpr qint64 kMaxEditedFileSize = qint64(64) << 20;

// Throws "Datei %s kann nicht geöffnet werden", also for what is not a regular file,
// and the size error for a file over `limit`.
TextFileFormat::Decoded read(const QString &path, qint64 limit = kMaxFileSize);
// The same, the text in one piece.
TextFileFormat::DecodedText readText(const QString &path, qint64 limit = kMaxFileSize);

// Writes to a temporary file beside the target and replaces the target only when
// everything was written, so a failed save leaves the old file as it was. Throws
// "Datei %s kann nicht erstellt werden". Returns false, writing nothing, when the
// text holds a character the format's encoding cannot hold: changing a file's
// encoding is the user's decision.
bool write(const QString &path, const QStringList &lines, const TextFileFormat::Format &format);

} // namespace DocumentFile
