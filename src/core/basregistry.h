#pragma once
// The registry of the program and its INI-file access.
//
// The registry is a store of our own, kept in one text file
// (places::registryFile()): keys under the five root names, each key holding
// named values of types 1 (text), 2 (expandable text, kept unexpanded),
// 3 (binary), 4 (32-bit number) and 5 (32-bit number, big-endian order).
// Key and value names match regardless of letter case, as the settings and
// the installation routines expect. Every change is written to the file at
// once through a temporary file, unless a RegistryBatch is open.
//
// The INI functions give the profile-file semantics the configuration files
// were written for: sections and keys match regardless of case, blanks
// around a value are dropped, a write creates file, section and key as needed
// and replaces an existing value in place, a missing file or key reads as the
// default. Files are Windows-1252.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace basRegistry {

using HKEY = quint32;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr HKEY HKEY_USERS = 0x80000003u;
constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005u;

enum ValueType { REG_SZ = 1, REG_EXPAND_SZ = 2, REG_BINARY = 3, REG_DWORD = 4, REG_DWORD_BIG_ENDIAN = 5 };

// Result codes of the store (the values the registry calls return).
enum Result : long {
    ERROR_SUCCESS = 0,
    ERROR_FILE_NOT_FOUND = 2,   // key or value missing
    ERROR_ACCESS_DENIED = 5,    // a key that still has subkeys cannot be deleted
    ERROR_INVALID_HANDLE = 6,   // not a root key
    ERROR_INVALID_PARAMETER = 87,
    ERROR_NO_MORE_ITEMS = 259,
    ERROR_CANTWRITE = 1013,     // the store file could not be written
};

// An open key: a root and a path below it ("A\B\C"). Opening checks that the
// key exists; nothing stays open between calls.
struct RegKey {
    HKEY root = 0;
    QString path;
};

// --- Key access (the store's primitive operations) -------------------------
long OpenKey(HKEY root, const QString& path, RegKey& key);
// Creates every missing level.
long CreateKey(HKEY root, const QString& path, RegKey& key);
// Deletes a key without subkeys (ERROR_ACCESS_DENIED when it has some).
long DeleteKey(HKEY root, const QString& path);
long DeleteValue(const RegKey& key, const QString& valueName);
// Name of the subkey / value of that index (alphabetical subkeys, values in
// the order they were created); ERROR_NO_MORE_ITEMS past the end.
long EnumKey(const RegKey& key, int index, QString& name);
long EnumValue(const RegKey& key, int index, QString& name);

// --- Registry operations -----------------------------------------------------
// The value as text: types 1 and 2 their text, 3 the bytes as "0A FF ..",
// 4 and 5 the number in decimal. Result 0 when read, the store's code
// otherwise, -1 for a type other than 1 to 5. `value` is empty when nothing
// was read.
long QueryRegValue(const RegKey& key, const QString& valueName, QString& value, int& type);
// Type 1: the text; type 4: the number; another type writes nothing (0).
long SetRegValue(const RegKey& key, const QString& valueName, int type, const QVariant& value);
// As SetRegValue, also type 2 (a text) and type 5 (a number).
long SetRegValueEx(const RegKey& key, const QString& valueName, int type, const QVariant& value);

// The value of root\part0\part1\part2; `def` when the key or value is missing,
// empty or unreadable.
QString GetRegString(const QString& part1, const QString& part2, const QString& valueName, const QString& def,
                     HKEY root = HKEY_CURRENT_USER, const QString& part0 = QString());
// Creates the key as needed and sets the value as type 1. False when it failed.
bool SaveRegString(const QString& part1, const QString& part2, const QString& valueName, const QString& text,
                   HKEY root = HKEY_CURRENT_USER, const QString& part0 = QString());
// Reads a type-1 (text) or type-4 (decimal) value through a 1024-byte buffer.
// False with an empty text when the key or value is missing or too long; a
// value of another type leaves `text` unchanged and gives true.
bool ReadRegValue(HKEY root, const QString& keyPath, const QString& valueName, QString& text);
// Creates the key as needed and sets a type-1 or type-4 value; a failure is
// shown in a message box.
void WriteRegValue(HKEY root, const QString& keyPath, const QString& valueName, int type, const QVariant& value);
// With a value name: deletes that value (creating the key when missing).
// Without: deletes the key and everything below it. True on success.
bool DeleteRegistry(const QString& part1, const QString& part2, const QString& valueName,
                    HKEY root = HKEY_CURRENT_USER, const QString& part0 = QString());
// The subkeys of a key, and with `withFlags` whether each has subkeys. The key
// path is normalised in place. Returns the result of opening the key.
long EnumRegistryKeys(QStringList& names, QList<bool>& flags, const QString& rootName, QString& keyPath,
                      bool withFlags = false);
// Name, value as text and type of every value of a key.
long EnumRegistryValues(QStringList& names, QStringList& values, QList<int>& types, const QString& rootName,
                        QString& keyPath);

// Joins the non-empty parts with "\", collapses doubled "\" and turns "/" into "\".
QString JoinKeyPath(const QString& part0, const QString& part1 = QString(), const QString& part2 = QString(),
                    const QString& part3 = QString());
// The five root names (any letter case) -> handle; 0 for another name.
HKEY RootKeyFromName(const QString& name);
// Handle -> name; empty for another handle.
QString RootKeyName(HKEY root);
// HKEY_USERS, HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE pass; another handle
// is reported in a message box and returned unchanged.
HKEY HandleReel(HKEY root);

// --- Installation routines (they act on the store and on this process's
// environment only) ----------------------------------------------------------
// Stores the command line under the title in the Run key of the root.
void AddToRun(const QString& title = QString(), const QString& command = QString(),
              const QString& arguments = QString(), HKEY root = HKEY_CURRENT_USER);
// Deletes the value of that title from the Run key; an empty title does nothing.
void RemoveFromRun(const QString& title, HKEY root = HKEY_CURRENT_USER);
// Registers the extension's open command (and icon) under HKEY_CLASSES_ROOT.
bool RegisterFileType(const QString& extension, bool withEdit, const QString& typeName, const QString& exePath,
                      bool& makeDefault);
// Adds the folder to this process's PATH when it is not there yet.
void AddToPath(QString& folder);

// The program's title and executable, as the installation routines use them.
QString programTitle();
QString programExecutable();

// --- INI files -------------------------------------------------------------
// The value (at most 127 characters), leading blanks removed; `def` when the
// key is missing.
QString ReadIniString(const QString& section, const QString& key, const QString& file, const QString& def = QString());
// The same, at most 1023 characters.
QString ReadIniStringLong(const QString& section, const QString& key, const QString& file,
                          const QString& def = QString());
// Removes every "[" and "]" from the value (the caller's variable too), then
// writes it. Non-zero when written.
int WriteIniString(const QString& section, const QString& key, QString& value, const QString& file);
// The value as an integer (decimal, or "0x" hexadecimal; a sign allowed);
// `def` when the key is missing or empty.
int ReadIniInt(const QString& section, const QString& key, const QString& file, int def);

// Groups many registry changes into one write of the store file (the settings
// save, for instance). Nesting is allowed; the outermost one writes. The
// result of the write is given by commit() (also called by the destructor).
class RegistryBatch {
public:
    RegistryBatch();
    ~RegistryBatch();
    // Writes the store when this is the outermost batch; false when that
    // write failed (the store is then reloaded from its file).
    bool commit();
    // The error text of a failed commit.
    QString errorString() const { return error_; }

private:
    bool done_ = false;
    QString error_;
};

// Forget the loaded store (tests that change the file behind our back).
void resetStore();

} // namespace basRegistry
