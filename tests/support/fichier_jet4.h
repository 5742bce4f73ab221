#pragma once
// A minimal Access (Jet 4) database written from tables given in memory, so
// that the libmdb reading path runs on this platform, where no Access writer
// exists. Only what a reader needs: the header page, the catalog table at
// page 2, one definition page per table, data pages in file order, no index.
//
// Column types follow the values: QString gives a text column, or a memo
// column when one value is longer than 255 characters or holds a line feed;
// bool a boolean, int and qlonglong a long integer, double a double,
// QDateTime a date. A column with only Null cells is text. A null QVariant
// is a Null cell (a Null boolean reads as false, as in Access).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace jet4 {

struct Table {
    QString nom;
    QStringList colonnes;
    QList<QList<QVariant>> lignes;
    // Columns written as text whatever the length of their values, as in a
    // damaged file (a text column declares at most 255 characters).
    QStringList colonnesTexte = {};
};

// The whole file; empty when a row does not fit in one page.
QByteArray base(const QList<Table>& tables);

} // namespace jet4
