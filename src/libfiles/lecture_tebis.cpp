/*
 * Reads a text tool library, line by line, into the shared library model. Each line is cleaned,
 * its keyword extracted, and L.niveau decides whether the file, the assembly or the element
 * routine takes it; opening lines change that level and END lines bring it back. Small helpers cut
 * names and values out of a line, and numbers pass through Nombre_TXF, which finds the current
 * reader through a static pointer, so LectureEnCours must be alive while lines are read. A fault
 * inside a line is thrown up to the read loop, which drops that line and continues. Once the loop
 * ends, travailFinal corrects cutters and completes cutting conditions over the whole library.
 */
#include "libfiles/lecture_tebis.h"

#include "core/commun_texte.h"
#include "core/cp1252.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "cutting/gestion_conditions_usinage.h"
#include "geometry/aa_module_conversion_profils.h"
#include "libfiles/aa_module_conversion_txf.h"
#include "libfiles/lecture_tebis_interne.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/compte_rendu_lecture.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/library.h"
#include "model/modulefolder.h"

#include <QFileInfo>
#include <QSet>

#include <cmath>

namespace LECTURE_TEBIS {

using namespace interne;

namespace {

QString sansGuillemets(QString t)
{
    t.remove(QLatin1Char('"'));
    return t;
}

QString sansQuotes(QString t)
{
    t.remove(QLatin1Char('\''));
    return t;
}

// Stands for a field the line does not have: it raises the subscript error, so the routine under
// way stops and the read loop leaves out the whole line.
[[noreturn]] void manque() { vb::Raise(vb::SubscriptOutOfRange); }

// Fields are numbered from 1 here, so part(parts, 1) is parts[0]. The reference points into the
// list and is valid only as long as the list is.
const QString& part(const QStringList& parts, int n)
{
    if (n < 1 || n > parts.size())
        manque();
    return parts[n - 1];
}

// A refused number counts as 0 and the rest of the line is still used, because the last argument
// is false; a missing field, by contrast, raises and loses the line. The limit 0 means a float
// field.
float nombre(const QStringList& parts, int n) { return float(Nombre_TXF(sansQuotes(part(parts, n)), 0, false)); }
// Same tolerance as nombre, but for whole-number fields: the range is checked against Limite16
// during a read, then vb::CInt does the rounding.
int entier(const QStringList& parts, int n)
{
    return vb::CInt(Nombre_TXF(sansQuotes(part(parts, n)), Limite16, false));
}

// The read under way, whose numbers are read whole (none: as vb::Val reads).
Lecteur*& lecteurEnCours()
{
    // Null outside a read. The free line routines take only the text of a line, so this pointer is
    // how their numbers reach the reader's notes, line number and keyword.
    static Lecteur* l = nullptr;
    return l;
}

QString nomPourMessage(const QString& nomFichier);
// Only leading blanks go; blanks at the end of the text are kept.
QString texteCoupe(const QStringList& parts, int n) { return Gauche_Nette(sansQuotes(part(parts, n))); }

// The line gives the ratios of feeds premier .. dernier in its own places, 0
// included: the set holds those feeds as given.
void avancesTenues(CutParam& p, int premier, int dernier)
{
    for (int k = premier; k <= dernier; ++k)
        p.tenirAvance(k);
}

// Needs TypeOfApplication to be filled already. Without it the use falls back to 1 and the
// strategy is left alone; motsEtapes, called afterwards, may still replace that 1.
void usageEtStrategie(CutParam& p)
{
    if (!p.TypeOfApplication.isEmpty()) {
        p.TypeOfUse = Gestion_Conditions_usinage::Mode_Operation(p.TypeOfApplication);
        p.TypeOfStrategy = Gestion_Conditions_usinage::Numero_Operation(p.TypeOfApplication);
    } else {
        p.TypeOfUse = 1;
    }
}

// Deduces the use from words found in WorkMat, and only when the line gives no application, so
// that an explicit application is never overridden.
void motsEtapes(CutParam& p)
{
    if (!p.TypeOfApplication.isEmpty() || p.WorkMat.isEmpty())
        return;
    static const struct {
        const char* mot;
        int usage;
    } mots[] = {{"ebauche", 0},         {"finition", 1},           {"semi-finition", 2},       {"roughing", 0},
                {"finishing", 1},       {"pre-finishing", 2},      {"zerspanung", 1},          {"mittlere-zerspanung", 2},
                {"mittlere zerspanung", 2}, {"grobzerspanung", 0}};
    const QString m = p.WorkMat.toLower();
    // The loop does not stop at the first hit: the last match wins, so the order of the table
    // matters. "semi-finition" first matches "finition" (1), then its own entry (2);
    // "grobzerspanung" first matches "zerspanung" (1), then ends at 0.
    for (const auto& e : mots)
        if (m.contains(QLatin1String(e.mot)))
            p.TypeOfUse = e.usage;
}

void quatreTextes(CutParam& p, const QStringList& parts)
{
    p.ToolMat = texteCoupe(parts, 1);
    p.WorkGroup = texteCoupe(parts, 2);
    p.TypeOfApplication = texteCoupe(parts, 3);
    p.WorkMat = texteCoupe(parts, 4);
}

// The fields drilling, deep drilling and turning lines open with: the four
// texts, then Fz and Vc.
CutParam quatreTextesFzVc(const QStringList& parts)
{
    CutParam p;
    quatreTextes(p, parts);
    p.Fz = nombre(parts, 5);
    p.Vc = nombre(parts, 6);
    return p;
}

} // namespace

// ---- Line routines -----------------------------------------------------------------------

namespace {

// The text up to the first separator outside double quotes (straight or
// curly quotes each open or close), as the first field of the line.
QStringView premierChamp(QStringView texte, QChar separateur)
{
    // A quote that is never closed hides every later separator, and the whole text is then
    // returned.
    bool dansGuillemets = false;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (c == QLatin1Char('"') || c == QChar(0x201C) || c == QChar(0x201D))
            dansGuillemets = !dansGuillemets;
        else if (c == separateur && !dansGuillemets)
            return texte.left(i);
    }
    return texte;
}

} // namespace

