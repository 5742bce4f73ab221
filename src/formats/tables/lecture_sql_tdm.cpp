#include "formats/tables/lecture_sql_tdm.h"

#include "core/commun_texte.h"
#include "core/cp1252.h"
#include "core/editeurprofil.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/nombres_lecture.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "formats/tables/nombres_en_cours.h"
#include "libfiles/aa_module_conversion_txf.h"
#include "libfiles/ecriture_tebis_txf.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/compte_rendu_lecture.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QStringList>
#include <algorithm>

namespace LECTURE_SQL_TDM {

namespace {

const QString Sep = QStringLiteral(" ");

// A list of an SQL statement cut at every comma (a comma inside a quoted
// value cuts too, as the catalogues never hold one); an empty list has no item.
QStringList decouper(const QString& liste)
{
    if (liste.isEmpty())
        return {};
    return liste.split(QLatin1Char(','));
}

// Item i of a list; a list too short is a fault of the script that ends the reading.
const QString& item(const QStringList& l, int i)
{
    if (i < 0 || i >= l.size())
        vb::Raise(vb::SubscriptOutOfRange);
    return l[i];
}

// A value trimmed and without its quotes, for the numbers of the value rows.
QString sansQuotes(const QString& v)
{
    QString t = v.trimmed();
    t.remove(QLatin1Char('\''));
    return t;
}

// A number column read whole: one that is not wholly a number, or holds a
// fraction, reads 0 and is named with its statement's line and its column.
int16_t entier(const QString& texte, const QString& colonne)
{
    return int16_t(vb::CInt(NombresEnCours::Entier(texte, -1e308, 1e308, colonne)));
}

// Columns of an item that the program does not use.
bool colonneIgnoree(const QString& nom)
{
    static const QStringList ignorees = [] {
        QStringList l{QStringLiteral("CUTGRADEID"),       QStringLiteral("WEIGHT"),     QStringLiteral("DINCLASSID"),
                      QStringLiteral("STATEID"),          QStringLiteral("COUNTCUTS"),  QStringLiteral("MINORDERQUANTITY"),
                      QStringLiteral("COSTPRICE"),        QStringLiteral("COUNTSTAGE"), QStringLiteral("CARTRIDGE1"),
                      QStringLiteral("CARTRIDGE2")};
        for (int n = 23; n <= 30; ++n)
            l << QStringLiteral("NAME") + QString::number(n);
        for (int n = 1; n <= 4; ++n)
            l << QStringLiteral("INSERTSIZE") + QString::number(n) << QStringLiteral("COUNTWSP") + QString::number(n);
        return l;
    }();
    return ignorees.contains(nom);
}

// The drawing of an item: <folder>/<CADID>.dxf. The CAD id is a name, not a
// path: a separator in it is replaced, so that a script can never point
// the editor outside its own folder.
QString cheminDessin(const QString& dossier, const QString& cadid)
{
    QString nom = cadid;
    nom.replace(QLatin1Char('/'), QLatin1Char('_'));
    nom.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return dossier + QLatin1Char('/') + nom + QStringLiteral(".dxf");
}

// The statement being read and the one waiting for its COMMIT.
struct Lecture {
    QString dossier;
    QString dessin;
    bool dansInstruction = false;
    QString texte;
    QString table;
    QString colonnes;
    QString valeurs;
    int ligne = 0; // where the statement begins

    void terminerInstruction()
    {
        dansInstruction = false;
        colonnes = Fonction::Texte_Avant_Premier(Fonction::Texte_Apres_Premier(texte, QStringLiteral("(")),
                                                 QStringLiteral(")"));
        const qsizetype ouvrante = texte.lastIndexOf(QLatin1Char('('));
        const qsizetype fermante = texte.lastIndexOf(QLatin1Char(')'));
        valeurs = ouvrante >= 0 && fermante > ouvrante ? texte.mid(ouvrante + 1, fermante - ouvrante - 1) : QString();
        if (ouvrante < 0)
            colonnes.clear();
    }

    void debutInstruction(const QString& ligne)
    {
        table = Commun::Extraire_Champ(ligne, 3, Sep).trimmed();
        if (table.isEmpty()) {
            const QString avant = Fonction::Texte_Avant_Premier(ligne, QStringLiteral("(")).trimmed();
            table = avant.contains(QLatin1Char(' ')) ? Fonction::Texte_Apres_Dernier(avant, Sep) : avant;
        }
        colonnes.clear();
        valeurs.clear();
        texte = ligne;
        dansInstruction = true;
        if (texte.endsWith(QLatin1Char(';')))
            terminerInstruction();
    }

