/*
 * Keeps a registry-like tree of keys and values in one text file, and builds the start-up, file
 * type, PATH and INI helpers beside it. The key functions go through findKey, which first lets the
 * single Store reload the file if it has changed, then walks the path from one of five roots.
 * Every change ends in Store::changed, which saves the whole tree at once or, while a
 * RegistryBatch is open, leaves that to the outermost commit. A RegKey holds only a root and a
 * path, so it outlives a reload; a Key pointer does not, and must be used before the next findKey.
 */
#include "core/basregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/cp1252.h"
#include "core/filesignature.h"
#include "core/inifile.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/userinterface.h"

namespace basRegistry {

namespace {

// ---------------------------------------------------------------------------
// The store: a tree of keys per root, loaded from the store file and written
// back whole after each change (or at the end of a batch).
//
// File format (UTF-8, one section per key):
//   [HKEY_CURRENT_USER\SOFTWARE\TALLEMO V2.00\Tallemo]
//   "Name"="text"                 type 1
//   "Name"=expand:"text"          type 2
//   "Name"=hex:0a,ff              type 3
//   "Name"=dword:0000000a         type 4
//   "Name"=dword_be:0000000a      type 5
//   @="text"                      the key's default value (empty name)
// In quoted texts \\ \" \r \n \t and \xHH stand for themselves.

struct Value {
    // Compared without regard to case; setValue keeps the spelling already stored when it
    // overwrites a value.
    QString name;
    int type = REG_SZ;
    QString text;    // types 1, 2
    QByteArray bin;  // type 3
    // Both types hold the plain number: the byte order shows only in the type and in the prefix
    // written to the file.
    quint32 num = 0; // types 4, 5
};

struct Key {
    QString name;
    std::vector<Value> values;
    // Held through pointers, so a Key* stays valid when a sibling is inserted and the vector moves
    // its elements.
    std::vector<std::unique_ptr<Key>> subkeys; // kept in case-insensitive order

