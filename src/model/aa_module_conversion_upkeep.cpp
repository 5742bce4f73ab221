#include "model/aa_module_conversion_upkeep.h"

#include "core/cp1252.h"
#include "core/textlines.h"

#include <QFile>
#include <QSaveFile>

namespace AA_Module_Conversion {

namespace {

// Reads a whole file; false when it cannot be opened or read.
bool readWhole(const QString& path, QByteArray& bytes, bool& opened)
{
    QFile file(path);
    opened = file.open(QIODevice::ReadOnly);
    if (!opened)
        return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

bool writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

// Keeps the original bytes as path + ".bak" (an older one is replaced), then
// replaces the file with the new bytes in one step. No events run in between:
// a command that ran here could see the file missing or half written.
bool replaceKeepingBackup(const QString& path, const QByteArray& original, const QByteArray& replacement)
{
    if (!writeWhole(path + QStringLiteral(".bak"), original))
        return false;
    return writeWhole(path, replacement);
}

QString replaceAllCommas(QString text)
{
    return text.replace(QLatin1Char(','), QLatin1Char(';'));
}

} // namespace

int Convertir_LF_CRLF(const QString& path)
{
    if (path.isEmpty())
        return 2;
    QByteArray bytes;
    bool opened = false;
    if (!readWhole(path, bytes, opened))
        return opened ? 4 : 0;

    // The first line end among the first 255 bytes tells whether the file is
    // already in CR LF form.
    const QByteArray head = bytes.left(255);
    const int a = int(head.indexOf('\n')) + 1;
    const int c = int(head.indexOf('\r')) + 1;
    if (a - c == 1)
        return 4;
    // A file holding NUL bytes is not a text file: rewriting it would only
    // damage it.
    if (bytes.contains('\0'))
        return 4;

    QByteArray converted;
    converted.reserve(bytes.size() + bytes.count('\n'));
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char ch = bytes.at(i);
        // An LF that already follows a CR is kept as it is: doubling its CR
        // would add an empty line to every reader of the file.
        if (ch == '\n' && (i == 0 || bytes.at(i - 1) != '\r'))
            converted.append('\r');
        converted.append(ch);
    }
    return replaceKeepingBackup(path, bytes, converted) ? 1 : 4;
}

int Convertir_Virgules_Fichier(const QString& path)
{
    if (path.isEmpty())
        return 2;
    QByteArray bytes;
    bool opened = false;
    if (!readWhole(path, bytes, opened))
        return opened ? 4 : 0;
    if (bytes.contains('\0'))
        return 4;

    textlines::LineWriter writer;
    textlines::LineReader reader(bytes);
    QByteArray raw;
    int changed = 0;
    while (reader.next(raw)) {
        const QString line = Cp1252::decode(raw);
        if (line.contains(QLatin1Char(';')) || !line.contains(QLatin1Char(','))) {
            writer.line(raw);
            continue;
        }
        QString result;
        const qsizetype q1 = line.indexOf(QLatin1Char('"'));
        const qsizetype q2 = q1 < 0 ? -1 : line.indexOf(QLatin1Char('"'), q1 + 1);
        if (q1 < 0) {
            result = replaceAllCommas(line);
        } else if (q2 < 0) {
            // One double quote only: the quoted text runs to the end of the
            // line and stays as it is; the quote goes like a pair would.
            result = replaceAllCommas(line.left(q1)) + line.mid(q1 + 1);
        } else {
            result = replaceAllCommas(line.left(q1)) + line.mid(q1 + 1, q2 - q1 - 1) +
                     replaceAllCommas(line.mid(q2 + 1));
        }
        ++changed;
        writer.line(Cp1252::encode(result));
    }
    if (changed == 0)
        return 1;
    return replaceKeepingBackup(path, bytes, writer.bytes()) ? 1 : 4;
}

namespace {

void removeLeadingBlanks(QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char(' '))
        ++i;
    s.remove(0, i);
}

void removeTrailingBlanks(QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    s.truncate(n);
}

void squeezeBlanks(QString& s)
{
    // A pair of blanks at the very start stops the squeeze (it can only be
    // there when the line began with a line break followed by blanks).
    for (;;) {
        const qsizetype p = s.indexOf(QLatin1String("  "));
        if (p < 1)
            return;
        s.replace(QLatin1String("  "), QLatin1String(" "));
    }
}

void cleanLine(QString& line, int flag, bool mendUtf8)
{
    line.replace(QLatin1Char('\t'), QLatin1Char(' '));
    removeLeadingBlanks(line);
    line.remove(QLatin1Char('\r'));
    line.remove(QLatin1Char('\n'));
    if (mendUtf8) {
        static const struct {
            char16_t second;
            char16_t letter;
        } pairs[] = {{0x02DC, 0x00D8}, {0x00A9, 0x00E9}, {0x00A8, 0x00E8}, {0x00A7, 0x00E7}, {0x00A0, 0x00E0},
                     {0x00B9, 0x00F9}, {0x00AA, 0x00EA}, {0x00AF, 0x00EF}, {0x00B6, 0x00F6}};
        for (const auto& p : pairs) {
            const QChar seq[2] = {QChar(0x00C3), QChar(p.second)};
            line.replace(QString(seq, 2), QString(QChar(p.letter)));
        }
    }
    removeTrailingBlanks(line);
    if (flag != 0)
        squeezeBlanks(line);
}

} // namespace

