#include "formats/cam2/lecture_powermill_database.h"

#include "core/commun_xml.h"
#include "core/fonction_texte.h"
#include "core/lecture_xml.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "cutting/gestion_conditions_usinage.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/assemblage_commandes.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"
#include "model/modulefolder.h"

#include <QDate>
#include <QPointF>
#include <QTime>

#include <cmath>
#include <limits>

namespace LECTURE_PowerMill_DATABASE {

using source_tables::Ligne;
using source_tables::Source;
using source_tables::Table;

const std::array<const char*, NbColonnesFeedSpeed> ColonnesFeedSpeed = {
    "H1GeneralFinishFeed", "H1GeneralFinishSpeed", "H1GeneralFinishDOC", "H1GeneralFinishOffset",
    "H1GeneralRoughFeed", "H1GeneralRoughSpeed", "H1GeneralRoughDOC", "H1GeneralRoughOffset",
    "H1ProfileRoughFeed", "H1ProfileRoughSpeed", "H1ProfileFinishFeed", "H1ProfileFinishSpeed",
    "H1ProfileFinishDOC", "H1ProfileFinishOffset", "H1ProfileRoughDOC", "H1ProfileRoughOffset",
    "H1SlotRoughFeed", "H1SlotRoughSpeed", "H1SlotFinishFeed", "H1SlotFinishSpeed",
    "H1SlotFinishDOC", "H1SlotFinishOffset", "H1SlotRoughDOC", "H1SlotRoughOffset",
    "H1FaceRoughFeed", "H1FaceRoughSpeed", "H1FaceFinishFeed", "H1FaceFinishSpeed",
    "H1FaceFinishDOC", "H1FaceFinishOffset", "H1FaceRoughDOC", "H1FaceRoughOffset",
    "H1DrillRoughFeed", "H1DrillRoughSpeed", "H1DrillFinishFeed", "H1DrillFinishSpeed",
    "H1DrillFinishDOC", "H1DrillFinishOffset", "H1DrillRoughDOC", "H1DrillRoughOffset",
    "H1PlungelRoughFeed", "H1PlungelRoughSpeed", "H1PlungeFinishFeed", "H1PlungelFinishSpeed",
    "H1PlungeFinishDOC", "H1PlungeFinishOffset", "H1PlungelRoughDOC", "H1PlungeRoughOffset",
    "H1SurfaceRoughFeed", "H1SurfaceRoughSpeed", "H1SurfaceRoughDOC", "H1SurfaceRoughOffset",
    "H1SurfaceFinishFeed", "H1SurfaceFinishSpeed", "H1SurfaceFinishDOC", "H1SurfaceFinishOffset",
};

double LigneFeedSpeed::valeur(const char* colonne) const
{
    for (int i = 0; i < NbColonnesFeedSpeed; ++i)
        if (qstrcmp(ColonnesFeedSpeed[size_t(i)], colonne) == 0)
            return Valeurs[size_t(i)];
    return 0.0;
}

Tables& tables()
{
    static Tables t;
    return t;
}

int& VersionBasePowerMill()
{
    static int v = 0;
    return v;
}

namespace {

const QStringList TablesOutils = {QStringLiteral("EndMills"), QStringLiteral("TwistDrills"), QStringLiteral("Taps"),
                                  QStringLiteral("ThreadMills"), QStringLiteral("SideMills"),
                                  QStringLiteral("BarrelCutters")};

// The read in progress: its cells left out and its number fields.
struct Refus {
    ModuleGeneral::LignesIgnorees ignorees;
    QString fichier;
    // The refused cells, in the order met, for the closing box.
    QStringList messages;
    explicit Refus(QString f) : fichier(std::move(f)) {}
    void noter(const QString& m)
    {
        ignorees.noter(0, m);
        if (messages.size() < ModuleGeneral::LignesIgnorees::PremieresMax)
            messages << m;
    }
};
Refus* refusBase = nullptr;

// "PowerMill: cutting length or length out of the holder taken as the full
// cutter length (FullCutterLength)"
constexpr int TexteLongueurPleineEstimee = 22255;

// A cell as a number: True is -1; a text is read whole. A text that is not
// wholly a number, or a value that is not finite or that a Single cannot
// hold, reads 0 and is named (table / row / column) in the read's report.
double nombre(const QVariant& v, const QString& table = {}, int rang = 0, const QString& colonne = {})
{
    const auto champ = [&] { return table + QStringLiteral(" / ") + QString::number(rang) + QStringLiteral(" / ") + colonne; };
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? -1.0 : 0.0;
    case QMetaType::QString: {
        const QString texte = v.toString();
        const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Simple(texte);
        if (lu.ok())
            return lu.valeur;
        if (refusBase && lu.etat != Fonction::Nombre_Lu::Vide)
            refusBase->noter(Fonction::Message_Nombre_Refuse(lu, refusBase->fichier, 0, champ(), texte));
        return 0.0;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (std::isfinite(d) && std::fabs(d) <= double(std::numeric_limits<float>::max()))
            return d;
        if (refusBase) {
            Fonction::Nombre_Lu lu;
            lu.etat = std::isnan(d) ? Fonction::Nombre_Lu::Pas_Nombre : Fonction::Nombre_Lu::Hors_Limites;
            refusBase->noter(Fonction::Message_Nombre_Refuse(lu, refusBase->fichier, 0, champ(), QString::number(d)));
        }
        return 0.0;
    }
    case QMetaType::QDateTime:
        return double(QDate(1899, 12, 30).daysTo(v.toDateTime().date())) +
               v.toDateTime().time().msecsSinceStartOfDay() / 86400000.0;
    default:
        return v.toDouble();
    }
}

// Reading one row of a table: the columns read "when not Null" are tested
// first; the few read without a test take a Null as 0 and note where it was,
// so that one empty cell never ends the whole table.
class Lecteur {
public:
    Lecteur(const Table& t, int index) : ligne_(t, index), table_(t.nom) {}
    bool nul(const QString& c) const { return ligne_.nul(c); }
    QVariant valeur(const QString& c) const { return ligne_.valeur(c); }
    double d(const QString& c) const { return nombre(ligne_.valeur(c), table_, ligne_.numero(), c); }
    QString texte(const QString& c) const { return ligne_.valeur(c).toString(); }
    bool vrai(const QString& c) const { return d(c) != 0.0; }
    double toujours(const QString& c) const
    {
        const QVariant v = ligne_.valeur(c);
        if (v.isNull()) {
            ModuleGeneral::Message_Statut(Ressource::Lire_Texte(20500) + QStringLiteral(" ") + table_ + QStringLiteral(" / ") +
                                          QString::number(ligne_.numero()) + QStringLiteral(" / ") + c);
            return 0.0;
        }
        return nombre(v, table_, ligne_.numero(), c);
    }

private:
    Ligne ligne_;
    QString table_;
};

QString nomDans(const VBArray<IdNom>& t, int id)
{
    for (int i = 1; i <= t.count(); ++i)
        if (t[i].Id == id)
            return t[i].Nom;
    return {};
}

// One look-up table: each row whose name is not Null gives an entry; a
// failure keeps what was read.
template <typename F>
void lireTable(Source& s, const QString& nom, const QString& colonneNom, F&& ajouter)
{
    try {
        const Table t = s.lire(nom);
        for (int i = 0; i < t.lignes.size(); ++i) {
            Lecteur l(t, i);
            if (!l.nul(colonneNom))
                ajouter(l);
        }
    } catch (const vb::RuntimeError& e) {
        ModuleGeneral::Message_Statut(e.description());
    }
}

void lireIdNom(Source& s, const QString& nom, const QString& cle, const QString& colonneNom, VBArray<IdNom>& dest)
{
    dest.clear();
    lireTable(s, nom, colonneNom, [&](const Lecteur& l) {
        IdNom e;
        e.Id = vb::CInt(l.toujours(cle));
        e.Nom = l.texte(colonneNom);
        dest.append(e);
    });
}

ProfilPoint point(double x, double y)
{
    ProfilPoint p;
    p.X = float(x);
    p.Y = float(y);
    p.Kind = QStringLiteral("C");
    return p;
}

// The triplets (x, y, z) of a polyline as points (radius x, height z).
// Each coordinate taken is read whole: a point whose x or z is not wholly a
// number, or that no Single holds, is left out (a point at 0 would bend the
// outline) and named in the read's report with the element (`element`).
QList<QPointF> triplets(const QString& polyligne, const QString& element = {})
{
    const QStringList mots = polyligne.split(QLatin1Char(' '));
    const int n = vb::CInt(mots.size() / 3.0);
    QList<QPointF> pts;
    for (int i = 0; i < n; ++i) {
        if (3 * i + 2 >= mots.size())
            vb::Raise(vb::SubscriptOutOfRange);
        double xz[2] = {0, 0};
        bool garde = true;
        for (int k = 0; k < 2; ++k) {
            const QString& mot = mots[3 * i + 2 * k];
            const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Simple(mot);
            if (lu.ok()) {
                xz[k] = lu.valeur;
            } else if (lu.etat != Fonction::Nombre_Lu::Vide) {
                garde = false;
                if (refusBase)
                    refusBase->noter(Fonction::Message_Nombre_Refuse(
                        lu, refusBase->fichier, 0, element + QStringLiteral(" / FormCurve ") + QString::number(i + 1),
                        mot));
            }
        }
        if (garde)
            pts << QPointF(xz[0], xz[1]);
    }
    return pts;
}

void statutConnexion(const Source& s)
{
    ui::current().setStatus(1, s.description() + QStringLiteral(" (State:1) (Version: ") + s.version() +
                                   QStringLiteral(" )"));
}

} // namespace

