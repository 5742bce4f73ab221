#include "support/fichier_jet4.h"

#include <QDateTime>
#include <QTimeZone>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace jet4 {

namespace {

constexpr int Page = 4096;

// Column types of the file.
enum Type : uint8_t {
    Booleen = 0x01,
    Court = 0x03,
    Long = 0x04,
    Double = 0x07,
    Date = 0x08,
    Texte = 0x0A,
    Ole = 0x0B,
    Memo = 0x0C,
};

bool fixe(uint8_t t) { return t == Booleen || t == Court || t == Long || t == Double || t == Date; }

int tailleFixe(uint8_t t)
{
    switch (t) {
    case Court:
        return 2;
    case Long:
        return 4;
    case Double:
    case Date:
        return 8;
    default:
        return 0;
    }
}

void mot16(QByteArray& b, int pos, uint32_t v)
{
    b[pos] = char(v & 0xFF);
    b[pos + 1] = char((v >> 8) & 0xFF);
}

void mot32(QByteArray& b, int pos, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[pos + i] = char((v >> (8 * i)) & 0xFF);
}

void ajoute16(QByteArray& b, uint32_t v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

void ajoute32(QByteArray& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

// Text as the engine stores it: UCS-2, little-endian, uncompressed.
QByteArray ucs2(const QString& s)
{
    QByteArray b;
    for (QChar c : s)
        ajoute16(b, c.unicode());
    return b;
}

// The header page's scrambled block is RC4 with a fixed key; zeros under it
// mean no database key (pages stored in clear) and no password.
void rc4(const uint8_t* cle, int n, uint8_t* donnees, int taille)
{
    std::array<uint8_t, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[size_t(i)] = uint8_t(i);
    uint8_t j = 0;
    for (int i = 0; i < 256; ++i) {
        j = uint8_t(j + s[size_t(i)] + cle[i % n]);
        std::swap(s[size_t(i)], s[j]);
    }
    uint8_t x = 0, y = 0;
    for (int k = 0; k < taille; ++k) {
        x = uint8_t(x + 1);
        y = uint8_t(y + s[x]);
        std::swap(s[x], s[y]);
        donnees[k] ^= s[uint8_t(s[x] + s[y])];
    }
}

QByteArray pageEntete()
{
    QByteArray p(Page, '\0');
    p[1] = 0x01;
    const char* nom = "Standard Jet DB";
    std::memcpy(p.data() + 4, nom, std::strlen(nom));
    p[0x14] = 0x01; // Jet 4
    const uint8_t cle[4] = {0xC7, 0xDA, 0x39, 0x6B};
    rc4(cle, 4, reinterpret_cast<uint8_t*>(p.data()) + 0x18, 128);
    return p;
}

struct Colonne {
    QString nom;
    uint8_t type = Texte;
    int decalageFixe = 0; // offset among the fixed columns
    int numeroVariable = 0; // rank among the variable columns
};

uint8_t typeDe(const QList<QList<QVariant>>& lignes, int c)
{
    uint8_t t = 0;
    for (const QList<QVariant>& l : lignes) {
        if (c >= l.size() || l[c].isNull())
            continue;
        const QVariant& v = l[c];
        switch (v.typeId()) {
        case QMetaType::Bool:
            return Booleen;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            if (t != Double)
                t = Long;
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            t = Double;
            break;
        case QMetaType::QDateTime:
            return Date;
        default: {
            const QString s = v.toString();
            if (s.size() > 255 || s.contains(QLatin1Char('\n')))
                t = Memo;
            else if (t != Memo)
                t = Texte;
        }
        }
    }
    return t ? t : uint8_t(Texte);
}

// Pages of the file being built, numbered from 0.
class Fichier {
public:
    Fichier() : pages_(4, QByteArray(Page, '\0')) {}

    int nouvellePage()
    {
        pages_.append(QByteArray(Page, '\0'));
        return int(pages_.size() - 1);
    }
    QByteArray& page(int n) { return pages_[n]; }
    int nombre() const { return int(pages_.size()); }
    QByteArray octets() const
    {
        QByteArray b;
        for (const QByteArray& p : pages_)
            b += p;
        return b;
    }

private:
    QList<QByteArray> pages_;
};

// A data page (or a long-value page, marked "LVAL") filled from its end.
struct PageDonnees {
    int numero = 0;
    int lignes = 0;
    int fin = Page;
};

void initialiserPageDonnees(QByteArray& p, uint32_t proprietaire, bool lval)
{
    p[0] = 0x01;
    p[1] = 0x01;
    if (lval)
        std::memcpy(p.data() + 4, "LVAL", 4);
    else
        mot32(p, 4, proprietaire);
}

// Room left on a page for one more row of the given size.
bool tient(const PageDonnees& d, int taille) { return d.fin - taille >= 14 + 2 * (d.lignes + 1); }

// Puts a row on the page; returns its page-and-row pointer.
uint32_t poser(QByteArray& p, PageDonnees& d, const QByteArray& ligne)
{
    d.fin -= int(ligne.size());
    std::memcpy(p.data() + d.fin, ligne.constData(), size_t(ligne.size()));
    mot16(p, 14 + 2 * d.lignes, uint32_t(d.fin));
    ++d.lignes;
    mot16(p, 12, uint32_t(d.lignes));
    mot16(p, 2, uint32_t(d.fin - (14 + 2 * d.lignes)));
    return (uint32_t(d.numero) << 8) | uint32_t(d.lignes - 1);
}

class Ecrivain {
public:
    bool table(const Table& t, bool systeme, int* pageDefinition);
    void catalogue(const QList<QPair<QString, int>>& tables);
    QByteArray finir();

private:
    QByteArray valeurMemo(const QByteArray& texte);
    QByteArray ligne(const QList<Colonne>& colonnes, const QList<QVariant>& valeurs, int nbVariables);
    QByteArray definition(const QList<Colonne>& colonnes, int nbLignes, int nbVariables, bool systeme,
                          uint32_t carte);

    Fichier f_;
    // Usage maps: each table's list of data pages, written at the end on page 1.
    QList<QPair<int, QList<int>>> cartes_; // (definition page, data pages)
    bool catalogueEcrit_ = false;
};

QByteArray Ecrivain::valeurMemo(const QByteArray& texte)
{
    QByteArray v;
    if (texte.size() <= 1000) {
        ajoute32(v, uint32_t(texte.size()) | 0x80000000u);
        ajoute32(v, 0);
        ajoute32(v, 0);
        v += texte;
        return v;
    }
    // Longer texts go to a chain of long-value pages, one piece per page.
    constexpr int Morceau = 4000;
    QList<int> pages;
    for (int debut = 0; debut < texte.size(); debut += Morceau)
        pages << f_.nouvellePage();
    for (int i = 0; i < pages.size(); ++i) {
        QByteArray& p = f_.page(pages[i]);
        initialiserPageDonnees(p, 0, true);
        PageDonnees d;
        d.numero = pages[i];
        QByteArray r;
        ajoute32(r, i + 1 < pages.size() ? uint32_t(pages[i + 1]) << 8 : 0u);
        r += texte.mid(i * Morceau, Morceau);
        poser(p, d, r);
    }
    ajoute32(v, uint32_t(texte.size()));
    ajoute32(v, uint32_t(pages[0]) << 8);
    ajoute32(v, 0);
    return v;
}

QByteArray Ecrivain::ligne(const QList<Colonne>& colonnes, const QList<QVariant>& valeurs, int nbVariables)
{
    const int n = int(colonnes.size());
    QByteArray r;
    ajoute16(r, uint32_t(n));
    int tailleFixes = 0;
    for (const Colonne& c : colonnes)
        if (fixe(c.type))
            tailleFixes = std::max(tailleFixes, c.decalageFixe + tailleFixe(c.type));
    r.append(QByteArray(tailleFixes, '\0'));
    QByteArray masque((n + 7) / 8, '\0');
    std::vector<int> decalages(size_t(nbVariables), 0);
    for (int i = 0; i < n; ++i) {
        const Colonne& c = colonnes[i];
        const QVariant v = i < valeurs.size() ? valeurs[i] : QVariant();
        const bool present = !v.isNull();
        bool bit = present;
        if (c.type == Booleen) {
            bit = present && v.toBool();
        } else if (fixe(c.type) && present) {
            const int pos = 2 + c.decalageFixe;
            if (c.type == Court) {
                mot16(r, pos, uint32_t(v.toInt()));
            } else if (c.type == Long) {
                mot32(r, pos, uint32_t(v.toLongLong()));
            } else {
                double d = v.toDouble();
                if (c.type == Date) {
                    // Days since 30 December 1899, the fraction being the time of day.
                    const QDateTime t = v.toDateTime();
                    const QDateTime origine(QDate(1899, 12, 30), QTime(0, 0), t.timeZone());
                    d = double(origine.msecsTo(t)) / 86400000.0;
                }
                uint64_t bits = 0;
                std::memcpy(&bits, &d, 8);
                for (int k = 0; k < 8; ++k)
                    r[pos + k] = char((bits >> (8 * k)) & 0xFF);
            }
        }
        if (bit)
            masque[i / 8] = char(uchar(masque[i / 8]) | (1u << (i % 8)));
    }
    // Variable columns in their order; a Null one takes no room.
    for (const Colonne& c : colonnes) {
        if (fixe(c.type))
            continue;
        const int i = int(&c - colonnes.constData());
        decalages[size_t(c.numeroVariable)] = int(r.size());
        const QVariant v = i < valeurs.size() ? valeurs[i] : QVariant();
        if (v.isNull() || c.type == Ole)
            continue;
        const QByteArray texte = ucs2(v.toString());
        r += c.type == Memo ? valeurMemo(texte) : texte;
    }
    if (nbVariables > 0) {
        const int fin = int(r.size());
        ajoute16(r, uint32_t(fin));
        for (int k = nbVariables - 1; k >= 0; --k)
            ajoute16(r, uint32_t(decalages[size_t(k)]));
        ajoute16(r, uint32_t(nbVariables));
    }
    r += masque;
    return r;
}

QByteArray Ecrivain::definition(const QList<Colonne>& colonnes, int nbLignes, int nbVariables, bool systeme,
                                uint32_t carte)
{
    // The block from offset 8 of the first definition page on.
    QByteArray b(55, '\0');
    mot32(b, 16 - 8, uint32_t(nbLignes));
    b[40 - 8] = char(systeme ? 0x53 : 0x4E);
    mot16(b, 41 - 8, uint32_t(colonnes.size()));
    mot16(b, 43 - 8, uint32_t(nbVariables));
    mot16(b, 45 - 8, uint32_t(colonnes.size()));
    mot32(b, 55 - 8, carte);
    mot32(b, 59 - 8, carte);
    for (int i = 0; i < colonnes.size(); ++i) {
        const Colonne& c = colonnes[i];
        QByteArray e(25, '\0');
        e[0] = char(c.type);
        mot16(e, 5, uint32_t(i));
        mot16(e, 7, uint32_t(fixe(c.type) ? 0 : c.numeroVariable));
        mot16(e, 9, uint32_t(i));
        if (c.type == Texte || c.type == Memo)
            mot16(e, 11, 0x409);
        e[15] = char(fixe(c.type) ? 0x03 : 0x02);
        mot16(e, 21, uint32_t(fixe(c.type) ? c.decalageFixe : 0));
        mot16(e, 23, uint32_t(c.type == Texte ? 510 : c.type == Booleen ? 1 : tailleFixe(c.type)));
        b += e;
    }
    for (const Colonne& c : colonnes) {
        const QByteArray n = ucs2(c.nom);
        ajoute16(b, uint32_t(n.size()));
        b += n;
    }
    ajoute16(b, 0xFFFF);
    mot32(b, 0, uint32_t(b.size() + 8));
    return b;
}

bool Ecrivain::table(const Table& t, bool systeme, int* pageDefinition)
{
    QList<Colonne> colonnes;
    int fixes = 0, variables = 0;
    for (int i = 0; i < t.colonnes.size(); ++i) {
        Colonne c;
        c.nom = t.colonnes[i];
        c.type = typeDe(t.lignes, i);
        if (c.type == Memo && t.colonnesTexte.contains(c.nom))
            c.type = Texte;
        if (systeme && c.nom == QLatin1String("Type"))
            c.type = Court;
        if (systeme && c.nom == QLatin1String("LvProp"))
            c.type = Ole;
        if (fixe(c.type)) {
            c.decalageFixe = fixes;
            fixes += tailleFixe(c.type);
        } else {
            c.numeroVariable = variables++;
        }
        colonnes << c;
    }
    // The catalog's pages are fixed: definition on page 2, rows on page 3.
    const int def = systeme ? 2 : f_.nouvellePage();
    QList<int> pagesDonnees;
    PageDonnees d;
    for (const QList<QVariant>& l : t.lignes) {
        const QByteArray r = ligne(colonnes, l, variables);
        if (pagesDonnees.isEmpty() || !tient(d, int(r.size()))) {
            if (systeme && !pagesDonnees.isEmpty())
                return false;
            d = PageDonnees();
            d.numero = systeme ? 3 : f_.nouvellePage();
            initialiserPageDonnees(f_.page(d.numero), uint32_t(def), false);
            pagesDonnees << d.numero;
            if (!tient(d, int(r.size())))
                return false;
        }
        poser(f_.page(d.numero), d, r);
    }
    // The usage map of the k-th table written is row k of page 1.
    const uint32_t carte = (1u << 8) | uint32_t(cartes_.size());
    cartes_.append({def, pagesDonnees});
    const QByteArray bloc = definition(colonnes, int(t.lignes.size()), variables, systeme, carte);
    // A definition longer than a page continues on chained pages, each
    // with an 8-byte header.
    int page = def;
    int lu = 0;
    int debut = 8;
    while (true) {
        QByteArray& p = f_.page(page);
        p[0] = 0x02;
        p[1] = 0x01;
        const int n = std::min(int(bloc.size()) - lu, Page - debut);
        std::memcpy(p.data() + debut, bloc.constData() + lu, size_t(n));
        lu += n;
        mot16(p, 2, uint32_t(Page - debut - n));
        if (lu >= bloc.size())
            break;
        const int suivante = f_.nouvellePage();
        mot32(f_.page(page), 4, uint32_t(suivante));
        page = suivante;
    }
    if (pageDefinition)
        *pageDefinition = def;
    return true;
}

void Ecrivain::catalogue(const QList<QPair<QString, int>>& tables)
{
    Table c;
    c.nom = QStringLiteral("MSysObjects");
    c.colonnes = {QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Flags"),
                  QStringLiteral("LvProp")};
    c.lignes << QList<QVariant>{2, c.nom, 1, qlonglong(0x80000002u), QVariant()};
    for (const auto& t : tables)
        c.lignes << QList<QVariant>{t.second, t.first, 1, 0, QVariant()};
    catalogueEcrit_ = table(c, true, nullptr);
}

QByteArray Ecrivain::finir()
{
    if (!catalogueEcrit_)
        return {};
    f_.page(0) = pageEntete();
    QByteArray& p1 = f_.page(1);
    initialiserPageDonnees(p1, 0, false);
    PageDonnees d;
    d.numero = 1;
    const int octetsCarte = std::max(59, (f_.nombre() + 7) / 8);
    for (const auto& c : cartes_) {
        QByteArray r(5 + octetsCarte, '\0'); // type 0, map starting at page 0
        for (int n : c.second)
            r[5 + n / 8] = char(uchar(r[5 + n / 8]) | (1u << (n % 8)));
        if (!tient(d, int(r.size())))
            return {};
        poser(p1, d, r);
    }
    return f_.octets();
}

} // namespace

QByteArray base(const QList<Table>& tables)
{
    Ecrivain e;
    QList<QPair<QString, int>> catalogue;
    // The catalog names the user tables' definition pages, known once they
    // are written: it is written last, on its reserved pages 2 and 3.
    for (const Table& t : tables) {
        int def = 0;
        if (!e.table(t, false, &def))
            return {};
        catalogue.append({t.nom, def});
    }
    e.catalogue(catalogue);
    return e.finir();
}

} // namespace jet4
