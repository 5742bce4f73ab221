// The generic CSV row mapping: one line read and repaired, a header to a
// column map, a row to a new cutter or component, and the completion of a
// cutter read from a row. What a column does is fixed by the key of its
// definition; the definition's description plays no part.

#include "formats/tables/lecture_csv_generique.h"
#include "formats/tables/lecture_csv_generique_champs.h"
#include "formats/tables/nombres_en_cours.h"

#include "core/cp1252.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/library.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>

namespace LECTURE_CSV_GENERIQUE {

namespace {

// One column's value being mapped, with what an error message needs.
struct Cellule {
    const QString& valeur;
    const DefinitionCSV& definition;

    // Read whole: a cell that is not wholly a number reads 0 and is named
    // with its line and column.
    double nombre() const { return NombresEnCours::Double(valeur, definition.Colonne); }
    double nombreFacteur() const { return nombre() * double(definition.Facteur); }

    // A number its field cannot hold once scaled by the column's factor
    // (beyond a Single, or a value not 0 that would become 0 as 7e-46 does,
    // or beyond a whole-number field) is named with its line and column and
    // gives 0, as a number beyond a Double does: the read goes on.
    float simple(double v) const
    {
        const float f = float(v);
        if (std::isfinite(f) && (f != 0 || v == 0)) [[likely]]
            return f;
        NombresEnCours::Hors_Limites(valeur, definition.Colonne);
        return 0;
    }
    // A whole-number field: a fraction rounds (halves to even) and is named.
    int entier(double v) const { return dansLimites(v, -32768.0, 32767.0) ? nomme(vb::CInt(v), v) : 0; }
    int long32(double v) const { return dansLimites(v, -2147483648.0, 2147483647.0) ? nomme(vb::CLng(v), v) : 0; }
    bool dansLimites(double v, double min, double max) const
    {
        // The bounds of the rounding the conversion does (halves to even).
        if (std::isfinite(v) && std::nearbyint(v) >= min && std::nearbyint(v) <= max) [[likely]]
            return true;
        NombresEnCours::Hors_Limites(valeur, definition.Colonne);
        return false;
    }
    // The column's factor is a Single: its own rounding noise (2 x 0.1f) is
    // no fraction of the file's.
    int nomme(int pris, double v) const
    {
        if (std::fabs(v - double(pris)) > 1e-6 * std::max(1.0, std::fabs(v)))
            NombresEnCours::Arrondi(valeur, pris, definition.Colonne);
        return pris;
    }
};

using ActionOutil = std::function<void(Cutter&, CutParam&, const Cellule&)>;
using ActionComposant = std::function<void(Holder&, const Cellule&)>;

void typerOutil(Cutter& c, int code)
{
    c.NumType = code;
    c.Type = AA_Module_Conversion::Nom_Type_Outil(code);
}

void typerComposant(Holder& h, int code)
{
    h.NumTyp = code;
    h.Type = AA_Module_Conversion::Nom_Type_Composant(code);
}

// One action per entry of a table of keys and fields, made by `fabrique`.
template <typename A, typename M, typename F>
void inserer(QHash<QString, A>& actions, Champs::Table<M> t, F fabrique)
{
    for (const auto& e : t)
        actions.insert(QLatin1String(e.first), fabrique(e.second));
}
template <typename A, typename M, std::size_t N, typename F>
void inserer(QHash<QString, A>& actions, const std::pair<const char*, M> (&t)[N], F fabrique)
{
    inserer(actions, Champs::Table<M>(t), fabrique);
}

const QHash<QString, ActionOutil>& actionsOutil()
{
    static const QHash<QString, ActionOutil> t = [] {
        QHash<QString, ActionOutil> a;
        a.insert(QStringLiteral("TOOL_DEFINITION_TYP"), [](Cutter& c, CutParam&, const Cellule& x) {
            typerOutil(c, Valeur_Par_Texte(x.valeur, Table::TOOL_TYPE).Code);
        });
        inserer(a, Champs::TextesOutil(), [](QString Cutter::*m) -> ActionOutil {
            return [m](Cutter& c, CutParam&, const Cellule& x) { c.*m = x.valeur; };
        });
        inserer(a, Champs::SansFacteurOutil(), [](float Cutter::*m) -> ActionOutil {
            return [m](Cutter& c, CutParam&, const Cellule& x) { c.*m = x.simple(x.nombre()); };
        });
        a.insert(QStringLiteral("TOOL_DEFINITION_SERIE"), [](Cutter& c, CutParam&, const Cellule& x) {
            c.Series = Valeur_Par_Texte(x.valeur, Table::SERIE).Code;
        });
        a.insert(QStringLiteral("TOOL_DEFINITION_TYPE_COUPE"), [](Cutter& c, CutParam&, const Cellule& x) {
            c.EdgeType = Valeur_Par_Texte(x.valeur, Table::COUPE).Code;
        });
        const auto entier = [](int Cutter::*m) -> ActionOutil {
            return [m](Cutter& c, CutParam&, const Cellule& x) { c.*m = x.entier(x.nombreFacteur()); };
        };
        inserer(a, Champs::EntiersOutil(), entier);
        a.insert(QStringLiteral("TOOL_DEFINITION_TYPE_TOOL"), entier(&Cutter::TypeTool));
        a.insert(QStringLiteral("TOOL_DEFINITION_MILL_DRILL_LATHE"), entier(&Cutter::TypeTool));
        a.insert(QStringLiteral("TOOL_DEFINITION_NUMBER"), [](Cutter& c, CutParam&, const Cellule& x) {
            c.Number = x.long32(x.nombreFacteur());
        });
        inserer(a, Champs::ReelsOutil(), [](float Cutter::*m) -> ActionOutil {
            return [m](Cutter& c, CutParam&, const Cellule& x) { c.*m = x.simple(x.nombreFacteur()); };
        });
        a.insert(QStringLiteral("TOOL_DEFINITION_ROTDIR"), [](Cutter& c, CutParam&, const Cellule& x) {
            c.RotDir = Valeur_Par_Texte(x.valeur, Table::ROTATION).Mot;
        });
        // The upper coupling's kind and name are written by the export only.
        for (const char* cle : {"TOOL_DEFINITION_COUPLINGUP_TYP", "TOOL_DEFINITION_COUPLINGUP_TYPNAME"})
            a.insert(QLatin1String(cle), [](Cutter&, CutParam&, const Cellule&) {});
        inserer(a, Champs::CouplageHautOutil(), [](float Coupling::*m) -> ActionOutil {
            return [m](Cutter& c, CutParam&, const Cellule& x) { c.CpUp.*m = x.simple(x.nombreFacteur()); };
        });
        inserer(a, Champs::TextesCoupe(), [](QString CutParam::*m) -> ActionOutil {
            return [m](Cutter&, CutParam& p, const Cellule& x) { p.*m = x.valeur; };
        });
        const std::pair<const char*, int CutParam::*> modes[] = {
            {"TOOL_DEFINITION_CUTPARA_TYPEOFUSE", &CutParam::TypeOfUse},
            {"TOOL_DEFINITION_CUTPARA_AUTOSTEP", &CutParam::AutoStep},
        };
        inserer(a, modes, [](int CutParam::*m) -> ActionOutil {
            return [m](Cutter&, CutParam& p, const Cellule& x) {
                p.*m = Valeur_Par_Texte(x.valeur, Table::MODE_EBAUCHE).Code;
            };
        });
        a.insert(QStringLiteral("TOOL_DEFINITION_CUTPARA_LUBRIF"), [](Cutter&, CutParam& p, const Cellule& x) {
            p.Lub = Valeur_Par_Texte(x.valeur, Table::LUBRIF).Code;
        });
        inserer(a, Champs::ReelsCoupe(), [](float CutParam::*m) -> ActionOutil {
            return [m](Cutter&, CutParam& p, const Cellule& x) { p.*m = x.simple(x.nombreFacteur()); };
        });
        inserer(a, Champs::LongsCoupe(), [](int CutParam::*m) -> ActionOutil {
            return [m](Cutter&, CutParam& p, const Cellule& x) { p.*m = x.long32(x.nombreFacteur()); };
        });
        a.insert(QStringLiteral("TOOL_DEFINITION_CUTPARA_VALIDE"), [](Cutter&, CutParam& p, const Cellule& x) {
            p.Valide = x.entier(x.nombre());
        });
        a.insert(QStringLiteral("TOOL_DEFINITION_CUTPARA_COMMENT"), [](Cutter&, CutParam& p, const Cellule& x) {
            p.Comment = x.valeur;
            p.Comment.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
        });
        a.insert(QStringLiteral("TOOL_DEFINITION_MILL_DRILL_LATHE_STR"), [](Cutter& c, CutParam&, const Cellule& x) {
            c.TypeTool = AA_Module_Conversion::Code_TypeTool(x.valeur);
        });
        return a;
    }();
    return t;
}

const QHash<QString, ActionComposant>& actionsComposant()
{
    static const QHash<QString, ActionComposant> t = [] {
        QHash<QString, ActionComposant> a;
        a.insert(QStringLiteral("HOLDER_DEFINITION_TYP"), [](Holder& h, const Cellule& x) {
            typerComposant(h, Valeur_Par_Texte(x.valeur, Table::HOLDER_TYPE).Code);
        });
        const std::pair<const char*, QString Holder::*> textes[] = {
            {"HOLDER_DEFINITION_IDENT", &Holder::Ident},
            {"HOLDER_DEFINITION_IDN", &Holder::IDN},
            {"HOLDER_DEFINITION_REMARK", &Holder::Remark},
            {"HOLDER_DEFINITION_FABRICANT", &Holder::Fabricant},
            {"HOLDER_DEFINITION_PRICE", &Holder::Price},
            {"HOLDER_DEFINITION_REF_FABRICANT", &Holder::REF_Fabricant},
            {"HOLDER_DEFINITION_ORIGINEFOLDER", &Holder::OrigineFolder},
            {"HOLDER_DEFINITION_ORIGINALFILE", &Holder::OriginalFile},
            {"HOLDER_DEFINITION_UNIT", &Holder::Unit},
        };
        inserer(a, textes, [](QString Holder::*m) -> ActionComposant {
            return [m](Holder& h, const Cellule& x) { h.*m = x.valeur; };
        });
        const std::pair<const char*, float Holder::*> sansFacteur[] = {
            {"HOLDER_WEIGHT", &Holder::Weight},
            {"HOLDER_MAXSPINDLESPEED", &Holder::MaxSpindleSpeed},
        };
        inserer(a, sansFacteur, [](float Holder::*m) -> ActionComposant {
            return [m](Holder& h, const Cellule& x) { h.*m = x.simple(x.nombre()); };
        });
        const std::pair<const char*, float Holder::*> reels[] = {
            {"HOLDER_DEFINITION_LENGTH", &Holder::Length},
            {"HOLDER_DEFINITION_TOTALLEN", &Holder::TotalLen},
        };
        inserer(a, reels, [](float Holder::*m) -> ActionComposant {
            return [m](Holder& h, const Cellule& x) { h.*m = x.simple(x.nombreFacteur()); };
        });
        const std::pair<const char*, Coupling Holder::*> cotes[] = {
            {"UP", &Holder::CpUp},
            {"DN", &Holder::CpDn},
        };
        for (const auto& [cote, couplage] : cotes) {
            const QString prefixe = QStringLiteral("HOLDER_DEFINITION_COUPLING") + QLatin1String(cote);
            auto cp = couplage;
            a.insert(prefixe + QStringLiteral("_TYPNAME"),
                     [cp](Holder& h, const Cellule& x) { (h.*cp).Name = x.valeur; });
            // The couplings' kinds are not read.
            a.insert(prefixe + QStringLiteral("_TYP"), [](Holder&, const Cellule&) {});
            const std::pair<const char*, float Coupling::*> diametres[] = {
                {"_DIAMETER", &Coupling::Diam},
                {"_MINDIAM", &Coupling::MinDiam},
                {"_MAXDIAM", &Coupling::MaxDiam},
            };
            for (const auto& [suffixe, membre] : diametres) {
                auto m = membre;
                a.insert(prefixe + QLatin1String(suffixe),
                         [cp, m](Holder& h, const Cellule& x) { (h.*cp).*m = x.simple(x.nombreFacteur()); });
            }
        }
        return a;
    }();
    return t;
}

QStringList completer(QStringList valeurs, qsizetype colonnes)
{
    while (valeurs.size() < colonnes)
        valeurs.append(QString());
    return valeurs;
}

void decouper(const QString& ligne, QStringList& champs, bool base1)
{
    const QStringList parties = ligne.split(QLatin1Char(';'));
    if (parties.size() < 2)
        return;
    champs.clear();
    champs.reserve(parties.size());
    for (qsizetype i = 0; i < parties.size(); ++i)
        champs.append(base1 && i == 0 ? QString() : parties[i].trimmed());
}

} // namespace

QString Reparer_Ligne_CSV(const QString& ligne)
{
    QString l = ligne;
    if (!l.contains(QLatin1Char(';')) && l.contains(QLatin1Char(','))) {
        const qsizetype q1 = l.indexOf(QLatin1Char('"'));
        if (q1 < 0) {
            l.replace(QLatin1Char(','), QLatin1Char(';'));
        } else {
            // Only the first quoted section keeps its commas; an opening
            // quote without a closing one protects the rest of the line.
            const qsizetype q2 = l.indexOf(QLatin1Char('"'), q1 + 1);
            QString avant = l.left(q1);
            const QString dedans = q2 < 0 ? l.mid(q1 + 1) : l.mid(q1 + 1, q2 - q1 - 1);
            QString apres = q2 < 0 ? QString() : l.mid(q2 + 1);
            avant.replace(QLatin1Char(','), QLatin1Char(';'));
            apres.replace(QLatin1Char(','), QLatin1Char(';'));
            l = avant + dedans + apres;
        }
    }
    for (const NomValeur& t : tables().Traductions)
        if (!t.Nom.isEmpty())
            l.replace(t.Nom, t.Valeur, Qt::CaseSensitive);
    return l;
}

bool Lire_Ligne_CSV(textlines::LineReader& lecteur, QString& ligne)
{
    QByteArray octets;
    if (!lecteur.next(octets))
        return false;
    ligne = Reparer_Ligne_CSV(Cp1252::decode(octets));
    return true;
}

void Colonnes_CSV(const QString& entete, QList<DefinitionCSV>& colonnes)
{
    const QStringList champs = entete.split(QLatin1Char(';'));
    if (champs.size() < 2)
        return;
    colonnes.clear();
    colonnes.reserve(champs.size());
    for (const QString& c : champs)
        colonnes.append(Definition_Outil(c.trimmed()));
}

void Decouper_Ligne(const QString& ligne, QStringList& champs)
{
    decouper(ligne, champs, false);
}

void Decouper_Ligne_Base1(const QString& ligne, QStringList& champs)
{
    decouper(ligne, champs, true);
}

int Ligne_Vers_Outil(const QList<DefinitionCSV>& colonnes, QStringList valeurs, const QString& texteType)
{
    valeurs = completer(std::move(valeurs), colonnes.size());
    ToolListe& lib = model::library();
    Cutter nouveau;
    nouveau.AssemblyOnly = 0;
    nouveau.NbCutPara = 1;
    nouveau.Param.resize(1);
    // Appended first: a row that fails half-way leaves what was mapped.
    const int index = lib.addListedCutter(std::move(nouveau));
    Cutter& c = lib.Cutters[index];
    if (!texteType.isEmpty())
        typerOutil(c, Valeur_Par_Texte(texteType, Table::TOOL_TYPE).Code);
    const auto& actions = actionsOutil();
    for (qsizetype i = 0; i < colonnes.size(); ++i) {
        const DefinitionCSV& d = colonnes[i];
        if (d.Cle.isEmpty())
            continue;
        const auto it = actions.constFind(d.Cle);
        if (it == actions.constEnd()) {
            ModuleGeneral::Message_Statut(QStringLiteral("Keyword inconnu pour Outil CSV :") + d.Colonne);
            continue;
        }
        // at(): the row's list is shared with the caller's, and [] would copy it for each row.
        (*it)(c, c.Param[1], Cellule{valeurs.at(i), d});
    }
    return index;
}

bool Colonne_De_Jeu(const QString& cle)
{
    return cle.startsWith(QLatin1String("TOOL_DEFINITION_CUTPARA_"));
}

Identite_Lignes::Identite_Lignes(const QList<DefinitionCSV>& colonnes)
{
    // The columns that name a tool: without a value in one of them two rows
    // alike may be two tools of one make, and are never taken for one.
    static const QStringList noms = {QStringLiteral("TOOL_DEFINITION_IDENT"), QStringLiteral("TOOL_DEFINITION_IDN"),
                                     QStringLiteral("TOOL_DEFINITION_REF_FABRICANT"),
                                     QStringLiteral("ASSM_DEFINITION_IDENT")};
    roles.reserve(size_t(colonnes.size()));
    for (const DefinitionCSV& d : colonnes) {
        if (Colonne_De_Jeu(d.Cle))
            roles.push_back(Role::Jeu);
        else if (d.Cle == QLatin1String("TOOL_DEFINITION_NUMBER"))
            roles.push_back(Role::Numero);
        else
            roles.push_back(noms.contains(d.Cle) ? Role::Nom : Role::Valeur);
    }
    for (const bool nommantes : {true, false})
        for (size_t i = 0; i < roles.size(); ++i)
            if (roles[i] != Role::Jeu && (roles[i] != Role::Valeur) == nommantes)
                comparees.push_back(i);
}

namespace {
QStringView valeurEn(const QStringList& valeurs, size_t i)
{
    return qsizetype(i) < valeurs.size() ? QStringView(valeurs.at(qsizetype(i))) : QStringView();
}
} // namespace

bool Identite_Lignes::nommee(const QStringList& valeurs) const
{
    for (size_t i = 0; i < roles.size(); ++i) {
        const Role r = roles[i];
        if (r == Role::Jeu || r == Role::Valeur)
            continue;
        const QStringView v = valeurEn(valeurs, i);
        if (!v.trimmed().isEmpty() && (r == Role::Nom || Nombre_CSV(v) != 0))
            return true;
    }
    return false;
}

QString Identite_Lignes::operator()(const QStringList& valeurs) const
{
    // A row named by none of its naming columns has no identity: told
    // before the row is joined.
    if (!nommee(valeurs))
        return QString();
    // Columns without a definition count too: what the file tells apart
    // there stays apart. No field holds a ";": the values joined by it are
    // the row as read.
    qsizetype taille = 0;
    for (size_t i = 0; i < roles.size(); ++i)
        if (roles[i] != Role::Jeu)
            taille += valeurEn(valeurs, i).size() + 1;
    QString identite;
    identite.reserve(taille);
    bool premiere = true;
    for (size_t i = 0; i < roles.size(); ++i) {
        if (roles[i] == Role::Jeu)
            continue;
        if (!premiere)
            identite += QLatin1Char(';');
        premiere = false;
        identite += valeurEn(valeurs, i);
    }
    return identite;
}

bool Identite_Lignes::autre(const QStringList& coupee, const QStringList& precedente) const
{
    for (const size_t i : comparees)
        if (qsizetype(i) + 1 < coupee.size() && valeurEn(coupee, i) != valeurEn(precedente, i))
            return true;
    return false;
}

bool Identite_Lignes::memes(const QStringList& a, const QStringList& b, bool separateurs) const
{
    if (!separateurs) {
        for (const size_t i : comparees)
            if (valeurEn(a, i) != valeurEn(b, i))
                return false;
        return true;
    }
    bool pareilles = true;
    bool separateur = false;
    for (const size_t i : comparees) {
        const QStringView va = valeurEn(a, i);
        const QStringView vb = valeurEn(b, i);
        pareilles = pareilles && va == vb;
        separateur = separateur || va.contains(QLatin1Char(';')) || vb.contains(QLatin1Char(';'));
    }
    // Alike column by column, the joined texts are alike; unlike, they are
    // unlike too unless a value holds a ";" (a name, in the export): only
    // then are the texts joined and compared.
    if (pareilles || !separateur)
        return pareilles;
    return (*this)(a) == (*this)(b);
}

void Ligne_Vers_Jeu(const QList<DefinitionCSV>& colonnes, QStringList valeurs, Cutter& c)
{
    valeurs = completer(std::move(valeurs), colonnes.size());
    // Past sets that a count lower than the array hides are dropped, as the
    // cutter's other writers drop them.
    c.Param.resize(std::max(0, std::min(c.NbCutPara, c.Param.count())));
    c.NbCutPara = c.Param.append(CutParam{});
    CutParam& p = c.Param[c.NbCutPara];
    // Only the set's columns: the others are those of the row that made the cutter.
    Cutter autre;
    const auto& actions = actionsOutil();
    for (qsizetype i = 0; i < colonnes.size(); ++i) {
        const DefinitionCSV& d = colonnes[i];
        if (!Colonne_De_Jeu(d.Cle))
            continue;
        if (const auto it = actions.constFind(d.Cle); it != actions.constEnd())
            (*it)(autre, p, Cellule{valeurs.at(i), d});
    }
}

int Ligne_Vers_Composant(const QList<DefinitionCSV>& colonnes, QStringList valeurs, const QString& texteType)
{
    valeurs = completer(std::move(valeurs), colonnes.size());
    ToolListe& lib = model::library();
    Holder nouveau;
    nouveau.AssemblyOnly = 0;
    const int index = lib.addListedHolder(std::move(nouveau));
    Holder& h = lib.Holders[index];
    typerComposant(h, texteType.isEmpty() ? 1 : Valeur_Par_Texte(texteType, Table::HOLDER_TYPE).Code);
    const auto& actions = actionsComposant();
    for (qsizetype i = 0; i < colonnes.size(); ++i) {
        const DefinitionCSV& d = colonnes[i];
        if (d.Cle.isEmpty())
            continue;
        const auto it = actions.constFind(d.Cle);
        if (it == actions.constEnd()) {
            ModuleGeneral::Message_Statut(QStringLiteral("Keyword inconnu pour Holder CSV :") + d.Colonne);
            continue;
        }
        (*it)(h, Cellule{valeurs.at(i), d});
    }
    return index;
}

void Completer_Outil_CSV(Cutter& c)
{
    const auto limiterRayon = [&c] {
        if (c.CornerRad > c.Diameter / 2)
            c.CornerRad = c.Diameter / 2;
    };
    const auto limiterNoyau = [&c] {
        if (c.CoreDiam > c.Diameter - 2 * c.CornerRad)
            c.CoreDiam = 0.8f * c.Diameter - 2 * c.CornerRad;
    };
    switch (c.NumType) {
    case 2:
        limiterRayon();
        limiterNoyau();
        break;
    case 3:
        limiterRayon();
        if (c.CoreDiam > c.PointDiam) {
            ui::msgBox(Ressource::Lire_Texte(1311));
            c.CoreDiam = 0.8f * c.PointDiam;
        }
        break;
    case 14:
        limiterRayon();
        if (c.CornerRad > c.CutEdgeLen / 2)
            c.CornerRad = c.CutEdgeLen / 2;
        limiterNoyau();
        break;
    default:
        break;
    }
    if (c.RotDir.isEmpty())
        c.RotDir = QStringLiteral("R");
    if (c.PlungeAng == 0)
        c.PlungeAng = 90;
    if (c.ShankDiam > c.Diameter && c.NbProfil == 0) {
        // A cutter shorter than its cutting edge would get a body starting
        // below its tip: the shoulder is then at the tip.
        const float h = c.Length >= 2 * c.CutEdgeLen ? c.CutEdgeLen : qMax(0.0f, c.Length - c.CutEdgeLen);
        const float haut = c.TotalLen - c.CutEdgeLen;
        const std::pair<float, float> points[] = {
            {0, 0}, {c.Diameter / 2, 0}, {c.ShankDiam / 2, h}, {c.ShankDiam / 2, haut}, {0, haut}};
        c.Profil.clear();
        for (const auto& [x, y] : points)
            c.Profil.append(ProfilPoint{x, y, QStringLiteral("C"), {}, {}});
        c.NbProfil = c.Profil.count();
    }
}

} // namespace LECTURE_CSV_GENERIQUE
