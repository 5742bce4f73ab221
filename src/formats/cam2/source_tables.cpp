#include "formats/cam2/source_tables.h"

#include "core/vb.h"

#include <QDateTime>
#include <QFile>

#ifdef TALLEMO_HAS_LIBMDB
#include <mdbtools.h>

#include <memory>
#include <vector>
#endif

namespace source_tables {

int Table::colonne(const QString& n) const
{
    for (int i = 0; i < colonnes.size(); ++i)
        if (colonnes[i].compare(n, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Ligne::valeur(const QString& colonne) const
{
    const int c = table_->colonne(colonne);
    if (c < 0)
        throw vb::RuntimeError(vb::InvalidCall,
                               QStringLiteral("colonne %1 absente de la table %2").arg(colonne, table_->nom));
    const QList<QVariant>& l = table_->lignes.at(index_);
    return c < l.size() ? l[c] : QVariant();
}

void SourceMemoire::ajouter(const QString& nom, const QStringList& colonnes, const QList<QList<QVariant>>& lignes)
{
    Table t;
    t.nom = nom;
    t.colonnes = colonnes;
    t.lignes = lignes;
    tables_.insert(nom.toLower(), t);
}

void SourceMemoire::ajouterLigne(const QString& nom, const QHash<QString, QVariant>& cellules)
{
    auto it = tables_.find(nom.toLower());
    if (it == tables_.end())
        return;
    QList<QVariant> ligne(it->colonnes.size());
    for (auto c = cellules.begin(); c != cellules.end(); ++c) {
        const int i = it->colonne(c.key());
        if (i >= 0)
            ligne[i] = c.value();
    }
    it->lignes.append(ligne);
}

Table SourceMemoire::lire(const QString& table)
{
    const auto it = tables_.constFind(table.toLower());
    if (it == tables_.constEnd())
        throw vb::RuntimeError(vb::InvalidCall, QStringLiteral("table %1 absente").arg(table));
    return *it;
}

#ifdef TALLEMO_HAS_LIBMDB

namespace {

// Numbers come out of libmdb through printf, which follows the C library's
// locale; a decimal comma is read as the point.
double nombre(QByteArray texte)
{
    texte.replace(',', '.');
    bool ok = false;
    const double v = texte.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

QVariant convertir(int type, const char* tampon, size_t taille)
{
    const QByteArray texte(tampon, qsizetype(qstrnlen(tampon, taille - 1)));
    switch (type) {
    case MDB_BOOL:
        return QVariant(texte == "1" || texte == "-1" || texte.toLower() == "true");
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
        return QVariant(qlonglong(nombre(texte)));
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_MONEY:
    case MDB_NUMERIC:
        return QVariant(nombre(texte));
    case MDB_DATETIME: {
        const QDateTime d = QDateTime::fromString(QString::fromLatin1(texte), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return d.isValid() ? QVariant(d) : QVariant();
    }
    default:
        return QVariant(QString::fromUtf8(texte));
    }
}

// libmdb writes up to its bind size into every bound buffer, whatever the
// column's declared type: a damaged file can hold a text cell far longer
// than its column allows. So every buffer holds the bind size; memo cells
// are read whole up to it. The buffers are left unfilled: only the pages a
// cell really writes are ever touched.
constexpr int TailleMemo = 1 << 20;

class SourceAccess : public Source {
public:
    explicit SourceAccess(MdbHandle* mdb) : mdb_(mdb) {}
    ~SourceAccess() override { mdb_close(mdb_); }

    Table lire(const QString& nom) override
    {
        QByteArray n = nom.toUtf8();
        MdbTableDef* def = mdb_read_table_by_name(mdb_, n.data(), MDB_TABLE);
        if (!def)
            throw vb::RuntimeError(vb::InvalidCall, QStringLiteral("table %1 absente").arg(nom));
        Table t;
        t.nom = nom;
        if (!mdb_read_columns(def)) {
            mdb_free_tabledef(def);
            throw vb::RuntimeError(vb::InvalidCall, QStringLiteral("table %1 illisible").arg(nom));
        }
        mdb_rewind_table(def);
        const int nb = int(def->num_cols);
        std::vector<std::unique_ptr<char[]>> tampons(static_cast<size_t>(nb));
        std::vector<int> longueurs(static_cast<size_t>(nb), 0);
        std::vector<int> types(static_cast<size_t>(nb), 0);
        for (int i = 0; i < nb; ++i) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, guint(i)));
            t.colonnes << QString::fromUtf8(col->name);
            types[size_t(i)] = col->col_type;
            tampons[size_t(i)].reset(new char[size_t(TailleMemo)]);
            tampons[size_t(i)][0] = '\0';
            mdb_bind_column(def, i + 1, tampons[size_t(i)].get(), &longueurs[size_t(i)]);
        }
        while (mdb_fetch_row(def)) {
            QList<QVariant> ligne;
            ligne.reserve(nb);
            for (int i = 0; i < nb; ++i) {
                const size_t k = size_t(i);
                // libmdb gives a Null cell (and an empty text) a length of 0.
                if (types[k] != MDB_BOOL && longueurs[k] <= 0)
                    ligne << QVariant();
                else
                    ligne << convertir(types[k], tampons[k].get(), size_t(TailleMemo));
                tampons[k][0] = '\0';
                longueurs[k] = 0;
            }
            t.lignes << ligne;
        }
        mdb_free_tabledef(def);
        return t;
    }

    QString description() const override
    {
        const char* v = mdb_get_version();
        return QStringLiteral("libmdb ") + QString::fromLatin1(v ? v : "");
    }
    QString version() const override
    {
        return QStringLiteral("Jet") + QString::number(mdb_->f && mdb_->f->jet_version == MDB_VER_JET3 ? 3 : 4);
    }

private:
    MdbHandle* mdb_;
};

} // namespace

bool accesDisponible() { return true; }

std::unique_ptr<Source> ouvrirAccess(const QString& chemin, QString& erreur)
{
    const QByteArray c = QFile::encodeName(chemin);
    MdbHandle* mdb = mdb_open(c.constData(), MDB_NOFLAGS);
    if (!mdb) {
        erreur = QStringLiteral("ouverture impossible : ") + chemin;
        return nullptr;
    }
    mdb_set_bind_size(mdb, TailleMemo);
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    if (!mdb_read_catalog(mdb, MDB_TABLE)) {
        mdb_close(mdb);
        erreur = QStringLiteral("catalogue illisible : ") + chemin;
        return nullptr;
    }
    return std::make_unique<SourceAccess>(mdb);
}

#else

bool accesDisponible() { return false; }

std::unique_ptr<Source> ouvrirAccess(const QString&, QString& erreur)
{
    erreur = QStringLiteral("no libmdb");
    return nullptr;
}

#endif

} // namespace source_tables