bool Test_Version_MDAC() { return source_tables::accesDisponible(); }

QString Nom_Connexion(int id) { return nomDans(tables().TableConnexions, id); }
QString Nom_Arrosage(int id) { return nomDans(tables().TableArrosages, id); }

QString Nom_Matiere_Outil(int id)
{
    const auto& t = tables().TableMatieresOutil;
    for (int i = 1; i <= t.count(); ++i)
        if (t[i].Id == id)
            return t[i].Nom;
    return {};
}

int Lire_DBVersion(Source& s)
{
    int v = 0;
    try {
        const Table t = s.lire(QStringLiteral("DBVersion"));
        if (!t.lignes.isEmpty()) {
            const QVariant x = Ligne(t, 0).valeur(QStringLiteral("DBVersion"));
            v = x.isNull() ? 0 : vb::CInt(nombre(x));
        }
    } catch (const vb::RuntimeError&) {
        v = 0;
    }
    VersionBasePowerMill() = v;
    return v;
}

void Lire_Connexions(Source& s)
{
    lireIdNom(s, QStringLiteral("Connections"), QStringLiteral("ConnectionId"), QStringLiteral("ConnectionLabel"),
              tables().TableConnexions);
}

void Lire_Matieres_Brut(Source& s)
{
    lireIdNom(s, QStringLiteral("StockMaterials"), QStringLiteral("Id"), QStringLiteral("Name"),
              tables().TableMatieresBrut);
}

