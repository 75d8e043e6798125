/*
 * Builds the German error texts that AppError carries, and gives the error box its closing
 * punctuation.
 */
#include "core/base/AppError.h"

#include "core/base/WholeFile.h"

AppError AppError::cannotOpen(const QString &path)
{
    return AppError(QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(path));
}

namespace {

QString withReason(QString text, int writeError)
{
    if (writeError != 0)
        text += QStringLiteral(": ") + writeErrorText(writeError);
    return text;
}

} // namespace

AppError AppError::cannotCreate(const QString &path, int writeError)
{
    return AppError(withReason(QStringLiteral("Datei %1 kann nicht erstellt werden").arg(path), writeError));
}

AppError AppError::cannotWriteTo(const QString &path, int writeError)
{
    return AppError(withReason(QStringLiteral("In %1 kann nicht geschrieben werden").arg(path), writeError));
}

AppError AppError::tooLarge(const QString &path, qint64 limit)
{
    // The limit is shown in whole MiB, rounded down: 64 << 20 bytes shows as 64.
    return AppError(
        QStringLiteral("Datei %1 ist zu groß: Stylograf öffnet Dateien bis %2 MB").arg(path).arg(limit >> 20));
}

QString errorBoxText(const QString &text)
{
    // Compares UTF-16 values: letters and digits sort after '.' and get one, while '!', ')' and
    // '.' do not; empty text stays empty.
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        return text + QLatin1Char('.');
    return text;
}
