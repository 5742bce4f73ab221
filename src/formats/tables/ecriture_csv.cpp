// The generic CSV export: one data line per cutting-data set, each column
// written from the field its key names, divided by the column's factor.

#include "formats/tables/ecriture_csv.h"

#include "core/basregistry.h"
#include "core/cp1252.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "cutting/gestion_conditions_usinage.h"
#include "formats/tables/lecture_csv_generique_champs.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/library.h"
#include "model/longueur_sortie.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>

namespace ECRITURE_CSV {

using namespace LECTURE_CSV_GENERIQUE;

namespace {

QString& entete()
{
    static QString e;
    return e;
}

// What one line is written from: the cutter and its set, and for an assembly
// line the assembly and its combined component.
struct Contexte {
    const Cutter& c;
    const CutParam& p;
    const Tool* t;
    const ComposantCombine* combine;
    const DefinitionCSV& colonne;

    double facteur() const { return double(colonne.Facteur); }
    QString divise(float v) const { return vb::CStr(float(double(v) / facteur())); }
    QString diviseLong(int v) const { return vb::CStr(double(v) / facteur()); }
    // Whole counts go through single precision, as the other scaled values.
    QString diviseEntier(int v) const { return vb::CStr(float(double(v) / facteur())); }
};

// A text of the library as one field: a ";" would shift the following
// columns when the file is read again, a line break would end the line.
QString texte(const QString& valeur, const Contexte& x)
{
    QString v = valeur;
    v.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (v.contains(QLatin1Char(';'))) {
        v.replace(QLatin1Char(';'), QLatin1Char(','));
        ModuleGeneral::Message_Statut(Ressource::Lire_Texte(20323).arg(x.colonne.Colonne, x.t ? x.t->Ident : x.c.Ident));
    }
    return v;
}

using Champ = std::function<QString(const Contexte&)>;

template <typename M, typename F>
void inserer(QHash<QString, Champ>& champs, Champs::Table<M> t, F fabrique)
{
    for (const auto& e : t)
        champs.insert(QLatin1String(e.first), fabrique(e.second));
}

// Fields that an assembly line takes from the assembly, a cutter line from the cutter.
Champ outilOuAssemblage(QString Cutter::*c, QString Tool::*t)
{
    return [c, t](const Contexte& x) { return texte(x.t ? x.t->*t : x.c.*c, x); };
}

const QHash<QString, Champ>& champs()
{
    static const QHash<QString, Champ> table = [] {
        QHash<QString, Champ> a;
        inserer(a, Champs::TextesOutil(), [](QString Cutter::*m) -> Champ {
            return [m](const Contexte& x) { return texte(x.c.*m, x); };
        });
        a.insert(QStringLiteral("TOOL_DEFINITION_IDENT"), outilOuAssemblage(&Cutter::Ident, &Tool::Ident));
        a.insert(QStringLiteral("TOOL_DEFINITION_ORIGINEFOLDER"),
                 outilOuAssemblage(&Cutter::OrigineFolder, &Tool::OrigineFolder));
        a.insert(QStringLiteral("TOOL_DEFINITION_ORIGINALFILE"),
                 outilOuAssemblage(&Cutter::OriginalFile, &Tool::OriginalFile));
        inserer(a, Champs::SansFacteurOutil(),
                [](float Cutter::*m) -> Champ { return [m](const Contexte& x) { return vb::CStr(x.c.*m); }; });
        inserer(a, Champs::EntiersOutil(),
                [](int Cutter::*m) -> Champ { return [m](const Contexte& x) { return x.diviseEntier(x.c.*m); }; });
        inserer(a, Champs::ReelsOutil(),
                [](float Cutter::*m) -> Champ { return [m](const Contexte& x) { return x.divise(x.c.*m); }; });
        // In an assembly's line the cutter stands out of that assembly's
        // stack: by the out length of the one rule every stack writer
        // follows, which a length typed again or a stored out length may
        // make other than the cutter's own.
        a.insert(QStringLiteral("TOOL_DEFINITION_LENGTH"), [](const Contexte& x) {
            return x.divise(x.t ? model::Longueur_Sortie(Librairie(), *x.t) : x.c.Length);
        });
        inserer(a, Champs::CouplageHautOutil(),
                [](float Coupling::*m) -> Champ { return [m](const Contexte& x) { return x.divise(x.c.CpUp.*m); }; });
        inserer(a, Champs::TextesCoupe(),
                [](QString CutParam::*m) -> Champ { return [m](const Contexte& x) { return texte(x.p.*m, x); }; });
        inserer(a, Champs::ReelsCoupe(),
                [](float CutParam::*m) -> Champ { return [m](const Contexte& x) { return x.divise(x.p.*m); }; });
        inserer(a, Champs::LongsCoupe(),
                [](int CutParam::*m) -> Champ { return [m](const Contexte& x) { return x.diviseLong(x.p.*m); }; });
        a.insert(QStringLiteral("TOOL_DEFINITION_NUMBER"), [](const Contexte& x) { return x.diviseLong(x.c.Number); });

        a.insert(QStringLiteral("TOOL_DEFINITION_TYP"), [](const Contexte& x) {
            // The reader types the cutter by the entry of the text: a keyword
            // of two codes (SPECIALCUTTER is also that of a cutter without a
            // type, code 0) is written as the entry of the cutter's own code,
            // so that the same code comes back.
            const ValeurCSV v = Valeur_Par_Mot(x.c.Type, Table::TOOL_TYPE);
            if (!v.Texte.isEmpty() && v.Code != x.c.NumType) {
                const ValeurCSV propre = Valeur_Par_Code(x.c.NumType, Table::TOOL_TYPE);
                if (!propre.Texte.isEmpty())
                    return propre.Texte;
            }
            return v.Texte;
        });
        a.insert(QStringLiteral("TOOL_DEFINITION_SERIE"),
                 [](const Contexte& x) { return Valeur_Par_Code(x.c.Series, Table::SERIE).Texte; });
        a.insert(QStringLiteral("TOOL_DEFINITION_TYPE_COUPE"),
                 [](const Contexte& x) { return Valeur_Par_Code(x.c.EdgeType, Table::COUPE).Texte; });
        a.insert(QStringLiteral("TOOL_DEFINITION_TYPE_TOOL"),
                 [](const Contexte& x) { return Valeur_Par_Code(x.c.TypeTool, Table::UTILISATION).Texte; });
        a.insert(QStringLiteral("TOOL_DEFINITION_ROTDIR"),
                 [](const Contexte& x) { return Valeur_Par_Mot(x.c.RotDir, Table::ROTATION).Texte; });
        a.insert(QStringLiteral("TOOL_DEFINITION_COUPLINGUP_TYP"), [](const Contexte& x) { return texte(x.c.CpUp.Type, x); });
        a.insert(QStringLiteral("TOOL_DEFINITION_COUPLINGUP_TYPNAME"),
                 [](const Contexte& x) { return texte(x.c.CpUp.Name, x); });
        a.insert(QStringLiteral("TOOL_DEFINITION_CUTPARA_TYPEOFUSE"),
                 [](const Contexte& x) { return Valeur_Par_Code(x.p.TypeOfUse, Table::MODE_EBAUCHE).Texte; });
        a.insert(QStringLiteral("TOOL_DEFINITION_CUTPARA_AUTOSTEP"),
                 [](const Contexte& x) { return Valeur_Par_Code(x.p.AutoStep, Table::MODE_EBAUCHE).Texte; });
        a.insert(QStringLiteral("TOOL_DEFINITION_CUTPARA_LUBRIF"),
                 [](const Contexte& x) { return Valeur_Par_Code(x.p.Lub, Table::LUBRIF).Texte; });
        a.insert(QStringLiteral("TOOL_DEFINITION_CUTPARA_VALIDE"), [](const Contexte& x) { return vb::CStr(x.p.Valide); });
        a.insert(QStringLiteral("TOOL_DEFINITION_CUTPARA_COMMENT"), [](const Contexte& x) {
            // Line breaks as the two characters the import turns back into CR LF.
            QString v = x.p.Comment;
            v.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
            v.replace(QLatin1Char('\r'), QStringLiteral("\\n"));
            v.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
            return texte(v, x);
        });
        a.insert(QStringLiteral("TOOL_DEFINITION_MILL_DRILL_LATHE"), [](const Contexte& x) { return vb::CStr(x.c.TypeTool); });
        a.insert(QStringLiteral("TOOL_DEFINITION_MILL_DRILL_LATHE_STR"),
                 [](const Contexte& x) { return AA_Module_Conversion::Texte_TypeTool(x.c.TypeTool); });

        // The assembly columns: an assembly line's own values, a cutter
        // line's where the cutter has them.
        a.insert(QStringLiteral("ASSM_DEFINITION_IDENT"), outilOuAssemblage(&Cutter::Ident, &Tool::Ident));
        a.insert(QStringLiteral("ASSM_DEFINITION_REMARK"), outilOuAssemblage(&Cutter::Remark, &Tool::Remark));
        a.insert(QStringLiteral("ASSM_DEFINITION_WEIGHT"),
                 [](const Contexte& x) { return vb::CStr(x.t ? x.t->Weight : x.c.Weight); });
        a.insert(QStringLiteral("ASSM_DEFINITION_LENGTHTSET"),
                 [](const Contexte& x) { return x.t ? vb::CStr(x.t->LengthTset) : QString(); });
        // The stack, the out length and the gauge length by the one rule
        // every stack writer follows, so that the three columns add up (a
        // stored out length or stack length that is not the components'
        // would give the reader of the file another tool than the machine's).
        using Longueur = float (*)(const ToolListe&, const Tool&);
        const std::pair<const char*, Longueur> longueurs[] = {
            {"ASSM_DEFINITION_LENGTH",
             [](const ToolListe& l, const Tool& t) { return model::Longueur_Jauge(l, t, model::Longueur_Pile(l, t)); }},
            {"ASSM_DEFINITION_LENGTHTOOLHOLDER", &model::Longueur_Pile},
            {"ASSM_DEFINITION_LENGTHOUTPUT",
             [](const ToolListe& l, const Tool& t) { return model::Longueur_Sortie(l, t); }},
        };
        inserer(a, Champs::Table<Longueur>(longueurs), [](Longueur f) -> Champ {
            return [f](const Contexte& x) { return x.t ? vb::CStr(f(Librairie(), *x.t)) : QString(); };
        });
        a.insert(QStringLiteral("ASSM_DEFINITION_ORIGINALFILE"),
                 outilOuAssemblage(&Cutter::OriginalFile, &Tool::OriginalFile));
        a.insert(QStringLiteral("ASSM_DEFINITION_ORIGINEFOLDER"),
                 outilOuAssemblage(&Cutter::OrigineFolder, &Tool::OrigineFolder));
        const std::pair<const char*, QString ComposantCombine::*> combine[] = {
            {"ASSM_DEFINITION_COUPLINGUP_TYPNAME", &ComposantCombine::CouplageHaut},
            {"ASSM_DEFINITION_COUPLINGDN_TYPNAME", &ComposantCombine::CouplageBas},
            {"ASSM_DEFINITION_HOLDER", &ComposantCombine::Ident},
        };
        inserer(a, Champs::Table<QString ComposantCombine::*>(combine), [](QString ComposantCombine::*m) -> Champ {
            return [m](const Contexte& x) { return x.combine ? texte(x.combine->*m, x) : QString(); };
        });
        a.insert(QStringLiteral("ASSM_DEFINITION_TOOL"), [](const Contexte& x) { return texte(x.c.Ident, x); });
        return a;
    }();
    return table;
}

// Writes the line and returns its fields.
QStringList ligne(textlines::LineWriter& fichier, QList<DefinitionCSV>& colonnes, const Cutter& c, const CutParam& p,
                  const Tool* t, const ComposantCombine* combine)
{
    // A header that maps no column leaves nothing to write a line against.
    if (colonnes.isEmpty())
        throw vb::RuntimeError(vb::SubscriptOutOfRange, vb::ErrorDescription(vb::SubscriptOutOfRange));
    const auto& table = champs();
    QString l;
    QStringList champsLigne;
    champsLigne.reserve(colonnes.size());
    for (qsizetype i = 0; i < colonnes.size(); ++i) {
        DefinitionCSV& d = colonnes[i];
        if (d.Facteur == 0)
            d.Facteur = 1;
        QString valeur;
        if (!d.Cle.isEmpty()) {
            const auto it = table.constFind(d.Cle);
            if (it != table.constEnd())
                valeur = (*it)(Contexte{c, p, t, combine, d});
            else
                ModuleGeneral::Message_Statut((t ? QStringLiteral("Keyword inconnu pour Ecriture Assemblage CSV :")
                                                 : QStringLiteral("Keyword inconnu pour Ecriture Outil CSV :")) +
                                              d.Colonne);
        }
        // Appended in place: a line rebuilt for each field grows with the
        // square of its columns.
        if (i != 0)
            l += QLatin1Char(';');
        l += valeur;
        champsLigne << std::move(valeur);
    }
    fichier.line(Cp1252::encode(l));
    return champsLigne;
}

} // namespace

ComposantCombine Composant_Combine(const Tool& t)
{
    ComposantCombine r;
    const ToolListe& lib = model::library();
    QStringList noms;
    for (int k = 1; k <= t.NbHolder && k <= t.HolderList.count(); ++k) {
        const int h = t.HolderList[k];
        noms << (lib.Holders.valid(h) ? lib.Holders[h].Ident : QString());
    }
    r.Ident = noms.join(QLatin1Char('/'));
    const int n = qMin(t.NbHolder, t.HolderList.count());
    if (n >= 1) {
        if (lib.Holders.valid(t.HolderList[n]))
            r.CouplageHaut = lib.Holders[t.HolderList[n]].CpUp.Name;
        if (lib.Holders.valid(t.HolderList[1]))
            r.CouplageBas = lib.Holders[t.HolderList[1]].CpDn.Name;
    }
    return r;
}

const QString& Entete_Export()
{
    return entete();
}

void Ecrire_Entete(textlines::LineWriter& fichier)
{
    entete() = basRegistry::ReadIniStringLong(QStringLiteral("OUTPUT"), QStringLiteral("HEADER"), Fichier_Definition_CSV());
    fichier.line(Cp1252::encode(entete()));
}

QString Ajouter_Champ(const QString& ligne, const QString& valeur, bool premier)
{
    return premier ? valeur : ligne + QLatin1Char(';') + valeur;
}

void Ligne_Outil_CSV(textlines::LineWriter& fichier, QList<DefinitionCSV>& colonnes, const Cutter& c,
                     const CutParam& p)
{
    ligne(fichier, colonnes, c, p, nullptr, nullptr);
}

void Ligne_Assemblage_CSV(textlines::LineWriter& fichier, QList<DefinitionCSV>& colonnes, const Cutter& c,
                          const CutParam& p, const Tool& t, const ComposantCombine& combine)
{
    ligne(fichier, colonnes, c, p, &t, &combine);
}

namespace {
// Elements whose lines the reader takes for more sets of the element before.
constexpr int TexteFusionnes = 22690;
// Values without a column in the header, named per element.
constexpr int TexteUnites = 23241;
constexpr int TexteAngles = 23242;
constexpr int TextePlongees = 23243;
constexpr int TexteNumeros = 23244;
// Sets that come back otherwise: feeds without a column, values the
// reader's completion works out again.
constexpr int TexteJeuxRelus = 23245;

// One case the file could not carry: counted, and noted in the log.
void perte(int& compteur, int texte, const QString& ident)
{
    ModuleGeneral::Compter_Perte(compteur, QStringLiteral("CSV"), texte, ident);
}

// The lines of one element against the identities the reader tells tools
// by: whether its first line is one with the last line of the element
// before (it would come back within it), and whether a line of it is not
// one with the line before it (its sets would come back as several tools).
struct LignesElement {
    explicit LignesElement(const Identite_Lignes& i) : identite(i) {}
    const Identite_Lignes& identite;
    QStringList precedente; // the line last written, and whether it is named
    bool precedenteNommee = false;
    int nombre = 0; // lines of the element written
    bool fusionne = false;
    bool coupe = false;