void Lire_Arrosages(Source& s)
{
    lireIdNom(s, QStringLiteral("Coolants"), QStringLiteral("CoolantID"), QStringLiteral("PowerMillName"),
              tables().TableArrosages);
}

void Lire_Matieres_Outil(Source& s)
{
    auto& dest = tables().TableMatieresOutil;
    dest.clear();
    lireTable(s, QStringLiteral("ToolMaterials"), QStringLiteral("Name"), [&](const Lecteur& l) {
        MatiereOutilPowerMill m;
        m.Id = vb::CInt(l.toujours(QStringLiteral("Id")));
        m.Nom = l.texte(QStringLiteral("Name"));
        if (!l.nul(QStringLiteral("BaseName")))
            m.BaseName = l.texte(QStringLiteral("BaseName"));
        if (!l.nul(QStringLiteral("SpeedScale")))
            m.SpeedScale = l.d(QStringLiteral("SpeedScale"));
        if (!l.nul(QStringLiteral("FeedScale")))
            m.FeedScale = l.d(QStringLiteral("FeedScale"));
        if (!l.nul(QStringLiteral("ToolClasses")))
            m.ToolClasses = l.d(QStringLiteral("ToolClasses"));
        dest.append(m);
    });
}

void Lire_FeedSpeed(Source& s)
{
    auto& dest = tables().TableFeedSpeed;
    dest.clear();
    lireTable(s, QStringLiteral("FeedSpeed"), QStringLiteral("Name"), [&](const Lecteur& l) {
        LigneFeedSpeed f;
        f.Id = vb::CLng(l.toujours(QStringLiteral("Id")));
        f.Name = l.texte(QStringLiteral("Name"));
        const QStringList parts = f.Name.split(QLatin1Char('/'));
        if (parts.value(0) == QLatin1String("dbv5")) {
            f.Forme = 0;
            f.Outil = parts.value(1);
            f.MatiereBrut = parts.value(2);
        } else if (parts.value(0) == QLatin1String("dbv6")) {
            f.Forme = 1;
            f.Outil = parts.value(2);
            f.MatiereBrut = parts.value(3);
        } else {
            ModuleGeneral::Message_Statut(QStringLiteral("Relecture FeedSpeed PowerMill NAme type inconnue :") + f.Name);
        }
        f.UseRange = l.toujours(QStringLiteral("UseRange")) != 0.0;
        f.DiameterScaling = l.toujours(QStringLiteral("DiameterScaling")) != 0.0;
        if (!l.nul(QStringLiteral("Coolant")))
            f.Coolant = vb::CInt(l.d(QStringLiteral("Coolant")));
        for (int i = 0; i < NbColonnesFeedSpeed; ++i) {
            const QString c = QString::fromLatin1(ColonnesFeedSpeed[size_t(i)]);
            if (!l.nul(c))
                f.Valeurs[size_t(i)] = l.d(c);
        }
        dest.append(f);
    });
}

double Date_FormCurve(const QString& texte)
{
    const QDate repliJour(1970, 9, 25);
    const double repli = double(QDate(1899, 12, 30).daysTo(repliJour)) + (8 * 3600 + 30 * 60) / 86400.0;
    static const char* const mois[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                       "jul", "aug", "sep", "oct", "nov", "dec"};
    const QStringList w = texte.split(QLatin1Char(' '));
    if (w.size() < 5)
        return repli;
    // Month names are English whatever the system's language.
    int m = 0;
    const QString nomMois = w[1].toLower();
    for (int i = 0; i < 12; ++i)
        if (nomMois.size() >= 3 && QStringLiteral("january february march april may june july august september october "
                                                  "november december")
                                       .split(QLatin1Char(' '))[i]
                                       .startsWith(nomMois) &&
            nomMois.startsWith(QLatin1String(mois[i])))
            m = i + 1;
    bool okJ = false, okA = false;
    const int j = w[2].toInt(&okJ);
    const int a = w.last().toInt(&okA);
    const QString heure = w.mid(3, w.size() - 4).join(QLatin1Char(' ')).trimmed();
    QTime t = QTime::fromString(heure, QStringLiteral("H:mm:ss"));
    if (!t.isValid())
        t = QTime::fromString(heure, QStringLiteral("H:mm"));
    const QDate jour(a, m, j);
    if (!okJ || !okA || m == 0 || !jour.isValid() || !t.isValid())
        return repli;
    return double(QDate(1899, 12, 30).daysTo(jour)) + t.msecsSinceStartOfDay() / 86400000.0;
}