// The keyword ends at the first colon if one stands before the first apostrophe, otherwise at that
// apostrophe. "Tool: 'A:1'" gives TOOL and "End 'F1'" gives END. With neither mark the whole line
// becomes the keyword, a case niveauFichier handles for END lines.
void Mot_Cle_Ligne(const QString& ligne, QString& mot)
{
    // Every line goes through here: the word is found on views of the line
    // and written into the caller's string.
    const QStringView vue(ligne);
    const qsizetype apostrophe = vue.indexOf(QLatin1Char('\''));
    // Searching for the colon only before the apostrophe keeps a colon inside a quoted name from
    // being taken for the end of the keyword.
    const QStringView avant = apostrophe < 0 ? vue : vue.left(apostrophe);
    const QStringView brut = avant.indexOf(QLatin1Char(':')) >= 1 ? premierChamp(avant, QLatin1Char(':'))
                                                                  : premierChamp(vue, QLatin1Char('\''));
    const QStringView net = brut.trimmed();
    // The caller's buffer is reused only when no other string shares it and it is large enough;
    // this saves an allocation per line. The characters are then overwritten one by one, so the
    // uninitialised content is not read.
    if (mot.isDetached() && mot.capacity() >= net.size())
        mot.resize(net.size());
    else
        mot = QString(net.size(), Qt::Uninitialized);
    QChar* d = mot.data();
    for (qsizetype i = 0; i < net.size(); ++i) {
        const char16_t c = net[i].unicode();
        if (c >= 0x80) {
            mot = net.toString().toUpper(); // beyond ASCII: the full case rules
            return;
        }
        d[i] = QChar(c >= 'a' && c <= 'z' ? char16_t(c - 32) : c);
    }
}

QString Mot_Cle_Ligne(const QString& ligne)
{
    QString mot;
    Mot_Cle_Ligne(ligne, mot);
    return mot;
}

// Cuts at the last colon, so a value that itself holds colons keeps only its final piece. Values
// such as a time of day must use Texte_Apres_Premier instead. Without a colon the result is empty.
QString Texte_Apres_Deux_Points(const QString& ligne)
{
    const qsizetype i = ligne.lastIndexOf(QLatin1Char(':'));
    return i < 0 ? QString() : ligne.mid(i + 1);
}

QString Gauche_Nette(const QString& texte)
{
    qsizetype i = 0;
    while (i < texte.size() && texte[i].isSpace())
        ++i;
    return texte.mid(i);
}

// Without a colon the value is 0.
double Valeur_Ligne(const QString& ligne)
{
    const qsizetype i = ligne.lastIndexOf(QLatin1Char(':'));
    return i < 0 ? 0.0 : Nombre_TXF(QStringView(ligne).mid(i + 1));
}

// Outside a read the text goes straight to vb::CInt; during one, Nombre_TXF first checks the range
// and notes a fraction or a refusal with its line.
int Entier_Ligne(const QString& ligne)
{
    if (!lecteurEnCours())
        return vb::CInt(Texte_Apres_Deux_Points(ligne));
    // An empty value is a fault of the line, as it always was.
    const QString t = Texte_Apres_Deux_Points(ligne);
    // Nombre_TXF turns an empty text into 0, which would hide the fault, so the empty case is
    // handed to vb::CInt directly.
    if (t.trimmed().isEmpty())
        return vb::CInt(t);
    return vb::CInt(Nombre_TXF(t, Limite16));
}

// Takes the text between the first two apostrophes after the last colon. Without apostrophes the
// value comes back with its blanks, which is why callers trim it; without a closing one it runs to
// the end of the line.
QString Nom_Ligne(const QString& ligne)
{
    const QString t = Texte_Apres_Deux_Points(ligne);
    const qsizetype q = t.indexOf(QLatin1Char('\''));
    if (q < 0)
        return t;
    const qsizetype q2 = t.indexOf(QLatin1Char('\''), q + 1);
    return q2 < 0 ? t.mid(q + 1) : t.mid(q + 1, q2 - q - 1);
}

// Searches the whole line, not just the part after the colon, so a line without apostrophes comes
// back entire, keyword included. Double quotes are removed in each case.
QString Texte_Entre_Quotes(const QString& ligne)
{
    const qsizetype q = ligne.indexOf(QLatin1Char('\''));
    if (q < 0)
        return sansGuillemets(ligne);
    const qsizetype q2 = ligne.indexOf(QLatin1Char('\''), q + 1);
    return sansGuillemets(q2 < 0 ? ligne.mid(q + 1) : ligne.mid(q + 1, q2 - q - 1));
}

// Runs from the first apostrophe to the last, so a name may contain some itself: End 'D'10' gives
// D'10. With fewer than two apostrophes the result is empty.
QString Texte_Entre_Quotes_Extremes(const QString& ligne)
{
    const qsizetype q = ligne.indexOf(QLatin1Char('\''));
    const qsizetype q2 = ligne.lastIndexOf(QLatin1Char('\''));
    if (q < 0 || q2 <= q)
        return QString();
    return ligne.mid(q + 1, q2 - q - 1);
}