    void commencer()
    {
        nombre = 0;
        fusionne = false;
        coupe = false;
    }
    void ajouter(QStringList champs)
    {
        const bool nommee = identite.nommee(champs);
        const bool meme = nommee && precedenteNommee && identite.memes(champs, precedente, true);
        if (nombre == 0)
            fusionne = meme;
        else if (!meme)
            coupe = true;
        ++nombre;
        precedente = std::move(champs);
        precedenteNommee = nommee;
    }
    void conclure(Pertes& pertes, const QString& ident) const
    {
        if (fusionne) {
            perte(pertes.fusionnes, TexteFusionnes, ident);
            pertes.nomsFusionnes << ident;
        }
        if (coupe)
            perte(pertes.plusieursJeux, 21531, ident);
    }
};

bool proche(double a, double b) { return std::fabs(a - b) <= std::max(2e-3, 1e-4 * std::fabs(a)); }

// A set as the reader gives it back: the values the header has a column
// for, completed as the reader completes a set of a line. "" when it comes
// back as it is, else what changes ("Vc 157.08 -> 157.1, F2 333 -> 1000").
QString jeuRelu(const Cutter& c, const CutParam& p, const QSet<QString>& cles)
{
    const auto a = [&cles](const QString& cle) { return cles.contains(QStringLiteral("TOOL_DEFINITION_CUTPARA_") + cle); };
    CutParam q;
    if (a(QStringLiteral("VC")))
        q.Vc = p.Vc;
    if (a(QStringLiteral("FZ")))
        q.Fz = p.Fz;
    if (a(QStringLiteral("SPEED")))
        q.S = p.S;
    for (int n = 1; n <= 6; ++n)
        if (a(QStringLiteral("FEED%1").arg(n)))
            q.Fn(n) = p.Fn(n);
    for (int n = 2; n <= 4; ++n)
        if (a(QStringLiteral("PC_F%1").arg(n)))
            q.Pc_Fn(n) = p.Pc_Fn(n);
    Gestion_Conditions_usinage::Calcul_Conditions_Coupe(c, q, -1, -1);
    QStringList d;
    const auto w = [&d](const QString& quoi, double x, double y) {
        if (x != 0 && !proche(x, y))
            d << QStringLiteral("%1 %2 -> %3").arg(quoi).arg(x).arg(y);
    };
    w(QStringLiteral("Vc"), p.Vc, q.Vc);
    w(QStringLiteral("fz"), p.Fz, q.Fz);
    w(QStringLiteral("S"), p.S, q.S);
    for (int n = 1; n <= 6; ++n)
        w(QStringLiteral("F%1").arg(n), p.Fn(n), q.Fn(n));
    for (int n = 2; n <= 6; ++n)
        w(QStringLiteral("F%1/F1").arg(n), p.Pc_Fn(n), q.Pc_Fn(n));
    return d.join(QStringLiteral(", "));
}

// The values of an element written that do not come back from its lines:
// each named under its kind's count with what it was. `numero`: the
// element's number (an assembly's line carries its cutter's); `jeux`: its
// sets in the order of its lines.
void nommerValeurs(Pertes& pertes, const QSet<QString>& cles, const QString& ident, const Cutter& c, int numero,
                   const QList<const CutParam*>& jeux)
{
    const auto sans = [&cles](const char* cle) { return !cles.contains(QLatin1String(cle)); };
    const auto nommer = [&ident](int& compte, QStringList& noms, int texte, const QString& valeur) {
        const QString ligne = ident + QStringLiteral(" : ") + valeur;
        perte(compte, texte, ligne);
        noms << ligne;
    };
    if (!c.Unit.trimmed().isEmpty() && sans("TOOL_DEFINITION_UNIT"))
        nommer(pertes.unites, pertes.nomsUnites, TexteUnites, c.Unit.trimmed());
    if (c.PointAng != 0 && sans("TOOL_DEFINITION_POINTANG"))
        nommer(pertes.angles, pertes.nomsAngles, TexteAngles, vb::CStr(c.PointAng));
    // No plunge angle and a straight one are one: the reader gives 90.
    if (c.PlungeAng != 0 && c.PlungeAng != 90 && sans("TOOL_DEFINITION_PLUNGEANG"))
        nommer(pertes.plongees, pertes.nomsPlongees, TextePlongees, vb::CStr(c.PlungeAng) + QStringLiteral(" -> 90"));
    if (numero != 0 && (sans("TOOL_DEFINITION_NUMBER") || numero != c.Number))
        nommer(pertes.numeros, pertes.nomsNumeros, TexteNumeros,
               QString::number(numero) + QStringLiteral(" -> ") +
                   (sans("TOOL_DEFINITION_NUMBER") ? QStringLiteral("0") : QString::number(c.Number)));
    QStringList relus;
    for (qsizetype k = 0; k < jeux.size(); ++k) {
        const QString d = jeuRelu(c, *jeux[k], cles);
        if (!d.isEmpty())
            relus << QStringLiteral("%1 %2").arg(k + 1).arg(d);
    }
    if (!relus.isEmpty())
        nommer(pertes.jeuxRelus, pertes.nomsJeuxRelus, TexteJeuxRelus, relus.join(QStringLiteral("; ")));
}

} // namespace

Pertes& Pertes_Ecriture()
{
    static Pertes p;
    return p;
}

int Export_CSV(const QString& path, int mode)
{
    Pertes& pertes = Pertes_Ecriture();
    pertes = Pertes();
    int elementsEcrits = 0;
    // The fields a line has no place for, counted per element written.
    const auto compter = [&](const QString& ident, const QString& remarque, const QString& idn) {
        if (!remarque.trimmed().isEmpty())
            perte(pertes.remarques, 21101, ident);
        if (!idn.trimmed().isEmpty())
            perte(pertes.idn, 21105, ident);
    };
    Assurer_Definition_CSV(Fichier_Definition_CSV());
    ModuleGeneral::FichierEnCours() = path;
    const ToolListe& lib = model::library();
    textlines::LineWriter fichier;
    try {
        Ecrire_Entete(fichier);
        QList<DefinitionCSV> colonnes;
        Colonnes_CSV(entete(), colonnes);
        const Identite_Lignes identiteLigne(colonnes);
        // The values of a cutter written that the header's columns leave out
        // (the header is the user's: only what it lacks is lost).
        QSet<QString> cles;
        for (const DefinitionCSV& d : std::as_const(colonnes))
            cles.insert(d.Cle);
        const auto sans = [&cles](const char* cle) { return !cles.contains(QLatin1String(cle)); };
        // (Unit, point and plunge angles, number and the sets' feeds are
        // named per element: nommerValeurs.)
        const auto valeursSansColonne = [&](const Cutter& c) {
            for (int k = 1; k <= c.NbCutPara && k <= c.Param.count(); ++k) {
                const CutParam& p = c.Param[k];
                if ((!p.Comment.trimmed().isEmpty() && sans("TOOL_DEFINITION_CUTPARA_COMMENT")) ||
                    (!p.CutMaterial.trimmed().isEmpty() && sans("TOOL_DEFINITION_CUTPARA_CUTMATERIAL")) ||
                    (!p.WorkGroup.trimmed().isEmpty() && sans("TOOL_DEFINITION_CUTPARA_WORKGROUP")))
                    return true;
            }
            return false;
        };
        // The reader takes a line for one more set of the element of the
        // line before when both have one identity (Identite_Lignes): an
        // element's sets come back as one tool when their lines share a
        // name, and an element whose lines are those of the element before
        // comes back within it.
        // The lines are compared as they are written, each with the line
        // before: the last line of the element before, and within the element.
        LignesElement lignes(identiteLigne);
        const auto setsOutil = [&](const Cutter& c) {
            lignes.commencer();
            for (int k = 1; k <= c.NbCutPara && k <= c.Param.count(); ++k)
                lignes.ajouter(ligne(fichier, colonnes, c, c.Param[k], nullptr, nullptr));
            if (lignes.nombre == 0) {
                perte(pertes.sansJeux, 21150, c.Ident);
                pertes.nomsSansJeux << c.Ident;
                return;
            }
            compter(c.Ident, c.Remark, c.IDN);
            QList<const CutParam*> jeux;
            for (int k = 1; k <= c.NbCutPara && k <= c.Param.count(); ++k)
                jeux << &c.Param[k];
            nommerValeurs(pertes, cles, c.Ident, c, c.Number, jeux);
            ++elementsEcrits;
            lignes.conclure(pertes, c.Ident);
            if (valeursSansColonne(c))
                perte(pertes.colonnes, 21533, c.Ident);
            if (c.NbProfil > 0)
                perte(pertes.contours, 21534, c.Ident);
            if ((c.Pitch != 0 && sans("TOOL_DEFINITION_PITCH")) ||
                (!c.ThreadType.trimmed().isEmpty() && sans("TOOL_DEFINITION_THREADTYPE")))
                perte(pertes.filetages, 21502, c.Ident);
            // The reader leaves a length without its column at 0 (a setting
            // length of 0 stands for the length).
            if (c.UseableLen != 0 && sans("TOOL_DEFINITION_USEABLELEN"))
                perte(pertes.utiles, 21586, c.Ident);
            if (c.SettingLen != 0 && c.SettingLen != c.Length && sans("TOOL_DEFINITION_SETTINGLEN"))
                perte(pertes.reglages, 21574, c.Ident);
            model::Emporte e;
            e.typeTournage = true;
            e.jeux = true;
            e.vitesse = !sans("TOOL_DEFINITION_CUTPARA_SPEED");
            model::compterDetails(pertes.autres, c, e);
        };
        if (mode == 0) {
            if (lib.Cutters.valid(lib.Sel_Tool))
                setsOutil(lib.Cutters[lib.Sel_Tool]);
        } else {
            const int total = std::max(0, lib.NB_Tool_Ind) + std::max(0, lib.NB_Assm);
            int fait = 0;
            for (int i = 1; i <= lib.NB_Tool_Ind && i <= lib.Tool_Ind.count(); ++i) {
                ModuleGeneral::Avancement(++fait, total);
                const int n = lib.Tool_Ind[i];
                if (lib.Cutters.valid(n) && lib.Cutters[n].Hidden == 0)
                    setsOutil(lib.Cutters[n]);
            }
            for (int i = 1; i <= lib.NB_Assm && i <= lib.Tools.count(); ++i) {
                ModuleGeneral::Avancement(++fait, total);
                const Tool& t = lib.Tools[i];
                if (t.Hidden != 0)
                    continue;
                if (!lib.Cutters.valid(t.CutterIndex)) {
                    perte(pertes.sansFraise, 21109, t.Ident);
                    pertes.nomsSansFraise << t.Ident;
                    continue;
                }
                const Cutter& c = lib.Cutters[t.CutterIndex];
                const ComposantCombine combine = Composant_Combine(t);
                lignes.commencer();
                for (int k = 1; k <= t.NbCutPara && k <= t.Param.count(); ++k)
                    lignes.ajouter(ligne(fichier, colonnes, c, t.Param[k], &t, &combine));
                for (int k = 1; k <= c.NbCutPara && k <= c.Param.count(); ++k)
                    lignes.ajouter(ligne(fichier, colonnes, c, c.Param[k], &t, &combine));
                if (lignes.nombre == 0) {
                    perte(pertes.sansJeux, 21150, t.Ident);
                    pertes.nomsSansJeux << t.Ident;
                } else {
                    compter(t.Ident, t.Remark, t.IDN);
                    // Its lines: its own sets, then its cutter's.
                    QList<const CutParam*> jeux;
                    for (int k = 1; k <= t.NbCutPara && k <= t.Param.count(); ++k)
                        jeux << &t.Param[k];
                    for (int k = 1; k <= c.NbCutPara && k <= c.Param.count(); ++k)
                        jeux << &c.Param[k];
                    nommerValeurs(pertes, cles, t.Ident, c, t.Number, jeux);
                    ++elementsEcrits;
                    perte(pertes.assemblages, 21532, t.Ident);
                    pertes.nomsAssemblages << t.Ident;
                    lignes.conclure(pertes, t.Ident);
                }
            }
            for (int i = 1; i <= lib.NB_Comp_Ind && i <= lib.Comp_Ind.count(); ++i)
                if (lib.Holders.valid(lib.Comp_Ind[i]) && lib.Holders[lib.Comp_Ind[i]].Hidden == 0) {
                    perte(pertes.composants, 21108, lib.Holders[lib.Comp_Ind[i]].Ident);
                    pertes.nomsComposants << lib.Holders[lib.Comp_Ind[i]].Ident;
                }
        }
    } catch (const vb::RuntimeError& e) {
        ModuleGeneral::Message_Statut(QStringLiteral("Export_CSV : ") + e.description());
        return 4;
    }
    // The header line is written whatever follows: a library whose elements
    // have no cutting data gives the header alone, the table a user fills.
    // The box says that no line was written, and why.
    pertes.sansLigne = elementsEcrits == 0;
    QString erreur;
    if (!fichier.save(path, &erreur)) {
        ModuleGeneral::Message_Statut(QStringLiteral("Export_CSV : ") + erreur);
        return 4;
    }
    return 0;
}

QString Texte_Serie(int code)
{
    static const char* const noms[] = {"", "Extra-Courte", "Courte", "Mi-Longue", "Longue", "Extra-Longue"};
    return code >= 0 && code < 6 ? QString::fromUtf8(noms[code]) : QStringLiteral("Inconnue");
}

QString Texte_Lubrification(int code)
{
    static const char* const noms[] = {"",
                                       "Air Pulsé Central",
                                       "Lubrification Intérieure",
                                       "Intérieur MicroLub",
                                       "Air Pulsé Extérieur",
                                       "Lubrification Extérieure",
                                       "Micropulvérisation",
                                       "Int+Ext Air",
                                       "Int+Ext Arrosage",
                                       "Int+Ext MicroLub",
                                       "Aspiration"};
    if (code >= 0 && code <= 10)
        return QString::fromUtf8(noms[code]);
    if (code >= 11 && code <= 19)
        return QStringLiteral("Spécial %1").arg(code - 9);
    return QStringLiteral("Inconnue");
}

} // namespace ECRITURE_CSV
