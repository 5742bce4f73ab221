#include "formats/cam2/lecture_solidcam.h"


#include "core/cp1252.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>

namespace LECTURE_SOLIDCAM {

namespace {

QString Sans_Guillemets(QString t)
{
    t.remove(QLatin1Char('"'));
    return t;
}

QString LTrim(const QString& t)
{
    qsizetype i = 0;
    while (i < t.size() && t[i] == QLatin1Char(' '))
        ++i;
    return t.mid(i);
}

// The fields of a row; an empty line has none.
QStringList Champs(const QString& ligne)
{
    if (ligne.isEmpty())
        return {};
    return ligne.split(QLatin1Char(','));
}

// The read in progress: its number fields, the line being read and the
// column titles that name the fields of a tool row.
ModuleGeneral::NombresFichier* nombresLecture = nullptr;
int ligneLecture = 0;
QStringList titresLecture;

// A number field read whole: a text that is not wholly a number, or that a
// Single cannot hold, gives 0 and is named with its line during a read.
double Valeur(const QString& t, const QString& champ)
{
    if (nombresLecture)
        return nombresLecture->simple(t, ligneLecture, champ);
    const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Simple(t);
    return lu.ok() ? lu.valeur : 0;
}

float Nombre(const QString& t, const QString& champ) { return vb::CSng(Valeur(t, champ)); }

// The title of a tool row's column, or its number when the titles lack it.
QString Titre(int i)
{
    return i < titresLecture.size() ? titresLecture[i] : QString::number(i + 1);
}

int Entete_Forme(const QString& ligne, int& numero, QString& texte1, QString& texte2)
{
    const QStringList f = Champs(Sans_Guillemets(ligne));
    const auto champ = [&f](int i) { return i < f.size() ? f[i] : QString(); };
    numero = vb::CInt(Valeur(champ(0), QStringLiteral("Tool")));
    texte1 = champ(1);
    texte2 = champ(2);
    if (f.size() < 4)
        return 0;
    const QString nombre = Fonction::Texte_Apres_Dernier(f[3], QStringLiteral("="));
    return vb::CLng(Valeur(nombre, Fonction::Texte_Avant_Dernier(f[3], QStringLiteral("="))));
}

enum class Section { Outils, Formes, Porte_Outils };

class Lecteur {
public:
    explicit Lecteur(const QByteArray& octets) : lignes_(octets) {}

