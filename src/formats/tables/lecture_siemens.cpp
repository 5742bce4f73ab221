#include "formats/tables/lecture_siemens.h"

#include "core/cp1252.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/assemblage_magasin.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"
#include "model/magasin.h"

#include <QFileInfo>
#include <QHash>
#include <cmath>

namespace LECTURE_SIEMENS {

namespace {

// Tool numbers and magazine places beyond this are not a magazine's.
constexpr int IndexMax = 9999;

const QString EnteteAttendue = QStringLiteral(";TOOL MAGAZIN ZEROPOINT");
// Why a file is no archive: empty, or its first line is not the header.
constexpr int TexteArchiveVide = 22357;
constexpr int TexteEnteteArchive = 22358;

// What a variable does to the machine table or the library's magazine.
enum class Action { Ignorer, TP1, TP2, DP1, DP3, DP6, DP7, DP11, DP12, DP15, DP24, DPNT, MPP6, Fin };

// The variables that are read.
struct VariableLue {
    const char* nom;
    Action action;
};
constexpr VariableLue VariablesLues[] = {
    {"$TC_TP1", Action::TP1},   {"$TC_TP2", Action::TP2},   {"$TC_DP1", Action::DP1},   {"$TC_DP3", Action::DP3},
    {"$TC_DP6", Action::DP6},   {"$TC_DP7", Action::DP7},   {"$TC_DP11", Action::DP11}, {"$TC_DP12", Action::DP12},
    {"$TC_DP15", Action::DP15}, {"$TC_DP24", Action::DP24}, {"$TC_DPNT", Action::DPNT}, {"$TC_MPP6", Action::MPP6},
    {"M30", Action::Fin},
};

// The variables that are accepted and left aside: a name alone (de = a = 0)
// or the names base+de .. base+a.
struct VariablesIgnorees {
    const char* base;
    int de;
    int a;
};
constexpr VariablesIgnorees Ignorees[] = {
    {"CHANDATA(1)", 0, 0},
    {"$A_TOOLMN", 0, 0}, {"$A_TOOLMLN", 0, 0}, {"$P_TOOLND", 0, 0}, {"$A_MYMN", 0, 0}, {"$A_MYMLN", 0, 0},
    {"$A_TOOLMTN", 0, 0}, {"$A_TOOLMTLN", 0, 0}, {"$A_MYMTN", 0, 0}, {"$A_MYMTLN", 0, 0},
    {";$A_TOOLMN", 0, 0}, {";$A_TOOLMLN", 0, 0}, {";$P_TOOLND", 0, 0}, {";$A_MYMN", 0, 0}, {";$A_MYMLN", 0, 0},
    {";$A_TOOLMTN", 0, 0}, {";$A_TOOLMTLN", 0, 0}, {";$A_MYMTN", 0, 0}, {";$A_MYMTLN", 0, 0},
    {"$TC_TP", 3, 11}, {"$TC_TP_PROTA", 0, 0}, {"$TC_TP_MAX_VELO", 0, 0}, {"$TC_TP_MAX_ACC", 0, 0},
    {"$TC_TPC", 1, 8},
    {"$TC_DP2", 0, 0}, {"$TC_DP4", 0, 0}, {"$TC_DP5", 0, 0}, {"$TC_DP", 8, 10}, {"$TC_DP13", 0, 0},
    {"$TC_DP14", 0, 0}, {"$TC_DP", 16, 23}, {"$TC_DP25", 0, 0}, {"$TC_DPH", 0, 0}, {"$TC_DPV", 0, 0},
    {"$TC_DPV", 3, 5}, {"$TC_DPVN", 3, 5}, {"$TC_DPC", 1, 6},
    {"$TC_MOP", 1, 6}, {"$TC_MOP11", 0, 0}, {"$TC_MOP13", 0, 0}, {"$TC_MOP15", 0, 0},
    {"$P_SETFR", 0, 0}, {"$P_UIFR", 0, 0},
};

const QHash<QString, Action>& variables()
{
    static const QHash<QString, Action> t = [] {
        QHash<QString, Action> h;
        for (const VariablesIgnorees& v : Ignorees) {
            if (v.de == 0) {
                h.insert(QString::fromLatin1(v.base), Action::Ignorer);
                continue;
            }
            for (int i = v.de; i <= v.a; ++i)
                h.insert(QString::fromLatin1(v.base) + QString::number(i), Action::Ignorer);
        }
        for (const VariableLue& v : VariablesLues)
            h.insert(QString::fromLatin1(v.nom), v.action);
        return h;
    }();
    return t;
}

// Siemens tool type -> the program's tool type code.
struct TypeSiemens {
    int siemens;
    int code;
};
constexpr TypeSiemens TypesSiemens[] = {
    {100, 23}, {110, 1}, {111, 6}, {220, 6}, {120, 2},  {121, 8},  {230, 8},  {140, 22}, {155, 3},
    {157, 26}, {200, 7}, {205, 24}, {210, 11}, {231, 21}, {240, 9}, {250, 10}, {700, 27}, {710, 16}, {711, 12},
};

// An index as written, rounded; far beyond any index kept inside int.
int indexArchive(const QString& texte)
{
    const double v = vb::Val(texte.trimmed());
    if (!(std::fabs(v) < 1e9))
        return v < 0 ? -1000000000 : 1000000000;
    return vb::CLng(v);
}

bool indexValide(int i) { return i >= 1 && i <= IndexMax; }

// One read of an archive.
struct Lecture {
    ToolListe& lib;
    Magasin& mag;
    QString nom;
    ModuleGeneral::LignesIgnorees ignorees;
    int numeroLigne = 0;
    QString ligne;
    int courant = 0; // the tool the edge lines describe
    ModuleGeneral::NombresFichier nombres{ignorees, nom};