// Splits a name and a remark. For 'FR 10','rem' the mark "'," is at index 6: the left 7 characters
// give FR 10, and the text from index 8 gives rem. The first name needs its two apostrophes,
// otherwise it is empty; the second may come without.
void Couple_Noms_Ligne(const QString& ligne, QString& premier, QString& second)
{
    const QString t = Fonction::Texte_Apres_Premier(ligne, QStringLiteral(":")).trimmed();
    QString reste;
    // The quote and comma are looked for together so that a comma inside the first name does not
    // split it. Only when that pair is absent does the last comma of the value decide.
    const qsizetype paire = t.indexOf(QStringLiteral("',"));
    if (paire >= 0) {
        premier = Texte_Entre_Quotes_Extremes(t.left(paire + 1));
        reste = Gauche_Nette(t.mid(paire + 2));
    } else {
        const qsizetype virgule = t.lastIndexOf(QLatin1Char(','));
        // Without a comma the whole value is the first name.
        premier = Texte_Entre_Quotes_Extremes(virgule < 0 ? t : t.left(virgule));
        reste = virgule < 0 ? QString() : t.mid(virgule + 1);
    }
    second.clear();
    const qsizetype q2 = reste.lastIndexOf(QLatin1Char('\''));
    // With q2 at 0 there is no room for an opening quote, and a start of -1 would make lastIndexOf
    // search again from the end of the text.
    if (q2 > 0) {
        const qsizetype q1 = reste.lastIndexOf(QLatin1Char('\''), q2 - 1);
        if (q1 >= 0)
            second = reste.mid(q1 + 1, q2 - q1 - 1);
    }
    // Covers a remark written without a full pair of apostrophes. An empty pair leaves nothing
    // once the quotes are removed, so the remark stays empty.
    if (second.isEmpty() && !sansQuotes(reste).isEmpty())
        second = Gauche_Nette(sansQuotes(reste));
}

// Values beyond the second are ignored; fewer than two raise the subscript error.
std::array<double, 2> Couple_Valeurs_Ligne(const QString& ligne)
{
    const QStringList parts = Texte_Apres_Deux_Points(ligne).split(QLatin1Char(','));
    if (parts.size() < 2)
        manque();
    return {Nombre_TXF(parts[0]), Nombre_TXF(parts[1])};
}

// Fills valeurs from index 1 and leaves index 0 alone, so the array needs borneHaute + 1 places.
// Too many values raise before anything is written. An empty value still splits into one part,
// which sets valeurs[1] to 0.
void Liste_Valeurs_Ligne(const QString& ligne, float* valeurs, int borneHaute)
{
    const QStringList parts = Texte_Apres_Deux_Points(ligne).split(QLatin1Char(','));
    if (parts.size() > borneHaute)
        manque();
    for (qsizetype i = 0; i < parts.size(); ++i)
        valeurs[i + 1] = float(Nombre_TXF(parts[i]));
}

// ---- Cutting-data lines ---------------------------------------------------------------------

QStringList Champs_Coupe(const QString& valeur)
{
    // Splits on commas outside quoted texts: 'A','x,y', 0.1 gives three fields. Quotes and blanks
    // stay in the fields and are removed by nombre, entier and texteCoupe. An empty value gives
    // one empty field, and a final comma adds an empty one.
    QStringList parts;
    const qsizetype n = valeur.size();
    qsizetype i = 0;
    while (true) {
        qsizetype debut = i;
        qsizetype j = i;
        while (j < n && valeur[j] == QLatin1Char(' '))
            ++j;
        qsizetype fin = -1;
        if (j < n && valeur[j] == QLatin1Char('\'')) {
            // A quoted text runs to a quote followed by "," or the end.
            qsizetype k = j + 1;
            // An apostrophe inside the text is passed over unless a comma or the end follows it,
            // blanks aside: in 'D'10', the second apostrophe is followed by 1, so the text closes
            // at the third.
            while (true) {
                k = valeur.indexOf(QLatin1Char('\''), k);
                if (k < 0)
                    break;
                qsizetype m = k + 1;
                while (m < n && valeur[m] == QLatin1Char(' '))
                    ++m;
                if (m >= n || valeur[m] == QLatin1Char(',')) {
                    fin = m;
                    break;
                }
                ++k;
            }
        }
        // Reached for an unquoted field, and also for a quoted one that never closes: both end at
        // the next comma or at the end of the value.
        if (fin < 0) {
            fin = valeur.indexOf(QLatin1Char(','), debut);
            if (fin < 0)
                fin = n;
        }
        parts << valeur.mid(debut, fin - debut);
        if (fin >= n)
            break;
        i = fin + 1;
    }
    return parts;
}

