#pragma once

#include <QString>

// "major.minor.release" of a four-part file version such as "1.1.0.1".
// Throws AppError("Keine Versionsinformationen vorhanden") when fileVersion is empty
// or not a version.
QString versionString(const QString &fileVersion);
// The same for the version this program was built with.
QString versionString();
// The build's four-part file version, empty when the build carries none.
QString buildFileVersion();
