#include "formats/tables/lecture_mastercam.h"

#include "core/fonction_geometrie.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/nombres_lecture.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "formats/tables/nombres_en_cours.h"
#include "model/compte_rendu_lecture.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/correctionv32_v33.h"
#include "model/library.h"
#include "model/modulefolder.h"

#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>

namespace LECTURE_Mastercam {

namespace {

// A word read whole: one that is not wholly a number reads 0 and is named
// with its line and the line's number.
float reel(const QString& v) { return vb::CSng(NombresEnCours::Simple(v)); }
int entier(const QString& v) { return vb::CLng(NombresEnCours::Entier(v, -1e308, 1e308)); }

// The words of a line cut at single spaces.
QStringList mots(const QString& v) { return v.split(QLatin1Char(' ')); }

void unJeu(Cutter& c)
{
    if (c.NbCutPara < 1 || c.Param.count() < 1) {
        c.Param.resize(1);
        c.NbCutPara = 1;
    }
}

// What one read keeps from record to record.
struct Lecture {
    Cutter outil;
    Holder porte;
    bool porteFait = false; // the record's field 9 made a holder
    int outils = 0;
    // The library's cutters by name (the last of a name, as the name
    // look-up finds it), made at the first record and kept up as the read
    // adds cutters: one look-up per record, not a walk over every cutter.
    QHash<QString, int> parNom;
    bool nomsIndexes = false;
    // The words of the last whole field 9, counted where the line is split:
    // a last line shorter than that, with no line end, is half a line.
    qsizetype motsChamp9 = 0;
};

// The cutter named as the record's, 0 when none: the last of that name.
int Outil_Du_Nom(Lecture& L, const QString& nom)
{
    if (!L.nomsIndexes) {
        const ToolListe& lib = model::library();
        L.parNom.clear();
        for (int i = 1; i <= std::min(lib.NB_Tool, lib.Cutters.count()); ++i)
            L.parNom.insert(lib.Cutters[i].Ident, i);
        L.nomsIndexes = true;
    }
    return L.parNom.value(nom, 0);
}

void champ7(Lecture& L, const QString& v)
{
    Cutter& c = L.outil;
    const QStringList m = mots(v);
    int arrosage = 0;
    if (m.size() == 17) {
        c.Number = entier(m[0]);
        c.Number = entier(m[16]);
        c.Type = Type_Outil_Mastercam(entier(m[1]));
        c.RotDir = QStringLiteral("R");
        c.Diameter = reel(m[3]);
        c.CornerRad = reel(m[4]);
        c.Pitch = reel(m[5]);
        c.PointAng = reel(m[6]);
        c.EdgeNr = entier(m[14]);
        unJeu(c);
        CutParam& p = c.Param[1];
        p.F1 = entier(m[9]);
        p.F2 = entier(m[10]);
        p.S = entier(m[12]);
        p.Pc_F3 = 1;
    } else {
        if (m.size() < 15)
            throw vb::RuntimeError(vb::SubscriptOutOfRange, Ressource::Lire_Texte(20741).arg(m.size()));
        c.REF_Fabricant = m[0];
        c.Type = Type_Outil_Mastercam(entier(m[1]));
        c.Diameter = reel(m[3]);
        c.CornerRad = reel(m[4]);
        c.PointAng = std::max(0.0f, reel(m[6]));
        c.EdgeNr = entier(m[14]);
        c.Param.clear();
        c.Param.resize(1);
        c.NbCutPara = 1;
        switch (entier(m[13])) {
        case 1:
            arrosage = 5;
            break;
        case 2:
            arrosage = 6;
            break;
        case 3:
            arrosage = 4;
            break;
        default:
            arrosage = 0;
        }
        CutParam& p = c.Param[1];
        p.F1 = entier(m[9]);
        p.S = entier(m[12]);
        p.Pc_F2 = 1;
        p.Pc_F3 = 1;
    }
    c.Param[1].Pc_F4 = 1;
    Completer_Parametres_Mastercam(c, c.Diameter, c.EdgeNr, arrosage);
}

void champ8(Lecture& L, const QString& v)
{
    Cutter& c = L.outil;
    const QStringList m = mots(v);
    if (m.size() != 8)
        return;
    const float w5 = reel(m[5]);
    if (c.Type == QLatin1String("BURRCUTTER")) {
        if (w5 > 0)
            c.PointDiam = w5;
        c.PointAng *= 2;
    } else if (c.Type == QLatin1String("FACEMILL")) {
        if (w5 > 0) {
            c.PointDiam = c.Diameter;
            c.Diameter = w5;
        }
        c.PointAng *= 2;
    }
}

void ranger(Lecture& L);

// The lengths of field 9: pilot diameter, flute length, overall length,
// shoulder length, arbor diameter, then the holder. The shoulder is where the
// cutter stops cutting clear, its reach; the overall length is the whole
// cutter, and the record has no stick-out: Mastercam stands the holder on the
// overall length, which is the length out of the holder. A shoulder that
// cannot be one (none, shorter than the flutes, beyond the overall length)
// leaves the reach at the overall length.
void longueurs(Cutter& c, const QStringList& m)
{
    c.CutEdgeLen = reel(m[1]);
    c.TotalLen = reel(m[2]);
    c.Length = c.TotalLen;
    const float epaulement = reel(m[3]);
    const bool possible =
        epaulement > 0 && epaulement >= c.CutEdgeLen && (c.TotalLen == 0 || epaulement <= c.TotalLen);
    c.UseableLen = possible ? epaulement : c.TotalLen;
    c.ShankDiam = reel(m[4]);
}

void champ9(Lecture& L, const QString& v)
{
    Cutter& c = L.outil;
    const QStringList m = mots(v);
    if (m.size() == 11) {
        longueurs(c, m);
        Holder& h = L.porte;
        const float d = reel(m[5]);
        const float l = reel(m[6]);
        h.Length = l;
        h.Unit = QStringLiteral("MM");
        h.OrigineFolder = Ressource::Lire_Texte(2004);
        h.NumTyp = 1;
        h.Type = QStringLiteral("BASICHOLDER");
        h.AssemblyOnly = 1;
        h.Profil.clear();
        for (const auto& xy : {std::pair{0.0f, 0.0f}, {d / 2, 0.0f}, {d / 2, l}, {0.0f, l}}) {
            ProfilPoint p;
            p.X = xy.first;
            p.Y = xy.second;
            p.Kind = QStringLiteral("C");
            h.Profil.append(p);
        }
        h.NbProfil = h.Profil.count();
        L.porteFait = true;
        const int sens = entier(m[7]);
        if (sens == 0)
            c.RotDir = QStringLiteral("R");
        else if (sens == 1)
            c.RotDir = QStringLiteral("L");
        c.Unit = entier(m[10]) == 1 ? QStringLiteral("MM") : QStringLiteral("IN");
        if (c.Type == QLatin1String("DOVETAILCUTTER")) {
            c.ChamferAng = 45;
            c.Diameter += float(2 * c.CutEdgeLen * std::tan(45 * Fonction::DegToRad));
        }
    } else {
        if (m.size() < 5)
            throw vb::RuntimeError(vb::SubscriptOutOfRange, Ressource::Lire_Texte(20742).arg(m.size()));
        c.CoreDiam = reel(m[0]);
        longueurs(c, m);
    }
    ranger(L);
    L.motsChamp9 = m.size();
}

// The end of a tool record: a new cutter with its holder and assembly, or
// one more cutting set for a cutter of that name read before.
void ranger(Lecture& L)
{
    ToolListe& lib = model::library();
    Cutter& c = L.outil;
    const int existant = Outil_Du_Nom(L, c.Ident);
    if (existant == 0) {
        Cutter nouveau = c;
        Corriger_Outil_Mastercam(nouveau);
        nouveau.NumType = nouveau.Type.isEmpty() ? 12 : AA_Module_Conversion::Code_Type_Outil(nouveau.Type);
        nouveau.OrigineFolder = Ressource::Lire_Texte(2005);
        nouveau.AssemblyOnly = 0; // listed in the library, and used by its assembly
        const int ic = lib.addListedCutter(nouveau);
        L.parNom.insert(lib.Cutters[ic].Ident, ic);
        Tool a;
        a.Ident = nouveau.Ident;
        a.Remark = nouveau.Remark;
        a.NumType = nouveau.NumType;
        a.Unit = nouveau.Unit;
        a.CutterIndex = ic;
        a.OrigineFolder = Ressource::Lire_Texte(2006);
        a.CutMat = nouveau.CutMat;
        a.Param = nouveau.Param;
        a.NbCutPara = nouveau.NbCutPara;
        a.Number = nouveau.Number;
        if (L.porteFait) {
            Holder h = L.porte;
            const int ih = lib.addHolder(h);
            lib.Holders[ih].Ident = QStringLiteral("H") + QString::number(ih);
            a.HolderList.append(ih);
            a.NbHolder = 1;
            a.LengthToolHolder = lib.Holders[ih].Length;
        }
        a.LengthOutPut = nouveau.Length;
        a.Length = a.LengthToolHolder + a.LengthOutPut;
        CorrectionV32_V33::Correction_Assemblage(a);
        lib.addTool(a);
    } else {
        Cutter& e = lib.Cutters[existant];
        if (c.Param.count() >= 1) {
            e.Param.append(c.Param[1]);
            e.NbCutPara = e.Param.count();
        }
    }
    AA_Module_Conversion::Init_Composant(L.porte);
    L.porteFait = false;
}

void ligne(Lecture& L, int numero, const QString& v)
{
    Cutter& c = L.outil;
    switch (numero) {
    case 1:
    case 4:
    case 11:
        return;
    case 2: {
        const int code = entier(v);
        c.Number = code;
        unJeu(c);
        if (code >= 1 && code <= 5) {
            c.CutMat = Ressource::Lire_Texte(13000 + code);
            c.Param[1].WorkMat = c.CutMat;
        } else {
            c.Param[1].WorkMat = Ressource::Lire_Texte(13100);
        }
        return;
    }
    case 3:
        c.Remark = v;
        if (settings().RemarkAsNameMastercam)
            c.Ident = v;
        return;
    case 5:
        c.Fabricant = v;
        c.REF_Fabricant = v;
        if (c.Ident.isEmpty())
            c.Ident = QStringLiteral("T") + QString::number(model::library().NB_Tool + 1);
        if (!v.isEmpty() && v != QLatin1String("Format"))
            c.Ident = v;
        return;
    case 6: {
        const QStringList parts = v.split(QLatin1Char(','));
        if (parts.size() > 1) {
            if (parts[1] == QLatin1String("FORM")) {
                c.CpUp.Type = QStringLiteral("FORM");
                c.CpUp.Name = QString(parts[0]).remove(QLatin1Char('\''));
                c.CpUp.Diam = parts.size() > 2 ? reel(parts[2]) : 0.0f;
            } else {
                ModuleGeneral::Message_Statut(QStringLiteral("Connexion inconnue pour CouplingUp Mastercam"));
            }
        } else {
            c.CpUp.Name = QString(v).remove(QLatin1Char('\''));
        }
        return;
    }
    case 7:
        champ7(L, v);
        return;
    case 8:
        champ8(L, v);
        return;
    case 9:
        champ9(L, v);
        return;
    default:
        ModuleGeneral::Message_Statut(QStringLiteral("Erreur indice relecture mastercam : ") + QString::number(numero));
    }
}

void ajouterDossiers()
{
    for (int t : {2004, 2005, 2006})
        ModuleFolder::Ajouter_Folder(Ressource::Lire_Texte(t));
}

} // namespace

QString Decoupe_Ligne_Mastercam(const QString& ligne, int& numero)
{
    const qsizetype tiret = ligne.indexOf(QLatin1Char('-'));
    if (tiret < 0) {
        numero = vb::CLng(vb::Val(ligne));
        return ligne;
    }
    // The line's number as it begins ("201-"), by design.
    numero = vb::CLng(vb::Val(ligne.left(tiret)));
    QString v = ligne.mid(tiret + 1);
    qsizetype k = 0;
    while (k < v.size() && v[k] == QLatin1Char(' '))
        ++k;
    return v.mid(k);
}

QString Type_Outil_Mastercam(int numero)
{
    switch (numero) {
    case 2:
        return QStringLiteral("SPOTCUTTER");
    case 3:
        return QStringLiteral("TWISTCUTTER");
    case 4:
    case 5:
        return QStringLiteral("TAPCUTTER");
    case 6:
        return QStringLiteral("REAMERCUTTER");
    case 7:
        return QStringLiteral("BORINGCUTTER");
    case 8:
        return QStringLiteral("TSLOTCUTTER");
    case 9:
    case 12:
        return QStringLiteral("BURRCUTTER");
    case 10:
        return QStringLiteral("FLATMILL");
    case 11:
    case 18:
        return QStringLiteral("SPHERECUTTER");
    case 13:
        return QStringLiteral("FACEMILL");
    case 14:
        return QStringLiteral("SIDECUTTER");
    case 15:
    case 19:
        return QStringLiteral("ENDCUTTER");
    case 16:
        return QStringLiteral("DOVETAILCUTTER");
    case 17:
        return QStringLiteral("CONECUTTER");
    case 20:
        return QStringLiteral("STEPCUTTER");
    case 22:
        return QStringLiteral("GUNDRILL");
    default:
        ui::msgBox(Ressource::Lire_Texte(21309) + QStringLiteral("\r\n") + ModuleGeneral::FichierEnCours());
        return QString();
    }
}

void Completer_Parametres_Mastercam(Cutter& c, float diametre, int dents, int arrosage)
{
    unJeu(c);
    CutParam& p = c.Param[1];
    const Settings& s = settings();
    if (p.WorkMat.isEmpty())
        p.WorkMat = s.Matiere_Coupe_Defaut;
    if (p.ToolMat.isEmpty())
        p.ToolMat = s.Matiere_Outil_Defaut;
    if (p.WorkGroup.isEmpty())
        p.WorkGroup = s.Groupe_Utilisation_Defaut;
    // A step whose arithmetic has no value (a division by 0) is skipped.
    if (p.Fz == 0 && p.S != 0 && dents != 0)
        p.Fz = float(double(p.F1) / (double(p.S) * dents));
    if (p.Vc == 0)
        p.Vc = float(p.S * Fonction::Pi * diametre / 1000.0);
    for (int k = 2; k <= 6; ++k)
        if (p.Pc_Fn(k) == 0 && p.F1 != 0)
            p.Pc_Fn(k) = float(double(p.Fn(k)) / double(p.F1));
    for (int k = 2; k <= 6; ++k)
        if (p.Fn(k) == 0)
            p.Fn(k) = vb::CLng(double(p.F1) * double(p.Pc_Fn(k)));
    p.Lub = arrosage;
}

void Corriger_Outil_Mastercam(Cutter& c)
{
    if (c.EdgeNr == 0)
        c.EdgeNr = 2;
    if (c.UseableLen < c.CornerRad)
        c.UseableLen = c.CornerRad;
    if (c.CutEdgeLen < c.CornerRad)
        c.CutEdgeLen = c.CornerRad;
    if (c.ShankDiam < 0.1f)
        c.ShankDiam = 0.1f;
    if (c.Type == QLatin1String("BORINGCUTTER")) {
        c.DiamH = std::max(c.Diameter, c.ShankDiam);
        c.DiamL = std::min(c.Diameter, c.ShankDiam);
    }
    if (c.Type == QLatin1String("CENTERCUTTER") && c.ChamferAng == 0)
        c.ChamferAng = 45;
}

int Index_Outil_Par_Nom(const Cutter& c) { return AA_Module_Conversion::Index_Outil_Par_Ident(c.Ident); }

int Lecture_Mastercam(const QString& chemin)
{
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile())
        return 1;
    QByteArray donnees;
    QString erreur;
    if (!textlines::readFile(chemin, donnees, &erreur)) {
        ModuleGeneral::Message_Statut(erreur);
        return 1;
    }
    ToolListe& lib = model::library();
    const CompteRendu::Avant debut = CompteRendu::Noter();
    // The file the messages of this read name.
    ModuleGeneral::FichierEnCours() = chemin;
    if (lib.Ident.isEmpty())
        lib.Ident = chemin;
    AA_Module_Conversion::Horodate_Librairie();
    Lecture L;
    AA_Module_Conversion::Init_Outil(L.outil);
    AA_Module_Conversion::Init_Composant(L.porte);
    ModuleGeneral::LignesIgnorees ignorees;
    ModuleGeneral::NombresFichier nombres(ignorees, chemin);
    const NombresEnCours::Portee portee(nombres);
    textlines::LineReader lecteur(donnees);
    QByteArrayView brute;
    QString texte;
    // A tool record runs from its "TOOL" line to its field 9, which stores
    // it: the library when the last record ended is what a cut file keeps.
    model::ComptesLibrairie entiers = model::Noter_Comptes();
    const bool finLigne = donnees.endsWith('\n') || donnees.endsWith('\r');
    bool ouvert = false;
    bool faute = false;
    try {
        while (lecteur.next(brute)) {
            AA_Module_Conversion::Nettoie_Ligne_Cp1252(brute, texte);
            if (texte.isEmpty() || texte.startsWith(QLatin1Char('#')))
                continue;
            int numero = 0;
            const QString v = Decoupe_Ligne_Mastercam(texte, numero);
            NombresEnCours::Ligne(lecteur.lineNumber());
            NombresEnCours::Champ(QString::number(numero));
            if (v == QLatin1String("TOOL")) {
                ++L.outils;
                ouvert = true;
                if (numero == 1)
                    AA_Module_Conversion::Init_Outil(L.outil);
                continue;
            }
            // The last line of a file cut short has no line end: a field 9
            // there with fewer words than the records before is half a line.
            if (numero == 9 && lecteur.atEnd() && !finLigne && mots(v).size() < L.motsChamp9)
                break;
            ligne(L, numero, v);
            if (numero == 9) {
                ouvert = false;
                entiers = model::Noter_Comptes();
            }
        }
    } catch (const vb::RuntimeError& e) {
        ignorees.noter(lecteur.lineNumber(),
                       Ressource::Lire_Texte(20740).arg(lecteur.lineNumber()).arg(e.description()));
        faute = true;
    }
    // A file that ends inside a tool record is cut: the record goes whole,
    // the caller says so. A fault on its last line is the cut when that line
    // has no end (half a line), a fault of the file when it is whole.
    if (ouvert && lecteur.atEnd() && (!faute || !finLigne)) {
        CompteRendu::Couper(chemin, lecteur.lineNumber(), entiers);
        --L.outils;
    }
    ignorees.conclure(chemin, nombres.refus(), L.outils > 0);
    if (L.outils > 0)
        ajouterDossiers();
    else
        // Not a tool library (perhaps a holder file, read next): the name
        // and stamp given above go again.
        CompteRendu::Restaurer(debut);
    return L.outils;
}