// Handles several layouts of the same line, told apart by the apostrophes, the file version and
// the number of fields. A field missing from the chosen layout raises, so no half-filled set is
// returned.
CutParam Lecture_MillCutPara(const QString& ligne, float version)
{
    CutParam p;
    const QString t = Texte_Apres_Deux_Points(ligne);
    // The layout without apostrophes has two texts and six numbers. Its ratios are taken as
    // written, without the percentage conversion, and the set returns before any use or strategy
    // is deduced.
    if (!t.contains(QLatin1Char('\''))) {
        const QStringList parts = t.split(QLatin1Char(','));
        p.ToolMat = sansGuillemets(part(parts, 1)).trimmed();
        p.WorkMat = sansGuillemets(part(parts, 2)).trimmed();
        p.Fz = nombre(parts, 3);
        p.Vc = nombre(parts, 4);
        p.Pc_F2 = nombre(parts, 5);
        p.Pc_F3 = nombre(parts, 6);
        p.Pc_F4 = nombre(parts, 7);
        p.Lub = entier(parts, 8);
        avancesTenues(p, 2, 4);
        return p;
    }
    const QStringList parts = Champs_Coupe(t);
    // Number of texts at the head of the line, four from version 2.0 and two before; the numeric
    // fields are counted from it, so Fz is field 5 or field 3.
    int n0;
    if (version >= 2.0f) {
        quatreTextes(p, parts);
        n0 = 4;
    } else {
        p.ToolMat = texteCoupe(parts, 1);
        p.WorkMat = texteCoupe(parts, 2);
        n0 = 2;
    }
    usageEtStrategie(p);
    motsEtapes(p);
    // Ratios may be written as factors or as percentages, and 2 is the border: 50 becomes 0.5,
    // while 1.5 and 2 are kept as they are.
    auto pourcent = [](float v) { return v > 2 ? v / 100 : v; };
    p.Fz = nombre(parts, n0 + 1);
    p.Vc = nombre(parts, n0 + 2);
    p.Pc_F2 = pourcent(nombre(parts, n0 + 3));
    p.Pc_F3 = pourcent(nombre(parts, n0 + 4));
    p.Pc_F4 = pourcent(nombre(parts, n0 + 5));
    avancesTenues(p, 2, 4);
    // The short two-text layout ends at field 8 with the coolant code. A line below version 2.0
    // with more than 11 fields is read as the long layout, which adds two feeds and the AE and AP
    // values.
    if (version >= 2.0f || parts.size() > 11) {
        p.Pc_F5 = pourcent(nombre(parts, n0 + 6));
        p.Pc_F6 = pourcent(nombre(parts, n0 + 7));
        avancesTenues(p, 5, 6);
        p.AE_P = nombre(parts, n0 + 8);
        // AE_Max_P sits in the middle, so its presence shifts what follows. With four texts the
        // coolant code is field 15 when it is there and field 14 when it is not; the count of 15
        // recognises it in files of lower versions.
        if (version >= 2.3f || parts.size() == 15) {
            p.AE_Max_P = nombre(parts, n0 + 9);
            p.AP_P = nombre(parts, n0 + 10);
            p.Lub = entier(parts, n0 + 11);
        } else {
            p.AP_P = nombre(parts, n0 + 9);
            p.Lub = entier(parts, n0 + 10);
        }
    } else {
        p.Lub = entier(parts, n0 + 6);
    }
    return p;
}

CutParam Lecture_DrillCutPara(const QString& ligne)
{
    const QStringList parts = Champs_Coupe(Texte_Apres_Deux_Points(ligne));
    CutParam p = quatreTextesFzVc(parts);
    p.Pc_F2 = nombre(parts, 7);
    p.Pc_F3 = nombre(parts, 8);
    p.Pc_F4 = nombre(parts, 9);
    avancesTenues(p, 2, 4);
    p.Lub = entier(parts, 10);
    usageEtStrategie(p);
    motsEtapes(p);
    return p;
}

// Needs 36 fields. After the six common ones come the coolant code (7), Pc_Sn 2 to 9 (8 to 15),
// Pc_Fn 2 to 9 (16 to 23), Lubn 2 to 9 (24 to 31) and Pc_Dn 1 to 5 (32 to 36). One field short
// raises and the set is not added.
CutParam Lecture_DeepCutPara(const QString& ligne)
{
    const QStringList parts = Champs_Coupe(Texte_Apres_Deux_Points(ligne));
    CutParam p = quatreTextesFzVc(parts);
    p.Lub = entier(parts, 7);
    for (int k = 2; k <= 9; ++k)
        p.Pc_Sn(k) = nombre(parts, 6 + k);
    for (int k = 2; k <= 9; ++k)
        p.Pc_Fn(k) = nombre(parts, 14 + k);
    avancesTenues(p, 2, 6);
    for (int k = 2; k <= 9; ++k)
        p.Lubn(k) = entier(parts, 22 + k);
    for (int k = 1; k <= 5; ++k)
        p.Pc_Dn(k) = nombre(parts, 31 + k);
    usageEtStrategie(p);
    motsEtapes(p);
    return p;
}

// Unlike the milling and drilling lines, this one does not search WorkMat for stage words: without
// an application text the use stays 1.
CutParam Lecture_LatheCutPara(const QString& ligne)
{
    const QStringList parts = Champs_Coupe(Texte_Apres_Deux_Points(ligne));
    CutParam p = quatreTextesFzVc(parts);
    p.Pc_F2 = nombre(parts, 7);
    p.Pc_F3 = nombre(parts, 8);
    avancesTenues(p, 2, 3);
    p.Lub = entier(parts, 9);
    usageEtStrategie(p);
    return p;
}

// ---- The reader ------------------------------------------------------------------------------

Services_Lecture& Services()
{
    // One instance for the whole program, created at the first call. Its callbacks may be unset,
    // so they are tested before being called.
    static Services_Lecture s;
    return s;
}

namespace interne {

// Cuts the array down to the counted sets before appending, so that the new one follows them
// directly: with 5 places and nb at 3, places 4 and 5 are dropped and the new set becomes number
// 4. A negative count is treated as 0.
void Ajouter_Set(VBArray<CutParam>& sets, int& nb, const CutParam& p)
{
    sets.resize(nb < 0 ? 0 : std::min(nb, sets.count()));
    nb = sets.append(p);
}

// Shows the expected name, then the one found on the current line, and counts one error towards
// the limit that stops the read.
void Erreur_Fin(Lecteur& L, int texte, const QString& nom)
{
    ui::msgBox(Ressource::MyLoadResString(texte) + nom + QStringLiteral(" > ") +
               Texte_Entre_Quotes_Extremes(L.ligne));
    ++L.erreurs;
}

} // namespace interne