double Profil_Holder_FormCurve(int index, const QString& polyligne)
{
    Holder& h = Librairie().Holders[index];
    const QList<QPointF> pts = triplets(polyligne, QStringLiteral("ToolHolders / ") + h.Ident);
    h.Profil.clear();
    for (const QPointF& p : pts)
        h.Profil.append(point(p.x(), p.y()));
    h.NbProfil = h.Profil.count();
    if (h.NbProfil == 0)
        vb::Raise(vb::SubscriptOutOfRange);
    const ProfilPoint dernier = h.Profil[h.NbProfil];
    h.Length = dernier.Y;
    if (dernier.X != 0.0f) {
        h.Profil.append(point(0, dernier.Y));
        h.NbProfil = h.Profil.count();
    }
    if (h.NbProfil < 2)
        vb::Raise(vb::SubscriptOutOfRange);
    return 2.0 * double(h.Profil[2].X);
}

double Profil_Outil_FormCurve(int index, const QString& polyligne)
{
    Cutter& c = Librairie().Cutters[index];
    const QList<QPointF> pts = triplets(polyligne, c.OrigineFolder + QStringLiteral(" / ") + c.Ident);
    const double b = Fonction::Arrondi_Decimales(c.CutEdgeLen, 5);
    c.Profil.clear();
    c.ProfilFF.clear();
    for (const QPointF& p : pts) {
        const double z = Fonction::Arrondi_Decimales(float(p.y()), 5);
        if (z >= b)
            c.Profil.append(point(p.x(), p.y() - b));
        if (z <= b)
            c.ProfilFF.append(point(p.x(), p.y()));
    }
    if (c.ProfilFF.count() > 3) {
        c.Type = QStringLiteral("FREEFORMCUTTER");
        c.NumType = 19;
        ProfilPoint dernier = c.ProfilFF.last();
        if (double(dernier.Y) < b) {
            dernier = point(dernier.X, b);
            c.ProfilFF.append(dernier);
        }
        if (dernier.X != 0.0f)
            c.ProfilFF.append(point(0, dernier.Y));
    } else {
        c.ProfilFF.clear();
    }
    c.NbProfilFF = c.ProfilFF.count();
    c.NbProfil = c.Profil.count();
    if (c.NbProfil == 0)
        return 0.0;
    const ProfilPoint dernier = c.Profil[c.NbProfil];
    if (dernier.X == 0.0f)
        return 2.0 * double(c.Profil.get(c.NbProfil - 1).X);
    c.Profil.append(point(0, dernier.Y));
    c.NbProfil = c.Profil.count();
    return 2.0 * double(dernier.X);
}

double Lire_FormCurve(int index, int genre, const QString& texte, double& date)
{
    double resultat = 0.0;
    bool annonce = false;
    try {
        QString reste = texte;
        qsizetype lf;
        while ((lf = reste.indexOf(QLatin1Char('\n'))) >= 0) {
            QString ligne = reste.left(lf);
            reste = reste.mid(lf + 1); // only the line feed goes, the next line starts whole
            if (ligne.endsWith(QLatin1Char('\r')))
                ligne.chop(1);
            AA_Module_Conversion::Nettoie_Ligne(ligne, 1);
            QString attributs;
            const QString balise = Commun_XML::Lire_Balise_Texte_Attributs(ligne, attributs);
            if (balise == QLatin1String("root") || balise == QLatin1String("/root")) {
                const QString copyright = Commun_XML::Valeur_Attribut(attributs, QStringLiteral("copyright"));
                date = Date_FormCurve(Commun_XML::LTrimBlancs(copyright.mid(copyright.indexOf(QLatin1Char('.')) + 1)));
            } else if (balise == QLatin1String("member") || balise == QLatin1String("/member")) {
                if (annonce) {
                    QString poly;
                    LECTURE_XML::Lire_Balise_Valeur(ligne, poly);
                    resultat = genre == 1 ? Profil_Holder_FormCurve(index, poly) : Profil_Outil_FormCurve(index, poly);
                    annonce = false;
                } else if (attributs == QLatin1String("name=\"c_poly\"")) {
                    annonce = true;
                }
            }
        }
    } catch (const vb::RuntimeError&) {
        // what was built so far stays
    }
    return resultat;
}