namespace {
int lirePorteOutils(const QString& chemin, bool listes, float diametreMini);
}

int Lecture_Porte_Outils_Mastercam(const QString& chemin, bool listes, float diametreMini)
{
    const CompteRendu::Avant debut = CompteRendu::Noter();
    const int r = lirePorteOutils(chemin, listes, diametreMini);
    // Neither tools (read before) nor holders: nothing of the format.
    if (QFileInfo(chemin).isFile())
        CompteRendu::Conclure(debut, chemin);
    return r;
}

namespace {

// Texts of the lines a holder file gives that are not what they stand for.
constexpr int TexteEtageIllisible = 22930; // the holder left out, the line named
constexpr int TexteEtageLaisse = 22931;    // a later step of a holder left out
constexpr int TexteNomSansVide = 22932;    // a name where an empty line was forgotten

// The words of a step line, however many blanks stand between them.
QStringList motsEtage(const QString& ligne) { return ligne.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// The three numbers of a step, each read whole; false when the line is not
// that (two or four words, a word that is not wholly a number).
bool etage(const QString& ligne, float& a, float& b, float& h)
{
    const QStringList m = motsEtage(ligne);
    if (m.size() != 3)
        return false;
    float v[3];
    for (int i = 0; i < 3; ++i) {
        const Fonction::Nombre_Lu n = Fonction::Lire_Nombre_Simple(m[i]);
        if (!n.ok())
            return false;
        v[i] = float(n.valeur);
    }
    a = v[0];
    b = v[1];
    h = v[2];
    return true;
}

// A line that begins with a number is a step, whole or not; one that does
// not is a name.
bool commenceParUnNombre(const QString& ligne)
{
    return Fonction::Lire_Nombre_Simple(motsEtage(ligne).value(0)).ok();
}

int lirePorteOutils(const QString& chemin, bool listes, float diametreMini)
{
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile())
        return 0;
    QByteArray donnees;
    if (!textlines::readFile(chemin, donnees, nullptr))
        return 0;
    ToolListe& lib = model::library();
    int compte = 0;
    int courant = 0; // the holder being read, 0 outside one or before its first step

    auto finir = [&]() {
        Holder& h = lib.Holders[courant];
        ProfilPoint axe;
        axe.Kind = QStringLiteral("C");
        h.Profil.insert(1, axe);
        axe.Y = h.Profil.last().Y;
        h.Profil.append(axe);
        h.NbProfil = h.Profil.count();
        h.Length = axe.Y;
        h.Unit = QStringLiteral("MM");
        h.CpDn = AA_Module_Conversion::Connexion_Pince(h.Profil[2].X, diametreMini, QStringLiteral("AUT"));
        h.CpUp = AA_Module_Conversion::Connexion_Broche(h.Profil[h.NbProfil - 1].X, h.Remark);
        ++compte;
        courant = 0;
    };

    ModuleGeneral::LignesIgnorees ignorees;
    // The holders left out, each with the line that made it so: named in
    // the box that ends the read.
    QStringList laisses;
    const auto conclusion = qScopeGuard([&] {
        ignorees.conclure(chemin, laisses, compte > 0 || !laisses.isEmpty());
    });
    textlines::LineReader lecteur(donnees);
    QByteArrayView brute;
    QString texte;
    // The last line's end: none, or the CR of a file whose lines end CR LF,
    // is where a copy stopped.
    const bool finEntiere = donnees.endsWith('\n') || (donnees.endsWith('\r') && !donnees.contains("\r\n"));
    bool dedans = false;  // after a name line, until the empty line that ends its steps
    bool laisse = false;  // the holder being read is left out: its lines are passed over
    QString nom;
    // The library before the holder being read: a file cut inside it, or a
    // step that cannot be read, leaves it out whole.
    model::ComptesLibrairie entiers = model::Noter_Comptes();
    auto commencer = [&](const QString& ligne) {
        nom = ligne.trimmed();
        dedans = true;
        laisse = false;
        entiers = model::Noter_Comptes();
    };
    try {
        while (lecteur.next(brute)) {
            AA_Module_Conversion::Nettoie_Ligne_Cp1252(brute, texte);
            const int numero = lecteur.lineNumber();
            float a = 0, b = 0, hauteur = 0;
            const bool estEtage = dedans && !texte.isEmpty() && etage(texte, a, b, hauteur);
            // The file stops in the middle of its last line (no line end,
            // or half of a CR LF): the holder it stops in goes whole and the
            // cut is told. A whole step is a last line written without its
            // end; a line of text there is only a cut in a file that has
            // shown it holds holders.
            const bool demiLigne = lecteur.atEnd() && !finEntiere && !texte.isEmpty();
            const bool etageEntier = estEtage && !donnees.endsWith('\r');
            if (demiLigne && !etageEntier &&
                ((dedans && (courant != 0 || commenceParUnNombre(texte))) || compte > 0)) {
                CompteRendu::Couper(chemin, numero, entiers);
                courant = 0;
                return compte;
            }
            if (!dedans) {
                if (!texte.isEmpty())
                    commencer(texte);
                continue;
            }
            if (texte.isEmpty()) {
                // A name without any step (a comment, a title) makes no component.
                if (courant != 0)
                    finir();
                dedans = false;
                laisse = false;
                entiers = model::Noter_Comptes();
                continue;
            }
            if (!estEtage && !commenceParUnNombre(texte)) {
                // A name: the empty line before it was forgotten. The holder
                // read so far is whole (its steps all read); a name without
                // steps was a title.
                if (courant != 0) {
                    ModuleGeneral::Message_Statut(Ressource::MyLoadResString(TexteNomSansVide)
                                                      .arg(numero)
                                                      .arg(Fonction::Extrait_Cite(texte.trimmed()),
                                                           Fonction::Extrait_Cite(nom)));
                    finir();
                }
                commencer(texte);
                continue;
            }
            if (laisse) {
                ignorees.noter(numero, Ressource::MyLoadResString(TexteEtageLaisse)
                                           .arg(numero)
                                           .arg(Fonction::Extrait_Cite(texte), Fonction::Extrait_Cite(nom)));
                continue;
            }
            if (!estEtage) {
                // A step that is not three numbers: the holder's outline
                // cannot be known, the holder goes whole.
                const QString m = Ressource::MyLoadResString(TexteEtageIllisible)
                                      .arg(numero)
                                      .arg(Fonction::Extrait_Cite(texte), Fonction::Extrait_Cite(nom));
                ignorees.noter(numero, m);
                if (laisses.size() < ModuleGeneral::LignesIgnorees::PremieresMax)
                    laisses << m;
                model::Revenir_Aux_Comptes(entiers);
                courant = 0;
                laisse = true;
                continue;
            }
            if (courant == 0) {
                Holder h;
                h.Ident = AA_Module_Conversion::Nettoie_Nom(nom);
                h.Type = QStringLiteral("BASICHOLDER");
                h.NumTyp = 1;
                h.OriginalFile = chemin;
                h.AssemblyOnly = listes ? 0 : 1;
                courant = listes ? lib.addListedHolder(h) : lib.addHolder(h);
            }
            a /= 2;
            b /= 2;
            VBArray<ProfilPoint>& profil = lib.Holders[courant].Profil;
            ProfilPoint p;
            p.Kind = QStringLiteral("C");
            if (profil.isEmpty()) {
                p.X = a;
                profil.append(p);
                p.X = b;
                p.Y = hauteur;
                profil.append(p);
            } else {
                // Each new step goes under the profile read so far.
                for (ProfilPoint& q : profil)
                    q.Y += hauteur;
                const bool partage = profil[1].X == a;
                p.X = a;
                p.Y = hauteur;
                if (!partage)
                    profil.insert(1, p);
                p.X = b;
                p.Y = 0;
                profil.insert(1, p);
            }
            lib.Holders[courant].NbProfil = profil.count();
        }
        // The last holder needs no empty line after it.
        if (courant != 0)
            finir();
    } catch (const vb::RuntimeError&) {
        return compte;
    }
    return compte;
}

} // namespace

} // namespace LECTURE_Mastercam