    Key* child(const QString& n)
    {
        for (auto& k : subkeys)
            if (k->name.compare(n, Qt::CaseInsensitive) == 0)
                return k.get();
        return nullptr;
    }
    // Does not look for an existing key of that name: call child() first, or the name ends up in
    // the list twice.
    Key* addChild(const QString& n)
    {
        auto k = std::make_unique<Key>();
        k->name = n;
        Key* raw = k.get();
        // The first key not below the new name marks the place: "beta" goes between "Alpha" and
        // "Gamma". EnumKey hands the keys out in this order.
        auto at = std::lower_bound(subkeys.begin(), subkeys.end(), n, [](const std::unique_ptr<Key>& a, const QString& b) {
            return a->name.compare(b, Qt::CaseInsensitive) < 0;
        });
        subkeys.insert(at, std::move(k));
        return raw;
    }
    // The pointer leads into the vector itself, so adding or erasing a value of this key makes it
    // invalid.
    Value* value(const QString& n)
    {
        for (auto& v : values)
            if (v.name.compare(n, Qt::CaseInsensitive) == 0)
                return &v;
        return nullptr;
    }
};

// The handles and the names below share one order, which is also that of Store::roots; an index
// from rootIndex serves all three.
constexpr HKEY rootHandles[5] = {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS,
                                 HKEY_CURRENT_CONFIG};
const char* const rootNames[5] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS",
                                  "HKEY_CURRENT_CONFIG"};

int rootIndex(HKEY root)
{
    for (int i = 0; i < 5; ++i)
        if (rootHandles[i] == root)
            return i;
    return -1;
}

// Empty parts are dropped, so "\A\\B\" gives A and B, and a path of backslashes alone gives no
// part, which means the root itself.
QStringList splitPath(const QString& path)
{
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

// Control characters must not reach the file as they are: parse() cuts the text at each line feed
// and trims the lines, so a value has to stay on one line.
QString escapeText(const QString& t)
{
    QString out;
    out.reserve(t.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : t) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            // Two hex digits are always written, 0x01 as \x01, because unescapeText skips exactly
            // two places after the x.
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

// Reads a quoted text starting at s[i] == '"'; i ends after the closing quote.
bool unescapeText(const QString& s, qsizetype& i, QString& out)
{
    if (i >= s.size() || s[i] != QLatin1Char('"'))
        return false;
    ++i;
    out.clear();
    while (i < s.size()) {
        const QChar c = s[i++];
        if (c == QLatin1Char('"'))
            return true;
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (i >= s.size())
            return false;
        const QChar e = s[i++];
        switch (e.unicode()) {
        case 'r': out += QLatin1Char('\r'); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'x': {
            bool ok = false;
            const int v = s.mid(i, 2).toInt(&ok, 16);
            if (!ok)
                return false;
            out += QChar(v);
            i += 2;
            break;
        }
        default: out += e;
        }
    }
    // The text ended before a closing quote: the caller drops the whole line, whatever out holds
    // by now.
    return false;
}

class Store {
public:
    Key roots[5];
    // Number of batches open at this moment; above zero, changed() puts off the save.
    int batchDepth = 0;
    // Set while the tree holds changes that are not in the file yet; refresh() then leaves the
    // tree alone.
    bool dirty = false;

    // Brings the tree up to date with the file (unless changes are pending).
    void refresh()
    {
        const QString path = places::registryFile();
        const FileSignature now = fileSignature(path);
        // Pending changes win over a file altered from outside, as a reload would lose them.
        // Another store path forces a reload in either case, and so does loaded_ set back to false
        // after a failed save.
        if (loaded_ && path == path_ && (dirty || now == sig_))
            return;
        // Destroys every key below the roots: Key and Value pointers taken before this are dead.
        clear();
        path_ = path;
        // The signature was taken before the reading, so a file replaced in the meantime differs
        // from it at the next call and is read again.
        sig_ = now;
        loaded_ = true;
        unreadable_ = false;
        QByteArray data;
        // A missing file is simply an empty tree. A file that is there but cannot be read is
        // remembered, so that save() refuses to overwrite it.
        if (now.exists) {
            if (textlines::readFile(path, data))
                parse(QString::fromUtf8(data));
            else
                unreadable_ = true;
        }
    }

    // A change was made: written now, or at the end of the batch.
    long changed()
    {
        dirty = true;
        // Inside a batch success only means that the tree was changed; the result of the writing
        // comes from RegistryBatch::commit.
        if (batchDepth > 0)
            return ERROR_SUCCESS;
        return save() ? ERROR_SUCCESS : ERROR_CANTWRITE;
    }

    // Writes the tree whole, whatever the size of the change. After a failure the tree no longer
    // counts as loaded, so the next refresh() goes back to what the file holds and the change is
    // gone.
    bool save(QString* error = nullptr)
    {
        if (unreadable_) {
            // Writing the tree would replace values we could not read.
            if (error)
                *error = QStringLiteral("cannot read ") + path_;
            // Makes the next refresh() try the reading again, even if the signature is the same.
            loaded_ = false;
            dirty = false;
            return false;
        }
        // The leading semicolon makes parse() pass over this line.
        QString text = QStringLiteral("; TALLEMO registry\n");
        for (int r = 0; r < 5; ++r)
            write(text, roots[r], QString::fromLatin1(rootNames[r]), true);
        // The folder may not exist yet at the first save.
        QDir().mkpath(QFileInfo(path_).absolutePath());
        QString err;
        if (!textlines::saveFileAtomically(path_, text.toUtf8(), &err)) {
            if (error)
                *error = err.isEmpty() ? QStringLiteral("cannot write ") + path_ : err;
            // The tree holds changes the file does not: read the file again.
            loaded_ = false;
            dirty = false;
            return false;
        }
        dirty = false;
        // Takes note of our own write; otherwise the next refresh() would see a changed file and
        // reload it for nothing.
        sig_ = fileSignature(path_);
        return true;
    }

    // Drops the pending changes without writing them; the next refresh() reads the file again.
    void forget()
    {
        loaded_ = false;
        dirty = false;
        clear();
    }

    QString path() const { return path_; }

private:
    bool loaded_ = false;
    bool unreadable_ = false;
    QString path_;
    FileSignature sig_;

    void clear()
    {
        for (int r = 0; r < 5; ++r) {
            roots[r].values.clear();
            roots[r].subkeys.clear();
            roots[r].name = QString::fromLatin1(rootNames[r]);
        }
    }

    // Writes a key, then its subkeys, each with its full path. A key without values still gets its
    // section line, or it would be lost at the next load; only a root without values is left out.
    static void write(QString& out, const Key& k, const QString& fullPath, bool isRoot)
    {
        if (!isRoot || !k.values.empty()) {
            out += QStringLiteral("\n[") + fullPath + QStringLiteral("]\n");
            for (const Value& v : k.values) {
                out += v.name.isEmpty() ? QStringLiteral("@") : escapeText(v.name);
                out += QLatin1Char('=');
                switch (v.type) {
                case REG_SZ: out += escapeText(v.text); break;
                case REG_EXPAND_SZ: out += QLatin1String("expand:") + escapeText(v.text); break;
                case REG_BINARY: {
                    out += QLatin1String("hex:");
                    QStringList pairs;
                    // Without the cast a byte such as ff could be taken as a negative char and
                    // come out with more than two digits.
                    for (char b : v.bin)
                        pairs << QStringLiteral("%1").arg(uchar(b), 2, 16, QLatin1Char('0'));
                    out += pairs.join(QLatin1Char(','));
                    break;
                }
                case REG_DWORD: out += QStringLiteral("dword:%1").arg(v.num, 8, 16, QLatin1Char('0')); break;
                case REG_DWORD_BIG_ENDIAN:
                    out += QStringLiteral("dword_be:%1").arg(v.num, 8, 16, QLatin1Char('0'));
                    break;
                }
                out += QLatin1Char('\n');
            }
        }
        for (const auto& sub : k.subkeys)
            write(out, *sub, fullPath + QLatin1Char('\\') + sub->name, false);
    }

    // Adds to the tree, so refresh() clears it first. A bad line costs only itself and the rest is
    // still read. As save() writes from the tree, comment lines and skipped lines are not carried
    // over.
    void parse(const QString& text)
    {
        Key* cur = nullptr;
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (QString line : lines) {
            // Blanks around a line or around its "=" are what a hand edit
            // leaves; they do not make the line unreadable.
            line = line.trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
                continue;
            if (line.startsWith(QLatin1Char('['))) {
                // Until the new header proves good there is no current key, so values under a bad
                // header are skipped instead of landing in the key before it.
                cur = nullptr;
                // The last bracket closes the header, since a key name may hold one itself:
                // [HKEY_USERS\a]b] names the key a]b.
                const qsizetype close = line.lastIndexOf(QLatin1Char(']'));
                if (close < 0)
                    continue;
                const QStringList parts = splitPath(line.mid(1, close - 1));
                if (parts.isEmpty())
                    continue;
                int r = -1;
                for (int i = 0; i < 5; ++i)
                    if (parts[0].compare(QLatin1String(rootNames[i]), Qt::CaseInsensitive) == 0)
                        r = i;
                if (r < 0)
                    continue;
                cur = &roots[r];
                // Levels not met so far are made on the way, so a section needs no section of its
                // own for its parent.
                for (int i = 1; i < parts.size(); ++i) {
                    Key* c = cur->child(parts[i]);
                    cur = c ? c : cur->addChild(parts[i]);
                }
                continue;
            }
            if (!cur)
                continue;
            // A value line; a line we cannot read is skipped.
            Value v;
            qsizetype i = 0;
            // With @ the name stays empty, which is how the tree marks the default value.
            if (line.startsWith(QLatin1Char('@'))) {
                i = 1;
            } else if (!unescapeText(line, i, v.name)) {
                continue;
            }
            while (i < line.size() && line[i].isSpace())
                ++i;
            if (i >= line.size() || line[i] != QLatin1Char('='))
                continue;
            ++i;
            const QString rest = line.mid(i).trimmed();
            bool ok = true;
            if (rest.startsWith(QLatin1Char('"'))) {
                qsizetype j = 0;
                v.type = REG_SZ;
                ok = unescapeText(rest, j, v.text);
            } else if (rest.startsWith(QLatin1String("expand:"))) {
                // The quoted text starts right after the 7 characters of "expand:".
                qsizetype j = 7;
                v.type = REG_EXPAND_SZ;
                ok = unescapeText(rest, j, v.text);
            } else if (rest.startsWith(QLatin1String("hex:"))) {
                v.type = REG_BINARY;
                const QString body = rest.mid(4).trimmed();
                // Nothing after "hex:" is a valid value of no bytes; split() would give one empty
                // piece, which does not read as a number.
                if (!body.isEmpty()) {
                    for (const QString& pair : body.split(QLatin1Char(','))) {
                        // The body "0a,ff" gives the bytes 10 and 255; one bad piece makes the
                        // whole value unreadable.
                        const int b = pair.trimmed().toInt(&ok, 16);
                        if (!ok || b < 0 || b > 255) {
                            ok = false;
                            break;
                        }
                        v.bin.append(char(b));
                    }
                }
            } else if (rest.startsWith(QLatin1String("dword:"))) {
                v.type = REG_DWORD;
                // Digits that do not fit in 32 bits make toUInt fail, and the line is skipped.
                v.num = rest.mid(6).trimmed().toUInt(&ok, 16);
            } else if (rest.startsWith(QLatin1String("dword_be:"))) {
                v.type = REG_DWORD_BIG_ENDIAN;
                v.num = rest.mid(9).trimmed().toUInt(&ok, 16);
            } else {
                ok = false;
            }
            if (!ok)
                continue;
            // If a name comes twice in a key the later line wins, at the place of the first.
            if (Value* old = cur->value(v.name))
                *old = v;
            else
                cur->values.push_back(v);
        }
    }
};

// The one store of the process, built at the first call; all key functions and batches share its
// tree and its batch count.
Store& store()
{
    static Store s;
    return s;
}

// The key of a root and path; with `create`, every missing level is made.
Key* findKey(HKEY root, const QString& path, bool create, bool* created = nullptr)
{
    const int r = rootIndex(root);
    if (r < 0)
        return nullptr;
    Store& st = store();
    // May rebuild the tree, which is why a Key* from an earlier findKey must not be used after
    // this call.
    st.refresh();
    Key* k = &st.roots[r];
    for (const QString& part : splitPath(path)) {
        Key* c = k->child(part);
        if (!c) {
            if (!create)
                return nullptr;
            c = k->addChild(part);
            // Only ever set to true, so the caller starts it at false. Nothing is saved here:
            // whoever creates keys must call changed() before the next refresh, or a reload could
            // drop them.
            if (created)
                *created = true;
        }
        k = c;
    }
    return k;
}

bool isRootPath(const QString& path)
{
    return splitPath(path).isEmpty();
}

// Accepts both slashes and removes the empty parts: "A/B\\C/" becomes A\B\C.
QString normalisedPath(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return splitPath(p).join(QLatin1Char('\\'));
}

// Size of a value as the 1024-byte buffer of ReadRegValue sees it.
qsizetype dataSize(const Value& v)
{
    switch (v.type) {
    case REG_SZ:
    // One more for the closing zero a text takes up in such a buffer.
    case REG_EXPAND_SZ: return Cp1252::encode(v.text).size() + 1;
    case REG_BINARY: return v.bin.size();
    default: return 4;
    }
}

long setValue(const RegKey& key, const QString& valueName, int type, const QVariant& value)
{
    // The key is looked up afresh, because it may have been deleted since the caller opened it; it
    // is not made again here.
    Key* k = findKey(key.root, key.path, false);
    if (!k)
        return ERROR_FILE_NOT_FOUND;
    Value v;
    v.name = valueName;
    v.type = type;
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
        v.text = value.toString();
    } else {
        // A whole number is tried first, then a decimal one, rounded: the text "2.6" gives 3. What
        // is no number at all is refused before the tree is touched.
        bool ok = false;
        qlonglong n = value.toLongLong(&ok);
        if (!ok) {
            const double d = value.toDouble(&ok);
            if (!ok)
                return ERROR_INVALID_PARAMETER;
            n = qRound64(d);
        }
        // Keeps the low 32 bits: -1 is stored as ffffffff, and QueryRegValue turns it back into
        // -1.
        v.num = quint32(n);
    }
    // All data fields are replaced, so nothing of the old type is left behind; the name and the
    // place in the list stay.
    if (Value* old = k->value(valueName)) {
        old->type = v.type;
        old->text = v.text;
        old->bin = v.bin;
        old->num = v.num;
    } else {
        k->values.push_back(v);
    }
    return store().changed();
}

} // namespace

// --- Key access ---------------------------------------------------------------

long OpenKey(HKEY root, const QString& path, RegKey& key)
{
    if (rootIndex(root) < 0)
        return ERROR_INVALID_HANDLE;
    if (!findKey(root, path, false))
        return ERROR_FILE_NOT_FOUND;
    // Filled in only on success, with the path cleaned of empty parts; on failure the caller's key
    // is as it was.
    key.root = root;
    key.path = splitPath(path).join(QLatin1Char('\\'));
    return ERROR_SUCCESS;
}

long CreateKey(HKEY root, const QString& path, RegKey& key)
{
    if (rootIndex(root) < 0)
        return ERROR_INVALID_HANDLE;
    // Key names go into the section headers without escapes, so a line feed in one would break the
    // file. The test comes before findKey, which would already have made the levels.
    for (const QString& part : splitPath(path))
        for (QChar c : part)
            if (c.unicode() < 0x20)
                return ERROR_INVALID_PARAMETER;
    bool created = false;
    if (!findKey(root, path, true, &created))
        return ERROR_FILE_NOT_FOUND;
    // A path that existed in full causes no write, so CreateKey can also serve to open a key.
    if (created) {
        const long r = store().changed();
        if (r != ERROR_SUCCESS)
            return r;
    }
    key.root = root;
    key.path = splitPath(path).join(QLatin1Char('\\'));
    return ERROR_SUCCESS;
}

long DeleteKey(HKEY root, const QString& path)
{
    if (rootIndex(root) < 0)
        return ERROR_INVALID_HANDLE;
    QStringList parts = splitPath(path);
    if (parts.isEmpty())
        return ERROR_ACCESS_DENIED; // a root cannot be deleted
    // For A\B\C the parent is A\B and the last part is C; the parent is needed because it owns the
    // key.
    const QString last = parts.takeLast();
    Key* parent = findKey(root, parts.join(QLatin1Char('\\')), false);
    Key* k = parent ? parent->child(last) : nullptr;
    if (!k)
        return ERROR_FILE_NOT_FOUND;
    // A key with subkeys is kept. DeleteRegistry counts on this code to know that it has to empty
    // the key first.
    if (!k->subkeys.empty())
        return ERROR_ACCESS_DENIED;
    // Erasing the pointer destroys the key with its values; k must not be used after this.
    parent->subkeys.erase(std::find_if(parent->subkeys.begin(), parent->subkeys.end(),
                                       [k](const std::unique_ptr<Key>& p) { return p.get() == k; }));
    return store().changed();
}

long DeleteValue(const RegKey& key, const QString& valueName)
{
    Key* k = findKey(key.root, key.path, false);
    if (!k)
        return ERROR_FILE_NOT_FOUND;
    auto it = std::find_if(k->values.begin(), k->values.end(), [&](const Value& v) {
        return v.name.compare(valueName, Qt::CaseInsensitive) == 0;
    });
    if (it == k->values.end())
        return ERROR_FILE_NOT_FOUND;
    k->values.erase(it);
    return store().changed();
}

// The index counts in the sorted list as it is now, so creating or deleting a subkey shifts the
// ones after it. ERROR_NO_MORE_ITEMS past the end is what stops the loop in EnumRegistryKeys.
long EnumKey(const RegKey& key, int index, QString& name)
{
    Key* k = findKey(key.root, key.path, false);
    if (!k)
        return ERROR_FILE_NOT_FOUND;
    if (index < 0 || size_t(index) >= k->subkeys.size())
        return ERROR_NO_MORE_ITEMS;
    name = k->subkeys[size_t(index)]->name;
    return ERROR_SUCCESS;
}

// Values come in the order in which they were stored, not sorted; the default value gives an empty
// name.
long EnumValue(const RegKey& key, int index, QString& name)
{
    Key* k = findKey(key.root, key.path, false);
    if (!k)
        return ERROR_FILE_NOT_FOUND;
    if (index < 0 || size_t(index) >= k->values.size())
        return ERROR_NO_MORE_ITEMS;
    name = k->values[size_t(index)].name;
    return ERROR_SUCCESS;
}

// --- Registry operations ------------------------------------------------------

long QueryRegValue(const RegKey& key, const QString& valueName, QString& value, int& type)
{
    // The text is emptied first, so a failure never leaves an old value in it; type is left alone
    // when the key or the value is not found.
    value.clear();
    Key* k = findKey(key.root, key.path, false);
    if (!k)
        return ERROR_FILE_NOT_FOUND;
    const Value* v = k->value(valueName);
    if (!v)
        return ERROR_FILE_NOT_FOUND;
    type = v->type;
    switch (v->type) {
    case REG_SZ:
    case REG_EXPAND_SZ: value = v->text; return ERROR_SUCCESS;
    case REG_BINARY: {
        QStringList pairs;
        for (char b : v->bin)
            pairs << QStringLiteral("%1").arg(uchar(b), 2, 16, QLatin1Char('0')).toUpper();
        // Bytes are shown in capitals with blanks, "0A FF", unlike the small letters and commas of
        // the file.
        value = pairs.join(QLatin1Char(' '));
        return ERROR_SUCCESS;
    }
    case REG_DWORD:
    // Shown as a signed number: ffffffff reads as "-1", 0000000a as "10".
    case REG_DWORD_BIG_ENDIAN: value = QString::number(qint32(v->num)); return ERROR_SUCCESS;
    default: return -1;
    }
}

long SetRegValue(const RegKey& key, const QString& valueName, int type, const QVariant& value)
{
    // Other types write nothing and are no error. SetRegValueEx takes two more; neither of them
    // writes REG_BINARY.
    if (type != REG_SZ && type != REG_DWORD)
        return ERROR_SUCCESS;
    return setValue(key, valueName, type, value);
}

long SetRegValueEx(const RegKey& key, const QString& valueName, int type, const QVariant& value)
{
    if (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_DWORD && type != REG_DWORD_BIG_ENDIAN)
        return ERROR_SUCCESS;
    return setValue(key, valueName, type, value);
}

QString GetRegString(const QString& part1, const QString& part2, const QString& valueName, const QString& def,
                     HKEY root, const QString& part0)
{
    RegKey key;
    if (OpenKey(root, JoinKeyPath(part0, part1, part2), key) != ERROR_SUCCESS)
        return def;
    QString value;
    int type = 0;
    // A stored empty text counts as no value, so the caller gets the default then too.
    if (QueryRegValue(key, valueName, value, type) != ERROR_SUCCESS || value.isEmpty())
        return def;
    return value;
}

bool SaveRegString(const QString& part1, const QString& part2, const QString& valueName, const QString& text,
                   HKEY root, const QString& part0)
{
    RegKey key;
    // Makes the missing levels first. Outside a batch a new key is therefore saved once for itself
    // and once more for its value.
    if (CreateKey(root, JoinKeyPath(part0, part1, part2), key) != ERROR_SUCCESS)
        return false;
    return SetRegValueEx(key, valueName, REG_SZ, text) == ERROR_SUCCESS;
}

bool ReadRegValue(HKEY root, const QString& keyPath, const QString& valueName, QString& text)
{
    Key* k = rootIndex(root) < 0 ? nullptr : findKey(root, keyPath, false);
    const Value* v = k ? k->value(valueName) : nullptr;
    // The limit is on encoded bytes with the closing zero: 1023 characters still pass, 1024 do
    // not.
    if (!v || dataSize(*v) > 1024) {
        text.clear();
        return false;
    }
    if (v->type == REG_SZ)
        text = v->text;
    else if (v->type == REG_DWORD)
        text = QString::number(qint32(v->num));
    return true;
}

void WriteRegValue(HKEY root, const QString& keyPath, const QString& valueName, int type, const QVariant& value)
{
    // The handle comes back unchanged; the call is there for the message it shows on an unexpected
    // root, and the writing goes on either way.
    root = HandleReel(root);
    RegKey key;
    long code = CreateKey(root, keyPath, key);
    QString what;
    if (code != ERROR_SUCCESS) {
        what = QStringLiteral("ERREUR DE CREATION DE CLEF");
    } else {
        code = SetRegValue(key, valueName, type, value);
        if (code != ERROR_SUCCESS)
            what = QStringLiteral("ERREUR D'ECRITURE DE CLEF");
    }
    // An empty text means that both steps went well; only failures are shown to the user.
    if (what.isEmpty())
        return;
    const QString text = what + QStringLiteral("\n\n") + Ressource::MyLoadResString(11006) + keyPath +
                         QLatin1Char('\\') + valueName + QStringLiteral("\n\n") + Ressource::MyLoadResString(11005) +
                         QString::number(code);
    ui::msgBox(text, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Erreur d'écriture de la Base des registres"));
}

bool DeleteRegistry(const QString& part1, const QString& part2, const QString& valueName, HKEY root,
                    const QString& part0)
{
    const QString path = JoinKeyPath(part0, part1, part2);
    // Gathers the deletions of the whole subtree into one save: the calls made below open batches
    // of their own, but only the outermost one writes.
    RegistryBatch batch;
    bool ok = false;
    if (!valueName.isEmpty()) {
        RegKey key;
        ok = CreateKey(root, path, key) == ERROR_SUCCESS && DeleteValue(key, valueName) == ERROR_SUCCESS;
    } else {
        long r = DeleteKey(root, path);
        // DeleteKey gives this code for a root as well as for a key with subkeys; the second test
        // makes sure that a root is not emptied.
        if (r == ERROR_ACCESS_DENIED && !isRootPath(path)) {
            // The key still has subkeys: delete each subtree, then the key.
            QStringList names;
            QList<bool> flags;
            // A copy, because EnumRegistryKeys rewrites the path it is given.
            QString keyPath = path;
            EnumRegistryKeys(names, flags, RootKeyName(root), keyPath, false);
            // The names were all gathered beforehand, since deleting during an enumeration would
            // shift the indexes and skip keys.
            for (const QString& sub : std::as_const(names))
                DeleteRegistry(keyPath + QLatin1Char('\\') + sub, QString(), QString(), root, QString());
            // Succeeds only if every subtree went, so a failure further down shows up in this
            // result.
            r = DeleteKey(root, path);
        }
        ok = r == ERROR_SUCCESS;
    }
    // The commit stands first so that it runs even when ok is false. In a nested call it returns
    // true, and a write error is reported by the outermost batch.
    return batch.commit() && ok;
}

long EnumRegistryKeys(QStringList& names, QList<bool>& flags, const QString& rootName, QString& keyPath,
                      bool withFlags)
{
    names.clear();
    flags.clear();
    // The cleaned path is handed back to the caller, who can add a subkey's name to it directly.
    keyPath = normalisedPath(keyPath);
    const HKEY root = RootKeyFromName(rootName);
    RegKey key;
    const long r = OpenKey(root, keyPath, key);
    if (r != ERROR_SUCCESS)
        return r;
    QString name;
    for (int i = 0; EnumKey(key, i, name) == ERROR_SUCCESS; ++i) {
        names.append(name);
        if (withFlags) {
            RegKey sub;
            QString first;
            // True when the subkey has a subkey of its own. With an empty keyPath the text starts
            // with a backslash, which splitPath drops. Without withFlags the list stays empty.
            flags.append(OpenKey(root, keyPath + QLatin1Char('\\') + name, sub) == ERROR_SUCCESS &&
                         EnumKey(sub, 0, first) == ERROR_SUCCESS);
        }
    }
    return ERROR_SUCCESS;
}

long EnumRegistryValues(QStringList& names, QStringList& values, QList<int>& types, const QString& rootName,
                        QString& keyPath)
{
    names.clear();
    values.clear();
    types.clear();
    keyPath = normalisedPath(keyPath);
    RegKey key;
    const long r = OpenKey(RootKeyFromName(rootName), keyPath, key);
    if (r != ERROR_SUCCESS)
        return r;
    QString name;
    // Each turn adds one entry to all three lists, so the same index stands for the same value in
    // each.
    for (int i = 0; EnumValue(key, i, name) == ERROR_SUCCESS; ++i) {
        QString value;
        int type = 0;
        QueryRegValue(key, name, value, type);
        names.append(name);
        values.append(value);
        types.append(type);
    }
    return ERROR_SUCCESS;
}

QString JoinKeyPath(const QString& part0, const QString& part1, const QString& part2, const QString& part3)
{
    QString path = part0;
    // Empty parts get no separator, so callers may leave out any of them: "A", "" and "B" give
    // A\B.
    for (const QString* p : {&part1, &part2, &part3}) {
        if (p->isEmpty())
            continue;
        if (!path.isEmpty())
            path += QLatin1Char('\\');
        path += *p;
    }
    // One pass only halves a run of backslashes, four becoming two, so it is repeated until no
    // pair is left.
    while (path.contains(QLatin1String("\\\\")))
        path.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return path;
}

// Wants the full name, in capitals or not; any other text gives 0.
HKEY RootKeyFromName(const QString& name)
{
    const QString up = name.toUpper();
    for (int i = 0; i < 5; ++i)
        if (up == QLatin1String(rootNames[i]))
            return rootHandles[i];
    return 0;
}

QString RootKeyName(HKEY root)
{
    const int i = rootIndex(root);
    return i < 0 ? QString() : QString::fromLatin1(rootNames[i]);
}

HKEY HandleReel(HKEY root)
{
    if (root == HKEY_USERS || root == HKEY_CURRENT_USER || root == HKEY_LOCAL_MACHINE)
        return root;
    // Only a warning: the same handle is returned, so the caller carries on with it.
    ui::msgBox(Ressource::MyLoadResString(11007) + QString::number(qint32(root)), ui::Buttons::Ok);
    return root;
}

// --- Installation routines ------------------------------------------------------

QString programTitle()
{
    return QStringLiteral("TALLEMO");
}

QString programExecutable()
{
    // applicationFilePath needs the application object. Before there is one, the link the system
    // keeps to the running program is followed instead.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

namespace {
// The path is cut in three to fit part0, part1 and part2 of SaveRegString and DeleteRegistry,
// which join it again.
const QString runPart0 = QStringLiteral("Software\\Microsoft\\Windows");
const QString runPart1 = QStringLiteral("CurrentVersion");
const QString runPart2 = QStringLiteral("Run");
} // namespace

void AddToRun(const QString& title, const QString& command, const QString& arguments, HKEY root)
{
    const QString t = title.isEmpty() ? programTitle() : title;
    // With no command given the running program is entered, its arguments following after one
    // blank.
    QString cmd = command.isEmpty() ? programExecutable() : command;
    if (!arguments.isEmpty())
        cmd += QLatin1Char(' ') + arguments;
    SaveRegString(runPart1, runPart2, t, cmd, root, runPart0);
}

void RemoveFromRun(const QString& title, HKEY root)
{
    // An empty title would name the key's default value: nothing is removed.
    if (title.isEmpty())
        return;
    DeleteRegistry(runPart1, runPart2, title, root, runPart0);
}

bool RegisterFileType(const QString& extension, bool withEdit, const QString& typeName, const QString& exePath,
                      bool& makeDefault)
{
    QString exe = exePath.isEmpty() ? programExecutable() : exePath;
    exe.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    const QString type = typeName.isEmpty() ? programTitle() : typeName;
    const QString extKey = QLatin1Char('.') + extension.toLower();
    const HKEY hkcr = HKEY_CLASSES_ROOT;

    // One save for all the keys below. The reads in between still see the new values, because a
    // tree with pending changes is not reloaded.
    RegistryBatch batch;
    bool ok = true;
    auto setDefault = [&](const QString& path, const QString& value) {
        RegKey k;
        // The earlier result is tested last, so the write is tried even after a failure and ok
        // still remembers that failure.
        ok = CreateKey(hkcr, path, k) == ERROR_SUCCESS && SetRegValueEx(k, QString(), REG_SZ, value) == ERROR_SUCCESS &&
             ok;
    };

    // An extension without an owner reads as our own type, so it is taken over just like one we
    // already hold; makeDefault tells the caller so.
    const QString owner = GetRegString(QString(), QString(), QString(), type, hkcr, extKey);
    if (owner == type)
        makeDefault = true;
    QString typeKey, verbKey;
    if (makeDefault) {
        setDefault(type, type);
        setDefault(extKey, type);
        typeKey = type;
        verbKey = type + QStringLiteral("\\shell\\Open");
    } else {
        // The extension stays with its present owner: our command goes beside the owner's under
        // another verb, and its own Open entry is not touched.
        typeKey = owner.isEmpty() ? type : owner;
        verbKey = typeKey + QStringLiteral("\\shell\\Open2");
    }
    setDefault(verbKey + QStringLiteral("\\command"), QLatin1Char('"') + exe + QStringLiteral("\" %1"));
    if (!type.isEmpty())
        setDefault(verbKey, QStringLiteral("Open with ") + type);
    if (withEdit) {
        // This goes under typeKey, thus under the other owner's key when we are not the default;
        // the removal below concerns our own type only.
        setDefault(typeKey + QStringLiteral("\\shell\\Edit\\command"), QStringLiteral("notepad.exe %1"));
    } else if (!GetRegString(QString(), QString(), QString(), QString(), hkcr, type + QStringLiteral("\\shell\\Edit\\command"))
                    .isEmpty()) {
        // Done only after the command was found, because DeleteRegistry returns false for a
        // missing key and would spoil ok.
        ok = DeleteRegistry(QString(), QString(), QString(), hkcr, type + QStringLiteral("\\shell\\Edit")) && ok;
    }
    if (makeDefault)
        setDefault(typeKey + QStringLiteral("\\DefaultIcon"), exe);
    return batch.commit() && ok;
}

void AddToPath(QString& folder)
{
    // The caller's text is changed too: it comes back without outer blanks and without one
    // semicolon at either end.
    folder = folder.trimmed();
    if (folder.isEmpty())
        return;
    if (folder.startsWith(QLatin1Char(';')))
        folder.remove(0, 1);
    if (folder.endsWith(QLatin1Char(';')))
        folder.chop(1);
    if (folder.isEmpty())
        return;
    const QString old = QString::fromLocal8Bit(qgetenv("PATH"));
    if (old.toUpper().contains(folder.toUpper()))
        return;
    // The list separator of this system; an empty PATH gets no separator (an
    // empty entry would name the current directory).
    const QChar sep = QDir::listSeparator();
    QString path = old;
    if (!path.isEmpty() && !path.endsWith(sep))
        path += sep;
    path += folder;
    // Changes the environment of this process, and so of the programs it starts later; nothing
    // goes to the registry store.
    qputenv("PATH", path.toLocal8Bit());
}

// --- INI files ------------------------------------------------------------------

namespace {
QString leftTrimmed(const QString& v)
{
    qsizetype i = 0;
    // Only blanks are removed; a tab at the start stays.
    while (i < v.size() && v[i] == QLatin1Char(' '))
        ++i;
    return v.mid(i);
}
} // namespace

QString ReadIniString(const QString& section, const QString& key, const QString& file, const QString& def)
{
    // Differs from ReadIniStringLong only in the last number passed, 128 against 1024.
    return leftTrimmed(inifile::readString(file, section, key, def, 128));
}

QString ReadIniStringLong(const QString& section, const QString& key, const QString& file, const QString& def)
{
    return leftTrimmed(inifile::readString(file, section, key, def, 1024));
}

int WriteIniString(const QString& section, const QString& key, QString& value, const QString& file)
{
    // The brackets are taken out of the caller's own variable: after the call "[a]b" has become
    // "ab" there as well.
    value.remove(QLatin1Char('['));
    value.remove(QLatin1Char(']'));
    return inifile::writeString(file, section, key, value) ? 1 : 0;
}

int ReadIniInt(const QString& section, const QString& key, const QString& file, int def)
{
    return inifile::readInt(file, section, key, def);
}

// --- Batches ------------------------------------------------------------------------

RegistryBatch::RegistryBatch()
{
    // Must be matched by exactly one decrement, which commit() sees to; until then no change is
    // written.
    ++store().batchDepth;
}

RegistryBatch::~RegistryBatch()
{
    // Covers the ways out without a commit(). An error can no longer be reported from here, so
    // callers who need the result call commit() themselves.
    commit();
}

bool RegistryBatch::commit()
{
    // A second call, such as the destructor's, must not lower the count again; it repeats the
    // first result.
    if (done_)
        return error_.isEmpty();
    done_ = true;
    Store& st = store();
    // An inner batch returns true without having written anything, and the outermost one has
    // nothing to do when no change was made.
    if (--st.batchDepth > 0 || !st.dirty)
        return true;
    if (!st.save(&error_)) {
        // An empty error_ stands for success in later calls, so a failure must leave some text in
        // it.
        if (error_.isEmpty())
            error_ = QStringLiteral("cannot write ") + places::registryFile();
        return false;
    }
    return true;
}

void resetStore()
{
    // Changes not yet written are dropped; the count of open batches stays, so their commits still
    // balance.
    store().forget();
}

} // namespace basRegistry