void Lire_Holders(Source& s)
{
    const Table t = s.lire(QStringLiteral("ToolHolders"));
    const QString dossier = QStringLiteral("ToolHolders");
    ModuleFolder::Ajouter_Folder(dossier);
    ToolListe& lib = Librairie();
    for (int r = 0; r < t.lignes.size(); ++r) {
        Lecteur l(t, r);
        if (l.nul(QStringLiteral("Name")))
            continue;
        Holder h;
        h.Type = QStringLiteral("BASICHOLDER");
        h.NumTyp = 1;
        h.Ident = l.texte(QStringLiteral("Name"));
        h.AssemblyOnly = 0;
        h.OrigineFolder = dossier;
        h.Unit = l.vrai(QStringLiteral("Metric")) ? QStringLiteral("MM") : QStringLiteral("IN");
        if (!l.nul(QStringLiteral("Comment")))
            h.Remark = l.texte(QStringLiteral("Comment"));
        const int i = lib.addListedHolder(h);
        double diametre = 0.0;
        if (!l.nul(QStringLiteral("FormCurve"))) {
            double date = lib.Holders[i].MTime;
            diametre = Lire_FormCurve(i, 1, l.texte(QStringLiteral("FormCurve")), date);
            lib.Holders[i].MTime = date;
        }
        if (!l.nul(QStringLiteral("ConnectionId"))) {
            Coupling& cp = lib.Holders[i].CpDn;
            cp.Type = QStringLiteral("FORM");
            cp.Name = Nom_Connexion(vb::CInt(l.d(QStringLiteral("ConnectionId"))));
            cp.Diam = float(diametre);
        }
    }
}

void Profil_Queue_Parametrique(Cutter& c, float ds, float dl, float ht, float hl)
{
    const double top = double(c.TotalLen) - (double(ht) + double(hl) + double(c.CutEdgeLen));
    c.TaperedShank = 1;
    c.Profil.clear();
    c.Profil.append(point(0, 0));
    c.Profil.append(point(dl / 2.0, 0));
    if (dl > 0) {
        c.Profil.append(point(dl / 2.0, hl));
        c.Profil.append(point(ds / 2.0, double(hl) + ht));
    } else {
        c.Profil.append(point(ds / 2.0, ht));
    }
    c.Profil.append(point(ds / 2.0, top));
    c.Profil.append(point(0, top));
    c.NbProfil = c.Profil.count();
}

int Code_Arrosage(const QString& nom)
{
    static const QStringList codes = {QStringLiteral("none"), QStringLiteral("tap"), QStringLiteral("thru"),
                                      QStringLiteral("Intérieur MicroLub"), QStringLiteral("air"),
                                      QStringLiteral("standard"), QStringLiteral("mist"), QStringLiteral("both"),
                                      QStringLiteral("flood"), QStringLiteral("Int+Ext MicroLub")};
    const int i = int(codes.indexOf(nom));
    if (i >= 0)
        return i;
    for (int n = 1; n <= 10; ++n)
        if (nom == QStringLiteral("Spécial ") + QString::number(n))
            return 9 + n;
    return 20;
}

void Conditions_Coupe_FeedSpeed(Cutter& outil, int matiere)
{
    struct Paire {
        const char *speed, *feed, *doc, *offset;
        int texte;
        bool finition;
        int strategie;
    };
    static const Paire paires[] = {
        {"H1GeneralFinishSpeed", "H1GeneralFinishFeed", "H1GeneralFinishDOC", "H1GeneralFinishOffset", 3705, true, 0},
        {"H1GeneralRoughSpeed", "H1GeneralRoughFeed", "H1GeneralRoughDOC", "H1GeneralRoughOffset", 3705, false, 0},
        {"H1ProfileRoughSpeed", "H1ProfileRoughFeed", "H1ProfileRoughDOC", "H1ProfileRoughOffset", 3706, false, 1},
        {"H1ProfileFinishSpeed", "H1ProfileFinishFeed", "H1ProfileFinishDOC", "H1ProfileFinishOffset", 3706, true, 1},
        {"H1SlotRoughSpeed", "H1SlotRoughFeed", "H1SlotRoughDOC", "H1SlotRoughOffset", 3707, false, 2},
        {"H1SlotFinishSpeed", "H1SlotFinishFeed", "H1SlotFinishDOC", "H1SlotFinishOffset", 3707, true, 2},
        {"H1FaceRoughSpeed", "H1FaceRoughFeed", "H1FaceRoughDOC", "H1FaceRoughOffset", 3708, false, 3},
        {"H1FaceFinishSpeed", "H1FaceFinishFeed", "H1FaceFinishDOC", "H1FaceFinishOffset", 3708, true, 3},
        {"H1DrillRoughSpeed", "H1DrillRoughFeed", "H1DrillRoughDOC", "H1DrillRoughOffset", 3709, false, 4},
        {"H1DrillFinishSpeed", "H1DrillFinishFeed", "H1DrillFinishDOC", "H1DrillFinishOffset", 3709, true, 4},
        {"H1PlungelRoughSpeed", "H1PlungelRoughFeed", "H1PlungelRoughDOC", "H1PlungeRoughOffset", 3710, false, 5},
        {"H1PlungelFinishSpeed", "H1PlungeFinishFeed", "H1PlungeFinishDOC", "H1PlungeFinishOffset", 3710, true, 5},
        {"H1SurfaceRoughSpeed", "H1SurfaceRoughFeed", "H1SurfaceRoughDOC", "H1SurfaceRoughOffset", 3711, false, 6},
        {"H1SurfaceFinishSpeed", "H1SurfaceFinishFeed", "H1SurfaceFinishDOC", "H1SurfaceFinishOffset", 3711, true, 6},
    };
    const double d = outil.Diameter;
    const auto& fs = tables().TableFeedSpeed;
    for (int e = 1; e <= fs.count(); ++e) {
        const LigneFeedSpeed& f = fs[e];
        if (f.Outil != outil.Ident)
            continue;
        for (const Paire& p : paires) {
            const double vitesse = f.valeur(p.speed);
            if (!(vitesse > 0))
                continue;
            CutParam cp;
            cp.WorkMat = f.MatiereBrut;
            cp.ToolMat = matiere < 1 ? QStringLiteral("UNKNOW") : Nom_Matiere_Outil(matiere);
            cp.TypeOfApplication = Ressource::Lire_Texte(p.texte);
            cp.TypeOfUse = p.finition ? 1 : 0;
            cp.WorkGroup = Ressource::Lire_Texte(p.finition ? 3701 : 3702);
            cp.TypeOfStrategy = p.strategie;
            const double k = f.DiameterScaling ? d : 1.0;
            cp.Fz = float(f.valeur(p.feed) * k);
            cp.AP = float(f.valeur(p.doc) * k);
            cp.AE = float(f.valeur(p.offset) * k);
            cp.Vc = float(vitesse / 3.280839895); // feet per minute to metres per minute
            cp.Lub = Code_Arrosage(Nom_Arrosage(f.Coolant));
            outil.Param.append(cp);
            outil.NbCutPara = outil.Param.count();
            Gestion_Conditions_usinage::Calcul_Conditions_Coupe(outil, outil.Param.last(), -1, -1);
        }
    }
}

