#include "core/inifile.h"

#include <QFileInfo>
#include <QHash>
#include <map>
#include <memory>

#include "core/cp1252.h"
#include "core/filesignature.h"
#include "core/places.h"
#include "core/textlines.h"

namespace inifile {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString trimBlanks(QStringView v)
{
    qsizetype b = 0, e = v.size();
    while (b < e && isBlank(v[b]))
        ++b;
    while (e > b && isBlank(v[e - 1]))
        --e;
    return v.mid(b, e - b).toString();
}

QString fold(const QString& name)
{
    return name.toCaseFolded();
}

enum class LineKind { Blank, Comment, Section, Key };

struct Parsed {
    LineKind kind = LineKind::Blank;
    QString name;      // section or key name, trimmed
    qsizetype eq = -1; // position of "=" in a key line
};

Parsed parseLine(const QString& line)
{
    Parsed p;
    qsizetype i = 0;
    while (i < line.size() && (isBlank(line[i]) || line[i] == QLatin1Char('\r') || line[i] == QLatin1Char('\n')))
        ++i;
    if (i >= line.size())
        return p;
    if (line[i] == QLatin1Char('[')) {
        p.kind = LineKind::Section;
        const qsizetype close = line.lastIndexOf(QLatin1Char(']'));
        if (close > i)
            p.name = trimBlanks(QStringView(line).mid(i + 1, close - i - 1));
        else
            p.name = trimBlanks(QStringView(line).mid(i + 1));
        return p;
    }
    if (line[i] == QLatin1Char(';')) {
        p.kind = LineKind::Comment;
        return p;
    }
    p.kind = LineKind::Key;
    p.eq = line.indexOf(QLatin1Char('='), i);
    p.name = trimBlanks(QStringView(line).mid(i, (p.eq < 0 ? line.size() : p.eq) - i));
    return p;
}

// The value of a key line: blanks around it dropped, and one pair of matching
// quotes around the whole value removed.
QString lineValue(const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return QString();
    QString v = trimBlanks(QStringView(line).mid(eq + 1));
    if (v.size() >= 2) {
        const QChar f = v.front(), l = v.back();
        if ((f == QLatin1Char('"') || f == QLatin1Char('\'')) && f == l)
            v = v.mid(1, v.size() - 2);
    }
    return v;
}

struct Section {
    QString name;
    int header = -1; // line of "[name]"
    int end = 0;     // one past its last line
    QHash<QString, int> keys; // folded key name -> line of its first occurrence
    QStringList keyOrder;     // names as written, first occurrences, in file order
};

struct Doc {
    QString path;
    QStringList lines;
    QList<Section> sections;
    QHash<QString, int> sectionIndex; // folded name -> first section of that name
    FileSignature sig;
    bool dirty = false;
    bool bom = false; // the file starts with a UTF-8 byte-order mark, kept on writing
    Encoding encoding = Encoding::Cp1252;
    bool unreadable = false; // exists but could not be read: never replaced
    int batch = -1;          // the batch it was last looked at on disk in

    void rebuild()
    {
        sections.clear();
        sectionIndex.clear();
        Section* cur = nullptr;
        for (int i = 0; i < lines.size(); ++i) {
            const Parsed p = parseLine(lines[i]);
            if (p.kind == LineKind::Section) {
                if (cur)
                    cur->end = i;
                Section s;
                s.name = p.name;
                s.header = i;
                sections.append(s);
                cur = &sections.last();
            } else if (p.kind == LineKind::Key && cur) {
                const QString f = fold(p.name);
                if (!cur->keys.contains(f)) {
                    cur->keys.insert(f, i);
                    cur->keyOrder.append(p.name);
                }
            }
        }
        if (cur)
            cur->end = int(lines.size());
        // The first section of a name wins.
        for (int s = int(sections.size()) - 1; s >= 0; --s)
            sectionIndex.insert(fold(sections[s].name), s);
    }

    // The name as a caller gives it: blanks around it do not count, as they
    // do not in the file.
    Section* section(const QString& name)
    {
        const auto it = sectionIndex.constFind(fold(trimBlanks(name)));
        return it == sectionIndex.constEnd() ? nullptr : &sections[*it];
    }