    bool suivante(QString& ligne)
    {
        QByteArray brute;
        if (!lignes_.next(brute))
            return false;
        ligne = Cp1252::decode(brute);
        return true;
    }
    int numero() const { return lignes_.lineNumber(); }

private:
    textlines::LineReader lignes_;
};

// The points of one contour: count rows appended to the profile, then the
// last one dropped (the file closes each contour on its first point). A
// file that ends before the count is cut in the contour: false, and the
// profile is left as it was.
bool Lire_Contour(Lecteur& l, int nombre, VBArray<ProfilPoint>* profil)
{
    VBArray<ProfilPoint> lus;
    for (int i = 1; i <= nombre; ++i) {
        QString ligne;
        if (!l.suivante(ligne))
            return false;
        ligneLecture = l.numero();
        if (profil)
            lus.append(Lire_Point_Forme(Sans_Guillemets(ligne)));
    }
    if (!profil)
        return true;
    for (const ProfilPoint& p : lus)
        profil->append(p);
    if (nombre > 0 && profil->count() > 0)
        profil->resize(profil->count() - 1);
    return true;
}

} // namespace

QString Type_Outil_SolidCam_CSV(const QString& texte)
{
    static const QHash<QString, QString> types = {
        {QStringLiteral("END MILL"), QStringLiteral("FLATMILL")},
        {QStringLiteral("BALL MILL"), QStringLiteral("SPHERECUTTER")},
        {QStringLiteral("BULL NOSE MILL"), QStringLiteral("ENDCUTTER")},
        {QStringLiteral("111"), QStringLiteral("SPOTCUTTER")},
        {QStringLiteral("121"), QStringLiteral("BURRCUTTER")},
        {QStringLiteral("140"), QStringLiteral("FACEMILL")},
        {QStringLiteral("155"), QStringLiteral("CONECUTTER")},
        {QStringLiteral("157"), QStringLiteral("CONICBULLNOSECUTTER")},
        {QStringLiteral("200"), QStringLiteral("TWISTCUTTER")},
        {QStringLiteral("205"), QStringLiteral("INSERTDRILL")},
        {QStringLiteral("210"), QStringLiteral("BORINGCUTTER")},
        {QStringLiteral("220"), QStringLiteral("SPOTCUTTER")},
        {QStringLiteral("230"), QStringLiteral("BURRCUTTER")},
        {QStringLiteral("231"), QStringLiteral("COUNTERBORECUTTER")},
        {QStringLiteral("240"), QStringLiteral("TAPCUTTER")},
        {QStringLiteral("250"), QStringLiteral("REAMERCUTTER")},
        {QStringLiteral("700"), QStringLiteral("TSLOTCUTTER")},
        {QStringLiteral("710"), QStringLiteral("TOUCHPROBE")},
        {QStringLiteral("711"), QStringLiteral("SPECIALCUTTER")},
    };
    const auto it = types.constFind(texte);
    if (it != types.cend())
        return *it;
    ModuleGeneral::Message_Statut(QStringLiteral("Type relecture SolidCAM inconnue : ") + texte);
    return QStringLiteral("SPECIALCUTTER");
}

int Entete_Forme_Outil(const QString& ligne, int& numero, QString& texte1, QString& texte2)
{
    return Entete_Forme(ligne, numero, texte1, texte2);
}

int Entete_Forme_Holder(const QString& ligne, int& numero, QString& texte1, QString& texte2)
{
    return Entete_Forme(ligne, numero, texte1, texte2);
}

ProfilPoint Lire_Point_Forme(const QString& ligne)
{
    ProfilPoint p;
    const QStringList f = Champs(ligne);
    if (f.size() != 2 && f.size() != 5)
        return p;
    const QString lettre = Fonction::Texte_Avant_Premier(f[0], QStringLiteral(":"));
    if (lettre == QLatin1String(f.size() == 2 ? "L" : "C"))
        p.Kind = QStringLiteral("C");
    const QString egal = QStringLiteral("=");
    p.Y = Nombre(Fonction::Texte_Apres_Dernier(f[0], egal), Fonction::Texte_Avant_Dernier(f[0], egal));
    p.X = Nombre(Fonction::Texte_Apres_Dernier(f[1], egal), Fonction::Texte_Avant_Dernier(f[1], egal));
    return p;
}

int Lire_Ligne_Outil(const QString& ligne)
{
    QStringList f = Champs(ligne);
    for (QString& c : f)
        c.remove(QLatin1Char('"'));
    // A short row reads its missing fields as empty.
    const auto champ = [&f](int i) { return i < f.size() ? f[i] : QString(); };
    Cutter c;
    try {
        c.Ident = champ(0);
        c.IDN = champ(0);
        c.Type = Type_Outil_SolidCam_CSV(champ(2));
        c.NumType = AA_Module_Conversion::Code_Type_Outil(c.Type);
        c.Diameter = Nombre(champ(5), Titre(5));
        c.CornerRad = Nombre(champ(7), Titre(7));
        // An end mill whose corner radius is its radius is a ball mill.
        if (c.CornerRad == c.Diameter / 2 && c.NumType == 23) {
            c.Type = QStringLiteral("SPHERECUTTER");
            c.NumType = 1;
        }
        c.EdgeNr = vb::CInt(Valeur(champ(8), Titre(8)));
        if (!LTrim(champ(9)).isEmpty())
            c.Ident = champ(9);
        c.ShankDiam = Nombre(champ(11), Titre(11));
        c.Length = Nombre(champ(13), Titre(13));
        c.TotalLen = Nombre(champ(14), Titre(14));
        c.CutEdgeLen = Nombre(champ(18), Titre(18));
        if (!LTrim(champ(30)).isEmpty())
            c.Ident = champ(30);
    } catch (const vb::RuntimeError&) {
        // A number out of range: the cutter keeps the fields read before it.
    }
    ToolListe& lib = Librairie();
    const QString porte = champ(32);
    if (LTrim(porte).isEmpty()) {
        c.AssemblyOnly = 0;
        lib.addListedCutter(c);
        return 0;
    }
    c.AssemblyOnly = 1;
    const int outil = lib.addCutter(c);
    Holder h;
    h.Ident = porte;
    h.Type = QStringLiteral("BASICHOLDER");
    h.NumTyp = 1;
    h.AssemblyOnly = 1;
    const int composant = lib.addHolder(h);
    Tool t;
    t.CutterIndex = outil;
    t.NumType = c.NumType;
    t.Ident = c.Ident;
    t.HolderList.append(composant);
    t.NbHolder = 1;
    t.LengthOutPut = c.Length;
    // The cutter's length field, already named if it was refused.
    const Fonction::Nombre_Lu longueur = Fonction::Lire_Nombre_Simple(champ(13));
    t.Length = longueur.ok() ? float(longueur.valeur) : 0.0f;
    lib.addTool(t);
    return 0;
}

int Lecture_SolidCAM_CSV(const QString& chemin)
{
    QByteArray octets;
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile() || !textlines::readFile(chemin, octets))
        return 1;
    Lecteur l(octets);
    QString ligne;
    if (!l.suivante(ligne))
        return -1;
    const QStringList titres = Champs(ligne);
    if (titres.size() < 51 || titres[0] != QLatin1String("Tool"))
        return -1;
    ToolListe& lib = Librairie();
    ModuleGeneral::LignesIgnorees ignorees;
    ModuleGeneral::NombresFichier nombres(ignorees, chemin);
    // The row readers name their refused values through the read's own count.
    struct Portee {
        Portee(ModuleGeneral::NombresFichier& n, const QStringList& titres)
        {
            nombresLecture = &n;
            titresLecture = titres;
        }
        ~Portee()
        {
            nombresLecture = nullptr;
            titresLecture.clear();
        }
    } portee(nombres, titres);
    Section section = Section::Outils;
    int resultat = 0;
    // A contour holds the count of points its header gives, and a section
    // name is followed by its column titles: a file that ends before them
    // is cut. The contour it stops in goes whole (the element keeps the
    // profile it had); what was read before stays.
    bool coupe = false;
    try {
        while (!coupe && l.suivante(ligne)) {
            ligneLecture = l.numero();
            const QStringList f = Champs(ligne);
            if (f.isEmpty())
                continue;
            if (f.size() == 1) {
                if (f[0] == QLatin1String("Shapes") || f[0] == QLatin1String("Holders")) {
                    section = f[0] == QLatin1String("Shapes") ? Section::Formes : Section::Porte_Outils;
                    QString titres;
                    coupe = !l.suivante(titres);
                } else {
                    ModuleGeneral::Message_Statut(QStringLiteral(" Lecture fichier SolidCAM,  section inconnue ") + f[0]);
                }
                continue;
            }
            int numero = 0;
            QString texte1, texte2;
            switch (section) {
            case Section::Outils: Lire_Ligne_Outil(ligne); break;
            case Section::Formes: {
                const int nombre = Entete_Forme_Outil(ligne, numero, texte1, texte2);
                // A contour goes to the last tool of that number, once: the
                // tool's number is then emptied.
                const int i = AA_Module_Conversion::Index_Outil_Par_IDN(QString::number(numero));
                Cutter* c = lib.Cutters.valid(i) ? &lib.Cutters[i] : nullptr;
                coupe = !Lire_Contour(l, nombre, c ? &c->ProfilFF : nullptr);
                if (c && !coupe) {
                    c->IDN.clear();
                    c->NbProfilFF = c->ProfilFF.count();
                }
                break;
            }
            case Section::Porte_Outils: {
                const int nombre = Entete_Forme_Holder(ligne, numero, texte1, texte2);
                const int i = AA_Module_Conversion::Index_Composant_Par_Ident(texte1);
                Holder* h = lib.Holders.valid(i) ? &lib.Holders[i] : nullptr;
                coupe = !Lire_Contour(l, nombre, h ? &h->Profil : nullptr);
                if (h && !coupe)
                    h->NbProfil = h->Profil.count();
                break;
            }
            }
        }
    } catch (const vb::RuntimeError& e) {
        resultat = 4;
        ignorees.noter(l.numero(), QStringLiteral("Erreur lecture fichier SolidCAM ") + chemin +
                                       QStringLiteral(" ligne ") + QString::number(l.numero()) +
                                       QStringLiteral(" : ") + e.description() + QStringLiteral(", lecture arrêtée"));
    }
    if (coupe)
        CompteRendu::Couper(chemin, l.numero());
    // A fault is also told by the caller's message of the result.
    ignorees.conclure(chemin, nombres.refus(), resultat == 0);
    return resultat;
}

} // namespace LECTURE_SOLIDCAM
