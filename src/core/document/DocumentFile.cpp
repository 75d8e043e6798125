#include "DocumentFile.h"

#include "app/AppError.h"

namespace DocumentFile {

namespace {

QByteArray readBytes(const QString &path, qint64 limit)
{
    QByteArray bytes;
    switch (readWholeFile(path, bytes, limit)) {
    case ReadResult::Read:
        break;
    case ReadResult::CannotOpen:
        throw AppError::cannotOpen(path);
    case ReadResult::TooLarge:
        throw AppError::tooLarge(path, limit);
    }
    return bytes;
}

} // namespace

TextFileFormat::Decoded read(const QString &path, qint64 limit)
{
    return TextFileFormat::decode(readBytes(path, limit));
}

TextFileFormat::DecodedText readText(const QString &path, qint64 limit)
{
    return TextFileFormat::decodeText(readBytes(path, limit));
}

bool write(const QString &path, const QStringList &lines, const TextFileFormat::Format &format)
{
    QByteArray bytes;
    if (!TextFileFormat::encode(lines, format, bytes))
        return false;
    if (const WriteResult written = writeWholeFile(path, bytes); !written)
        throw AppError::cannotCreate(path, written.error);
    return true;
}

} // namespace DocumentFile
