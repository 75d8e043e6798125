/*
 * Converts a style sheet's bytes to text and back while remembering how they lay. decodeText tries
 * UTF-16 with its mark, then strict UTF-8, then Windows-1252, and records the line end style, the
 * mark, the final line end and any NULs. decode splits that text into lines. encode writes lines
 * back with the recorded encoding, mark and line end. The converters never add or drop a mark
 * themselves, so the mark is handled here alone.
 */
#include "core/document/TextFileFormat.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <utility>

namespace TextFileFormat {

namespace {

// A byte order mark is taken off before decoding and written from the format, so no
// converter may add or drop one.
constexpr auto kFlags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
const QByteArray kUtf8Bom = QByteArrayLiteral("\xef\xbb\xbf");

// Strict: any invalid sequence sets the decoder's error, and the caller then falls back to
// Windows-1252.
bool decodeUtf8(const QByteArray &bytes, QString &text)
{
    QStringDecoder decoder(QStringConverter::Utf8, kFlags);
    text = decoder.decode(bytes);
    return !decoder.hasError();
}

// UTF-16 only with its mark: without one, such a file is bytes like any other.
bool decodeUtf16(const QByteArray &bytes, QString &text, Encoding &encoding)
{
    const bool little = bytes.startsWith("\xff\xfe");
    // An odd byte count cannot be UTF-16, so such a file goes on to the UTF-8 test.
    if ((!little && !bytes.startsWith("\xfe\xff")) || bytes.size() % 2 != 0)
        return false;
    QStringDecoder decoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE, kFlags);
    // The mark is skipped by hand; ConvertInitialBom keeps the decoder from dropping a second one.
    text = decoder.decode(QByteArrayView(bytes).sliced(2));
    encoding = little ? Encoding::Utf16Le : Encoding::Utf16Be;
    return !decoder.hasError();
}

// Used on UTF-16 text and on raw bytes alike. For example, only LF gives Lf, while both CR and LF,
// or neither, give CrLf.
template<typename Text, typename Char>
LineEnd lineEndStyle(const Text &text, Char cr, Char lf)
{
    const bool hasCr = text.contains(cr);
    const bool hasLf = text.contains(lf);
    if (hasLf && !hasCr)
        return LineEnd::Lf;
    if (hasCr && !hasLf)
        return LineEnd::Cr;
    return LineEnd::CrLf;
}

QByteArray byteOrderMark(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return kUtf8Bom;
    case Encoding::Utf16Le:
        return QByteArrayLiteral("\xff\xfe");
    case Encoding::Utf16Be:
        return QByteArrayLiteral("\xfe\xff");
    case Encoding::Windows1252:
        break;
    }
    return {};
}

QStringEncoder encoderFor(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return QStringEncoder(QStringConverter::Utf8, kFlags);
    case Encoding::Utf16Le:
        return QStringEncoder(QStringConverter::Utf16LE, kFlags);
    case Encoding::Utf16Be:
        return QStringEncoder(QStringConverter::Utf16BE, kFlags);
    case Encoding::Windows1252:
        break;
    }
    return QStringEncoder("windows-1252", kFlags);
}

} // namespace

QStringList splitLines(const QString &text)
{
    QStringList lines;
    forEachLine(text, [&](QStringView line) { lines.append(line.toString()); });
    return lines;
}

// The text is rewritten over itself: a one- or two-character line end becomes one LF, so writing
// never passes reading. data() is taken before the view so that a detach cannot leave the view on
// the old buffer. For example, "a\r\nb\r\n" becomes "a\nb".
QString joinedLines(QString &&text)
{
    QChar *data = text.data();
    qsizetype written = 0;
    bool first = true;
    forEachLine(text, [&](QStringView line) {
        if (!std::exchange(first, false))
            data[written++] = QLatin1Char('\n'); // in place of a line end: never ahead of the reading
        std::copy(line.begin(), line.end(), data + written);
        written += line.size();
    });
    text.truncate(written);
    return std::move(text);
}

DecodedText decodeText(const QByteArray &bytes)
{
    DecodedText result;
    Format &format = result.format;
    QString &text = result.text;
    if (decodeUtf16(bytes, text, format.encoding)) {
        format.byteOrderMark = true;
        format.lineEnd = lineEndStyle(text, QLatin1Char('\r'), QLatin1Char('\n'));
        const QChar last = text.isEmpty() ? QLatin1Char('\n') : text.back();
        // An empty file counts as ended. A NUL counts as a line end because forEachLine splits on
        // it.
        format.lastLineEnded = last == QLatin1Char('\n') || last == QLatin1Char('\r') || last == QChar(0);
        format.nulCharacters = text.contains(QChar(0));
        // Stops at the first lone surrogate; i += pair steps over the low half of a valid pair.
        for (qsizetype i = 0; i < text.size() && !format.halfCharacters; ++i) {
            const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            format.halfCharacters = text[i].isSurrogate() && !pair;
            i += pair;
        }
        return result;
    }
    if (decodeUtf8(bytes, text)) {
        format.encoding = Encoding::Utf8;
        // The decoder keeps the UTF-8 mark as U+FEFF, so one character is removed here.
        if (bytes.startsWith(kUtf8Bom)) {
            format.byteOrderMark = true;
            text.remove(0, 1);
        }
    } else {
        QStringDecoder decoder("windows-1252", kFlags);
        text = decoder.decode(bytes);
        format.encoding = Encoding::Windows1252;
    }
    // In these one-byte encodings CR, LF and NUL are the same bytes as characters, so the bytes
    // are judged directly.
    format.lineEnd = lineEndStyle(bytes, '\r', '\n');
    const char last = bytes.isEmpty() ? '\n' : bytes.back();
    format.lastLineEnded = last == '\n' || last == '\r' || last == '\0';
    format.nulCharacters = bytes.contains('\0');
    return result;
}

Decoded decode(const QByteArray &bytes)
{
    DecodedText decoded = decodeText(bytes);
    return {splitLines(decoded.text), decoded.format};
}

QByteArray lineEndBytes(LineEnd lineEnd)
{
    switch (lineEnd) {
    case LineEnd::Lf:
        return QByteArrayLiteral("\n");
    case LineEnd::Cr:
        return QByteArrayLiteral("\r");
    case LineEnd::CrLf:
        break;
    }
    return QByteArrayLiteral("\r\n");
}

bool encode(const QStringList &lines, const Format &format, QByteArray &out)
{
    QStringEncoder encoder = encoderFor(format.encoding);
    const QByteArray eol = encoder.encode(QString::fromLatin1(lineEndBytes(format.lineEnd)));
    QByteArray result;
    if (format.byteOrderMark)
        result += byteOrderMark(format.encoding);
    for (const QString &line : lines) {
        result += encoder.encode(line);
        result += eol;
    }
    // Every line got a line end; when the last should have none, it is chopped again. With no
    // lines, only the mark remains.
    if (!lines.isEmpty() && !format.lastLineEnded)
        result.chop(eol.size());
    // The encoder's error collects over all calls, so one check covers every line, and out stays
    // untouched on failure.
    if (encoder.hasError())
        return false;
    out = std::move(result);
    return true;
}

bool encode(const QStringList &lines, LineEnd lineEnd, Encoding encoding, QByteArray &out)
{
    // The other fields keep their defaults: no mark, last line ended.
    return encode(lines, Format{lineEnd, encoding}, out);
}

} // namespace TextFileFormat
