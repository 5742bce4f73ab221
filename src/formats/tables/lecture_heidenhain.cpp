#include "formats/tables/lecture_heidenhain.h"

#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/assemblage.h"
#include "model/compte_rendu_lecture.h"
#include "model/fonction_recherche.h"
#include "model/library.h"
#include "model/magasin.h"

#include <QDateTime>
#include <QFileInfo>
#include <cmath>
#include <vector>

namespace LECTURE_HEIDENHAIN {

namespace {

// T numbers beyond this are not a controller's tool numbers; they would size
// the pocket list without limit.
constexpr int NumeroMax = 9999;

// A value rounded to a 16-bit integer (halves to even); 0 when it does not fit.
int arrondi(double v)
{
    if (!std::isfinite(v) || v <= -32768.5 || v >= 32767.5)
        return 0;
    return vb::CInt(v);
}

// The leading number of a cell as a 16-bit integer (0 when it does not fit).
// Tables written on a controller set to a decimal comma keep their decimals.
int entier(const QString& cellule) { return arrondi(Fonction::Val_Virgule(cellule)); }

float reel(const QString& cellule)
{
    const double v = Fonction::Val_Virgule(cellule);
    if (!std::isfinite(v) || std::fabs(v) > 3.4e38)
        return 0;
    return static_cast<float>(v);
}

// Whether the keyword found at index i (0-based) starts a word of the header.
bool debutMot(const QString& entete, qsizetype i)
{
    return i == 0 || entete.at(i - 1) == QLatin1Char(' ');
}

// The 1-based position where the keyword starts a word of the header; the
// keyword without its trailing blanks also counts when it ends the line.
int position(const QString& entete, QLatin1String mot)
{
    if (mot.isEmpty())
        return 0;
    for (qsizetype i = entete.indexOf(mot); i >= 0; i = entete.indexOf(mot, i + 1))
        if (debutMot(entete, i))
            return static_cast<int>(i) + 1;
    QLatin1String nu = mot;
    while (nu.endsWith(QLatin1Char(' ')))
        nu.chop(1);
    if (nu.size() == mot.size())
        return 0;
    qsizetype longueur = entete.size();
    while (longueur > 0 && entete.at(longueur - 1) == QLatin1Char(' '))
        --longueur;
    if (!QStringView(entete).left(longueur).endsWith(nu))
        return 0;
    const qsizetype i = longueur - nu.size();
    return debutMot(entete, i) ? static_cast<int>(i) + 1 : 0;
}

// The current date and time as the machine table keeps them.
void horodater(Magasin& m)
{
    const QDateTime t = QDateTime::currentDateTime();
    m.Date = t.toString(QStringLiteral("dd/MM/yyyy"));
    m.Time = t.toString(QStringLiteral("HH:mm:ss"));
}

// What a read changed in the assemblies it matched, to be given back when the
// table turns out not to be read.
struct NumeroAvant {
    int assemblage;
    int Number;
    float LengthTset;
};

// Step 7 of a row: the pocket linked to the assembly of its name.
bool associer(Tset& p, int n, std::vector<NumeroAvant>& avant)
{
    p.Correspondance = 0;
    p.Adresse = Fonction_Recherche::Trouve_Assemblage(p.Ident, p.Folder);
    ToolListe& lib = model::library();
    if (p.Adresse <= 0 || !lib.Tools.valid(p.Adresse))
        return false;
    p.Correspondance = 2;
    Tool& t = lib.Tools[p.Adresse];
    avant.push_back({p.Adresse, t.Number, t.LengthTset});
    t.Number = n;
    t.LengthTset = p.L;
    return true;
}

// The first basic holder whose length leaves room for the cutter and whose
// lower coupling clamps the diameter; 0 when none.
int porteOutil(float longueurMax, float diametre)
{
    const ToolListe& lib = model::library();
    const int nb = std::min(lib.NB_Comp, lib.Holders.count());
    for (int i = 1; i <= nb; ++i) {
        const Holder& h = lib.Holders[i];
        if (h.NumTyp == 1 && h.Length <= longueurMax && h.CpDn.MinDiam <= diametre && diametre <= h.CpDn.MaxDiam)
            return i;
    }
    return 0;
}

} // namespace

const std::array<MotCleToolT, NbColonnes>& Mots_Cles_Tool_T()
{
    using L = QLatin1String;
    static const std::array<MotCleToolT, NbColonnes> t = {{
        {L("T       "), L()},     {L("NAME  "), L()},      {L("L       "), L()},    {L("R       "), L()},
        {L("R2       "), L()},    {L("DL       "), L()},   {L("DR      "), L()},    {L("DR2      "), L()},
        {L("TL "), L()},          {L("RT  "), L()},        {L("TIME1"), L()},       {L("TIME2"), L()},
        {L("CUR_TIME"), L("CUR.TIME")},                     {L("TYP"), L()},         {L("DOC"), L()},
        {L("PLC      "), L()},    {L("LCUTS"), L()},       {L("ANGLE"), L()},       {L("CUT "), L("CUT. ")},
        {L("LTOL "), L()},        {L("RTOL "), L()},       {L("R2TOL "), L()},      {L("DIRECT "), L("DIRECT. ")},
        {L("R-OFFS "), L("TT:R-OFFS ")},                    {L("L-OFFS "), L("TT:L-OFFS ")},
        {L("LBREAK "), L()},      {L("RBREAK "), L()},     {L("NMAX "), L()},       {L("LIFTOFF "), L()},
        {L("TP_NO "), L()},       {L("T-ANGLE "), L()},    {L("LAST_USE "), L()},   {L("PTYP "), L()},
        {L("PLC-VAL "), L()},     {L("P1  "), L()},        {L("P2  "), L()},        {L("P3  "), L()},
        {L("P4  "), L()},         {L("P5  "), L()},        {L("P6  "), L()},        {L("P7  "), L()},
        {L("P8  "), L()},         {L("AFC  "), L()},       {L("ACC "), L()},        {L("PITCH "), L()},
        {L("AFC-LOAD "), L()},    {L("AFC-OVLD1 "), L()},  {L("AFC-OVLD2 "), L()},  {L("KINEMATIC "), L()},
        {L("DR2TABLE "), L()},    {L("OVRTIME "), L()},    {L("TWIN_NUM "), L()},   {L("TMAT "), L()},
        {L("CDT "), L()},         {L("CAL_OF1 "), L("CAL-OF1 ")},                   {L("CAL_OF2 "), L("CAL-OF2 ")},
        {L("CAL_ANG "), L("CAL-ANG ")},
    }};
    return t;
}

ColonnesToolT Lecture_Entete_Colonnes(const QString& entete)
{
    ColonnesToolT c{};
    const auto& mots = Mots_Cles_Tool_T();
    for (int i = 0; i < NbColonnes; ++i) {
        // The writer's spelling first: "TT:R-OFFS" holds "R-OFFS".
        c[static_cast<size_t>(i)] = position(entete, mots[static_cast<size_t>(i)].ecrit);
        if (c[static_cast<size_t>(i)] == 0)
            c[static_cast<size_t>(i)] = position(entete, mots[static_cast<size_t>(i)].mot);
    }
    return c;
}

QString Valeur_Colonne(int position, const QString& ligne)
{
    if (position < 1 || position > ligne.size())
        return QString();
    const qsizetype debut = position - 1;
    if (ligne.at(debut) == QLatin1Char(' '))
        return QString();
    const qsizetype fin = ligne.indexOf(QLatin1Char(' '), debut);
    return fin < 0 ? ligne.mid(debut) : ligne.mid(debut, fin - debut);
}

Tset Lecture_Ligne_Tool_T(const QString& ligne, const ColonnesToolT& c)
{
    Tset t;
    const auto v = [&](Colonne k) { return Valeur_Colonne(c[static_cast<size_t>(k)], ligne); };
    t.Number = entier(v(C_T));
    t.Name = v(C_NAME);
    t.Ident = t.Name;
    t.L = reel(v(C_L));
    t.R = reel(v(C_R));
    t.R2 = reel(v(C_R2));
    t.DL = reel(v(C_DL));
    t.DR = reel(v(C_DR));
    t.DR2 = reel(v(C_DR2));
    t.TL = v(C_TL);
    t.TIME1 = entier(v(C_TIME1));
    t.TIME2 = entier(v(C_TIME2));
    t.CURTIME = entier(v(C_CUR_TIME));
    t.TYP = entier(v(C_TYP));
    t.DOC = v(C_DOC);
    t.LCUTS = reel(v(C_LCUTS));
    t.Angle = reel(v(C_ANGLE));
    t.CUT = reel(v(C_CUT));
    t.LTOL = reel(v(C_LTOL));
    t.RTOL = reel(v(C_RTOL));
    t.DIRECT = v(C_DIRECT);
    t.R_OFFS = reel(v(C_R_OFFS));
    t.L_OFFS = reel(v(C_L_OFFS));
    t.LBREAK = reel(v(C_LBREAK));
    t.RBREAK = reel(v(C_RBREAK));
    t.NMAX = entier(v(C_NMAX));
    t.LIFTOFF = v(C_LIFTOFF);
    t.T_ANGLE = reel(v(C_T_ANGLE));
    t.PTYP = entier(v(C_PTYP));
    t.PLC_VAL = reel(v(C_PLC_VAL));
    t.AFC = v(C_AFC);
    t.PITCH = entier(v(C_PITCH));
    t.KINEMATIC = v(C_KINEMATIC);
    t.TwinNumber = entier(v(C_TWIN_NUM));
    t.TMAT = v(C_TMAT);
    t.CDT = v(C_CDT);
    t.CAL_OF1 = reel(v(C_CAL_OF1));
    t.CAL_OF2 = reel(v(C_CAL_OF2));
    t.CAL_ANG = reel(v(C_CAL_ANG));
    return t;
}

QString Type_Outil_Heidenhain(int typ)
{
    switch (typ) {
    case 21: return QStringLiteral("TOUCHPROBE");
    case 0: case 5: case 10: case 14: case 99: return QStringLiteral("ENDCUTTER");
    default:
        ModuleGeneral::Message_Statut(QStringLiteral("Type heindenhain TOOL.T inconnu : ") + QString::number(typ));
        return QStringLiteral("ENDCUTTER");
    }
}

bool Creation_Assemblage_Tset(Tset& p)
{
    // A row without a name could never be found again: every read would add
    // one more assembly for it.
    if (p.Ident.isEmpty() || (p.L <= 0 && p.R <= 0))
        return false;
    ToolListe& lib = model::library();
    Cutter c;
    c.Unit = QStringLiteral("MM");
    c.TotalLen = p.L / 2;
    c.Ident = p.Ident.isEmpty() ? p.Name : p.Ident;
    c.Diameter = 2 * p.R;
    c.ShankDiam = c.Diameter;
    c.CornerRad = p.R2;
    c.Type = Type_Outil_Heidenhain(p.TYP);
    c.Pitch = static_cast<float>(p.PITCH);
    c.PointAng = p.T_ANGLE;
    c.PlungeAng = p.Angle;
    c.EdgeNr = arrondi(p.CUT);
    c.CutEdgeLen = p.LCUTS != 0 ? p.LCUTS : c.TotalLen * 0.25f;
    c.RotDir = p.DIRECT == QLatin1String("-") ? QStringLiteral("R") : QStringLiteral("L");
    c.Length = c.CutEdgeLen * 1.1f;
    c.NumType = AA_Module_Conversion::Code_Type_Outil(c.Type);
    c.CutMat = p.TMAT;
    p.NumTyp = c.NumType;
    const int holder = porteOutil(p.L - c.Length, c.Diameter);
    lib.NB_Tool = lib.Cutters.append(c);

    Tool t;
    t.Unit = QStringLiteral("MM");
    t.Length = p.L;
    t.Ident = p.Ident;
    t.CutterIndex = lib.NB_Tool;
    t.NumType = c.NumType;
    if (holder > 0) {
        const float lh = lib.Holders[holder].Length;
        t.NbHolder = 1;
        t.HolderList.append(holder);
        t.LengthToolHolder = lh;
        t.LengthOutPut = p.L - lh;
    }
    lib.NB_Assm = lib.Tools.append(t);
    return true;
}

int Lecture_Tool_T(const QString& path, int creation)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return 1;
    Magasin& m = MagasinCourant();
    ToolListe& lib = model::library();
    QByteArray data;
    QString erreur;
    if (!textlines::readFile(path, data, &erreur)) {
        ModuleGeneral::Message_Statut(QStringLiteral("ERROR Lecture_Tool_T ") + path + QStringLiteral(" : ") + erreur);
        return 4;
    }
    // Given back when the file turns out to hold no tool table, or one the
    // read does not take (no "[END]" line): a read reported as failed
    // leaves the library and both magazines as they were.
    const Magasin ancien = m;
    const model::ComptesLibrairie comptes = model::Noter_Comptes();
    const QString ancienNom = lib.Tset_Name;
    std::vector<NumeroAvant> numerosAvant;
    m.viderPoches();