namespace {

const QSet<QString>& motsNCJob()
{
    // Built once, at the first call. The words are in capitals because Mot_Cle_Ligne returns
    // keywords that way.
    static const QSet<QString> s = [] {
        QSet<QString> m;
        for (const char* k :
             {"GLOBALTSETID", "TOOLSET",   "M3AXCURV",  "M3AXFILL",  "M3AXSURF",  "R3AXCURV",    "R3AXFILL",
              "R3AXSURF",     "R3AXPLAN",  "M3AXHOLE",  "R3AXCORN",  "M3AXCURVX", "M3AXFILLX",   "M3AXSURFX",
              "R3AXCURVX",    "R3AXFILLX", "R3AXSURFX", "R3AXPLANX", "M3AXHOLEX", "M2AXCENT",    "M2AXHOLE",
              "M2AXSINK",     "M2AXFIT",   "M2AXTAP",   "M2AXCIRC",  "M2AXDEEP",  "M2AXUSER",    "M2AXCIRCX",
              "M2AXCONT",     "M2AXPLAN",  "R2AXCONT",  "M2AXBACK",  "M2AXPLANX", "M2AXRECT",    "M2AXSLOT",
              "M2AXMANU",     "M2AXPOCK",  "M2AXVERT",  "M2AXCURV",  "M2AXSET",   "M2AXFEAT",    "M2AXFEATR",
              "M5AXCURV",     "M5AXSIDE",  "M5AXSURF",  "M5AXCONT",  "M5AXENGRAVE", "M5AXFACE",  "M5AXPOCKET",
              "M5AXRADIAL",   "MLATHEPLNG", "MLATHEHOLE", "MLATHECONT", "LCONT",   "M3AXSET"})
            m.insert(QString::fromLatin1(k));
        return m;
    }();
    return s;
}

// A refused kind of file, or 0.
int refus(const QString& k)
{
    // Each group of keywords belongs to another kind of file and has its own negative code, which
    // becomes the result of the read.
    if (k == QLatin1String("MACRO") || k == QLatin1String("NORMMACRO"))
        return -3;
    if (k == QLatin1String("FEAT"))
        return -4;
    if (k == QLatin1String("PP"))
        return -9;
    if (k == QLatin1String("HEAD") || k == QLatin1String("HEADFILE") || k == QLatin1String("MACH") ||
        k == QLatin1String("MACHFILE"))
        return -10;
    if (motsNCJob().contains(k))
        return -5;
    if (k == QLatin1String("NCSET"))
        return -6;
    if (k == QLatin1String("CUBE") || k == QLatin1String("CYLINDER"))
        return -7;
    if (k == QLatin1String("TOOLTABLE") || k == QLatin1String("TOOLMAGAZINE"))
        return -8;
    return 0;
}

float versionFichier(const QString& texte)
{
    const QString t = Gauche_Nette(texte).trimmed();
    // This form starts with an apostrophe, which vb::Val reads as 0, so it has to be recognised as
    // text. Other texts without a leading number count as version 1.0, which selects the two-text
    // milling layout.
    if (t == QLatin1String("'TTF V.1.1'"))
        return 1.1f;
    const float v = float(vb::Val(t));
    return v == 0 ? 1.0f : v;
}

// Folders nested deeper than any real library are refused: no library has
// them, and each folder registered keeps its whole path.
constexpr int ProfondeurDossiersMax = 100;
// What niveauFichier returns for a folder too deep: the reading stops there.
constexpr int DossierTropProfond = 1000;

void dossierDifferent(Lecteur& L, const QString& nomFin)
{
    // A "*-Tool" comment line seen since the last FOLDER or TOOL line excuses one closing name
    // that does not match. Excused or not, the current folder stays open.
    if (L.saut) {
        L.saut = false;
        return;
    }
    ++L.erreurs;
    const QString m = Ressource::MyLoadResString(6001) + L.cheminDossier + QStringLiteral(" > ") + nomFin;
    ui::msgBox(m);
    ModuleGeneral::Message_Statut(m);
}

// The file level; a refused kind returns its result, else 0.
int niveauFichier(Lecteur& L)
{
    const QString& k = L.motCle;
    if (const int r = refus(k))
        return r;
    if (k == QLatin1String("LATHEFREEHOLDER"))
        return -11;
    if (k == QLatin1String("VERSION")) {
        L.version = versionFichier(Texte_Apres_Deux_Points(L.ligne));
    } else if (k == QLatin1String("DATE")) {
        L.lib.Date = Gauche_Nette(Texte_Apres_Deux_Points(L.ligne));
    } else if (k == QLatin1String("TIME")) {
        L.lib.Time = Gauche_Nette(Fonction::Texte_Apres_Premier(L.ligne, QStringLiteral(":")));
    } else if (k == QLatin1String("FOLDER")) {
        // Tested before the folder is opened: with 100 levels open, the next FOLDER line ends the
        // read.
        if (L.profondeurDossiers() + 1 > ProfondeurDossiersMax)
            return DossierTropProfond;
        if (L.ouvrirDossier(Gauche_Nette(Nom_Ligne(L.ligne))))
            ModuleFolder::Ajouter_Folder(L.cheminDossier);
        L.saut = false;
    } else if (k == QLatin1String("TOOL")) {
        L.saut = false;
        QString premier, second;
        Couple_Noms_Ligne(L.ligne, premier, second);
        Tool t;
        t.Ident = AA_Module_Conversion::Nettoie_Nom(premier);
        t.Remark = AA_Module_Conversion::TXF_Commentaire_Lu(second);
        t.OrigineFolder = L.cheminDossier;
        L.lib.addTool(t);
        // Keeps the name as read, not the cleaned Ident, because the END line of the assembly is
        // compared with the raw text.
        L.nomAssemblage = premier;
        L.niveau = Assemblage;
    } else if (Tete_Element(L)) {
        // created by the element heads
    } else if (k == QLatin1String("END")) {
        const QString nom = Texte_Entre_Quotes(L.ligne);
        if (nom == L.nomDossier())
            L.fermerDossier();
        else
            dossierDifferent(L, Texte_Entre_Quotes_Extremes(L.ligne));
    } else if (k == QLatin1String("LIC")) {
        ModuleGeneral::Message_Statut(Ressource::MyLoadResString(1421));
    } else if (k == QLatin1String("EXPORTFILEUUID") || k == QLatin1String("EXPORTFILENAME")) {
        // ignored
    } else {
        // An END line with neither colon nor apostrophe has its whole text as keyword, for
        // instance END ABC, and misses the END branch above. Its first word is tested here and the
        // remainder taken as the folder name.
        const QString premierMot = Fonction::Texte_Avant_Premier(L.ligne, QStringLiteral(" "));
        if (premierMot.toUpper() == QLatin1String("END")) {
            const QString reste = Gauche_Nette(Fonction::Texte_Apres_Premier(L.ligne, QStringLiteral(" ")));
            if (reste == L.nomDossier())
                L.fermerDossier();
            else
                dossierDifferent(L, reste);
        } else {
            // An unknown keyword is noted for the final box but does not count as an error.
            L.ignorees.noter(L.numeroLigne, QStringLiteral("Tebis Mot clé Fichier outil inconnu ") + k);
        }
    }
    return 0;
}

void niveauAssemblage(Lecteur& L)
{
    const QString& k = L.motCle;
    Tool& a = L.assemblage();
    auto est = [&k](const char* m) { return k == QLatin1String(m); };
    if (est("CODE")) {
        a.IDN = Nom_Ligne(L.ligne).trimmed();
    } else if (est("COOLING")) {
        // A whole-number code, read as the elements' own.
        const qsizetype i = L.ligne.lastIndexOf(QLatin1Char(':'));
        a.Cooling = i < 0 ? 0 : vb::CInt(Nombre_TXF(QStringView(L.ligne).mid(i + 1), Limite16));
    } else if (est("MTIME")) {
        a.MTime = LECTURE_XML::Lire_Date(Texte_Entre_Quotes(L.ligne).trimmed());
    } else if (est("COMMENT")) {
        // Each COMMENT line adds a new line to the remark, after the one given on the TOOL line,
        // so several of them accumulate in file order.
        a.Remark = a.Remark + QStringLiteral("\r\n") + Texte_Entre_Quotes(L.ligne);
    } else if (est("UNIT")) {
        a.Unit = Gauche_Nette(Texte_Apres_Deux_Points(L.ligne));
    } else if (est("LENGTH")) {
        a.Length = float(Valeur_Ligne(L.ligne));
        // A LengthToolHolder of 0 leaves LengthOutPut untouched. Otherwise a length of 150 with a
        // holder of 60 gives 90.
        if (a.LengthToolHolder != 0)
            a.LengthOutPut = a.Length - a.LengthToolHolder;
    } else if (est("USEABLELEN")) {
        a.UseableLen = float(Valeur_Ligne(L.ligne));
    } else if (est("CUTMAT")) {
        a.CutMat = Nom_Ligne(L.ligne).trimmed();
    } else if (est("CUTPARA") || est("MILLCUTPARA")) {
        Ajouter_Set(a.Param, a.NbCutPara, Lecture_MillCutPara(L.ligne, L.version));
    } else if (est("DRILLCUTPARA") || est("DEEPCUTPARA")) {
        const bool profond = est("DEEPCUTPARA");
        // The set is parsed before the cutter is touched: if the line is left out, the cutter
        // keeps its type. A kept line marks it -1 for deep drilling or 1 for drilling, provided
        // the assembly already has a valid cutter.
        const CutParam p = profond ? Lecture_DeepCutPara(L.ligne) : Lecture_DrillCutPara(L.ligne);
        Ajouter_Set(a.Param, a.NbCutPara, p);
        if (L.lib.Cutters.valid(a.CutterIndex))
            L.lib.Cutters[a.CutterIndex].TypeTool = profond ? -1 : 1;
    } else if (Tete_Element(L)) {
        // the assembly's cutter, a component, or the cutter's lathe holder
    } else if (est("END")) {
        const QString nomFin = Texte_Entre_Quotes_Extremes(L.ligne);
        // A name that differs is reported only when an error limit is set. Either way the assembly
        // is closed below and the reading returns to the file level.
        if (nomFin != L.nomAssemblage && settings().LimiteErreur > 0) {
            const QString jusqua = L.ligne.left(L.ligne.lastIndexOf(QLatin1Char('\'')) + 1);
            const qsizetype par = jusqua.lastIndexOf(QLatin1Char('('));
            const QString apres = par < 0 ? QString() : jusqua.mid(par + 1);
            Erreur_Fin(L, apres != L.nomAssemblage ? 6002 : 6008, L.nomAssemblage);
        }
        L.nomAssemblage.clear();
        L.niveau = Fichier;
        L.lib.Sel_Comp = 0;
        L.lib.Sel_Tool = 0;
        // The assembly just closed becomes the selected one, with no component or cutter selected
        // beside it.
        L.lib.Sel_Assm = L.lib.NB_Assm;
    } else if (est("LIC")) {
        ModuleGeneral::Message_Statut(Ressource::MyLoadResString(1421));
    } else if (est("XLEN")) {
        a.Origin.X = Valeur_Ligne(L.ligne);
    } else if (est("ZLEN")) {
        a.Origin.Z = Valeur_Ligne(L.ligne);
    } else if (est("TOPLAYER") || est("COUPLINGUPLAYER") || est("COUPLINGDNLAYER") || est("MINCLAMPUP") ||
               est("MAXCLAMPUP") || est("CONSIDERCLAMPUP") || est("MINCLAMPDOWN") || est("MAXCLAMPDOWN") ||
               est("CONSIDERCLAMPDOWN") || est("DEFAULTREF") || est("DEFNOSESECTOR")) {
        // ignored
    } else if (est("CUTFACTOR")) {
        a.CutFactor = Couple_Valeurs_Ligne(L.ligne);
    } else {
        L.ignorees.noter(L.numeroLigne, QStringLiteral("Mot clé Fichier outil TXF Asssemblage inconnu ") + k);
    }
}

// Works on the whole library, including what it held before an added file. Cutters are corrected
// first, then conditions completed, and only then are sets copied to assemblies, so that the
// copies carry the completed values.
void travailFinal(ToolListe& lib)
{
    for (int i = 1; i <= lib.Cutters.count(); ++i)
        AA_Module_Conversion::Corrige_Parametres_Outil(lib.Cutters[i]);
    Gestion_Conditions_usinage::Completer_Conditions_Librairie(lib);
    if (!settings().MergeCuttingCondition)
        return;
    for (int i = 1; i <= lib.Tools.count(); ++i) {
        Tool& a = lib.Tools[i];
        // An assembly with sets of its own keeps them; only one without any takes those of its
        // cutter.
        if (a.NbCutPara > 0 || !lib.Cutters.valid(a.CutterIndex))
            continue;
        const Cutter& c = lib.Cutters[a.CutterIndex];
        if (c.NbCutPara <= 0)
            continue;
        // The sets and their count must be copied together, since NbCutPara decides how many
        // entries of Param are in use.
        a.Param = c.Param;
        a.NbCutPara = c.NbCutPara;
    }
}

QString nomPourMessage(const QString& nomFichier) { return nomFichier.isEmpty() ? QStringLiteral("txf") : nomFichier; }

// Stands for a read: its reader is the one under way, then the one before.
class LectureEnCours {
public:
    // Restoring the previous pointer in the destructor makes nested reads possible and covers each
    // way out of the function, early returns and exceptions included.
    explicit LectureEnCours(Lecteur& L) : avant_(lecteurEnCours()) { lecteurEnCours() = &L; }
    ~LectureEnCours() { lecteurEnCours() = avant_; }
    LectureEnCours(const LectureEnCours&) = delete;
    LectureEnCours& operator=(const LectureEnCours&) = delete;

private:
    Lecteur* avant_;
};

} // namespace