    void article(ArticleTDM& a)
    {
        const QStringList cols = decouper(colonnes);
        const QStringList vals = decouper(valeurs);
        for (int i = 0; i < cols.size(); ++i) {
            const QString nom = cols[i].trimmed();
            const QString& brut = item(vals, i);
            const QString v = Valeur_SQL(brut);
            if (nom == QLatin1String("PRODUCERID"))
                a.PRODUCERID = v;
            else if (nom == QLatin1String("CATALOGID"))
                a.CATALOGID = v;
            else if (nom == QLatin1String("NAME"))
                a.NAME = v;
            else if (nom == QLatin1String("NAME20"))
                a.NAME20 = v;
            else if (nom == QLatin1String("NAME21"))
                a.NAME21 = v;
            else if (nom == QLatin1String("NAME22"))
                a.NAME22 = v;
            else if (nom == QLatin1String("CONNECTORIDIN"))
                a.CONNECTORIDIN = v;
            else if (nom == QLatin1String("CONNECTORIDOUT"))
                a.CONNECTORIDOUT = v;
            else if (nom == QLatin1String("CADID")) {
                a.CADID = v;
                dessin = cheminDessin(dossier, v);
            } else if (nom == QLatin1String("TOOLCLASSID"))
                a.TOOLCLASSID = entier(v, nom);
            else if (nom == QLatin1String("TOOLGROUPID"))
                a.TOOLGROUPID = entier(v, nom);
            else if (nom == QLatin1String("ADAPTERID"))
                a.ADAPTERID = entier(v, nom);
            else if (!colonneIgnoree(nom))
                ModuleGeneral::Message_Statut(QStringLiteral("Mot clé TDM inconnu ") + nom + QLatin1Char('/') +
                                              brut.trimmed());
        }
    }

    void valeurCatalogue(ArticleTDM& a)
    {
        const QStringList cols = decouper(colonnes);
        const QStringList vals = decouper(valeurs);
        if (cols.size() != vals.size())
            ModuleGeneral::Message_Statut(QStringLiteral("Erreur table de taille différentes TDM"));
        // Rows of another item of the catalogue change nothing.
        if (cols.size() < 2 || cols[1].trimmed() != QLatin1String("CATALOGID"))
            return;
        if (Valeur_SQL(item(vals, 1)) != a.CATALOGID)
            return;
        const int n = vb::CInt(NombresEnCours::Double(sansQuotes(item(vals, 2)), item(cols, 2).trimmed()));
        if (n < 0 || n >= int(a.Valeur.size()))
            vb::Raise(vb::SubscriptOutOfRange);
        a.Valeur[size_t(n)] =
            NombresEnCours::Double(sansQuotes(item(vals, 4)), item(cols, 4).trimmed() + QStringLiteral(" %1").arg(n));
    }

    // The statement waiting for its COMMIT; true when the reading ends here.
    bool appliquer(ArticleTDM& a)
    {
        if (table == QLatin1String("UDB_CATALOG"))
            article(a);
        else if (table == QLatin1String("UDB_CATALOGVALUES"))
            valeurCatalogue(a);
        else if (table == QLatin1String("UDB_CATALOGLIST"))
            return true;
        return false;
    }
};

} // namespace

ArticleTDM& ArticleTDMCourant()
{
    static ArticleTDM a;
    return a;
}

void reset() { ArticleTDMCourant() = ArticleTDM(); }

QString Valeur_SQL(const QString& valeur)
{
    const QString t = valeur.trimmed();
    // SQL writes its null in either case; a quoted 'null' is a text.
    if (t.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        return QString();
    if (t.size() < 2)
        return QString();
    return t.mid(1, t.size() - 2);
}

QString Lettres_Connecteur(const QString& id)
{
    QString r;
    for (const QChar c : id.trimmed()) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('-'))
            continue;
        r += c;
    }
    return r;
}