    textlines::LineReader lignes(std::move(data));
    ModuleGeneral::LignesIgnorees ignorees;
    QByteArrayView brute;
    QString ligne;
    ColonnesToolT colonnes{};
    // 0 before the "BEGIN" line, 1 the header comes next, 2 rows.
    int etat = 0;
    int plusHaut = 0;
    bool fin = false;
    while (lignes.next(brute)) {
        AA_Module_Conversion::Nettoie_Ligne_Cp1252(brute, ligne);
        if (etat == 1) {
            // Cells start where their keywords start: the header keeps its blanks.
            QString entete;
            AA_Module_Conversion::Decode_Ligne_Cp1252(brute, entete);
            colonnes = Lecture_Entete_Colonnes(entete);
            etat = 2;
            continue;
        }
        if (ligne.startsWith(QLatin1String("BEGIN"))) {
            horodater(m);
            m.Numero = 1;
            m.Version = QStringLiteral("1");
            m.Nom = ligne.section(QLatin1Char(' '), 1, 1);
            lib.Tset_Name = m.Nom;
            etat = 1;
            continue;
        }
        if (ligne == QLatin1String("[END]")) {
            fin = true;
            break;
        }
        if (etat != 2 || ligne.isEmpty())
            continue;
        QString rangee;
        AA_Module_Conversion::Decode_Ligne_Cp1252(brute, rangee);
        Tset p = Lecture_Ligne_Tool_T(rangee, colonnes);
        // T is checked before it sizes the pocket list.
        const double t = Fonction::Val_Virgule(Valeur_Colonne(colonnes[C_T], rangee));
        const int n = std::isfinite(t) && std::fabs(t) < 1e6 ? vb::CLng(t) : -1;
        if (n < 0 || n > NumeroMax) {
            ignorees.noter(lignes.lineNumber(), Ressource::MyLoadResString(20421).arg(Valeur_Colonne(colonnes[C_T], rangee),
                                                                                      QString::number(NumeroMax)));
            continue;
        }
        p.Number = n;
        if (n > plusHaut) {
            plusHaut = n;
            m.Poches.resize(n);
            m.NbPoche = n;
        }
        m.NbPlace = n;
        if (!associer(p, n, numerosAvant) && creation == 1 && vb::Round(p.L) != 0 && Creation_Assemblage_Tset(p))
            associer(p, n, numerosAvant);
        m.Poches[n] = p;
    }
    // A file without a "BEGIN" line is no tool table: the library and the
    // machine keep their magazines, and the caller is told.
    if (etat == 0) {
        m = ancien;
        CompteRendu::Signaler(path);
        return 0;
    }
    if (!fin || plusHaut == 0) {
        m = ancien;
        model::Revenir_Aux_Comptes(comptes);
        for (auto i = numerosAvant.rbegin(); i != numerosAvant.rend(); ++i) {
            // Assemblies the read created are gone already.
            if (!lib.Tools.valid(i->assemblage))
                continue;
            Tool& t = lib.Tools[i->assemblage];
            t.Number = i->Number;
            t.LengthTset = i->LengthTset;
        }
        lib.Tset_Name = ancienNom;
        // The caller says the table is not read; the rows left out go to the log.
        ignorees.conclure(path, false);
        return 0;
    }
    ignorees.conclure(path);
    lib.NB_Tset = m.NbPoche;
    lib.Tsets = m.Poches;
    Assemblage::Signale_Modification();
    return plusHaut;
}

} // namespace LECTURE_HEIDENHAIN