namespace {

void typer(Cutter& c, const char* type, int numero)
{
    c.Type = QString::fromLatin1(type);
    c.NumType = numero;
}

// The columns that differ from table to table, then the end-mill type rules.
void colonnesDeTable(const Lecteur& l, const QString& table, Cutter& c)
{
    const auto si = [&](const char* col, auto&& faire) {
        const QString n = QString::fromLatin1(col);
        if (!l.nul(n))
            faire(l.d(n));
    };
    const auto positif = [&](const char* col, float& champ) {
        si(col, [&](double v) {
            if (v > 0)
                champ = float(v);
        });
    };
    const auto diametre = [&](const char* col) {
        si(col, [&](double v) { c.Diameter = c.ShankDiam = float(v); });
    };
    const auto numero = [&] { si("DefaultToolId", [&](double v) { c.Number = vb::CLng(v); }); };
    const auto dents = [&](const char* col) { si(col, [&](double v) { c.EdgeNr = vb::CInt(v); }); };

    if (table == QLatin1String("EndMills")) {
        typer(c, "ENDCUTTER", 2);
        c.TypeTool = 0;
        diametre("Diameter");
        positif("CutterLength", c.CutEdgeLen);
        si("EndRadius", [&](double v) { c.CornerRad = float(v); });
        // A full length longer than the row's own cutting length cannot be
        // that length: the cutting length stays and the full one gives only
        // the length out of the holder when none is known. Either way a
        // length taken from it is an estimate, which the box names.
        si("FullCutterLength", [&](double v) {
            if (v != 0) {
                if (c.CutEdgeLen == 0.0f || float(v) <= c.CutEdgeLen)
                    c.CutEdgeLen = float(v);
                if (c.Length == 0.0f)
                    c.Length = float(v);
                if (refusBase)
                    refusBase->ignorees.noterEstimation(Ressource::Lire_Texte(TexteLongueurPleineEstimee));
            }
        });
        const double taper = l.toujours(QStringLiteral("Taper"));
        dents("Flutes");
        si("EndRadiusOffsetY", [&](double v) { c.APT_F2 = float(v); });
        si("EndRadiusOffsetX", [&](double v) { c.APT_E2 = float(v); });
        numero();

        const double D = c.Diameter, R = c.CornerRad, L = c.CutEdgeLen;
        if (float(2 * R) == float(D))
            typer(c, "SPHERECUTTER", 1);
        if (taper > 0) {
            typer(c, "CONECUTTER", 3);
            c.PointAng = float(2 * taper);
            const double rad = M_PI / 180.0;
            const double b = 90.0 - taper;
            const double v = std::sin(b * rad) * R + (L - (1 - std::cos(b * rad)) * R) * std::sin(taper * rad);
            if (Fonction::Arrondi_Decimales(float(v), 2) != Fonction::Arrondi_Decimales(float(D / 2), 2))
                c.PointDiam = float(D - 2 * L * std::sin(taper * rad));
            else
                typer(c, "CONICBULLNOSECUTTER", 26);
        }
        if (c.APT_F2 != 0.0f) {
            typer(c, "BARRELCUTTER", 30);
            c.SubType = 1;
            c.APT_R2 = c.CornerRad;
            if (c.APT_E2 == 0.0f)
                c.APT_E2 = float(D / 2 - R);
            c.CornerRad = 0;
        }
    } else if (table == QLatin1String("TwistDrills")) {
        typer(c, "TWISTCUTTER", 7);
        c.TypeTool = 1;
        c.Usage = 2;
        diametre("Diameter");
        positif("CutterLength", c.CutEdgeLen);
        si("TipAngle", [&](double v) { c.PointAng = float(v); });
        dents("Flutes");
        numero();
    } else if (table == QLatin1String("Taps")) {
        typer(c, "TAPCUTTER", 9);
        c.Pitch = 1;
        c.ThreadType = QStringLiteral("M");
        diametre("Diameter");
        positif("CutterLength", c.CutEdgeLen);
        si("TPI", [&](double v) { c.Pitch = float(v); });
        if (!l.nul(QStringLiteral("TapTypeName")))
            c.ThreadType = l.texte(QStringLiteral("TapTypeName"));
        dents("Flutes");
        numero();
    } else if (table == QLatin1String("ThreadMills")) {
        typer(c, "THREADCUTTER", 4);
        c.TypeTool = 1;
        c.Usage = 5;
        diametre("CutterDiameter");
        positif("CutterLength", c.CutEdgeLen);
        si("MinPitch", [&](double v) { c.Pitch = float(v); });
        dents("Flutes");
        numero();
    } else if (table == QLatin1String("SideMills")) {
        typer(c, "SIDECUTTER", 14);
        diametre("Diameter");
        positif("CutterWidth", c.CutEdgeLen);
        si("TipRadius", [&](double v) { c.CornerRad = c.UpperRad = float(v); });
        if (l.toujours(QStringLiteral("UpperRadiusSpecified")) != 0.0)
            si("UpperTipRadius", [&](double v) { c.UpperRad = float(v); });
        else
            c.UpperRad = c.CornerRad;
        dents("Teeth");
        const double taper = l.toujours(QStringLiteral("Taper"));
        if (taper > 0) {
            typer(c, "DOVETAILCUTTER", 29);
            c.ChamferAng = float(taper);
        }
        numero();
    } else if (table == QLatin1String("BarrelCutters")) {
        typer(c, "BARRELCUTTER", 30);
        c.TypeTool = 0;
        c.Usage = 0;
        diametre("Diameter");
        positif("CutterWidth", c.CutEdgeLen);
        dents("Teeth");
        positif("TipRadius", c.CornerRad);
        positif("UpperTipRadius", c.UpperRad);
        positif("BarrelRadius", c.APT_R2);
        positif("OffsetX", c.APT_E2);
        positif("OffsetY", c.APT_F2);
        l.valeur(QStringLiteral("FlatBottom")); // read, changes nothing
        numero();
    } else {
        typer(c, "ENDCUTTER", 2);
    }
}

} // namespace