    Lecture(ToolListe& l, Magasin& m, QString n) : lib(l), mag(m), nom(std::move(n)) {}

    // An edge value read whole (a comment after ";" set apart): one that is
    // not wholly a number, or that a Single cannot hold, is left out and
    // named with its line and variable.
    bool valeur(const LigneArchive& l, float& v)
    {
        const qsizetype commentaire = l.Valeur.indexOf(QLatin1Char(';'));
        const QStringView texte = QStringView(l.Valeur).left(commentaire < 0 ? l.Valeur.size() : commentaire);
        return nombres.simple(texte, v, numeroLigne,
                              QStringLiteral("%1[%2,%3]").arg(l.Nom).arg(l.Index1).arg(l.Index2));
    }

    void ignorer(const QString& raison) { ignorees.noter(numeroLigne, raison + ligne); }

    // The reading cannot go on: the line is logged, the caller returns 4.
    void arreter(const QString& raison)
    {
        ModuleGeneral::Message_Statut(QStringLiteral("Erreur lecture fichier archive Siemens ") + nom +
                                      QStringLiteral(" ligne ") + QString::number(numeroLigne) + QStringLiteral(" : ") +
                                      raison + QStringLiteral(" : ") + ligne);
    }

    // The pocket the current edge line fills; nullptr when the line is left out.
    Tset* pocheTranchant(const LigneArchive& l)
    {
        if (l.Index2 != 1) {
            // Only the first cutting edge describes the pocket: a second
            // edge must not overwrite the first one's values.
            ignorer(QStringLiteral("Tranchant autre que le premier (ligne ignorée) : "));
            return nullptr;
        }
        if (courant == 0 || !mag.Poches.valid(courant)) {
            ignorer(QStringLiteral("Valeur de tranchant sans outil décrit (ligne ignorée) : "));
            return nullptr;
        }
        return &mag.Poches[courant];
    }

