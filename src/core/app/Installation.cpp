#include "core/app/Installation.h"

#include "core/app/Dialogs.h"
#include "core/base/AppError.h"
#include "core/reference/DataFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QVersionNumber>

#include <optional>

namespace Installation {

namespace {

const QStringList kDataFolders = AppPaths::valueFolders() << QStringLiteral("styledefs");
const QString kElementList = QStringLiteral("inf/selektoren.inf");
// In the user's data folder: the stamp of the shipped data the copy was made from,
// the digest of the element list as shipped then, and the version that shipped it;
// and that element list itself, the base of the next update's merge.
const QString kStampFile = QStringLiteral(".shipped-data");
const QString kShippedElementList = QStringLiteral(".shipped-selektoren.inf");

QByteArray fileDigest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

// Every file of the shipped folders, as "inf/name".
QStringList dataFiles(const QString &dataDir)
{
    QStringList files;
    for (const QString &folder : kDataFolders) {
        const QDir dir(dataDir + folder);
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
            files << folder + QLatin1Char('/') + name;
    }
    return files;
}

// A file is replaced only by a complete copy.
void copyFile(const QString &from, const QString &to)
{
    QFile source(from);
    QSaveFile copy(to);
    if (!source.open(QIODevice::ReadOnly))
        throw AppError::cannotOpen(from);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(source.readAll()) < 0 || !copy.commit())
        throw AppError::cannotCreate(to);
}

// Copies the shipped files into the user's folder: all of them, or only those the
// user's copy lacks; the element list stays when `keepElementList`.
enum class Copy { All, Missing };

void copyData(const QString &from, const QString &to, Copy which, bool keepElementList)
{
    for (const QString &folder : kDataFolders) {
        if (!QDir().mkpath(to + folder))
            throw AppError::cannotCreate(to + folder);
    }
    for (const QString &file : dataFiles(from)) {
        if (keepElementList && file == kElementList)
            continue;
        const QString target = to + file;
        if (which == Copy::Missing && QFileInfo::exists(target))
            continue;
        copyFile(from + file, target);
        // The shipped files are read-only; the user's copy is the user's.
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner | QFile::ReadOwner);
    }
}

struct Stamp
{
    QByteArray data;
    QByteArray elementList;
    QByteArray version;
};

std::optional<Stamp> readStamp(const QString &userDir)
{
    QFile file(userDir + kStampFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = file.readAll().split('\n');
    return Stamp{lines.value(0), lines.value(1), lines.value(2)};
}

void writeStamp(const QString &userDir, const Stamp &stamp)
{
    QFile file(userDir + kStampFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(stamp.data + '\n' + stamp.elementList + '\n' + stamp.version + '\n') < 0)
        throw AppError::cannotWriteTo(userDir + kStampFile);
}

// The shipped data replaces the user's copy; the element list is merged with the
// user's own edits since the last update.
void takeShippedData(const QString &shared, const QString &user, const QByteArray &version)
{
    const QStringList theirs = DataFile::readLines(shared + kElementList);
    const QStringList mine = QFileInfo::exists(user + kElementList) ? DataFile::readLines(user + kElementList) : theirs;
    // Without the list as last shipped (a copy made by an older version) the user's
    // list is taken for it: nothing the user has goes.
    const QStringList base
        = QFileInfo::exists(user + kShippedElementList) ? DataFile::readLines(user + kShippedElementList) : mine;
    copyData(shared, user, Copy::All, mine != base);
    if (mine != base)
        DataFile::writeLines(user + kElementList, mergeLists(base, mine, theirs));
    copyFile(shared + kElementList, user + kShippedElementList);
    writeStamp(user, {dataStamp(shared), fileDigest(shared + kElementList), version});
}

Answer askToTake(Dialogs &dialogs, const QString &user)
{
    return dialogs.message(
        BoxKind::Confirmation,
        QStringLiteral("Diese Version von Stylograf bringt neue Referenzdaten mit. Sollen sie Ihre Kopie in %1 "
                       "ersetzen? Ihre eigenen Einträge in der Elementliste bleiben erhalten.")
            .arg(user),
        Buttons::YesNo);
}

// Whether the user's data folder is the shipped one (installed into ~/.local): used
// in place then, and a copy onto itself would destroy it.
bool sharedInPlace(const QString &shared, const QString &user)
{
    const QString sharedFolder = QFileInfo(shared).canonicalFilePath();
    return !sharedFolder.isEmpty() && sharedFolder == QFileInfo(user).canonicalFilePath();
}

} // namespace

QString sharedDataDir(const QString &appDir)
{
    return QDir::cleanPath(appDir + QStringLiteral("../share/stylograf")) + QLatin1Char('/');
}

