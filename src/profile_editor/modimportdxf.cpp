// DXF text codes, line types and file path parts.

#include "profile_editor/modimportdxf.h"

#include "core/vb.h"

namespace modImportDXF {

QString DecodeDXFText(const QString& text)
{
    const QString diameter(QChar(0x00D8));
    QString t = text;
    t.replace(QLatin1String("%%C"), diameter);
    t.replace(QLatin1String("A1;"), diameter);
    t.replace(QLatin1String("%%P"), QString(QChar(0x00B1)));
    t.replace(QLatin1String("%%D"), QString(QChar(0x00B0)));
    t.replace(QLatin1String("\\U+2205"), diameter);
    const qsizetype semi = t.indexOf(QLatin1Char(';'));
    if (semi >= 0)
        t = t.mid(semi + 1);
    const qsizetype brace = t.indexOf(QLatin1Char('}'));
    if (brace >= 0)
        t = t.left(brace);
    return t;
}

QString DecodeMText(const QString& text)
{
    QString out;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('{') || c == QLatin1Char('}'))
            continue;
        if (c != QLatin1Char('\\') || i + 1 >= n) {
            out += c;
            continue;
        }
        const QChar k = text[i + 1].toUpper();
        const ushort code = k.unicode();
        if (code == '\\' || code == '{' || code == '}') {
            out += text[i + 1];
            ++i;
        } else if (code == 'P' || code == 'X') {
            out += QLatin1Char(' ');
            ++i;
        } else if (code == '~') {
            out += QLatin1Char(' ');
            ++i;
        } else if (code == 'L' || code == 'O' || code == 'K') {
            ++i; // underline, overline, strike: on or off
        } else if (code == 'U' && i + 2 < n && text[i + 2] == QLatin1Char('+')) {
            // \U+XXXX: a character by its code.
            bool ok = false;
            const uint u = text.mid(i + 3, 4).toUInt(&ok, 16);
            if (ok) {
                out += u == 0x2205 ? QChar(0x00D8) : QChar(static_cast<char16_t>(u));
                i += 6;
            } else {
                ++i;
            }
        } else if (code == 'S') {
            // A stacked fraction up to its ';': 1^2, 1/2 and 1#2 read 1/2.
            const qsizetype end = text.indexOf(QLatin1Char(';'), i + 2);
            QString f = text.mid(i + 2, (end < 0 ? n : end) - i - 2);
            f.replace(QLatin1Char('^'), QLatin1Char('/')).replace(QLatin1Char('#'), QLatin1Char('/'));
            out += f.trimmed();
            i = end < 0 ? n : end;
        } else if (QStringLiteral("ACFHQTW").contains(k, Qt::CaseInsensitive)) {
            // A code with a value up to its ';'.
            const qsizetype end = text.indexOf(QLatin1Char(';'), i + 2);
            i = end < 0 ? n : end;
        } else {
            out += c;
        }
    }
    const QString diameter(QChar(0x00D8));
    out.replace(QLatin1String("%%C"), diameter, Qt::CaseInsensitive);
    out.replace(QLatin1String("%%P"), QString(QChar(0x00B1)), Qt::CaseInsensitive);
    out.replace(QLatin1String("%%D"), QString(QChar(0x00B0)), Qt::CaseInsensitive);
    return out;
}

int LineTypeStyle(const QString& name)
{
    const QString n = name.toUpper();
    if (n == QLatin1String("CONTINUOUS"))
        return 0;
    if (n == QLatin1String("DASHED"))
        return 1;
    if (n == QLatin1String("DOT"))
        return 2;
    if (n == QLatin1String("DASHDOT") || n == QLatin1String("CENTER"))
        return 3;
    if (n == QLatin1String("DASHDOTDOT"))
        return 4;
    if (n == QLatin1String("HIDDEN"))
        return 5;
    if (n == QLatin1String("SOLID"))
        return 6;
    return 0;
}

QString GetPathPart(const QString& path, int part)
{
    if (part < 0 || part > 3)
        throw vb::RuntimeError(1, QStringLiteral("Application-defined or object-defined error"));
    QString drive, folder, name, ext;
    QString cur = path;
    if (cur.size() >= 2 && cur[1] == QLatin1Char(':')) {
        drive = cur.left(2);
        cur = cur.mid(2);
    }
    bool found = false;
    for (qsizetype i = cur.size() - 1; i >= 0; --i) {
        const QChar c = cur[i];
        if (c == QLatin1Char('.')) {
            if (i < cur.size() - 1)
                ext = cur.mid(i);
            cur = cur.left(i);
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('/')) {
            if (i < cur.size() - 1) {
                name = cur.mid(i + 1);
                folder = cur.left(i + 1);
                found = true;
                break;
            }
        }
    }
    if (!found)
        name = cur;
    switch (part) {
    case 0: return drive;
    case 1: return folder;
    case 2: return name;
    default: return ext;
    }
}

} // namespace modImportDXF
