#include "core/base/Version.h"

#include "core/base/AppError.h"

#include <QRegularExpression>

QString versionString(const QString &fileVersion)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)\\.(\\d+)\\.(\\d+)(?:\\.(\\d+))?$"));
    const auto m = pattern.match(fileVersion.trimmed());
    if (!m.hasMatch())
        throw AppError(QStringLiteral("Keine Versionsinformationen vorhanden"));
    return QStringLiteral("%1.%2.%3")
        .arg(m.captured(1).toULongLong())
        .arg(m.captured(2).toULongLong())
        .arg(m.captured(3).toULongLong());
}

QString buildFileVersion()
{
#ifdef STYLOGRAF_FILE_VERSION
    return QStringLiteral(STYLOGRAF_FILE_VERSION);
#else
    // Without the macro the result is empty, which versionString() turns into an AppError.
    return {};
#endif
}

QString versionString()
{
    return versionString(buildFileVersion());
}