void Lire_Table_Outils(Source& s, const QString& table)
{
    ToolListe& lib = Librairie();
    int courant = 0;
    bool range = false;
    try {
        const Table t = s.lire(table);
        if (t.lignes.isEmpty())
            return;
        ModuleFolder::Ajouter_Folder(table);
        for (int r = 0; r < t.lignes.size(); ++r) {
            Lecteur l(t, r);
            if (l.nul(QStringLiteral("Name")))
                continue;
            courant = lib.addCutter(Cutter());
            range = false;
            Cutter& c = lib.Cutters[courant];
            colonnesDeTable(l, table, c);

            c.Ident = l.texte(QStringLiteral("Name"));
            c.AssemblyOnly = 0;
            c.OrigineFolder = table;
            c.Unit = l.vrai(QStringLiteral("Metric")) ? QStringLiteral("MM") : QStringLiteral("IN");
            if (!l.nul(QStringLiteral("Comment")))
                c.Remark = l.texte(QStringLiteral("Comment"));
            if (!l.nul(QStringLiteral("OverallLength")))
                c.TotalLen = float(l.d(QStringLiteral("OverallLength")));
            if (!l.nul(QStringLiteral("ExposedLength")) && l.d(QStringLiteral("ExposedLength")) != 0)
                c.Length = float(l.d(QStringLiteral("ExposedLength")));
            // A tool that gives no shank diameter connects by its cutter's.
            double connexion = c.ShankDiam;
            if (!l.nul(QStringLiteral("ShankDiameter"))) {
                if (l.d(QStringLiteral("ShankDiameter")) != 0)
                    c.ShankDiam = float(l.d(QStringLiteral("ShankDiameter")));
                connexion = c.ShankDiam;
            }

            if (l.nul(QStringLiteral("FormCurve"))) {
                if (table != QLatin1String("ThreadMills")) {
                    connexion = l.toujours(QStringLiteral("ShankDiameter"));
                    const double dl = l.toujours(QStringLiteral("ShankLowerDiameter"));
                    const double hl = l.toujours(QStringLiteral("ShankLowerHeight"));
                    const double ht = l.toujours(QStringLiteral("ShankTaperHeight"));
                    c.Length = float(double(c.Length) + hl + ht);
                    if (ht > 0 && connexion != dl)
                        Profil_Queue_Parametrique(c, float(connexion), float(dl), float(ht), float(hl));
                    c.TaperedShank = 1;
                }
            } else {
                double date = c.MTime;
                connexion = Lire_FormCurve(courant, 2, l.texte(QStringLiteral("FormCurve")), date);
                lib.Cutters[courant].MTime = date;
            }

            Cutter& co = lib.Cutters[courant];
            if (!l.nul(QStringLiteral("ConnectionId"))) {
                co.CpUp.Type = QStringLiteral("FORM");
                co.CpUp.Name = Nom_Connexion(vb::CInt(l.d(QStringLiteral("ConnectionId"))));
                co.CpUp.Diam = float(connexion);
            }

            const int matiere = vb::CInt(l.toujours(QStringLiteral("Material")));
            if (l.nul(QStringLiteral("HolderName"))) {
                lib.Tool_Ind.append(courant);
                lib.NB_Tool_Ind = lib.Tool_Ind.count();
                range = true;
                Conditions_Coupe_FeedSpeed(co, matiere);
            } else {
                co.AssemblyOnly = 1;
                range = true;
                const QString porte = l.texte(QStringLiteral("HolderName"));
                Tool a;
                a.Ident = co.Ident;
                a.CutterIndex = courant;
                a.OrigineFolder = table;
                a.Unit = co.Unit;
                a.NumType = co.NumType;
                if (!l.nul(QStringLiteral("DefaultToolId")))
                    a.Number = vb::CLng(l.d(QStringLiteral("DefaultToolId")));
                a.LengthOutPut = co.Length;
                const int h = AA_Module_Conversion::Index_Composant_Par_Ident(porte);
                if (h > 0) {
                    a.NbHolder = 1;
                    a.HolderList.append(h);
                    a.LengthToolHolder = lib.Holders[h].Length;
                } else {
                    // No stack entry that points nowhere: the assembly keeps its cutter alone.
                    ModuleGeneral::Message_Statut(Ressource::Lire_Texte(20501) + QStringLiteral(" ") + porte +
                                                  QStringLiteral(" (") + co.Ident + QStringLiteral(")"));
                }
                a.Length = a.LengthOutPut + a.LengthToolHolder;
                Conditions_Coupe_FeedSpeed(co, matiere);
                const int ia = lib.addTool(a);
                Assemblage::CuttingData_from_Tool2Assembly(ia, 1);
            }
        }
    } catch (const vb::RuntimeError& e) {
        ModuleGeneral::Message_Statut(table + QStringLiteral(" : ") + e.description());
        // The cutter being read stays as far as it was filled, and visible.
        if (courant > 0 && !range) {
            lib.Tool_Ind.append(courant);
            lib.NB_Tool_Ind = lib.Tool_Ind.count();
        }
    }
}