// The file is read into memory before anything else, so an unreadable one returns 1 with the
// library neither emptied nor changed.
int Lecture_Librairie_TXF(const QString& path, int viderAvant, const QString& source)
{
    QByteArray octets;
    QString erreur;
    if (!textlines::readFile(path, octets, &erreur)) {
        ModuleGeneral::Message_Statut(QStringLiteral("Lecture TXF impossible : ") + erreur);
        return 1;
    }
    return Lecture_Librairie_TXF_Octets(octets, viderAvant, source, path);
}

// A nonzero viderAvant empties the library first; 0 adds to it, inside the selected folder if
// there is one. The result is 0 even when lines were left out or the read stopped early on errors;
// a negative value means a refused kind of file.
int Lecture_Librairie_TXF_Octets(const QByteArray& octets, int viderAvant, const QString& source,
                                 const QString& nomFichier)
{
    ToolListe& lib = Librairie();
    Lecteur L(lib);
    if (viderAvant != 0) {
        AA_Module_Conversion::Vider_Librairie();
        lib.Ident = nomFichier;
        AA_Module_Conversion::Horodate_Librairie();
    } else if (Services().DossierSelectionne) {
        // Each level of the selected folder can be closed by an End line.
        const QString selection = ModuleFolder::relatif(Services().DossierSelectionne());
        // Splitting an empty path would yield one empty name and open a nameless folder, hence the
        // test.
        if (!selection.isEmpty())
            for (const QStringView nom : QStringView(selection).split(QLatin1Char('/')))
                L.ouvrirDossier(nom);
    }
    L.source = source;
    L.nomFichier = nomFichier;
    // It must be a named object: a temporary would be destroyed at the end of this statement, and
    // numbers would then be read without range checks or notes.
    const LectureEnCours enCours(L);
    // Taken after any emptying, so that the later test for nothing added compares with the state
    // in which the lines start to arrive.
    const CompteRendu::Avant debut = CompteRendu::Noter();
    // The folders open before the first line (the selected one's levels):
    // one more still open at the end never got its closing line.
    const int dossiersOuverts = L.profondeurDossiers();
    // The library when the last whole element ended: what a cut file keeps.
    model::ComptesLibrairie entiers = debut.comptes;
    const int limite = settings().LimiteErreur;
    bool tropDErreurs = false;

    textlines::LineReader lignes(octets);
    QByteArrayView brut;
    while (lignes.next(brut)) {
        L.numeroLigne = lignes.lineNumber();
        AA_Module_Conversion::Nettoie_Ligne_Cp1252(brut, L.ligne);
        if (L.ligne.isEmpty() || L.ligne.startsWith(QLatin1Char('*'))) {
            // Lines starting with an asterisk are comments, but two of them leave a mark: "*-Tool"
            // excuses the next unmatched folder end, and the notice sets ecritIci.
            if (L.ligne.startsWith(QLatin1String("*-Tool")))
                L.saut = true;
            else if (L.ligne.startsWith(QLatin1String(AA_Module_Conversion::NoticeTXF)))
                L.ecritIci = true;
        } else {
            Mot_Cle_Ligne(L.ligne, L.motCle);
            const int niveauAvant = L.niveau;
            try {
                if (L.niveau == Fichier) {
                    const int r = niveauFichier(L);
                    if (r == DossierTropProfond) {
                        const QString m = Ressource::MyLoadResString(20040)
                                              .arg(QString::number(ProfondeurDossiersMax),
                                                   QString::number(L.numeroLigne), nomPourMessage(L.nomFichier));
                        ModuleGeneral::Message_Statut(m);
                        ui::msgBox(m);
                        // Besides ending the loop, this flag keeps the stop from being reported as
                        // a cut file and holds back the second message box.
                        tropDErreurs = true;
                        break;
                    }
                    // A refused kind leaves at once: neither travailFinal nor the closing messages
                    // below are run.
                    if (r)
                        return r;
                } else if (L.niveau == Assemblage) {
                    niveauAssemblage(L);
                } else {
                    Ligne_Element(L);
                }
            } catch (const ValeurRefusee&) {
                // Noted with its text: the line is left out, reading goes on.
                ++L.erreurs;
            } catch (const vb::RuntimeError& e) {
                // The line is left out; what was read stays, and reading goes on.
                L.ignorees.noter(L.numeroLigne, QStringLiteral("Erreur lecture fichier ") +
                                                    nomPourMessage(L.nomFichier) + QStringLiteral(" ligne ") +
                                                    QString::number(L.numeroLigne) + QStringLiteral(" (") + L.motCle +
                                                    QStringLiteral(") : ") + e.description());
                ++L.erreurs;
            }
            // The return to the file level means an element or assembly has just ended. The counts
            // are taken after the try block, so they are updated even if that last line raised an
            // error.
            if (L.niveau == Fichier && niveauAvant != Fichier)
                entiers = model::Noter_Comptes();
        }
        // A limit of 0 or less never stops the read. With a limit of 10, the eleventh error does.
        if (limite >= 1 && L.erreurs > limite) {
            ui::msgBox(Ressource::MyLoadResString(1430));
            tropDErreurs = true;
            break;
        }
    }
    // A file that ends inside an element or assembly block, or inside a
    // folder, (no closing line) is cut: the element it stops in goes whole,
    // the whole ones before it stay, and the caller says so.
    if (!tropDErreurs && (L.niveau != Fichier || L.profondeurDossiers() > dossiersOuverts))
        CompteRendu::Couper(nomFichier, L.numeroLigne, entiers);
    // Runs after an early stop too, since what was read stays in the library. It follows the
    // cutting of an unfinished element, so it works on what is kept.
    travailFinal(lib);
    // A file without one element (an empty file among them) is not an
    // import of nothing: the caller tells it, and the library stays as it was.
    const bool rien = !tropDErreurs && CompteRendu::Rien_Ajoute(debut);
    // Text 1430 (or the folder depth message) has already told why the read stopped.
    // One box: the lines left out, then the numbers refused with their text.
    L.ignorees.conclure(nomPourMessage(L.nomFichier), L.refus.isEmpty() && !tropDErreurs && !rien);
    // The values rounded into whole-number fields come after the refused ones.
    if (!L.refus.isEmpty() && !tropDErreurs && !rien)
        ui::msgBox(L.ignorees.message(nomPourMessage(L.nomFichier), L.refus), ui::Buttons::Ok,
                   ui::Icon::Exclamation);
    if (rien)
        CompteRendu::Conclure(debut, nomFichier);
    return 0;
}

} // namespace LECTURE_TEBIS

