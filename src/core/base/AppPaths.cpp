/*
 * Finds an executable's folder from 1-based positions: "/usr/bin/app" gives slash 9, then left(8)
 * is "/usr/bin", and a "/" is added.
 */
#include "core/base/AppPaths.h"

int lastPos(const QString &sub, const QString &s)
{
    if (sub.isEmpty() || s.isEmpty())
        return 0;
    return s.lastIndexOf(sub) + 1;
}

QString AppPaths::appDirFromExecutable(const QString &executablePath)
{
    const int slash = lastPos(QStringLiteral("/"), executablePath);
    QString dir = slash > 0 ? executablePath.left(slash - 1) : QString();
    if (lastPos(QStringLiteral("/"), dir) != dir.size() || dir.isEmpty())
        dir += QLatin1Char('/');
    return dir;
}
