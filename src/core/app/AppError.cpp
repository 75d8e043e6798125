/*
 * Builds the texts of the error values for file operations that failed, and the text an error box
 * shows for an error.
 */
#include "AppError.h"

#include "app/WholeFile.h"

AppError AppError::cannotOpen(const QString &path)
{
    return AppError(QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(path));
}

namespace {

QString withReason(QString text, int writeError)
{
    // A write error of 0 adds no reason.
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

AppError AppError::tooLarge(const QString &path)
{
    return AppError(QStringLiteral("Datei %1 ist zu groß: Stylograf öffnet Dateien bis 256 MB").arg(path));
}

QString errorBoxText(const QString &text)
{
    // A full stop is added only when the last character's code is above '.'. A text ending in ')'
    // or '!' stays as it is, and so does an empty one.
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        return text + QLatin1Char('.');
    return text;
}
