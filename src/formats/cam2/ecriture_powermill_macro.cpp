#include "formats/cam2/ecriture_powermill_macro.h"

#include "core/fonction_geometrie.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/nom_produit.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/vb.h"
#include "core/version.h"
#include "cutting/module_gestion_parametres.h"
#include "formats/cam2/ecriture_powermill_fichiers.h"
#include "geometry/aa_module_conversion_profils.h"
#include "model/assemblage.h"
#include "model/contour_composant.h"
#include "model/longueur_sortie.h"
#include "model/mesures_poche.h"
#include "model/pertes_export.h"
#include "profile_editor/ecriture_iges.h"

#include <QList>
#include <QPointF>
#include <QStringList>

#include <cmath>
#include <optional>

namespace ECRITURE_PowerMill {

namespace {

const QString EDIT = QStringLiteral("EDIT TOOL $ToolName ");

// ---- Units and numbers --------------------------------------------------------------------

float facteur() { return settings().InchPowerMill ? 25.4f : 1.0f; }
bool pouce() { return settings().InchPowerMill; }

// Patterns of the tool definition, of shank / profile / holder segments and
// of the cutting data.
QString motifDefinition() { return pouce() ? QStringLiteral("####0.0000") : QStringLiteral("####0.000"); }
QString motifSegment() { return pouce() ? QStringLiteral("####0.000") : QStringLiteral("####0.00"); }
const QString MotifCoupe = QStringLiteral("####0.00000");

QString nombre(double v, const QString& motif) { return vb::Format(float(v), motif); }

// "EDIT TOOL $ToolName <mot> '<valeur>'".
QString ligneValeur(const QString& mot, double v, const QString& motif)
{
    return EDIT + mot + QStringLiteral(" '") + nombre(v, motif) + QLatin1Char('\'');
}

// Segment heights are Singles: a length that only rounding lifts above the
// threshold is not longer than it.
bool depasse(double longueur, double seuil) { return longueur > seuil + 5e-5; }

QString entreGuillemets(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

// Texte_PowerMill without the status line (file names, comments that repeat
// a text already told).
QString sansCitation(const QString& texte)
{
    QString t = texte;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    t.replace(QLatin1Char('\''), QLatin1Char('`'));
    t.replace(QLatin1Char('"'), QLatin1Char('`'));
    return t;
}

// An element's name cut to LgChampPowerMill characters.
QString nomCourt(const QString& nom) { return nom.left(qMax(0, settings().LgChampPowerMill)); }

QString sansBlancsDevant(const QString& t)
{
    int i = 0;
    while (i < t.size() && t[i] == QLatin1Char(' '))
        ++i;
    return t.mid(i);
}

// The curve file of a cutter: Chemin_Macro_PowerMill + its name made a file
// name + suffix + ".pic" or ".igs".
// Two names one file name would take ("a." and "a_") get a file each within
// one macro.
Fonction::Noms_Fichiers& nomsCourbes()
{
    static Fonction::Noms_Fichiers n(4); // ".pic", ".igs", ".dgk"
    return n;
}

QString fichierCourbe(const QString& nom, const QString& suffixe)
{
    const QString voulu = Nom_Fichier_PowerMill(sansCitation(nom)) + suffixe;
    return settings().Chemin_Macro_PowerMill + nomsCourbes().nom_(QString(), nom + QChar(0) + suffixe, voulu) +
           (settings().ExportCourbePicPowerMill ? QStringLiteral(".pic") : QStringLiteral(".igs"));
}
// The same path with the ".dgk" extension.
QString fichierDgk(const QString& fichier) { return fichier.left(fichier.size() - 4) + QStringLiteral(".dgk"); }

void ecrireCourbe(const QString& fichier, const VBArray<ProfilPoint>& points)
{
    if (settings().ExportCourbePicPowerMill)
        Write_DUCT_PowerMILL(fichier, points, QStringLiteral("mm"));
    else
        SaveIgesTXF::SaveIgesContour(points, points.count(), fichier, 1, false, QString(), QString(), QString());
}

// The first n points of a profile as a list of their own.
VBArray<ProfilPoint> premiers(const VBArray<ProfilPoint>& p, int n)
{
    VBArray<ProfilPoint> r;
    for (int i = 1; i <= n; ++i)
        r.append(p[i]);
    return r;
}

bool estCentre(const ProfilPoint& p) { return p.Kind == QLatin1String("M") || p.Kind == QLatin1String("NM"); }
const QString C = QStringLiteral("C");

// Lines importing a shank or holder curve that PowerMILL keeps as a .dgk
// file and reuses when it is there.
void importDgk(Sortie& f, const QString& mot, const QString& fichier, const QString& dgk, const QString& exportMot,
               const QString& ligneNom)
{
    f.ligne(QStringLiteral("IF NOT FILE_EXISTS(") + entreGuillemets(dgk) + QStringLiteral(") {"));
    f.ligne(QStringLiteral("      ") + EDIT + mot + QLatin1Char(' ') + entreGuillemets(fichier));
    if (!ligneNom.isEmpty())
        f.ligne(QStringLiteral("      ") + ligneNom);
    f.ligne(QStringLiteral("      TEXTINFO ACCEPT"));
    f.ligne(QStringLiteral("      EXPORT ") + exportMot + QStringLiteral(" ; FILE ") + entreGuillemets(dgk) +
            QStringLiteral(" YES"));
    f.ligne(QStringLiteral("      YES"));
    f.ligne(QStringLiteral("  } ELSE {"));
    f.ligne(QStringLiteral("      ") + EDIT + mot + QLatin1Char(' ') + entreGuillemets(dgk));
    if (!ligneNom.isEmpty())
        f.ligne(QStringLiteral("      ") + ligneNom);
    f.ligne(QStringLiteral("  }"));
}

// The walk shared by the shank and the holder components: segments between
// straight points of the profile, up to the cone. `segment` gets (i, j);
// the result is the index where the cone begins, 0 when none.
template <class Fn>
int parcourirSegments(const VBArray<ProfilPoint>& p, int n, Fn segment)
{
    for (int i = 2; i <= n - 2; ++i) {
        if (p[i].Kind != C)
            continue;
        if (p[i].Mark == C || p[i + 1].Mark == C)
            return i;
        if (p[i].Y < 0)
            continue;
        const int j = p[i + 1].Kind != C ? i + 2 : i + 1;
        segment(i, j);
    }
    return 0;
}

// ---- The type table -----------------------------------------------------------------------

// One line after the creation line: a value line (keyword and value, the
// fixed text when the value is absent), a fixed line, the centre-drill spans
// or the cutting profile.
struct LigneType {
    enum Sorte { Valeur, Fixe, Portees, Profil } sorte = Valeur;
    const char* texte = nullptr;
    std::optional<double> (*valeur)(const Cutter&, float f) = nullptr;
    const char* repli = nullptr;
};

using V = std::optional<double>;

V diametre(const Cutter& c, float f) { return c.Diameter / f; }
V angleDemi(const Cutter& c, float) { return c.PointAng / 2; }
V rayon(const Cutter& c, float f) { return c.CornerRad / f; }
V rayonHaut(const Cutter& c, float f) { return c.UpperRad / f; }
V longueur(const Cutter& c, float f) { return c.CutEdgeLen / f; }
V pas(const Cutter& c, float f) { return c.Pitch / f; }
V diamPointe(const Cutter& c, float f) { return c.PointDiam / f; }
V diamPointeOuRien(const Cutter& c, float f) { return c.PointDiam > 0 ? V(c.PointDiam / f) : std::nullopt; }
V diamPointeOuCone(const Cutter& c, float f) { return c.PointDiam > 0 ? c.PointDiam / f : 0.01f / f; }
bool rayonsTSlot(const Cutter& c) { return c.CornerRad > 0 && c.UpperRad > 0; }
V rayonTSlot(const Cutter& c, float f) { return (rayonsTSlot(c) ? c.CornerRad : c.ChamferLen) / f; }
V rayonHautTSlot(const Cutter& c, float f) { return (rayonsTSlot(c) ? c.UpperRad : c.ChamferLen) / f; }
V angleChanfrein(const Cutter& c, float) { return c.ChamferAng; }
V apt_e(const Cutter& c, float f) { return c.APT_E / f; }
V apt_f(const Cutter& c, float f) { return c.APT_F / f; }
V apt_r2(const Cutter& c, float f) { return c.APT_R2 / f; }
V apt_f2(const Cutter& c, float f) { return c.APT_F2 / f; }
V tonneauX(const Cutter& c, float f) { return (c.Diameter / 2 - c.APT_R2) / f; }

const LigneType D{LigneType::Valeur, "DIAMETER", diametre};
const LigneType DF{LigneType::Valeur, "ENDMILL_DIAMETER", diametre};
const LigneType A{LigneType::Valeur, "TAPERANGLE", angleDemi};
const LigneType R{LigneType::Valeur, "TIPRADIUS", rayon};
const LigneType R2{LigneType::Valeur, "UPPER TIPRADIUS", rayonHaut};
const LigneType L{LigneType::Valeur, "LENGTH", longueur};
const LigneType RESET{LigneType::Fixe, "TAPERHEIGHT RESET"};
const LigneType PORTEES{LigneType::Portees};
const LigneType PROFIL{LigneType::Profil};

struct FormeType {
    QStringList types;
    const char* creation; // after "CREATE IN $ToolFolder TOOL  $ToolName "; a whole line when it starts with "CREATE"
    std::vector<LigneType> lignes;
};

const std::vector<FormeType>& formes()
{
    static const std::vector<FormeType> t = {
        {{"ONLYHOLDER", ""}, "CREATE IN $ToolFolder TOOL  $ToolName FORM FORM TOOL", {}},
        {{"SPOTCUTTER", "TWISTCUTTER", "INSERTDRILL", "GUNDRILL"}, "DRILL", {D, A, L}},
        {{"CENTERCUTTER"}, "ROUTING", {DF, PORTEES}},
        {{"BURRCUTTER"},
         "TAPERTIPPED",
         {D, {LigneType::Valeur, "TAPERDIAMETER", diamPointeOuRien, "TAPERDIAMETER '0.0001'"}, A, RESET, R, L}},
        {{"CONECUTTER"}, "TAPERTIPPED", {D, {LigneType::Valeur, "TAPERDIAMETER", diamPointeOuCone}, A, RESET, R, L}},
        {{"FACEMILL"}, "TAPERTIPPED", {D, {LigneType::Valeur, "TAPERDIAMETER", diamPointe}, A, RESET, R, L}},
        {{"TAPCUTTER"}, "TAP", {D, L, {LigneType::Valeur, "TAP_PITCH", pas}}},
        {{"REAMERCUTTER"}, "TIPRADIUSED", {D, L, R}},
        {{"ENDCUTTER", "PLUNGECUTTER"}, "TIPRADIUSED", {D, R, L}},
        {{"BORINGCUTTER", "FLATMILL"}, "ENDMILL", {D, L}},
        {{"SPHERECUTTER"}, "CREATE IN $ToolFolder TOOL $ToolName BALLNOSED", {D, L}},
        {{"THREADCUTTER"}, "THREADMILL", {D, L, {LigneType::Valeur, "PITCH", pas}}},
        {{"SIDECUTTER"}, "TIPPEDDISC", {D, R, R2, L}},
        {{"TSLOTCUTTER"},
         "TIPPEDDISC",
         {D, {LigneType::Valeur, "TIPRADIUS", rayonTSlot}, {LigneType::Valeur, "UPPER TIPRADIUS", rayonHautTSlot}, L}},
        {{"CONICBULLNOSECUTTER"}, "TAPERSPHERICAL", {D, R, A, L}},
        {{"DOVETAILCUTTER"}, "DOVETAIL", {D, R, R2, {LigneType::Valeur, "TAPERANGLE", angleChanfrein}, L}},
        {{"7PARAMETERCUTTER"},
         "OFFCENTRETIPRAD",
         {D, R, L, {LigneType::Valeur, "TIPRADIUSX", apt_e}, {LigneType::Valeur, "TIPRADIUSY", apt_f}}},
        // BARRELCUTTER of sub-type 1 or 2 is the entry after this one (see formeDe).
        {{"BARRELCUTTER"},
         "BARREL",
         {D, {LigneType::Valeur, "BARRELRADIUS", apt_r2}, {LigneType::Valeur, "TIPRADIUSY", apt_f2}, R, R2,
          {LigneType::Fixe, "FLATBOTTOM TRUE"}, L}},
        {{},
         "OFFCENTRETIPRAD",
         {D, {LigneType::Valeur, "TIPRADIUS", apt_r2}, {LigneType::Valeur, "TIPRADIUSX", tonneauX},
          {LigneType::Valeur, "TIPRADIUSY", apt_f2}, L}},
        {{"STEPCUTTER", "COUNTERBORECUTTER"}, "ROUTING", {DF, PROFIL}},
        {{"HIGHSPEEDCUTTER", "10PARAMETERCUTTER", "REVDRILLCUTTER"}, "FORM", {DF, PROFIL}},
        // FREEFORMCUTTER: ROUTING when its profile is not monotone (see formeDe).
        {{"FREEFORMCUTTER"}, "FORM", {DF, PROFIL}},
        {{}, "ROUTING", {DF, PROFIL}},
        {{"TOUCHPROBE"}, "CREATE IN $ToolFolder TOOL $ToolName PROBE FORM TOOL", {D}},
        {{"3DCUTTER", "LASERBEAM", "LASERBEAM3D"}, nullptr, {}},
    };
    return t;
}

// The row of a cutter (its profile decides for FREEFORMCUTTER); nullptr for
// a type the macro does not know.
const FormeType* formeDe(const Cutter& c)
{
    const auto& t = formes();
    for (size_t k = 0; k < t.size(); ++k) {
        if (!t[k].types.contains(c.Type))
            continue;
        if (c.Type == QLatin1String("BARRELCUTTER") && (c.SubType == 1 || c.SubType == 2))
            return &t[k + 1];
        if (c.Type == QLatin1String("FREEFORMCUTTER") && Profil_Non_Monotone(c))
            return &t[k + 1];
        return &t[k];
    }
    return nullptr;
}

void lignePortee(Sortie& f, double x, double y, const QString& motif)
{
    f.ligne(EDIT + QStringLiteral("TOOL_SPAN END_POINTX '") + nombre(x, motif) + QLatin1Char('\''));
    f.ligne(EDIT + QStringLiteral("TOOL_SPAN END_POINTY '") + nombre(y, motif) + QLatin1Char('\''));
}

void porteeDroite(Sortie& f, double x, double y, const QString& motif)
{
    f.ligne(EDIT + QStringLiteral("TOOL_SPAN ADD_LINE_SPAN"));
    lignePortee(f, x, y, motif);
    f.ligne(EDIT + QStringLiteral("UPDATE_SPAN"));
}

// The four line spans of a centre drill.
void portees(Sortie& f, const Cutter& c, float fa)
{
    const double deg = Fonction::DegToRad;
    const double a = c.PointAng / 2.0 * deg;
    const double rd = c.DrillDiam / 2.0;
    const QString m = motifDefinition();
    porteeDroite(f, rd * std::cos(a) / fa, rd * std::sin(a) / fa, m);
    porteeDroite(f, rd * std::cos(a) / fa, c.DrillLen / fa, m);
    porteeDroite(f, c.Diameter / 2.0 / fa,
                 (c.DrillLen + (c.Diameter - c.DrillDiam) / 2.0 * std::sin(c.ChamferAng * deg)) / fa, m);
    porteeDroite(f, c.Diameter / 2.0 / fa, c.CutEdgeLen / fa, m);
}

// A coupling's name for the connection-type lines (FORM, COMBI and CLAMP
// couplings only).
QString nomConnexion(const Coupling& cp)
{
    static const QStringList types{QStringLiteral("FORM"), QStringLiteral("COMBI"), QStringLiteral("CLAMP")};
    return types.contains(cp.Type) ? Texte_PowerMill(cp.Name) : QString();
}

void lignesCommunes(Sortie& f, const Cutter& c, float fa)
{
    const QString m = motifDefinition();
    if (c.EdgeNr < 1 && c.PitchNr > 0)
        f.ligne(EDIT + QStringLiteral("NUM_FLUTES '") + QString::number(c.PitchNr) + QStringLiteral("' "));
    else if (c.EdgeNr >= 1 && c.Type != QLatin1String("TOUCHPROBE"))
        f.ligne(EDIT + QStringLiteral("NUM_FLUTES '") + QString::number(c.EdgeNr) + QStringLiteral("' "));
    // A cutter without out length stands out its overall length.
    const float sortie = model::Longueur_Fraise(c);
    if (!(sortie > 0))
        Pertes_Macro().formes.noterSansLongueur(c.Ident);
    f.ligne(ligneValeur(QStringLiteral("OVERHANG"), sortie / fa, m));
    if (c.Number != 0)
        f.ligne(EDIT + QStringLiteral("NUMBER COMMANDFROMUI ") + QString::number(c.Number));
    if (!c.Remark.isEmpty())
        f.ligne(EDIT + QStringLiteral("DESCRIPTION '") + Texte_PowerMill(c.Remark) + QLatin1Char('\''));
    if (!c.OriginalFile.isEmpty()) {
        f.ligne(QStringLiteral("EDIT USERPAR tool $ToolName NAME 'OriginalFile'"));
        f.ligne(QStringLiteral("CREATE USERPAR tool $ToolName"));
        f.ligne(QStringLiteral("EDIT USERPAR tool $ToolName 'OriginalFile' '") + Texte_PowerMill(c.OriginalFile) +
                QLatin1Char('\''));
    }
    if (c.NbProfil != 0) {
        Macro_Queue_Outil(f, c);
    } else {
        const float g = c.Type == QLatin1String("TOUCHPROBE") ? c.TotalLen - c.Diameter : c.TotalLen - c.CutEdgeLen;
        if (depasse(g, 0.01)) {
            f.ligne(EDIT + QStringLiteral("SHANK_COMPONENT ADD"));
            f.ligne(ligneValeur(QStringLiteral("SHANK_COMPONENT LOWERDIA"), c.ShankDiam / fa, m));
            f.ligne(ligneValeur(QStringLiteral("SHANK_COMPONENT UPPERDIA"), c.ShankDiam / fa, m));
            f.ligne(ligneValeur(QStringLiteral("SHANK_COMPONENT LENGTH"), g / fa, m));
        }
    }
    if (settings().Version_PowerMill > 16)
        f.ligne(EDIT + QStringLiteral("CONN_TYPE '") + nomConnexion(c.CpUp) + QLatin1Char('\''));
}

// ---- Blocks of the file ------------------------------------------------------------------

enum class Fichier { Librairie, Element };

void debutBloc(Sortie& f, const QString& nom, const QString& dossier, Fichier fichier)
{
    const Settings& s = settings();
    if (s.FolderPowerMill) {
        f.ligne(QString());
        f.ligne(QStringLiteral("//Test Folder"));
        f.ligne(QStringLiteral("$ToolFolder='") + Dossier_PowerMill(dossier) + QLatin1Char('\''));
        f.ligne(QStringLiteral("CALL test_folder($ToolFolder)"));
        f.ligne(QString());
    }
    const QString propre = Texte_PowerMill(nom);
    f.ligne(QStringLiteral("// Check if the Tool already exist"));
    f.ligne(QStringLiteral("$ToolName='") + (fichier == Fichier::Librairie ? nomCourt(propre) : propre) +
            QLatin1Char('\''));
    if (s.ForcerEcriturePowerMill) {
        f.ligne(QStringLiteral("// Check the next tool name"));
        f.ligne(QStringLiteral("IF (dirname(pathname('Tool';$ToolName))!='') {"));
        f.ligne(QStringLiteral("    $ToolName=new_entity_name('tool','") + nomCourt(propre) + QStringLiteral("')"));
        f.ligne(QStringLiteral("    }"));
    } else {
        f.ligne(QStringLiteral("IF (dirname(pathname('Tool';$ToolName))=='') {"));
    }
}

void exportBase(Sortie& f)
{
    f.ligne(QString());
    f.ligne(QStringLiteral("// Export in the database"));
    f.ligne(QString());
    f.ligne(QStringLiteral("TOOLDB EXPORT PROPOSE $ToolName"));
    f.ligne(QStringLiteral("TOOLDBEXPORT ACCEPT"));
    f.ligne(QString());
}

// The ELSE part of a block (ForcerEcriturePowerMill off); true when written.
bool finBloc(Sortie& f)
{
    if (settings().ForcerEcriturePowerMill)
        return false;
    f.ligne(QStringLiteral("} ELSE {"));
    f.ligne(QStringLiteral(
        "MESSAGE WARN 'Existing TOOL : ' + $ToolName + ' in ' + dirname(pathname('Tool';$ToolName))"));
    f.ligne(QStringLiteral("}"));
    return true;
}

void enteteConditions(Sortie& f)
{
    f.ligne(QString());
    f.ligne(QStringLiteral("// Get the cutting material for the tool"));
    f.ligne(QStringLiteral("$StockMaterial=tool.StockMaterial"));
}

void blocOutil(Sortie& f, const Cutter& c, Fichier fichier)
{
    debutBloc(f, c.Ident, c.OrigineFolder, fichier);
    Macro_Definition_Outil(f, c);
    enteteConditions(f);
    for (int k = 1; k <= c.NbCutPara; ++k)
        Macro_Conditions_Coupe(f, c.Param[k], facteur());
    if (settings().ExportDatabasePowerMill)
        exportBase(f);
    finBloc(f);
}

int ecrire(const QString& path, const std::function<void(Sortie&)>& corps, int flag)
{
    nomsCourbes() = Fonction::Noms_Fichiers(4);
    return ECRITURE_XML::Ecrire_Fichier(path, [&corps, flag](Sortie& f) {
        Entete_Macro(f);
        corps(f);
        Fin_Macro(f, flag);
    });
}

} // namespace

PertesMacro& Pertes_Macro()
{
    static PertesMacro p;
    return p;
}

bool Outil_Tournage_Macro(const Cutter& c) { return model::outilTournage(c); }

QString Texte_PowerMill(const QString& texte)
{
    const QString t = sansCitation(texte);
    if (t != texte) {
        ModuleGeneral::Message_Statut(Ressource::MyLoadResString(21952).arg(t));
        // The box of the export names each text once.
        PertesMacro& p = Pertes_Macro();
        if (!p.nomsTextes.contains(t)) {
            ++p.textes;
            p.nomsTextes << t;
        }
    }
    return t;
}

QString Dossier_PowerMill(const QString& dossier)
{
    QString d = dossier;
    d.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QString r = Texte_PowerMill(QStringLiteral("Tool\\") + d);
    return r == QLatin1String("Tool\\") ? QStringLiteral("Tool") : r;
}

void Entete_Macro(Sortie& f)
{
    const Settings& s = settings();
    const QString D = QStringLiteral("// ") + QString(85, QLatin1Char('-'));
    f.ligne(D);
    f.ligne(QStringLiteral("// Macro généré automatiquement par ") + NomProduit() + QStringLiteral(" V") +
            VersionProgramme());
    f.ligne(D);
    f.ligne(QStringLiteral("// "));
    f.ligne(QStringLiteral("// Objet de la macro :"));
    f.ligne(QStringLiteral("//                 Création d'outil depuis export Tallemo macro PowerMill"));
    f.ligne(D);
    f.ligne(QStringLiteral("//  Options d'export :"));
    f.ligne(QStringLiteral("//----------------------"));
    f.ligne(s.Version_PowerMill <= 16 ? QStringLiteral("//      -  Version export : PowerMill 2013")
                                      : QStringLiteral("//      -  Version export : PowerMill 2015R2"));
    const std::pair<bool, const char*> options[] = {
        {s.InchPowerMill, "Export au format impérial                       [X]"},
        {s.ExportMacroCourbePowerMill, "Export des géométries sous forme de courbes     [X]"},
        {s.ExportMacroCourbeDGKPowerMill, "Utilisation profil DGK existant                 [X]"},
        {s.ExportCourbePicPowerMill, "Export des profils Au Format Duct PIC           [X]"},
        {s.FolderPowerMill, "Export de la structure des répertoires          [X]"},
        {s.ForcerEcriturePowerMill, "Force la création de l'outil si existant        [X]"},
        {s.ExportDatabasePowerMill, "Export des conditions d'usinage dans la base    [X]"},
    };
    for (const auto& o : options)
        if (o.first)
            f.ligne(QStringLiteral("//      -  ") + QString::fromUtf8(o.second));
    f.ligne(QStringLiteral("//"));
    for (const char* v : {"2.1 du 18/10/2016 (Valid PMILL 2016)", "2.2 du 20/09/2017 (Valid PMILL 2017)",
                          "2.3 du 09/09/2019 (Valid PMILL 2020)"}) {
        f.ligne(D);
        f.ligne(QStringLiteral("// Version de la macro : ") + QLatin1String(v));
    }
    f.ligne(D);
    for (const char* l : {"", "FUNCTION Main () {", "STRING $ToolName=''", "STRING $ToolFolder='Tool'",
                          "STRING $StockMaterial=''", "STRING $Material=''", "", "GRAPHICS LOCK", ""})
        f.ligne(QLatin1String(l));
    f.ligne(s.InchPowerMill ? QStringLiteral("EDIT UNITS INCHES") : QStringLiteral("EDIT UNITS MM"));
    f.ligne(QString());
}

void Fin_Macro(Sortie& f, int flag)
{
    f.ligne(QStringLiteral("GRAPHICS UNLOCK"));
    f.ligne(QString());
    if (flag == 0 && !settings().LancementMacroAutomatique)
        f.ligne(QStringLiteral("MESSAGE INFO 'End of Update : $StockMaterial'"));
    f.ligne(QStringLiteral("}"));
    if (!settings().FolderPowerMill)
        return;
    const QString D = QStringLiteral("// ") + QString(85, QLatin1Char('-'));
    const QStringList lignes{
        QString(),
        D,
        D,
        QStringLiteral("// Function to test if a folder exists otherwise create the complete Folder path"),
        QStringLiteral("//   $Fpath must be similar to something like 'Tool\\Ball Cutter\\D10'"),
        QStringLiteral("FUNCTION test_folder(STRING $Fpath)"),
        QStringLiteral("{"),
        QStringLiteral("STRING $ChTempo=''"),
        QStringLiteral("STRING $ChTempoReste=''"),
        QStringLiteral("STRING $ChAct=''"),
        QStringLiteral("STRING $ChRoot=''"),
        QStringLiteral("INT $PosSep=0"),
        QStringLiteral("BOOL $Root=1"),
        QString(),
        QStringLiteral("// Folder Exists nothing to do"),
        QStringLiteral("IF not folder_exists($Fpath) {"),
        QStringLiteral("  $PosSep = POSITION($Fpath, \"\\\")"),
        QStringLiteral("  $ChTempoReste = $Fpath"),
        QStringLiteral("  $ChRoot = SUBSTRING($ChTempoReste, 0, $PosSep)"),
        QString(),
        QStringLiteral("  WHILE $PosSep >0 {"),
        QStringLiteral("  $CHTempo = SUBSTRING($ChTempoReste, 0, $PosSep)"),
        QStringLiteral("  $ChTempoReste = SUBSTRING($ChTempoReste, $PosSep+1, (LENGTH($Fpath)-$PosSep))"),
        QStringLiteral("  IF $Root==0 {"),
        QStringLiteral("      $ChAct=$ChRoot+\"\\\"+$CHTempo"),
        QStringLiteral("      IF not folder_exists($ChAct) {"),
        QStringLiteral("          CREATE FOLDER $ChRoot $CHTempo"),
        QStringLiteral("      }"),
        QStringLiteral("      "),
        QStringLiteral("      $ChRoot=$ChRoot+\"\\\"+$CHTempo"),
        QStringLiteral("  } ELSE {"),
        QStringLiteral("      $Root=0"),
        QStringLiteral("  }"),
        QStringLiteral("  $PosSep = POSITION($ChTempoReste, \"\\\")"),
        QStringLiteral("  }"),
        QStringLiteral("  // End of WHILE"),
        QStringLiteral("  // Last Folder"),
        QStringLiteral("  $ChAct=$ChAct+\"\\\"+$ChTempoReste"),
        QStringLiteral("  IF not folder_exists($ChAct) {"),
        QStringLiteral("      CREATE FOLDER $ChRoot $ChTempoReste"),
        QStringLiteral("  }"),
        QStringLiteral("}"),
        QStringLiteral("// END of IF"),
        QStringLiteral("}"),
        QString(),
    };
    for (const QString& l : lignes)
        f.ligne(l);
}

void Macro_Conditions_Coupe(Sortie& f, const CutParam& p, float fa)
{
    if (p.WorkMat.isEmpty())
        return;
    const QString tirets = QStringLiteral("// ") + QString(48, QLatin1Char('-'));
    f.ligne(QString());
    f.ligne(tirets);
    f.ligne(QStringLiteral("// WORKMAT     : ") + sansCitation(p.WorkMat));
    f.ligne(QStringLiteral("// WORKGROUP   : ") + Texte_PowerMill(p.WorkGroup));
    f.ligne(QStringLiteral("// TOOLMAT     : ") + Texte_PowerMill(p.ToolMat));
    f.ligne(QStringLiteral("// APPLICATION : ") + Texte_PowerMill(p.TypeOfApplication));
    // A set without a strategy of its own takes its application's: worked
    // out for the macro, the set itself is not changed.
    const int strategie = p.TypeOfStrategy == 0 || p.TypeOfStrategy == -1
                              ? Module_Gestion_Parametres::Numero_Operation_Sans_Casse(p.TypeOfApplication)
                              : p.TypeOfStrategy;
    f.ligne(QStringLiteral("// STRATEGY    : ") + QString::number(p.TypeOfStrategy));
    for (const char* l : {"//             : 0 General", "//             : 1 Profile", "//             : 2 Slot",
                          "//             : 3 Face", "//             : 4 Drill", "//             : 5 Plunge",
                          "//             : 6 Surface"})
        f.ligne(QLatin1String(l));
    f.ligne(tirets);
    f.ligne(QStringLiteral("$Material='") + Texte_PowerMill(p.WorkMat) + QLatin1Char('\''));
    f.ligne(QString());
    f.ligne(QStringLiteral("IF  $Material == $StockMaterial {"));
    f.ligne(QStringLiteral("EDIT TOOL FEEDSPEED SELECT ") + (p.TypeOfUse == 0 ? QStringLiteral("1 ") : QStringLiteral("0 ")) +
            QString::number(strategie));
    if (p.AP > 0)
        f.ligne(ligneValeur(QStringLiteral("AXIAL DOC"), p.AP / fa, MotifCoupe));
    if (p.AE > 0)
        f.ligne(ligneValeur(QStringLiteral("RADIAL DOC"), p.AE / fa, MotifCoupe));
    f.ligne(ligneValeur(QStringLiteral("SURFACESPEED"), fa == 1.0f ? p.Vc : p.Vc * 3.28084f, MotifCoupe));
    f.ligne(ligneValeur(QStringLiteral("FEEDPERTOOTH"), p.Fz / fa, MotifCoupe));
    QString arrosage;
    switch (p.Lub) {
    case 0: arrosage = QStringLiteral("NONE"); break;
    case 1: case 4: case 7: arrosage = QStringLiteral("AIR"); break;
    case 2: arrosage = QStringLiteral("THRU"); break;
    case 3: case 6: case 9: arrosage = QStringLiteral("MIST"); break;
    case 5: arrosage = QStringLiteral("FLOOD"); break;
    case 8: arrosage = QStringLiteral("BOTH"); break;
    default: arrosage = QStringLiteral("STANDARD"); break;
    }
    f.ligne(EDIT + QStringLiteral("COOLANT ") + arrosage);
    f.ligne(QStringLiteral("}"));
}

bool Profil_Non_Monotone(const Cutter& c)
{
    try {
        const int n = c.NbProfilFF;
        if (n <= 2)
            return false;
        const VBArray<ProfilPoint>& p = c.ProfilFF;
        if (p[2].Y == 0)
            return true;
        float avant = 0;
        for (int i = 2; i <= n - 1; ++i) {
            if (p[i].X < avant)
                return true;
            avant = p[i].X;
        }
    } catch (const vb::RuntimeError&) {
    }
    return false;
}

void Ajuster_Profil(VBArray<ProfilPoint>& points, float h, int decalage)
{
    const int n = points.count();
    if (n == 0)
        return;
    const float c = decalage ? -points[1].Y : 0.0f;
    VBArray<ProfilPoint> r;
    ProfilPoint debut;
    debut.Kind = points[1].Kind;
    r.append(debut);
    bool arrete = false;
    for (int i = 2; i <= n - 1 && !arrete; ++i) {
        const ProfilPoint& p = points[i];
        if (p.Mark == C)
            continue;
        if (p.Y < 0 && !decalage && !estCentre(p))
            continue;
        r.append(p);
        if (h != 0 && p.Y >= h) {
            if (!estCentre(p)) {
                arrete = true;
            } else if (points[i + 1].Y >= h) {
                r[r.count()] = points[i - 1];
                arrete = true;
            }
        }
        if (!arrete)
            r[r.count()].Y += c;
    }
    if (arrete)
        r[r.count()].Y = h + c;
    if (r[r.count()].X > 0.0001f) {
        ProfilPoint axe = r[r.count()];
        axe.X = 0;
        r.append(axe);
    }
    points = r;
}

void Macro_Profil_Coupe(Sortie& f, int nb, const VBArray<ProfilPoint>& profil, const QString& nom)
{
    if (nb <= 1)
        return;
    const Settings& s = settings();
    const float fa = facteur();
    if (s.ExportMacroCourbePowerMill) {
        const QString fichier = fichierCourbe(sansBlancsDevant(nom), QStringLiteral("_profil"));
        f.ligne(s.ExportCourbePicPowerMill ? QStringLiteral("// Tool profil Duct PIC  definition : ") + fichier
                                           : QStringLiteral("//  Tool profil iges definition: ") + fichier);
        VBArray<ProfilPoint> copie = premiers(profil, nb);
        Ajuster_Profil(copie, copie[nb].Y, 1);
        ecrireCourbe(fichier, copie);
        f.ligne(EDIT + QStringLiteral("IMPORT_PROFILE FILEOPEN"));
        f.ligne(entreGuillemets(fichier));
        f.ligne(QStringLiteral("TEXTINFO ACCEPT"));
        f.ligne(QString());
        return;
    }
    const QString m = motifSegment();
    ProfilPoint avant = profil[1];
    for (int i = 2; i <= nb - 1; ++i) {
        const ProfilPoint& p = profil[i];
        if (p.X == avant.X && p.Y == avant.Y)
            continue;
        if (p.Kind == QLatin1String("M")) {
            const ProfilPoint& fin = profil[++i];
            f.ligne(EDIT + QStringLiteral("TOOL_SPAN ADD_ARC_SPAN"));
            lignePortee(f, fin.X / fa, fin.Y / fa, m);
            f.ligne(EDIT + QStringLiteral("TOOL_SPAN CENTRE_POINTX '") + nombre(p.X / fa, m) + QLatin1Char('\''));
            f.ligne(EDIT + QStringLiteral("TOOL_SPAN CENTRE_POINTY '") + nombre(p.Y / fa, m) + QLatin1Char('\''));
            f.ligne(EDIT + QStringLiteral("UPDATE_SPAN"));
            avant = fin;
            continue;
        }
        if (p.Kind == C)
            porteeDroite(f, p.X / fa, p.Y / fa, m);
        avant = p;
    }
}

void Macro_Queue_Outil(Sortie& f, const Cutter& c)
{
    if (c.NbProfil == 0)
        return;
    const Settings& s = settings();
    const float fa = facteur();
    if (!s.ExportMacroCourbePowerMill) {
        const QString m = motifSegment();
        const VBArray<ProfilPoint>& p = c.Profil;
        parcourirSegments(p, c.NbProfil, [&](int i, int j) {
            const float len = p[j].Y - p[i].Y;
            if (!depasse(len, 0.1))
                return;
            f.ligne(EDIT + QStringLiteral("SHANK_COMPONENT ADD"));
            f.ligne(ligneValeur(QStringLiteral("SHANK_COMPONENT LENGTH"), len / fa, m));
            f.ligne(ligneValeur(QStringLiteral("SHANK_COMPONENT UPPERDIA"), 2 * p[j].X / fa, m));
            f.ligne(ligneValeur(QStringLiteral("SHANK_COMPONENT LOWERDIA"), 2 * p[i].X / fa, m));
        });
        return;
    }
    const QString fichier = fichierCourbe(sansBlancsDevant(c.Ident), QStringLiteral("_shank"));
    f.ligne(s.ExportCourbePicPowerMill ? QStringLiteral("// Profil Duct PIC definition : ") + fichier
                                       : QStringLiteral("// Profil IGS definition definition : ") + fichier);
    const QString dgk = fichierDgk(fichier);
    if (s.ExportMacroCourbeDGKPowerMill)
        f.ligne(QStringLiteral("// Profil DGK definition : ") + dgk);
    VBArray<ProfilPoint> copie = premiers(c.Profil, c.NbProfil);
    Ajuster_Profil(copie, 0, 0);
    ecrireCourbe(fichier, copie);
    if (s.ExportMacroCourbeDGKPowerMill) {
        importDgk(f, QStringLiteral("IMPORT_SHANK"), fichier, dgk, QStringLiteral("TOOLSHANK"), QString());
    } else {
        f.ligne(EDIT + QStringLiteral("IMPORT_SHANK FILEOPEN"));
        f.ligne(entreGuillemets(fichier));
        f.ligne(QStringLiteral("TEXTINFO ACCEPT"));
        f.ligne(QString());
    }
}

namespace {

// A component's outline with each arc followed by points on it, its points
// all taken as outline points. A point on an arc closer in height than a
// written section to the one before is left out (the section up to the next
// one takes its height), so that no part of the arc is lost below the
// threshold of a section.
VBArray<ProfilPoint> pointsDesArcs(const Holder& h)
{
    const int n = qMin(h.NbProfil, h.Profil.count());
    QList<QPointF> originaux;
    for (int k = 1; k <= n; ++k)
        if (!estCentre(h.Profil[k]))
            originaux << QPointF(h.Profil[k].X, h.Profil[k].Y);
    const VBArray<ProfilPoint> tous = Profil_Sans_Arcs(h.Profil, n);
    VBArray<ProfilPoint> r;
    bool dernierSurArc = false;
    int suivant = 0;
    for (const ProfilPoint& q : tous) {
        const bool original =
            suivant < originaux.size() && originaux[suivant] == QPointF(q.X, q.Y);
        const bool proche = r.count() > 0 && !depasse(std::fabs(q.Y - r[r.count()].Y), 0.1);
        if (original) {
            ++suivant;
            if (proche && dernierSurArc)
                r.removeAt(r.count());
            r.append(q);
            dernierSurArc = false;
        } else if (!proche) {
            r.append(q);
            dernierSurArc = true;
        }
    }
    for (ProfilPoint& q : r)
        if (q.Kind == QLatin1String("NC"))
            q.Kind = C;
    return r;
}

} // namespace

namespace {

// One holder section as the macro writes it.
struct Section {
    double longueur = 0, bas = 0, haut = 0;
    bool basDabord = true;    // LOWERDIA before UPPERDIA
    bool remplissage = false; // above a cone: written with the assembly's pattern
};

// The sections of one component and where its cone begins. Its outline,
// closed on the axis as every stack writer takes it (an outline that is the
// holder's edge alone, as a WorkNC holder file gives it, loses no section),
// is walked up to its gauge length: a section that crosses it is cut there,
// so that the holder the macro builds is never taller than the stack.
std::optional<DebutCone> sectionsComposant(const Holder& h, std::vector<Section>& s)
{
    const int n = model::Points_Contour(h);
    if (n == 0) {
        s.push_back({h.Length, h.CpDn.Diam, h.CpUp.Diam, false});
        return std::nullopt;
    }
    Holder ferme = h;
    ferme.Profil = model::Contour_Ferme(h.Profil, n);
    ferme.NbProfil = ferme.Profil.count();
    // A component's outline is its outline whether its points are marked
    // cutting or not; an arc is followed point by point, so that its height
    // and its diameters are kept (a chord would cut inside the holder and,
    // left out, shorten it).
    VBArray<ProfilPoint> p = pointsDesArcs(ferme);
    bool auDessus = false;
    const int d = parcourirSegments(p, p.count(), [&](int i, int j) {
        if (auDessus)
            return;
        double bas = p[i].Y, haut = p[j].Y, rHaut = p[j].X;
        if (h.Length > 0 && haut > h.Length) {
            auDessus = true;
            if (bas >= h.Length)
                return;
            rHaut = p[i].X + (p[j].X - p[i].X) * (h.Length - bas) / (haut - bas);
            haut = h.Length;
        }
        const double len = haut - bas;
        if (depasse(len, 0.1))
            s.push_back({len, 2 * p[i].X, 2 * rHaut, true});
    });
    if (d <= 0)
        return std::nullopt;
    return DebutCone{p[d].Y, p[d].X};
}

void ecrireSection(Sortie& f, const Section& c)
{
    const float fa = facteur();
    const QString m = c.remplissage ? motifDefinition() : motifSegment();
    f.ligne(EDIT + QStringLiteral("HOLDER_COMPONENT ADD"));
    f.ligne(ligneValeur(QStringLiteral("HOLDER_COMPONENT LENGTH"), c.longueur / fa, m));
    if (c.basDabord)
        f.ligne(ligneValeur(QStringLiteral("HOLDER_COMPONENT LOWERDIA"), c.bas / fa, m));
    f.ligne(ligneValeur(QStringLiteral("HOLDER_COMPONENT UPPERDIA"), c.haut / fa, m));
    if (!c.basDabord)
        f.ligne(ligneValeur(QStringLiteral("HOLDER_COMPONENT LOWERDIA"), c.bas / fa, m));
}

// The sections of a whole stack, with the filling section above a cone that
// begins below a component's gauge length (not for the last component).
std::vector<Section> sectionsPile(const ToolListe& lib, const Tool& t)
{
    std::vector<Section> s;
    const int nb = qMin(t.NbHolder, t.HolderList.count());
    for (int k = 1; k <= nb; ++k) {
        const Holder& h = lib.Holders[t.HolderList[k]];
        const std::optional<DebutCone> d = sectionsComposant(h, s);
        if (k < nb && d && depasse(h.Length - d->hauteur, 0.1)) {
            // Filled up in two lines of its own: upper then lower diameter.
            s.push_back({h.Length - d->hauteur, 2 * d->rayon, 2 * d->rayon, false, true});
        }
    }
    return s;
}

// The holder's curve: the stack's outline as every stack writer gives it,
// from the axis at the tool side round to the axis at its top.
VBArray<ProfilPoint> Contour_Holder_Macro(const ToolListe& lib, const Tool& t)
{
    VBArray<ProfilPoint> pile;
    model::Contour_Pile(lib, t, pile, 0);
    VBArray<ProfilPoint> c;
    if (pile.count() == 0)
        return c;
    ProfilPoint axe;
    axe.Kind = C;
    c.append(axe);
    for (const ProfilPoint& q : pile)
        c.append(q);
    axe.Y = pile[pile.count()].Y;
    c.append(axe);
    return c;
}

} // namespace

std::optional<DebutCone> Macro_Composants_Holder(Sortie& f, const Holder& h)
{
    std::vector<Section> s;
    const std::optional<DebutCone> d = sectionsComposant(h, s);
    for (const Section& c : s)
        ecrireSection(f, c);
    return d;
}

void Macro_Definition_Outil(Sortie& f, const Cutter& cutter)
{
    const float fa = facteur();
    const QString m = motifDefinition();
    f.ligne(QStringLiteral("PRINT ") + entreGuillemets(QStringLiteral("Tool : ") + sansCitation(cutter.Ident)));
    f.ligne(QStringLiteral("PRINT ") + entreGuillemets(QString(30, QLatin1Char('-'))));

    // A profile the export needs is generated on a copy, which then stands
    // for the cutter: the library keeps none.
    static const QStringList avecProfil{QStringLiteral("STEPCUTTER"),      QStringLiteral("COUNTERBORECUTTER"),
                                        QStringLiteral("HIGHSPEEDCUTTER"), QStringLiteral("10PARAMETERCUTTER"),
                                        QStringLiteral("REVDRILLCUTTER"),  QStringLiteral("FREEFORMCUTTER")};
    // A cutter PowerMILL has no form for is created as its nearest shape:
    // a form tool without diameter nor form would be no tool at all.
    const model::FormeEcrite proche = model::Forme_Proche(cutter, [](const QString& type) {
        for (const FormeType& t : formes())
            if (t.types.contains(type))
                // A 3D or laser cutter keeps its row: its shape is its mesh.
                return !type.isEmpty() && type != QLatin1String("ONLYHOLDER");
        return false;
    });
    Pertes_Macro().formes.noter(cutter, proche);
    std::optional<Cutter> genere;
    if (avecProfil.contains(proche.outil.Type) && proche.outil.NbProfilFF == 0) {
        genere = proche.outil;
        AA_Module_Conversion::Creer_Profil_Outil(*genere, 0);
    }
    const Cutter& c = genere ? *genere : proche.outil;

    // Left without a shape (no diameter, a laser), it keeps the row of its
    // own type; the box names it.
    const FormeType* forme = formeDe(c);
    if (!forme) {
        ModuleGeneral::Message_Statut(QStringLiteral("MACRO PowerMill : ") + Ressource::MyLoadResString(4200) + c.Type);
    } else if (forme->creation) {
        const QString creation = QLatin1String(forme->creation);
        f.ligne(creation.startsWith(QLatin1String("CREATE"))
                    ? creation
                    : QStringLiteral("CREATE IN $ToolFolder TOOL  $ToolName ") + creation);
        for (const LigneType& l : forme->lignes) {
            switch (l.sorte) {
            case LigneType::Valeur: {
                const V v = l.valeur(c, fa);
                if (v)
                    f.ligne(ligneValeur(QLatin1String(l.texte), *v, m));
                else
                    f.ligne(EDIT + QLatin1String(l.repli));
                break;
            }
            case LigneType::Fixe: f.ligne(EDIT + QLatin1String(l.texte)); break;
            case LigneType::Portees: portees(f, c, fa); break;
            case LigneType::Profil: Macro_Profil_Coupe(f, c.NbProfilFF, c.ProfilFF, c.Ident); break;
            }
        }
    }
    lignesCommunes(f, c, fa);
}

void Macro_Definition_Assemblage(Sortie& f, const Tool& t)
{
    const ToolListe& lib = Librairie();
    const Settings& s = settings();
    const float fa = facteur();
    const QString m = motifDefinition();
    f.ligne(QStringLiteral("PRINT ") + entreGuillemets(sansCitation(t.Ident)));
    f.ligne(QStringLiteral("PRINT ") + entreGuillemets(QString(30, QLatin1Char('-'))));
    const Cutter& cutter = lib.Cutters[t.CutterIndex];
    Macro_Definition_Outil(f, cutter);
    if (!t.Remark.isEmpty())
        f.ligne(EDIT + QStringLiteral("DESCRIPTION '") + Texte_PowerMill(t.Remark) + QLatin1Char('\''));
    // The last overhang line wins over the cutter's: it is how far the
    // cutter stands out of the stack the macro builds, so that overhang and
    // holder add up to the assembly's length (the rule every stack writer
    // follows), never 0 for an assembly that stores no out length, or
    // PowerMILL would check collisions with another tool.
    QStringList noms;
    Coupling premiere;
    const int nb = qMin(t.NbHolder, t.HolderList.count());
    for (int k = 1; k <= nb; ++k) {
        const Holder& h = lib.Holders[t.HolderList[k]];
        noms << h.Ident;
        if (k == 1)
            premiere = h.CpDn;
    }
    std::vector<Section> sections;
    VBArray<ProfilPoint> contour;
    double pile = 0;
    if (!s.ExportMacroCourbePowerMill) {
        sections = sectionsPile(lib, t);
        for (const Section& c : sections)
            pile += c.longueur;
    } else {
        contour = Contour_Holder_Macro(lib, t);
        pile = model::Hauteur_Contour(contour);
    }
    f.ligne(ligneValeur(QStringLiteral("OVERHANG"), model::Longueur_Sortie(lib, t, float(pile)) / fa, m));
    for (const Section& c : sections)
        ecrireSection(f, c);
    const QString nomHolder = nomCourt(Texte_PowerMill(noms.join(QStringLiteral(" - "))));
    const QString ligneNom = EDIT + QStringLiteral("HOLDER_NAME '") + nomHolder + QLatin1Char('\'');
    if (!s.ExportMacroCourbePowerMill) {
        f.ligne(ligneNom);
    } else {
        const QString fichier = fichierCourbe(nomHolder, QString());
        f.ligne(s.ExportCourbePicPowerMill ? QStringLiteral("// Profil Duct Pic definition : ") + fichier
                                           : QStringLiteral("// Profil iges definition : ") + fichier);
        const QString dgk = fichierDgk(fichier);
        if (s.ExportMacroCourbeDGKPowerMill)
            f.ligne(QStringLiteral("// Profil DGK definition : ") + dgk);
        if (contour.count() > 0) {
            ecrireCourbe(fichier, contour);
            if (s.ExportMacroCourbeDGKPowerMill) {
                importDgk(f, QStringLiteral("IMPORT_HOLDER"), fichier, dgk, QStringLiteral("TOOLHOLDER"), ligneNom);
            } else {
                f.ligne(EDIT + QStringLiteral("IMPORT_HOLDER FILEOPEN"));
                f.ligne(entreGuillemets(fichier));
                f.ligne(ligneNom);
                f.ligne(QStringLiteral("TEXTINFO ACCEPT"));
            }
            f.ligne(QString());
        }
    }
    if (t.Number != 0)
        f.ligne(EDIT + QStringLiteral("NUMBER COMMANDFROMUI ") + QString::number(t.Number));
    if (s.Version_PowerMill > 16)
        f.ligne(EDIT + QStringLiteral("HOLDER_CONN_TYPE '") + nomConnexion(premiere) + QLatin1Char('\''));
    enteteConditions(f);
    if (t.NbCutPara > 0) {
        for (int k = 1; k <= t.NbCutPara; ++k)
            Macro_Conditions_Coupe(f, t.Param[k], fa);
    } else {
        for (int k = 1; k <= cutter.NbCutPara; ++k)
            Macro_Conditions_Coupe(f, cutter.Param[k], fa);
    }
    if (s.ExportMacroCourbePowerMill)
        f.ligne(QStringLiteral("TEXTINFO ACCEPT"));
}

int Export_Macro_Outil(const QString& path, const Cutter& cutter, int flag)
{
    return ecrire(path, [&cutter](Sortie& f) { blocOutil(f, cutter, Fichier::Element); }, flag);
}

int Export_Macro_Assemblage(const QString& path, const Tool& t, int flag)
{
    return ecrire(
        path,
        [&t](Sortie& f) {
            debutBloc(f, t.Ident, t.OrigineFolder, Fichier::Element);
            Macro_Definition_Assemblage(f, t);
            if (t.NumType > 0 && settings().ExportDatabasePowerMill)
                exportBase(f);
            finBloc(f);
        },
        flag);
}

int Export_Macro_PowerMill(const QString& path, int mode, int flag)
{
    const ToolListe& lib = Librairie();
    PertesMacro& pertes = Pertes_Macro();
    pertes = PertesMacro();
    // A tool PowerMILL has no form for is not created: editing it would
    // edit nothing, or another tool of that name.
    auto tournage = [&pertes](const Cutter& c, const QString& nom) {
        if (!Outil_Tournage_Macro(c))
            return false;
        ModuleGeneral::Compter_Perte(pertes.tournage, QStringLiteral("MACRO PowerMill"), 21791, nom);
        pertes.nomsTournage << nom;
        return true;
    };
    try {
        if (mode == 0) {
            // One element's macro: a turning tool (or an assembly holding
            // one) gives no file; 1 says nothing was written.
            int r = 0;
            bool ecrit = false;
            if (lib.Tools.valid(lib.Sel_Assm)) {
                const Tool& t = lib.Tools[lib.Sel_Assm];
                if (!lib.Cutters.valid(t.CutterIndex) || !tournage(lib.Cutters[t.CutterIndex], t.Ident)) {
                    r = Export_Macro_Assemblage(path, t, flag);
                    ecrit = true;
                }
            }
            if (r == 0 && lib.Cutters.valid(lib.Sel_Tool)) {
                const Cutter& c = lib.Cutters[lib.Sel_Tool];
                if (!tournage(c, c.Ident)) {
                    r = Export_Macro_Outil(path, c, flag);
                    ecrit = true;
                }
            }
            return r == 0 && !ecrit && pertes.tournage > 0 ? 1 : r;
        }
        auto choisi = [mode](int hidden) { return mode == 1 || hidden == 0; };
        return ecrire(
            path,
            [&lib, &choisi, &pertes, &tournage](Sortie& f) {
                const int nc = qMin(lib.NB_Comp_Ind, lib.Comp_Ind.count());
                for (int k = 1; k <= nc; ++k)
                    if (lib.Holders.valid(lib.Comp_Ind[k]) && choisi(lib.Holders[lib.Comp_Ind[k]].Hidden))
                        ModuleGeneral::Compter_Perte(pertes.composants, QStringLiteral("MACRO PowerMill"), 21792,
                                                     lib.Holders[lib.Comp_Ind[k]].Ident);
                const int n = qMin(lib.NB_Tool_Ind, lib.Tool_Ind.count());
                for (int k = 1; k <= n; ++k) {
                    const Cutter& c = lib.Cutters[lib.Tool_Ind[k]];
                    if (!choisi(c.Hidden) || tournage(c, c.Ident))
                        continue;
                    blocOutil(f, c, Fichier::Librairie);
                    f.ligne(QString());
                }
                const int na = qMin(lib.NB_Assm, lib.Tools.count());
                for (int k = 1; k <= na; ++k) {
                    const Tool& t = lib.Tools[k];
                    if (!choisi(t.Hidden))
                        continue;
                    if (lib.Cutters.valid(t.CutterIndex) && tournage(lib.Cutters[t.CutterIndex], t.Ident))
                        continue;
                    debutBloc(f, t.Ident, t.OrigineFolder, Fichier::Librairie);
                    Macro_Definition_Assemblage(f, t);
                    if (settings().ExportDatabasePowerMill)
                        exportBase(f);
                    if (finBloc(f))
                        f.ligne(QString());
                }
            },
            flag);
    } catch (const vb::RuntimeError& e) {
        return e.number() != 0 ? e.number() : 4;
    }
}

} // namespace ECRITURE_PowerMill