QString Lecture_SQL_TDM(const QString& chemin)
{
    if (chemin.isEmpty())
        return QString();
    QByteArray data;
    if (!textlines::readFile(chemin, data))
        return QString();
    ArticleTDM& a = ArticleTDMCourant();
    // A script cut short leaves the item it stops in out whole: the one
    // read before stays current.
    const ArticleTDM avant = a;
    const bool finSansSaut = !data.endsWith('\n') && !data.endsWith('\r');
    a = ArticleTDM();

    ModuleGeneral::NombresLecture nombres(chemin);
    const NombresEnCours::Portee portee(nombres);
    // Told once the item is read, whatever way the reading ends.
    const auto conclusion = qScopeGuard([&nombres] { nombres.conclure(); });
    Lecture l;
    l.dossier = QFileInfo(chemin).path();
    textlines::LineReader lecteur(std::move(data));
    QByteArray brut;
    try {
        while (lecteur.next(brut)) {
            QString ligne = Cp1252::decode(brut);
            AA_Module_Conversion::Nettoie_Ligne(ligne);
            if (ligne.isEmpty() || ligne.startsWith(QLatin1String("remark")))
                continue;
            if (l.dansInstruction) {
                l.texte += ligne;
                if (l.texte.endsWith(QLatin1Char(';')))
                    l.terminerInstruction();
                continue;
            }
            const QString mot = Commun::Extraire_Champ(ligne, 1, Sep).trimmed().toUpper();
            if (mot == QLatin1String("INSERT")) {
                l.ligne = lecteur.lineNumber();
                l.debutInstruction(ligne);
            } else if (mot == QLatin1String("VALUES")) {
                l.valeurs.clear();
            } else if (mot == QLatin1String("COMMIT") || mot == QLatin1String("COMMIT;")) {
                NombresEnCours::Ligne(l.ligne);
                if (l.appliquer(a))
                    return l.dessin;
                l.table.clear();
            }
            // DELETE, WHERE and anything else: nothing to do.
        }
    } catch (const vb::RuntimeError& e) {
        // A damaged script: the item keeps what was read.
        ModuleGeneral::Message_Statut(QStringLiteral("Lecture_SQL_TDM : ") + QString::number(e.number()) +
                                      QStringLiteral(" - ") + e.description());
        return l.dessin;
    }
    // Every statement of a whole script ends with its ";" and is applied by
    // the COMMIT after it: a script that stops inside a statement, or in the
    // middle of the line after one, is cut. It names no drawing.
    if (l.dansInstruction || (!l.table.isEmpty() && finSansSaut)) {
        a = avant;
        CompteRendu::Couper(chemin, lecteur.lineNumber());
        return QString();
    }
    return l.dessin;
}

// ---- The TXF element ---------------------------------------------------------------------

namespace {

struct Genre {
    QString mot;     // "Sphere", "End", "Inter", "Tool", "Basic"
    QString element; // "Cutter" or "Holder"
    double D = 0;
    double R = 0;
    bool fraise() const { return element == QLatin1String("Cutter"); }
};

Genre genreArticle(const ArticleTDM& a)
{
    const auto& v = a.Valeur;
    Genre g;
    const int classe = a.TOOLCLASSID;
    const int groupe = a.TOOLGROUPID;
    if (classe == 1 || classe == 4 || classe == 5) {
        g.element = QStringLiteral("Cutter");
        if (groupe == 1) {
            g.mot = QStringLiteral("Sphere");
            g.D = v[1];
        } else if (groupe == 3) {
            g.D = v[9] != 0 ? v[9] : v[1];
            g.R = v[6];
            g.mot = g.D == 2 * g.R ? QStringLiteral("Sphere") : QStringLiteral("End");
        } else {
            g.mot = QStringLiteral("End");
            g.D = v[1];
            g.R = v[6];
        }
    } else if (classe == 60) {
        g.element = QStringLiteral("Holder");
        switch (groupe) {
        case 2:
        case 3:
        case 4:
            g.mot = QStringLiteral("Inter");
            break;
        case 8:
        case 13:
        case 14:
        case 19:
        case 22:
        case 51:
            g.mot = QStringLiteral("Tool");
            break;
        default:
            g.mot = QStringLiteral("Basic");
        }
    } else {
        ui::msgBox(QString::number(classe) + QStringLiteral("->") + a.NAME21 + QStringLiteral(" TOOLGROUPID= ") +
                   QString::number(groupe));
        g.mot = QStringLiteral("End");
        g.element = QStringLiteral("Cutter");
    }
    return g;
}

} // namespace