QString Nettoie_Ligne(QString& line, int flag)
{
    cleanLine(line, flag, false);
    return line;
}

QString Nettoie_Ligne_UTF8(QString& line, int flag)
{
    cleanLine(line, flag, true);
    return line;
}

QString Decode_UTF8_Amp(QString& line)
{
    // The line's characters stand for the bytes of a UTF-8 file.
    line = line.isEmpty() ? QString() : QString::fromUtf8(Cp1252::encode(line));
    QString result = line;
    result.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return result;
}

QString Nettoie_Nom(const QString& name)
{
    static const struct {
        const char16_t* from;
        const char16_t* to;
    } steps[] = {
        {u"/", u"_"},
        {u"\\", u"_"},
        {u"*", u"\u00D7"},
        {u":", u" "},
        {u"#", u"n\u00B0"},
        {u"\u00C3\u02DC", u"\u00D8"},
        {u"\u00C3\u00A4", u"\u00E4"},
        {u"\u00EF\u00BB\u00BF", u""},
        {u"\u00BF", u""},
        {u"&quot;", u"\""},
        {u"&amp;", u"&"},
        {u"&lt;", u"<"},
        {u"&gt;", u">"},
        {u"&OElig;", u"\u0152"},
        {u"&oelig;", u"\u0153"},
        {u"&euro;", u"\u20AC"},
    };
    QString s = name;
    for (const auto& step : steps)
        s.replace(QString::fromUtf16(step.from), QString::fromUtf16(step.to));
    return s;
}

QString Nettoie_Nom_Sans_Chevrons(const QString& name)
{
    QString s = name;
    s.replace(QLatin1Char('/'), QLatin1Char('_'));
    s.replace(QLatin1Char('\\'), QLatin1Char('_'));
    s.replace(QLatin1Char('*'), QChar(0x00D7));
    s.replace(QLatin1Char(':'), QLatin1Char(' '));
    s.replace(QLatin1Char('>'), QLatin1Char('-'));
    s.replace(QLatin1Char('<'), QLatin1Char('-'));
    s.replace(QLatin1String("#"), QString::fromUtf16(u"n\u00B0"));
    return s;
}

QString Remplace_Apostrophe(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    s.replace(QLatin1Char('\''), QLatin1Char('#'));
    return s;
}

} // namespace AA_Module_Conversion