    // A line was inserted at `at`: move every index at or after it.
    void shiftFrom(int at, int sectionOfInsert)
    {
        for (int s = 0; s < sections.size(); ++s) {
            Section& sec = sections[s];
            if (sec.header >= at)
                ++sec.header;
            if (sec.end >= at && (s == sectionOfInsert || sec.header > at))
                ++sec.end;
            for (auto it = sec.keys.begin(); it != sec.keys.end(); ++it)
                if (*it >= at)
                    ++*it;
        }
    }
};

std::map<QString, std::unique_ptr<Doc>>& cache()
{
    static std::map<QString, std::unique_ptr<Doc>> c;
    return c;
}

int batchDepth = 0;

// Inside a batch the files are this program's alone: a file name is
// resolved, and a file looked at on disk, once per batch rather than at
// every read (a reader asks for thousands of keys of the same file).
QHash<QString, QString>& resolvedInBatch()
{
    static QHash<QString, QString> r;
    return r;
}
int batchGeneration = 0;

// The file as given, or an existing file whose name differs only in case.
QString resolve(const QString& file)
{
    QString path = file;
    if (!QFileInfo::exists(path)) {
        const QString found = places::findCaseInsensitive(path);
        if (!found.isEmpty())
            path = found;
    }
    return QFileInfo(path).absoluteFilePath();
}

QString decode(const QByteArray& line, Encoding encoding)
{
    return encoding == Encoding::Utf8 ? QString::fromUtf8(line) : Cp1252::decode(line);
}

QByteArray encode(const QString& line, Encoding encoding)
{
    return encoding == Encoding::Utf8 ? line.toUtf8() : Cp1252::encode(line);
}

Doc& load(const QString& file, Encoding encoding)
{
    QString path;
    if (batchDepth > 0) {
        auto known = resolvedInBatch().constFind(file);
        if (known == resolvedInBatch().constEnd())
            known = resolvedInBatch().insert(file, resolve(file));
        path = *known;
    } else {
        path = resolve(file);
    }
    auto& slot = cache()[path];
    if (slot && batchDepth > 0 && slot->batch == batchGeneration && (slot->dirty || slot->encoding == encoding))
        return *slot;
    const FileSignature now = fileSignature(path);
    // A change not yet written (inside a batch) stays in the encoding it was
    // made in; otherwise a file asked for in another encoding is read again.
    if (slot && (slot->dirty || (slot->sig == now && slot->encoding == encoding))) {
        slot->batch = batchDepth > 0 ? batchGeneration : -1;
        return *slot;
    }
    slot = std::make_unique<Doc>();
    slot->path = path;
    slot->sig = now;
    slot->encoding = encoding;
    if (now.exists) {
        QByteArray data;
        if (textlines::readFile(path, data)) {
            // An editor's UTF-8 mark would hide the first section.
            if (data.startsWith("\xEF\xBB\xBF")) {
                slot->bom = true;
                data.remove(0, 3);
            }
            const QList<QByteArray> raw = textlines::splitLines(data);
            slot->lines.reserve(raw.size());
            for (const QByteArray& l : raw)
                slot->lines.append(decode(l, encoding));
        } else {
            slot->unreadable = true;
        }
    }
    slot->rebuild();
    slot->batch = batchDepth > 0 ? batchGeneration : -1;
    return *slot;
}

bool save(Doc& doc)
{
    if (doc.unreadable) {
        // Writing what we have would lose the file's other entries.
        cache().erase(doc.path);
        return false;
    }
    QByteArray bytes;
    if (doc.bom)
        bytes = "\xEF\xBB\xBF";
    for (const QString& l : doc.lines) {
        bytes += encode(l, doc.encoding);
        bytes += "\r\n";
    }
    const bool ok = textlines::saveFileAtomically(doc.path, bytes);
    if (!ok) {
        // Forget the change: the next use reads the file as it is.
        cache().erase(doc.path);
        return false;
    }
    doc.dirty = false;
    doc.sig = fileSignature(doc.path);
    return true;
}

bool changed(Doc& doc)
{
    doc.dirty = true;
    if (batchDepth > 0)
        return true;
    return save(doc);
}

// Line breaks inside a name or value would make new lines (new keys or
// sections) of the file: they are written as blanks.
QString oneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

QString readString(const QString& file, const QString& section, const QString& key, const QString& def,
                   int bufferSize, bool* found, Encoding encoding)
{
    Doc& doc = load(file, encoding);
    QString value = def;
    bool has = false;
    if (Section* s = doc.section(section)) {
        const auto it = s->keys.constFind(fold(trimBlanks(key)));
        if (it != s->keys.constEnd()) {
            value = lineValue(doc.lines[*it]);
            has = true;
        }
    }
    if (found)
        *found = has;
    const qsizetype nul = value.indexOf(QChar(0));
    if (nul >= 0)
        value.truncate(nul);
    if (bufferSize < 1)
        return QString();
    if (value.size() > bufferSize - 1)
        value.truncate(bufferSize - 1);
    return value;
}

int readInt(const QString& file, const QString& section, const QString& key, int def, Encoding encoding)
{
    bool found = false;
    const QString v = readString(file, section, key, QString(), 1 << 20, &found, encoding);
    if (!found || v.isEmpty())
        return def;
    qsizetype i = 0;
    while (i < v.size() && isBlank(v[i]))
        ++i;
    bool negative = false;
    if (i < v.size() && (v[i] == QLatin1Char('-') || v[i] == QLatin1Char('+'))) {
        negative = v[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i + 1 < v.size() && v[i] == QLatin1Char('0')) {
        const QChar p = v[i + 1].toLower();
        if (p == QLatin1Char('x'))
            base = 16;
        else if (p == QLatin1Char('o'))
            base = 8;
        else if (p == QLatin1Char('b'))
            base = 2;
        if (base != 10)
            i += 2;
    }
    quint32 n = 0;
    for (; i < v.size(); ++i) {
        const int d = QStringLiteral("0123456789abcdef").indexOf(v[i].toLower());
        if (d < 0 || d >= base)
            break;
        n = n * quint32(base) + quint32(d);
    }
    if (negative)
        n = quint32(0) - n;
    return int(n);
}

bool writeString(const QString& file, const QString& section, const QString& key, const QString& value,
                 Encoding encoding)
{
    Doc& doc = load(file, encoding);
    const QString k = trimBlanks(oneLine(key));
    const QString v = oneLine(value);
    Section* s = doc.section(section);
    if (!s) {
        if (!doc.lines.isEmpty() && !doc.lines.last().trimmed().isEmpty())
            doc.lines.append(QString());
        doc.lines.append(QLatin1Char('[') + trimBlanks(oneLine(section)) + QLatin1Char(']'));
        doc.lines.append(k + QLatin1Char('=') + v);
        doc.rebuild();
        return changed(doc);
    }
    const auto it = s->keys.constFind(fold(k));
    if (it != s->keys.constEnd()) {
        // In place, under the key name as the file writes it.
        const Parsed p = parseLine(doc.lines[*it]);
        doc.lines[*it] = p.name + QLatin1Char('=') + v;
        return changed(doc);
    }
    // After the last non-blank line of the section.
    int at = s->end;
    while (at > s->header + 1 && doc.lines[at - 1].trimmed().isEmpty())
        --at;
    const int secNo = int(s - doc.sections.data());
    doc.lines.insert(at, k + QLatin1Char('=') + v);
    doc.shiftFrom(at, secNo);
    Section& sec = doc.sections[secNo];
    sec.keys.insert(fold(k), at);
    sec.keyOrder.append(k);
    return changed(doc);
}

bool deleteKey(const QString& file, const QString& section, const QString& key, Encoding encoding)
{
    Doc& doc = load(file, encoding);
    Section* s = doc.section(section);
    if (!s)
        return true;
    const auto it = s->keys.constFind(fold(trimBlanks(key)));
    if (it == s->keys.constEnd())
        return true;
    doc.lines.removeAt(*it);
    doc.rebuild();
    return changed(doc);
}

bool deleteSection(const QString& file, const QString& section, Encoding encoding)
{
    Doc& doc = load(file, encoding);
    Section* s = doc.section(section);
    if (!s)
        return true;
    doc.lines.remove(s->header, s->end - s->header);
    doc.rebuild();
    return changed(doc);
}

QStringList sectionNames(const QString& file, Encoding encoding)
{
    Doc& doc = load(file, encoding);
    QStringList names;
    for (const Section& s : std::as_const(doc.sections))
        names.append(s.name);
    return names;
}

QStringList keyNames(const QString& file, const QString& section, Encoding encoding)
{
    Doc& doc = load(file, encoding);
    Section* s = doc.section(section);
    return s ? s->keyOrder : QStringList();
}

Batch::Batch()
{
    if (batchDepth++ == 0) {
        ++batchGeneration;
        resolvedInBatch().clear();
    }
}

Batch::~Batch()
{
    commit();
}

bool Batch::commit()
{
    if (done_)
        return true;
    done_ = true;
    if (--batchDepth > 0)
        return true;
    resolvedInBatch().clear();
    bool ok = true;
    std::vector<Doc*> dirty;
    for (auto& [path, doc] : cache())
        if (doc && doc->dirty)
            dirty.push_back(doc.get());
    for (Doc* d : dirty)
        ok = save(*d) && ok;
    return ok;
}

void reset()
{
    cache().clear();
}

} // namespace inifile
