/*
 * Loads a whole file and decodes it, or encodes lines and writes them. readBytes turns each read
 * failure into the AppError the user sees. write encodes before it touches the disk, so text the
 * encoding cannot hold leaves the file unopened.
 */
#include "core/document/DocumentFile.h"

#include "core/base/AppError.h"
#include "core/base/WholeFile.h"

namespace DocumentFile {

namespace {

QByteArray readBytes(const QString &path)
{
    QByteArray bytes;
    // Only Read leaves the switch; the other two results throw, so bytes are returned only after a
    // complete read.
    switch (readWholeFile(path, bytes)) {
    case ReadResult::Read:
        break;
    case ReadResult::CannotOpen:
        throw AppError::cannotOpen(path);
    case ReadResult::TooLarge:
        throw AppError::tooLarge(path, kMaxFileSize);
    }
    return bytes;
}

} // namespace

TextFileFormat::Decoded read(const QString &path)
{
    return TextFileFormat::decode(readBytes(path));
}

TextFileFormat::DecodedText readText(const QString &path)
{
    return TextFileFormat::decodeText(readBytes(path));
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
