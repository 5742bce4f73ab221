/*
 * Supplies the choice lists of the turning dialog, fills the letters a tool lacks, and turns a
 * tool's dimensions into ISO code boxes and then into designation strings. A tool normally passes
 * through Appliquer_Defauts, then the Codes_ISO functions, which write an array of eleven boxes,
 * and the Designation functions join a list of box texts. Most letters are copied into the boxes
 * as stored, so a tool that skipped the defaults shows empty boxes or "0". The lists and tooltips
 * are local statics, built on the first call and then shared by reference.
 */
#include "geometry/tournage_designation.h"

#include "core/vb.h"
#include "model/aa_module_conversion_tournage.h"

#include <algorithm>
#include <cmath>

namespace Tournage_Designation {

namespace {

// The key doubles as the picture key here, while sansImage leaves that field empty, which means no
// picture.
ElementListe avecImage(const QString& cle, const QString& texte) { return {cle, texte, cle}; }
ElementListe sansImage(const QString& cle, const QString& texte) { return {cle, texte, QString()}; }

// A letter counts as missing when empty or "0" (leading blanks ignored).
bool manque(QString& lettre)
{
    int i = 0;
    while (i < lettre.size() && lettre.at(i) == QLatin1Char(' ')) ++i;
    // The trimmed text is written back to the caller's field, so a present letter such as " C" is
    // stored as "C" too. Trailing blanks stay: "0 " counts as present.
    lettre = lettre.mid(i);
    return lettre.isEmpty() || lettre == QLatin1String("0");
}

void defaut(QString& lettre, const QString& valeur)
{
    if (manque(lettre)) lettre = valeur;
}

// Inserts are numbered from 1. The count and the array are separate fields that can disagree, so
// both must allow Insert[1] before it is read.
bool aPlaquette(const Cutter& c) { return c.NbInsert >= 1 && c.Insert.valid(1); }

// Pads to two digits without cutting longer numbers: 9 gives "09" and 110 gives "110".
QString deuxChiffres(double v) { return vb::Format(v, QStringLiteral("00")); }

} // namespace

const QVector<ElementListe>& Liste_Type_Plaquette()
{
    // The order matters beyond display: Position_Cle returns positions in it, so an item added in
    // the middle shifts the position of those after it.
    static const QVector<ElementListe> l{
        avecImage("A", QStringLiteral("A Plaquettes parallélogramme 85°")),
        avecImage("B", QStringLiteral("B Plaquettes parallélogramme 82°")),
        avecImage("C", QStringLiteral("C Plaquettes rhombiques 80°")),
        avecImage("D", QStringLiteral("D Plaquettes rhombiques 55°")),
        avecImage("E", QStringLiteral("E Plaquettes rhombiques 75°")),
        avecImage("H", QStringLiteral("H Plaquettes hexagonales 120°")),
        avecImage("K", QStringLiteral("K Plaquettes parallélogramme 55°")),
        avecImage("L", QStringLiteral("L Plaquettes rectangulaires 90°")),
        avecImage("M", QStringLiteral("M Plaquettes rhombiques 86°")),
        avecImage("O", QStringLiteral("O Plaquettes octogonales 135°")),
        avecImage("P", QStringLiteral("P Plaquettes pentagonales 108°")),
        avecImage("R", QStringLiteral("R Plaquettes rondes")),
        avecImage("S", QStringLiteral("S Plaquettes carrées 90°")),
        avecImage("T", QStringLiteral("T Plaquettes triangulaires 60°")),
        avecImage("V", QStringLiteral("V Plaquettes rhombiques 35°")),
        avecImage("W", QStringLiteral("W Plaquettes trigones 80°")),
    };
    return l;
}

const QVector<ElementListe>& Liste_Depouille()
{
    // Sorted by letter and not by angle: N (0°) and P (11°) follow G (30°). Z carries no angle.
    static const QVector<ElementListe> l{
        sansImage("A", QStringLiteral("A - 3°")),  sansImage("B", QStringLiteral("B - 5°")),
        sansImage("C", QStringLiteral("C - 7°")),  sansImage("D", QStringLiteral("D - 15°")),
        sansImage("E", QStringLiteral("E - 20°")), sansImage("F", QStringLiteral("F - 25°")),
        sansImage("G", QStringLiteral("G - 30°")), sansImage("N", QStringLiteral("N - 0°")),
        sansImage("P", QStringLiteral("P - 11°")), sansImage("Z", QStringLiteral("Z - Autre dépouille")),
    };
    return l;
}

const QVector<ElementListe>& Liste_Section_Plaquette()
{
    // From J on, each text holds a '|' between the hole and the chip breaker. Nothing here splits
    // on it, so callers receive the text whole.
    static const QVector<ElementListe> l{
        avecImage("X", QStringLiteral("X Avec des dimensions ou des détails exigeant une explication détaillée, un dessin ou des spécifications complémentaires")),
        avecImage("J", QStringLiteral("J Avec trou de fixation partiellement cylindrique, d'angle 70° à 90° des deux côtés| Brise-copeaux sur les deux faces")),
        avecImage("C", QStringLiteral("C Avec trou de fixation partiellement cylindrique, d'angle 70° à 90° des deux côtés| Sans brise-copeaux")),
        avecImage("H", QStringLiteral("H Avec trou de fixation partiellement cylindrique, d'angle 70° à 90° d'un côté seulement | Brise-copeaux sur une seule face")),
        avecImage("B", QStringLiteral("B Avec trou de fixation partiellement cylindrique, d'angle 70° à 90° d'un côté seulement | Sans brise-copeaux")),
        avecImage("U", QStringLiteral("U Avec trou de fixation partiellement cylindrique, d'angle 40° à 60° des deux côtés| Brise-copeaux sur les deux faces")),
        avecImage("Q", QStringLiteral("Q Avec trou de fixation partiellement cylindrique, d'angle 40° à 60° des deux côtés| Sans brise-copeaux")),
        avecImage("T", QStringLiteral("T Avec trou de fixation partiellement cylindrique, d'angle 40° à 60° d'un côté seulement | Brise-copeaux sur une seule face")),
        avecImage("W", QStringLiteral("W Avec trou de fixation partiellement cylindrique, d'angle 40° à 60° d'un côté seulement | Sans brise-copeaux")),
        avecImage("G", QStringLiteral("G Avec trou de fixation cylindrique| Brise-copeaux sur les deux faces")),
        avecImage("M", QStringLiteral("M Avec trou de fixation cylindrique| Brise-copeaux sur une seule face")),
        avecImage("A", QStringLiteral("A Avec trou de fixation cylindrique| Sans brise-copeaux ")),
        avecImage("F", QStringLiteral("F Sans trou de fixation| Brise-copeaux sur les deux faces")),
        avecImage("R", QStringLiteral("R Sans trou de fixation| Brise-copeaux sur une seule face")),
        avecImage("N", QStringLiteral("N Sans trou de fixation| Sans brise-copeaux")),
    };
    return l;
}

const QVector<ElementListe>& Liste_Arete_Coupe()
{
    static const QVector<ElementListe> l{
        avecImage("E", QStringLiteral("E Arêtes arrondies")),
        avecImage("F", QStringLiteral("F Arêtes vives")),
        avecImage("K", QStringLiteral("K Arêtes chanfreinées à double chanfrein")),
        avecImage("P", QStringLiteral("P Arêtes chanfreinées à double chanfrein et arrondies")),
        avecImage("S", QStringLiteral("S Arêtes chanfreinées et arrondies")),
        avecImage("T", QStringLiteral("T Arêtes chanfreinées")),
    };
    return l;
}

const QVector<ElementListe>& Liste_Tolerance()
{
    // The texts differ only by their letter, so a lambda run once builds them: "A" gives
    // "Tolérance A". The order of the letters is deliberately kept as written, since it is not
    // alphabetical.
    static const QVector<ElementListe> l = [] {
        QVector<ElementListe> v;
        for (const char* k : {"A", "F", "C", "H", "E", "G", "J", "K", "L", "M", "N", "U"})
            v.push_back(sansImage(QString::fromLatin1(k), QStringLiteral("Tolérance ") + QString::fromLatin1(k)));
        return v;
    }();
    return l;
}

const QVector<ElementListe>& Liste_Sens_Coupe()
{
    static const QVector<ElementListe> l{
        avecImage("R", QStringLiteral("R Plaquette pour coupe droite")),
        avecImage("L", QStringLiteral("L Plaquette pour coupe gauche")),
        avecImage("N", QStringLiteral("N Plaquette pour gauche et droite")),
    };
    return l;
}

const QVector<ElementListe>& Liste_Type_Barre()
{
    // The digit in each text is the value of LatheHolder.Type, while the key is a letter.
    // Positions from Position_Cle start at 0, so item 0 goes with Type 1.
    static const QVector<ElementListe> l{
        sansImage("C", QStringLiteral("1 Barreau carré")),
        sansImage("R", QStringLiteral("2 Barreau rond")),
    };
    return l;
}

const QVector<ElementListe>& Liste_Fixation_Plaquette()
{
    static const QVector<ElementListe> l{
        avecImage("C", QStringLiteral("C Fixation par bride")),
        avecImage("D", QStringLiteral("D Fixation par trou central et bride (RC)")),
        avecImage("M", QStringLiteral("M Fixation par trou central et bride")),
        avecImage("K", QStringLiteral("K Fixation par bride")),
        avecImage("P", QStringLiteral("P Fixation par trou central")),
        avecImage("S", QStringLiteral("S Fixation par vis")),
        avecImage("W", QStringLiteral("W Fixation par trou central et bride")),
    };
    return l;
}

const QVector<ElementListe>& Liste_Type_Support()
{
    static const QVector<ElementListe> l{
        avecImage("A", QStringLiteral("A 90°(0°)")),
        avecImage("B", QStringLiteral("B 75° (15°)")),
        avecImage("C", QStringLiteral("C 75° (15°)")),
        avecImage("D", QStringLiteral("D 45° (45°)")),
        avecImage("E", QStringLiteral("E 60° (30°)")),
        avecImage("F", QStringLiteral("F 91° (-1°)")),
        avecImage("G", QStringLiteral("G 91° (-1°)")),
        avecImage("H", QStringLiteral("H 107.5° (-17.5°)")),
        avecImage("J", QStringLiteral("J 93° (-3°)")),
        avecImage("K", QStringLiteral("K 75° (15°)")),
        avecImage("L", QStringLiteral("L 95° (-5°)")),
        avecImage("M", QStringLiteral("M 50° (40°)")),
        avecImage("N", QStringLiteral("N 62.5° (27.5°)")),
        avecImage("P", QStringLiteral("P 62.5° (27.5°)")),
        avecImage("Q", QStringLiteral("Q 107.5° (-17.5°)")),
        avecImage("R", QStringLiteral("R 75° (15°)")),
        avecImage("S", QStringLiteral("S 45° (45°)")),
        avecImage("T", QStringLiteral("T 60° (30°)")),
        avecImage("U", QStringLiteral("U 93° (-3°)")),
        avecImage("V", QStringLiteral("V 72.5° (17.5°)")),
        avecImage("W", QStringLiteral("W 60° (60°)")),
        avecImage("X", QStringLiteral("X 85° (5°)")),
        avecImage("Y", QStringLiteral("Y 85° (5°)")),
        avecImage("Z", QStringLiteral("Z 85° (5°)")),
    };
    return l;
}

int Position_Cle(const QVector<ElementListe>& liste, const QString& cle)
{
    // The comparison is exact, case included: "c" does not find "C". An empty key gives -1, since
    // no list here has an item with an empty key.
    for (int i = 0; i < liste.size(); ++i)
        if (liste[i].cle == cle) return i;
    return -1;
}

QString Cle_Image_Support(const QString& style, int typeBarre)
{
    // Styles C, V, W and Y are in Liste_Type_Support but not here, so they yield no key whatever
    // the bar type.
    static const QString avecImages = QStringLiteral("ABDEFGHJKLMNPQRSTUXZ");
    // The length test must stay with contains(), which searches for a substring: without it "AB"
    // or an empty style would pass. Style "L" with bar type 2 gives "L2".
    if (style.size() != 1 || !avecImages.contains(style) || (typeBarre != 1 && typeBarre != 2)) return {};
    return style + QString::number(typeBarre);
}

void Appliquer_Defauts(Cutter& outil)
{
    using AA_Module_Conversion::Lettre_Depouille;
    // Only the insert's part depends on having an insert; the holder's defaults below are applied
    // either way.
    if (aPlaquette(outil)) {
        Insert& p = outil.Insert[1];
        defaut(p.Type, QStringLiteral("C"));
        // The clearance letter comes from the stored angle and not from a fixed default. "0.000"
        // must be tested here because manque recognises only an empty text and "0".
        if (p.SideAngleSymbole.isEmpty() || p.SideAngleSymbole == QLatin1String("0.000"))
            p.SideAngleSymbole = Lettre_Depouille(p.SideAngle);
        defaut(p.Tolerance, QStringLiteral("U"));
        defaut(p.SectionType, QStringLiteral("N"));
        defaut(p.EdgeType, QStringLiteral("F"));
        defaut(p.CuttingDirection, QStringLiteral("N"));
    }
    LatheHolder& h = outil.LatheHolder;
    // 0 stands for a bar type not yet set. It becomes the square shank, since the holder mesh is
    // built only for types 1 and 2.
    if (h.Type == 0) h.Type = 1;
    defaut(h.Style, QStringLiteral("L"));
    defaut(h.Hand, QStringLiteral("N"));
    if (h.SideAngleSymbole.isEmpty()) h.SideAngleSymbole = Lettre_Depouille(h.SideAngle);
    defaut(h.ClampStyle, QStringLiteral("C"));
}

// Rounds to a tenth, then drops the decimals: 10.998 becomes 11.0 and gives "11", while 12.9 gives
// "12" and 9.525 becomes 9.5 and gives "09". A negative length counts as 0 and gives "00".
QString Code_Taille_Plaquette(const Insert& p)
{
    // The length is taken to a tenth of a millimetre first: the lengths
    // computed from an inch circle fall just short of the catalogue's
    // (6.35 x sqrt 3 = 10.998 for a triangle of 11 mm).
    auto code = [](double mm) { return deuxChiffres(std::floor(std::round(std::max(mm, 0.0) * 10.0) / 10.0)); };
    // Tested before the edge length, so a round insert is named by its diameter even when an edge
    // length is stored.
    if (p.Type == QLatin1String("R"))
        return code(p.ICDiameter);
    if (p.EdgeLength > 0)
        return code(p.EdgeLength);
    // The edge that the shape gives the circle; a shape whose circle does
    // not fix it is named by the circle.
    Cutter seule;
    // The geometry calculation works on a whole cutter, so a copy of the insert goes into a
    // temporary one. The caller's insert keeps its missing edge length, and NbInsert has to be set
    // by hand because appending to the array does not touch that separate count.
    seule.Insert.append(p);
    seule.NbInsert = 1;
    AA_Module_Conversion::Calcul_Geometrie_Plaquette(seule);
    const double arete = seule.Insert[1].EdgeLength;
    return code(arete > 0 ? arete : double(p.ICDiameter));
}

void Codes_ISO_Plaquette(const Cutter& outil, Codes& codes)
{
    if (!aPlaquette(outil)) return;
    const Insert& p = outil.Insert[1];
    codes[0] = p.Type;
    // Recomputed from the angle, so this box follows SideAngle even when the stored
    // SideAngleSymbole differs. The holder's box 5 copies its stored letter instead.
    codes[1] = AA_Module_Conversion::Lettre_Depouille(p.SideAngle);
    codes[2] = p.Tolerance;
    codes[3] = p.SectionType;
    codes[4] = Code_Taille_Plaquette(p);
    codes[5] = AA_Module_Conversion::Code_Epaisseur_Plaquette(p.Thickness, QStringLiteral("MM"));
    // The nose radius is coded in tenths of a millimetre: 0.8 gives "08" and 1.2 gives "12". The
    // chamfer length in box 10 uses the same scale, but the chamfer angle in box 11 is in plain
    // degrees.
    codes[6] = vb::Format(p.CornerRadius * 10.0f, QStringLiteral("00"));
    codes[7] = p.EdgeType;
    codes[8] = p.CuttingDirection;
    codes[9] = vb::Format(p.ChamferLength * 10.0f, QStringLiteral("00"));
    codes[10] = vb::Format(p.ChamferAngle, QStringLiteral("00"));
}

void Codes_ISO_Porte_Plaquette(const Cutter& outil, Codes& codes)
{
    const LatheHolder& h = outil.LatheHolder;
    codes[0] = outil.CpUp.Name;
    codes[1] = h.ClampStyle;
    if (aPlaquette(outil)) codes[2] = outil.Insert[1].Type;
    codes[3] = h.Style;
    codes[4] = h.SideAngleSymbole;
    codes[5] = h.Hand;
    // The holder dimensions are written in millimetres without the factor of ten used for the
    // insert's radius: 8 gives "08" and 25 gives "25".
    codes[6] = vb::Format(h.A, QStringLiteral("00"));
    codes[7] = vb::Format(h.B, QStringLiteral("00"));
    codes[8] = vb::Format(h.F, QStringLiteral("00"));
    // The length is the one holder dimension coded as a letter, so the box does not show L itself.
    codes[9] = AA_Module_Conversion::Lettre_Longueur_Porte_Plaquette(h.L);
    // The holder's seat is named by its insert's size code.
    if (aPlaquette(outil)) codes[10] = Code_Taille_Plaquette(outil.Insert[1]);
}

QString Designation_Plaquette(const QStringList& boites)
{
    // Takes box numbers from 1 and returns an empty text past the end of the list, so a short list
    // is accepted.
    auto b = [&](int n) { return n <= boites.size() ? boites[n - 1].toUpper() : QString(); };
    QString s = b(1) + b(2) + b(3) + b(4);
    // These two hyphens are written even when the boxes around them are empty. Boxes C, N, M, G,
    // 12, 04, 08 give "CNMG-12-0408".
    s += QLatin1Char('-') + b(5) + QLatin1Char('-') + b(6) + b(7);
    // The third hyphen depends on box 8, so an empty one leaves no hyphen at the end; "E" there
    // adds "-E". Boxes 9 and above do not enter the designation.
    if (!b(8).isEmpty()) s += QLatin1Char('-') + b(8);
    return s;
}

QString Designation_Porte_Plaquette(const QStringList& boites)
{
    auto b = [&](int n) { return n <= boites.size() ? boites[n - 1].toUpper() : QString(); };
    QString s = b(1);
    // The hyphen belongs to the coupling name and goes with it: "K" in box 1 starts the text with
    // "K-", and an empty box 1 starts it directly with box 2.
    if (!s.isEmpty()) s += QLatin1Char('-');
    // Boxes 12 and 13 are left out of the text, though they have tooltips.
    for (int n = 2; n <= 11; ++n) s += b(n);
    return s;
}

const QStringList& Bulles_Plaquette()
{
    // Entry i belongs to box i + 1. There are thirteen entries for eleven computed codes, so the
    // last two describe boxes that Codes_ISO_Plaquette does not fill.
    static const QStringList l{
        QStringLiteral("Forme des plaquettes"), QStringLiteral("Angle de dépouille"),
        QStringLiteral("Tolérances"), QStringLiteral("Type de plaquette"),
        QStringLiteral("Taille de logement"), QStringLiteral("Epaisseur de plaquette"),
        QStringLiteral("Rayon de bec"), QStringLiteral("Etat arête de coupe"),
        QStringLiteral("Sens de coupe"), QStringLiteral("Largeur de chanfein"),
        QStringLiteral("Angle du chanfrein"), QStringLiteral("Angle du chanfrein"),
        QStringLiteral("Angle du chanfrein"),
    };
    return l;
}

const QStringList& Bulles_Porte_Plaquette()
{
    static const QStringList l{
        QStringLiteral("Type d'accouplement"), QStringLiteral("Mode de fixation"),
        QStringLiteral("Forme des plaquettes"), QStringLiteral("Angle d'attaque type-porte plaquette"),
        QStringLiteral("Angle dépouille Holder"), QStringLiteral("Sens de coupe (R,L,N)"),
        QStringLiteral("Taille de Queue Largeur"), QStringLiteral("Taille de Queue Hauteur"),
        QStringLiteral("Décalage coupe F"), QStringLiteral("Longueur Outil"),
        QStringLiteral("Taille du logement"), QStringLiteral("Option fabricant"),
        QStringLiteral("Option fabricant"),
    };
    return l;
}

} // namespace Tournage_Designation