namespace {
int Lecture_Base_Tables(Source& s);
} // namespace

int Lecture_Base(Source& s, const QString& fichier)
{
    Refus refus(fichier.isEmpty() ? s.description() : fichier);
    // The row readers name their refused numbers through the read's report.
    struct Portee {
        explicit Portee(Refus& r) { refusBase = &r; }
        ~Portee() { refusBase = nullptr; }
    } portee(refus);
    const int resultat = Lecture_Base_Tables(s);
    refus.ignorees.conclure(refus.fichier, refus.messages, resultat == 0);
    return resultat;
}

namespace {

int Lecture_Base_Tables(Source& s)
{
    tables() = Tables();
    VersionBasePowerMill() = 0;
    statutConnexion(s);
    ui::current().letEventsRun();
    try {
        if (Lire_DBVersion(s) <= 16)
            return 4;
        Lire_Connexions(s);
        Lire_Matieres_Brut(s);
        Lire_Matieres_Outil(s);
        Lire_Arrosages(s);
        Lire_FeedSpeed(s);
        Lire_Holders(s);
        for (const QString& t : TablesOutils)
            Lire_Table_Outils(s, t);
    } catch (const vb::RuntimeError& e) {
        statutConnexion(s);
        ModuleGeneral::Message_Statut(e.description());
        CompteRendu::Noter_Cause(e.description());
        return 6;
    }
    return 0;
}

} // namespace

int Lecture_Base_PowerMill(const QString& chemin)
{
    if (!Test_Version_MDAC())
        return 5;
    QString erreur;
    std::unique_ptr<Source> s = source_tables::ouvrirAccess(chemin, erreur);
    if (!s) {
        ModuleGeneral::Message_Statut(erreur);
        CompteRendu::Noter_Cause(erreur);
        return 6;
    }
    return Lecture_Base(*s, chemin);
}

} // namespace LECTURE_PowerMill_DATABASE
