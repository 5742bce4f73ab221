#pragma once
// Read-only access to the tables of a database file, by table and column
// name, so that a reader never builds query text. A value is a QVariant: a
// null QVariant for a Null cell, otherwise QString (text, memo), qlonglong
// (byte, integer, long), double (single, double, currency, numeric), bool or
// QDateTime.
//
// Two sources: the Access (.mdb) file read through libmdb, and an in-memory
// source that tests fill by hand.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace source_tables {

// One table read whole: its column names and its rows in file order.
struct Table {
    QString nom;
    QStringList colonnes;
    QList<QList<QVariant>> lignes;

    // Position of a column, -1 when the table has none of that name
    // (compared without case, as the database engine does).
    int colonne(const QString& nom) const;
};

// One row of a table; reading a column the table lacks raises
// vb::RuntimeError (a missing column ends the table being read).
class Ligne {
public:
    Ligne(const Table& table, int index) : table_(&table), index_(index) {}
    QVariant valeur(const QString& colonne) const;
    bool nul(const QString& colonne) const { return valeur(colonne).isNull(); }
    int numero() const { return index_ + 1; }

private:
    const Table* table_;
    int index_;
};

class Source {
public:
    virtual ~Source() = default;
    // The whole table; vb::RuntimeError when the file has no such table or
    // it cannot be read.
    virtual Table lire(const QString& table) = 0;
    // What reads the file and its version, for the status line.
    virtual QString description() const = 0;
    virtual QString version() const = 0;
};

// Tables given by the caller.
class SourceMemoire : public Source {
public:
    // Adds (or replaces) a table; each row holds one value per column.
    void ajouter(const QString& nom, const QStringList& colonnes, const QList<QList<QVariant>>& lignes = {});
    // Adds one row to a table added before, its cells given by column name
    // (columns not named are Null).
    void ajouterLigne(const QString& nom, const QHash<QString, QVariant>& cellules);
    Table lire(const QString& table) override;
    QString description() const override { return QStringLiteral("memory"); }
    QString version() const override { return QString(); }

private:
    QHash<QString, Table> tables_;
};

// Whether this build reads Access files (libmdb was found when it was built).
bool accesDisponible();

// Opens an Access file read-only through libmdb; nullptr with the cause in
// erreur when the build has no libmdb or the file cannot be opened.
std::unique_ptr<Source> ouvrirAccess(const QString& chemin, QString& erreur);

} // namespace source_tables