namespace LECTURE_TEBIS::interne {

// Reads one number of a line. A limite of 0 asks for a value that fits a float; any other gives
// the range of a whole-number field. On a refusal, laisserLigne chooses between giving up the line
// by a throw and going on with 0. Without a reader under way it is plain vb::Val, with no check or
// note.
double Nombre_TXF(QStringView texte, double limite, bool laisserLigne)
{
    Lecteur* L = lecteurEnCours();
    if (!L)
        return vb::Val(texte);
    // An empty field is an ordinary 0: it is neither noted nor refused.
    Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Entier(texte);
    if (lu.etat == Fonction::Nombre_Lu::Vide)
        return 0;
    if (lu.ok()) {
        const double x = lu.valeur;
        // The range is tested on the rounded value. With a limit of 32767, -32768 is accepted and
        // 32767.4 too, but 32767.5 rounds to 32768 and is refused. For a float field, 1e39 is
        // refused because it becomes infinite as a float.
        if (limite == 0 ? std::isfinite(float(x)) : std::nearbyint(x) >= -limite - 1 && std::nearbyint(x) <= limite) {
            // A whole-number field (a coolant code, a flute count): a fraction
            // keeps the number it has always become (halves to even), named
            // in the read's box.
            if (limite != 0 && std::nearbyint(x) != x) [[unlikely]]
                ModuleGeneral::NombresFichier(L->ignorees, nomPourMessage(L->nomFichier))
                    .arrondir(texte, std::nearbyint(x), L->numeroLigne, L->motCle);
            // The value is returned unrounded, and whole-number callers round it with vb::CInt:
            // 2.5 is noted as rounded to 2, returned as 2.5, and becomes 2 there.
            return x;
        }
        // The text was a readable number but does not fit the field; the state is changed so that
        // the message gives this as the reason.
        lu.etat = Fonction::Nombre_Lu::Hors_Limites;
    }
    const QString m =
        Fonction::Message_Nombre_Refuse(lu, nomPourMessage(L->nomFichier), L->numeroLigne, L->motCle, texte.toString());
    L->ignorees.noter(L->numeroLigne, m);
    // The texts kept for the closing box are capped, so a file full of bad numbers does not fill
    // memory or the box.
    if (L->refus.size() < ModuleGeneral::LignesIgnorees::PremieresMax)
        L->refus << m;
    if (!laisserLigne)
        return 0;
    // The refusal is already noted at this point, so the read loop only counts one error when it
    // catches this. In the tolerant case above, no error is counted.
    throw ValeurRefusee{};
}

} // namespace LECTURE_TEBIS::interne
