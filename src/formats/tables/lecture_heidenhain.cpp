#include "formats/tables/lecture_heidenhain.h"
#include "formats/tables/ecriture_heidenhain.h"

#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/assemblage.h"
#include "model/compte_rendu_lecture.h"
#include "model/fonction_recherche.h"
#include "model/library.h"
#include "model/magasin.h"

#include <QDateTime>
#include <QDir>
#include <QSet>
#include <QFileInfo>
#include <cmath>
#include <vector>

namespace LECTURE_HEIDENHAIN {

namespace {

// T numbers beyond this are not a controller's tool numbers; they would size
// the pocket list without limit. The writer keeps to the same limit.
using ECRITURE_HEIDENHAIN::NumeroMax;

// The closing box: file, rows read, pockets filled, rows left out; and the
// assemblies made for the rows without one.
constexpr int TexteBilan = 21730;
constexpr int TexteAssemblagesCrees = 21731;
constexpr int TextePlacesTable = 22554;

// A value rounded to a 16-bit integer (halves to even); 0 when it does not fit.
int arrondi(double v)
{
    if (!std::isfinite(v) || v <= -32768.5 || v >= 32767.5)
        return 0;
    return vb::CInt(v);
}

// A number cell read whole (tables written on a controller set to a decimal
// comma keep their decimals); a lone "-" is the controller's "no value". A
// cell that is not wholly a number, or beyond its field, stays 0 and is
// named in `refus`.
Fonction::Nombre_Lu cellule(const QString& texte, bool simple)
{
    if (texte == QLatin1String("-"))
        return {};
    return simple ? Fonction::Lire_Nombre_Simple(texte) : Fonction::Lire_Nombre_Entier(texte);
}

void refuser(std::vector<CelluleRefusee>* refus, Colonne k, const QString& texte, const Fonction::Nombre_Lu& lu)
{
    if (refus)
        refus->push_back({k, texte, lu});
}

int entier(const QString& texte, Colonne k, std::vector<CelluleRefusee>* refus)
{
    Fonction::Nombre_Lu lu = cellule(texte, false);
    if (lu.ok() && (lu.valeur <= -32768.5 || lu.valeur >= 32767.5))
        lu.etat = Fonction::Nombre_Lu::Hors_Limites;
    if (lu.etat == Fonction::Nombre_Lu::Vide)
        return 0;
    if (!lu.ok()) {
        refuser(refus, k, texte, lu);
        return 0;
    }
    return arrondi(lu.valeur);
}

float reel(const QString& texte, Colonne k, std::vector<CelluleRefusee>* refus)
{
    const Fonction::Nombre_Lu lu = cellule(texte, true);
    if (lu.etat == Fonction::Nombre_Lu::Vide)
        return 0;
    if (!lu.ok()) {
        refuser(refus, k, texte, lu);
        return 0;
    }
    return static_cast<float>(lu.valeur);
}

// The direction of rotation as the controller writes it, "-" (M3, the usual
// right-hand cutter) or "+" (M4). Programming stations write it as a number,
// -1 or 1: read as the sign it stands for, never as a third value that
// would make every cutter left-hand.
QString sensRotation(const QString& texte)
{
    const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Simple(texte);
    if (lu.ok() && lu.valeur != 0)
        return lu.valeur < 0 ? QStringLiteral("-") : QStringLiteral("+");
    return texte;
}

// The keyword of a column as the report names it.
QString nomColonne(Colonne k)
{
    return QString(Mots_Cles_Tool_T()[static_cast<size_t>(k)].mot).trimmed();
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

Tset Lecture_Ligne_Tool_T(const QString& ligne, const ColonnesToolT& c, std::vector<CelluleRefusee>* refus)
{
    Tset t;
    const auto v = [&](Colonne k) { return Valeur_Colonne(c[static_cast<size_t>(k)], ligne); };
    const auto e = [&](Colonne k) { return entier(v(k), k, refus); };
    const auto r = [&](Colonne k) { return reel(v(k), k, refus); };
    // T is checked by the reader before it sizes the pocket list.
    t.Number = entier(v(C_T), C_T, nullptr);
    t.Name = v(C_NAME);
    t.Ident = t.Name;
    t.L = r(C_L);
    t.R = r(C_R);
    t.R2 = r(C_R2);
    t.DL = r(C_DL);
    t.DR = r(C_DR);
    t.DR2 = r(C_DR2);
    t.TL = v(C_TL);
    t.TIME1 = e(C_TIME1);
    t.TIME2 = e(C_TIME2);
    t.CURTIME = e(C_CUR_TIME);
    t.TYP = e(C_TYP);
    t.DOC = v(C_DOC);
    t.LCUTS = r(C_LCUTS);
    t.Angle = r(C_ANGLE);
    t.CUT = r(C_CUT);
    t.LTOL = r(C_LTOL);
    t.RTOL = r(C_RTOL);
    t.DIRECT = sensRotation(v(C_DIRECT));
    t.R_OFFS = r(C_R_OFFS);
    t.L_OFFS = r(C_L_OFFS);
    t.LBREAK = r(C_LBREAK);
    t.RBREAK = r(C_RBREAK);
    t.NMAX = e(C_NMAX);
    t.LIFTOFF = v(C_LIFTOFF);
    t.T_ANGLE = r(C_T_ANGLE);
    t.PTYP = e(C_PTYP);
    t.PLC_VAL = r(C_PLC_VAL);
    t.AFC = v(C_AFC);
    t.PITCH = e(C_PITCH);
    t.KINEMATIC = v(C_KINEMATIC);
    t.TwinNumber = e(C_TWIN_NUM);
    t.TMAT = v(C_TMAT);
    t.CDT = v(C_CDT);
    t.CAL_OF1 = r(C_CAL_OF1);
    t.CAL_OF2 = r(C_CAL_OF2);
    t.CAL_ANG = r(C_CAL_ANG);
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
    int ligneFin = 0;
    QStringList indexes;   // the index tools left out, "253.1 (253)"
    QStringList apresFin;  // the rows after an "[END]" line, by their T (or line)
    QStringList details;   // the first number cells left out, as the box tells them
    // What the closing box tells: the rows of the table, the rows left out
    // whole (a T out of range, an index tool, a row after "[END]"), the
    // pockets filled and the assemblies made for rows without one.
    int lignesLues = 0;
    int lignesLaissees = 0;
    QSet<int> pochesFaites;
    int assemblagesCrees = 0;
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
        if (fin) {
            // What a table holds after its end is no row of it: a second
            // table pasted after the first, or rows an editor left there.
            if (!ligne.isEmpty() && ligne != QLatin1String("[END]")) {
                QString rangee;
                AA_Module_Conversion::Decode_Ligne_Cp1252(brute, rangee);
                const QString t = Valeur_Colonne(colonnes[C_T], rangee);
                apresFin << (t.isEmpty() || etat != 2 ? Ressource::MyLoadResString(21655).arg(lignes.lineNumber()) : t);
            }
            continue;
        }
        if (ligne == QLatin1String("[END]")) {
            fin = true;
            ligneFin = lignes.lineNumber();
            continue;
        }
        if (etat != 2 || ligne.isEmpty())
            continue;
        ++lignesLues;
        QString rangee;
        AA_Module_Conversion::Decode_Ligne_Cp1252(brute, rangee);
        std::vector<CelluleRefusee> refus;
        Tset p = Lecture_Ligne_Tool_T(rangee, colonnes, &refus);
        // A row with cells left out counts once, with all of them.
        QStringList messages;
        for (const CelluleRefusee& r : refus) {
            messages << Fonction::Message_Nombre_Refuse(r.lu, path, lignes.lineNumber(), nomColonne(r.colonne), r.texte);
            if (details.size() < ModuleGeneral::LignesIgnorees::PremieresMax)
                details << messages.last();
        }
        if (!messages.isEmpty())
            ignorees.noter(lignes.lineNumber(), messages.join(QStringLiteral(" | ")));
        // T is checked before it sizes the pocket list.
        const QString texteT = Valeur_Colonne(colonnes[C_T], rangee);
        const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Entier(texteT);
        const double t = lu.ok() ? lu.valeur : -1;
        const int n = std::isfinite(t) && std::fabs(t) < 1e6 ? vb::CLng(t) : -1;
        if (n < 0 || n > NumeroMax) {
            ignorees.noter(lignes.lineNumber(), Ressource::MyLoadResString(20421).arg(texteT, QString::number(NumeroMax)));
            ++lignesLaissees;
            continue;
        }
        // An index tool ("253.1": another tool on the data of tool 253) has
        // no pocket of its own in the magazine; taken for its base tool it
        // would replace it.
        if (t != std::trunc(t)) {
            const QString base = QString::number(std::trunc(t), 'f', 0);
            indexes << texteT.trimmed() + QStringLiteral(" (") + base + QLatin1Char(')');
            ModuleGeneral::Message_Statut(Ressource::MyLoadResString(21653).arg(
                path, QString::number(lignes.lineNumber()), texteT.trimmed(), base));
            ++lignesLaissees;
            continue;
        }
        p.Number = n;
        if (n > plusHaut) {
            plusHaut = n;
            m.Poches.resize(n);
            m.NbPoche = n;
        }
        m.NbPlace = n;
        if (!associer(p, n, numerosAvant) && creation == 1 && vb::Round(p.L) != 0 && Creation_Assemblage_Tset(p)) {
            ++assemblagesCrees;
            associer(p, n, numerosAvant);
        }
        m.Poches[n] = p;
        // Row 0 is the control's zero tool, kept in slot 0: no pocket of the magazine.
        if (n > 0)
            pochesFaites.insert(n);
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
        // A table without its "[END]" line stops before its end: told as
        // cut, with nothing of it kept.
        if (!fin)
            CompteRendu::Couper(path, lignes.lineNumber());
        // The caller says the table is not read; the rows left out go to the log.
        ignorees.conclure(path, false);
        return 0;
    }
    // The read ends with one box, as every import: the file, the rows read,
    // the pockets filled and the rows left out; then what was left out (the
    // lines and the first cells refused, the index tools, the rows after
    // the end).
    lignesLaissees += int(apresFin.size());
    QStringList boite;
    boite << Ressource::MyLoadResString(TexteBilan).arg(QDir::toNativeSeparators(path)).arg(lignesLues)
                 .arg(pochesFaites.size()).arg(lignesLaissees);
    if (assemblagesCrees > 0)
        boite << Ressource::MyLoadResString(TexteAssemblagesCrees).arg(assemblagesCrees);
    // The table numbers tools, it has no places: the magazine takes a place
    // per number up to the highest, which is more than the magazine written
    // when tool numbers are not its places. Said when places stay empty.
    int occupees = 0;
    for (int i = 1; i <= std::min(m.NbPoche, int(m.Poches.count())); ++i)
        if (!m.Poches[i].Name.isEmpty())
            ++occupees;
    if (occupees < m.NbPoche)
        boite << QString() << Ressource::MyLoadResString(TextePlacesTable).arg(m.NbPoche).arg(occupees);
    ignorees.conclure(path, false);
    if (ignorees.nombre() > 0)
        boite << QString() << ignorees.message(path) +
                                  (details.isEmpty() ? QString()
                                                     : QStringLiteral("\r\n\r\n") + details.join(QStringLiteral("\r\n")));
    if (!indexes.isEmpty())
        boite << QString() << Ressource::MyLoadResString(21654).arg(path, indexes.join(QStringLiteral(", ")));
    if (!apresFin.isEmpty()) {
        const QString m2 = Ressource::MyLoadResString(21656).arg(path, QString::number(ligneFin),
                                                                 QString::number(apresFin.size()),
                                                                 apresFin.join(QStringLiteral(", ")));
        ModuleGeneral::Message_Statut(m2);
        boite << QString() << m2;
    }
    const bool laisse = ignorees.nombre() > 0 || !indexes.isEmpty() || !apresFin.isEmpty();
    ui::msgBox(boite.join(QStringLiteral("\r\n")), ui::Buttons::Ok,
               laisse ? ui::Icon::Exclamation : ui::Icon::None);
    lib.NB_Tset = m.NbPoche;
    lib.Tsets = m.Poches;
    Assemblage::Signale_Modification();
    return plusHaut;
}

} // namespace LECTURE_HEIDENHAIN