    // false: the reading stops (result 4).
    bool appliquer(Action a, const LigneArchive& l)
    {
        switch (a) {
        case Action::Ignorer:
        case Action::Fin:
            return true;
        case Action::TP1:
            if (!indexValide(l.Index1)) {
                ignorer(QStringLiteral("Numéro d'outil hors de 1 à 9999 (ligne ignorée) : "));
                return true;
            }
            if (l.Index1 > mag.NbPoche) {
                mag.Poches.resize(l.Index1);
                mag.NbPoche = mag.NbPlace = l.Index1;
                courant = l.Index1;
            }
            return true;
        case Action::TP2: {
            if (!indexValide(l.Index1)) {
                courant = 0;
                ignorer(QStringLiteral("Numéro d'outil hors de 1 à 9999 (ligne ignorée) : "));
                return true;
            }
            if (l.Index1 > mag.NbPoche) {
                arreter(QStringLiteral("outil non décrit par $TC_TP1"));
                return false;
            }
            courant = l.Index1;
            Tset& p = mag.Poches[courant];
            p.Number = courant;
            p.Ident = QString(l.Valeur).remove(QLatin1Char('"'));
            p.Name = p.Ident;
            return true;
        }
        case Action::MPP6:
            return placer(l);
        default:
            break;
        }
        Tset* p = pocheTranchant(l);
        if (!p)
            return true;
        // An empty or refused value reads 0, as an empty one always did.
        float v = 0;
        if (a != Action::DP1)
            valeur(l, v);
        switch (a) {
        case Action::DP1: p->NumTyp = Code_Type_Siemens(indexArchive(l.Valeur)); break;
        case Action::DP3: p->L = p->SettingLen = v; break;
        case Action::DP6: p->R = v; break;
        case Action::DP7: (p->NumTyp == 22 ? p->R_TIP : p->R2) = v; break;
        case Action::DP11: p->CH_ANGLE = v; break;
        case Action::DP12: p->DL = v; break;
        case Action::DP15: p->DR = v; break;
        case Action::DP24: p->T_ANGLE = v; break;
        case Action::DPNT: p->CUT = v; break;
        default: break;
        }
        return true;
    }