int Ecriture_TXF_TDM(int nbPoints, const VBArray<ContourPoint>& contour, const QString& chemin)
{
    if (contour.count() == 0)
        return 1;
    const ArticleTDM& a = ArticleTDMCourant();
    const auto& v = a.Valeur;
    const Genre g = genreArticle(a);

    // The points written: those of the list, never beyond it.
    VBArray<ContourPoint> pts;
    const int n = std::clamp(nbPoints, 0, contour.count());
    for (int i = 1; i <= n; ++i)
        pts.append(contour[i]);
    // A point the contour lacks reads as the origin.
    auto X = [&pts](int i) { return double(pts.get(i).X); };
    auto Y = [&pts](int i) { return double(pts.get(i).Y); };

    const QString f2 = QStringLiteral("0.00");
    const int W = ECRITURE_TEBIS_TXF::Largeur;
    auto ligne = [&](const char* motCle, double valeur) {
        return AA_Module_Conversion::Ligne_TXF_Texte(QString::fromLatin1(motCle), vb::Format(valeur, f2), 0, W);
    };

    return ECRITURE_XML::Ecrire_Fichier(
        chemin,
        [&](ECRITURE_XML::Sortie& f) {
            ECRITURE_TEBIS_TXF::Entete_TXF_21(f);
            f.ligne(QStringLiteral("*-") + g.element + QString(72, QLatin1Char('-')));
            f.ligne(g.mot + g.element + QStringLiteral("     : '") + a.NAME + QStringLiteral("', '") +
                    EditeurProfil::valeurs().FichierDXF + QLatin1Char('\''));
            f.ligne(AA_Module_Conversion::Ligne_TXF_Texte(QStringLiteral("Length"), vb::CStr(v[2]), 0, W));
            f.ligne(QStringLiteral(" Unit             : MM"));
            if (g.fraise()) {
                // The contour starts at height 0; its first height is the cutting length.
                const double c = Y(1);
                if (c != 0)
                    for (ContourPoint& p : pts)
                        p.Y = float(double(p.Y) - c);
                f.ligne(ligne("CutEdgeLen", c));
                f.ligne(ligne("UseableLen", v[3] != 0 ? v[3] : v[2]));
                f.ligne(ligne("Length", v[2]));
                f.ligne(ligne("Diameter", g.D));
                f.ligne(ligne("ShankDiam", 2 * X(2)));
                f.ligne(ligne("CornerRad", g.R));
                f.ligne(ligne("TotalLen", v[5] != 0 ? v[5] : Y(pts.count())));
                f.ligne(QStringLiteral(" CutRef           : 0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0"));
                f.ligne(QStringLiteral(" EdgeNr           : 2"));
                f.ligne(QStringLiteral(" RotDir           : R"));
                f.ligne(QStringLiteral(" CutMat           : ''"));
                f.ligne(QStringLiteral(" PlungeAng        : 90.000"));
            }
            for (const ContourPoint& p : pts)
                f.ligne(ECRITURE_TEBIS_TXF::Ligne_Contour_TXF(QStringLiteral("Contour"), p, W));
            if (g.fraise()) {
                const QString lettres = Lettres_Connecteur(a.CONNECTORIDOUT);
                if (lettres == QLatin1String("MKA") || lettres == QLatin1String("MKB") || lettres == QLatin1String("T"))
                    f.ligne(QStringLiteral(" CouplingUp       : '") + a.CONNECTORIDOUT + QStringLiteral("',FORM,") +
                            vb::Format(2 * X(2), f2));
                else
                    f.ligne(QStringLiteral(" CouplingUp       : '',     ,0.0"));
            } else {
                f.ligne(QStringLiteral(" CouplingUp       : '") + a.CONNECTORIDOUT + QStringLiteral("',FORM,") +
                        vb::Format(X(pts.count() - 1), f2));
                f.ligne(QStringLiteral(" CouplingDn       : '") + a.CONNECTORIDIN + QStringLiteral("',CLAMP,") +
                        vb::Format(2 * X(2), f2) + QLatin1Char(',') + vb::Format(0.0, f2) + QLatin1Char(',') +
                        vb::Format(1.8 * X(2), f2));
            }
            f.ligne(QStringLiteral("End '") + a.NAME + QLatin1Char('\''));
        },
        false);
}

} // namespace LECTURE_SQL_TDM