bool isPortable(const QString &appDir)
{
    // The folders every data folder has; those of further definitions are optional.
    for (const QString &folder : {QStringLiteral("inf"), QStringLiteral("styledefs")}) {
        if (!QFileInfo(appDir + folder).isDir())
            return false;
    }
    return QFileInfo(appDir).isWritable();
}

AppPaths paths(const QString &appDir, const QString &userDataHome, const QString &userConfigHome)
{
    AppPaths paths;
    paths.appDir = appDir;
    if (!isPortable(appDir)) {
        paths.dataDir = userDataHome + QStringLiteral("/stylograf/");
        paths.configDir = userConfigHome + QStringLiteral("/stylograf/");
        paths.helpDir = sharedDataDir(appDir);
    }
    return paths;
}

QByteArray dataStamp(const QString &dataDir)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &file : dataFiles(dataDir)) {
        hash.addData(file.toUtf8() + '\0');
        hash.addData(fileDigest(dataDir + file));
    }
    return hash.result().toHex();
}

QStringList mergeLists(const QStringList &base, const QStringList &mine, const QStringList &theirs)
{
    const QSet<QString> before(base.cbegin(), base.cend());
    const QSet<QString> after(theirs.cbegin(), theirs.cend());
    QStringList merged;
    for (const QString &line : mine) {
        if (!before.contains(line) || after.contains(line))
            merged << line; // not removed by the version
    }
    QSet<QString> present(merged.cbegin(), merged.cend());
    for (qsizetype i = 0; i < theirs.size(); ++i) {
        const QString &line = theirs[i];
        if (before.contains(line) || present.contains(line))
            continue; // not added by the version, or the user has it
        // After the nearest line before it in the new list that the merged list has.
        qsizetype at = 0;
        for (qsizetype j = i - 1; j >= 0; --j) {
            if (const qsizetype found = merged.indexOf(theirs[j]); found >= 0) {
                at = found + 1;
                break;
            }
        }
        merged.insert(at, line);
        present.insert(line);
    }
    return merged;
}

void prepareUserData(const AppPaths &paths, Dialogs &dialogs, const QString &programVersion)
{
    if (paths.dataDir.isEmpty())
        return;
    const QString shared = sharedDataDir(paths.appDir);
    const QString user = paths.dataDir;
    if (!QDir().mkpath(user))
        throw AppError::cannotCreate(user);
    if (!QDir().mkpath(paths.configDir))
        throw AppError::cannotCreate(paths.configDir);
    // Made at once, so that the user finds it where the manual page says.
    QFile settings(paths.settingsFile());
    if (!settings.exists() && !settings.open(QIODevice::WriteOnly))
        throw AppError::cannotCreate(paths.settingsFile());
    if (sharedInPlace(shared, user))
        return;

    const QByteArray version = programVersion.toUtf8();
    const std::optional<Stamp> stamp = readStamp(user);
    if (!stamp) {
        copyData(shared, user, Copy::All, false);
        copyFile(shared + kElementList, user + kShippedElementList);
        writeStamp(user, {dataStamp(shared), fileDigest(shared + kElementList), version});
        return;
    }
    // The same data, or an older version's (a downgrade): nothing to offer. A file the
    // user deleted comes back as shipped.
    const bool older = !stamp->version.isEmpty()
        && QVersionNumber::fromString(programVersion) < QVersionNumber::fromString(QString::fromUtf8(stamp->version));
    if (stamp->data == dataStamp(shared) || older) {
        copyData(shared, user, Copy::Missing, false);
        return;
    }
    // Asked once for each new data set: the answer is remembered with the stamp.
    if (askToTake(dialogs, user) == Answer::Yes)
        takeShippedData(shared, user, version);
    else
        writeStamp(user, {dataStamp(shared), stamp->elementList, version});
}

UpdateOffer offerShippedData(const AppPaths &paths, Dialogs &dialogs, const QString &programVersion)
{
    const QString shared = sharedDataDir(paths.appDir);
    const QString user = paths.dataDir;
    if (user.isEmpty() || sharedInPlace(shared, user))
        return UpdateOffer::NothingToTake;
    const std::optional<Stamp> stamp = readStamp(user);
    const QByteArray shippedList = fileDigest(shared + kElementList);
    // Up to date: the shipped data, and an element list the user has not taken back
    // from an earlier update.
    if (stamp && stamp->data == dataStamp(shared) && stamp->elementList == shippedList
        && QFileInfo::exists(user + kShippedElementList))
        return UpdateOffer::NothingToTake;
    if (askToTake(dialogs, user) != Answer::Yes)
        return UpdateOffer::Declined;
    takeShippedData(shared, user, programVersion.toUtf8());
    return UpdateOffer::Taken;
}

} // namespace Installation