    // $TC_MPP6[magazine, place] = tool: the library's pocket of that place
    // becomes a copy of the tool's machine entry.
    bool placer(const LigneArchive& l)
    {
        const int place = l.Index2;
        if (!indexValide(place)) {
            ignorer(QStringLiteral("Emplacement magasin hors de 1 à 9999 (ligne ignorée) : "));
            return true;
        }
        const int outil = indexArchive(l.Valeur);
        if (outil < 0 || outil > mag.NbPoche) {
            arreter(QStringLiteral("emplacement occupé par un outil non décrit"));
            return false;
        }
        if (lib.Tsets.count() < place)
            lib.Tsets.resize(place);
        if (lib.NB_Tset < place)
            lib.NB_Tset = place;
        QString propriete = lib.Tsets[place].Property;
        if (propriete == QLatin1String("E") || propriete == QLatin1String("F"))
            propriete.clear();
        Tset copie = mag.Poches[outil];
        copie.Number = place;
        copie.Property = propriete;
        lib.Tsets[place] = copie;
        return true;
    }
};

} // namespace

LigneArchive Decoupe_Ligne_Archive(const QString& ligne)
{
    LigneArchive r;
    const qsizetype egal = ligne.indexOf(QLatin1Char('='));
    if (egal < 0) {
        r.Nom = ligne.trimmed();
        return r;
    }
    r.Valeur = ligne.mid(egal + 1).trimmed();
    // Only a "[" of the variable's side opens its indexes: a value may hold
    // brackets of its own.
    const QString gauche = ligne.left(egal);
    const qsizetype ouvre = gauche.indexOf(QLatin1Char('['));
    if (ouvre < 0) {
        r.Nom = gauche.trimmed();
        return r;
    }
    r.Nom = gauche.left(ouvre).trimmed();
    const qsizetype ferme = gauche.indexOf(QLatin1Char(']'), ouvre);
    const QString index = ferme < 0 ? gauche.mid(ouvre + 1) : gauche.mid(ouvre + 1, ferme - ouvre - 1);
    const qsizetype virgule = index.indexOf(QLatin1Char(','));
    if (virgule < 0) {
        r.Index1 = indexArchive(index);
    } else {
        r.Index1 = indexArchive(index.left(virgule));
        r.Index2 = indexArchive(index.mid(virgule + 1));
    }
    return r;
}

bool Lecture_Entete_Archive(const QString& ligne, EnteteArchive& entete)
{
    const QStringList champs = ligne.split(QLatin1Char(','));
    if (champs.size() < 2 || champs[0].trimmed() != EnteteAttendue)
        return false;
    for (qsizetype i = 1; i < champs.size(); ++i) {
        const QString cle = Fonction::Texte_Avant_Premier(champs[i], QStringLiteral("=")).trimmed();
        const QString valeur = champs[i].contains(QLatin1Char('='))
                                   ? Fonction::Texte_Apres_Premier(champs[i], QStringLiteral("=")).trimmed()
                                   : QString();
        const bool drapeau = vb::Val(valeur) != 0;
        if (cle == QLatin1String("VERSION"))
            entete.Version = valeur;
        else if (cle == QLatin1String("TYPE"))
            entete.Type = valeur;
        else if (cle == QLatin1String("TOOL"))
            entete.Tool = drapeau;
        else if (cle == QLatin1String("MAGAZIN"))
            entete.Magazin = drapeau;
        else if (cle == QLatin1String("NPV"))
            entete.NPV = drapeau;
        else if (cle == QLatin1String("BNPV"))
            entete.BNPV = drapeau;
        else if (cle == QLatin1String("CHAN"))
            entete.Chan = drapeau;
        else if (cle == QLatin1String("IS_METRIC"))
            entete.IsMetric = valeur;
        else
            ModuleGeneral::Message_Statut(
                QStringLiteral("Erreur relecture achive siement première ligne code inconnue ") + cle);
    }
    return true;
}

int Code_Type_Siemens(int typeSiemens)
{
    for (const TypeSiemens& t : TypesSiemens)
        if (t.siemens == typeSiemens)
            return t.code;
    ModuleGeneral::Message_Statut(QStringLiteral("Type relecture Siemens inconnue : ") + QString::number(typeSiemens));
    return 12;
}

int Lecture_Archive_Siemens(const QString& chemin)
{
    if (chemin.isEmpty() || !QFileInfo::exists(chemin))
        return 1;
    QByteArray octets;
    QString erreur;
    if (!textlines::readFile(chemin, octets, &erreur)) {
        ModuleGeneral::Message_Statut(QStringLiteral("Lecture fichier archive Siemens impossible : ") + chemin +
                                      (erreur.isEmpty() ? QString() : QStringLiteral(" (") + erreur + QLatin1Char(')')));
        CompteRendu::Noter_Cause(erreur.isEmpty() ? chemin : erreur);
        return 1;
    }
    return Lecture_Archive_Siemens_Octets(octets, chemin);
}

int Lecture_Archive_Siemens_Octets(const QByteArray& octets, const QString& nomFichier)
{
    textlines::LineReader lignes(octets);
    QByteArray brut;
    EnteteArchive entete;
    // A file that is no archive: the caller's box says why, with the line
    // the header was looked for in.
    if (!lignes.next(brut)) {
        CompteRendu::Noter_Cause(Ressource::MyLoadResString(TexteArchiveVide));
        return 2;
    }
    {
        QString premiere = Cp1252::decode(brut);
        AA_Module_Conversion::Nettoie_Ligne(premiere, 0);
        if (!Lecture_Entete_Archive(premiere, entete)) {
            const QString vue = Fonction::Extrait_Cite(premiere);
            CompteRendu::Noter_Cause(Ressource::MyLoadResString(TexteEnteteArchive).arg(EnteteAttendue, vue));
            return 2;
        }
    }
    Lecture L(model::library(), MagasinCourant(), nomFichier.isEmpty() ? QStringLiteral("archive") : nomFichier);
    // Each read replaces the machine table whole: nothing of a previous
    // magazine file may stay in it.
    L.mag = Magasin{};
    L.mag.Version = entete.Version;
    // The name from a Windows or a POSIX path alike.
    L.mag.Nom = Fonction::Decompose_Chemin(nomFichier, 2);
    L.mag.Numero = 1;
    L.mag.AddressMode = 1;
    L.lib.Tset_Name = L.mag.Nom;
    const QHash<QString, Action>& table = variables();
    while (lignes.next(brut)) {
        L.numeroLigne = lignes.lineNumber();
        L.ligne = Cp1252::decode(brut);
        AA_Module_Conversion::Nettoie_Ligne(L.ligne, 0);
        if (L.ligne.isEmpty())
            continue;
        const LigneArchive l = Decoupe_Ligne_Archive(L.ligne);
        const auto it = table.constFind(l.Nom);
        if (it == table.constEnd()) {
            ModuleGeneral::Message_Statut(QStringLiteral("Variable lecture fichier archive Siemens inconnue : ") + l.Nom);
            continue;
        }
        if (*it == Action::Fin)
            break;
        bool suite = false;
        try {
            suite = L.appliquer(*it, l);
        } catch (const vb::RuntimeError& e) {
            L.arreter(e.description());
        }
        if (!suite) {
            L.ignorees.conclure(L.nom, false);
            return 4;
        }
    }
    Assemblage::ValideTset();
    L.ignorees.conclure(L.nom, L.nombres.refus());
    return 0;
}

} // namespace LECTURE_SIEMENS
