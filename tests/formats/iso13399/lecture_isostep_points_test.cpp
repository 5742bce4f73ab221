// Points and directions of the geometric model placements: each coordinate
// is a STEP real read whole; one that is not, or that a Single cannot hold,
// leaves the whole point out and is named once in the read's report with the
// instance and its line, and the transformation built on it is left out
// whole rather than placed at a made-up zero.

#include <gtest/gtest.h>

#include "core/fonction_texte.h"
#include "core/nombres_lecture.h"
#include "core/ressource.h"
#include "formats/iso13399/lecture_isostep_decodeur.h"
#include "formats/iso13399/lecture_isostep_decodeurs.h"
#include "support/scripted_ui.h"

using namespace LECTURE_ISOSTEP;

namespace {

const QString Fichier = QStringLiteral("/tmp/placements.p21");

// The read's report installed for the time of one test, as a read does.
class Rapport {
public:
    Rapport() : avant_(Nombres_Lecture()) { Nombres_Lecture() = &nombres; }
    ~Rapport() { Nombres_Lecture() = avant_; }
    Rapport(const Rapport&) = delete;
    Rapport& operator=(const Rapport&) = delete;
    ModuleGeneral::NombresLecture nombres{Fichier};

private:
    ModuleGeneral::NombresLecture* avant_;
};

QString refus(Fonction::Nombre_Lu::Etat etat, int ligne, const QString& champ, const QString& texte)
{
    Fonction::Nombre_Lu lu;
    lu.etat = etat;
    return Fonction::Message_Nombre_Refuse(lu, Fichier, ligne, champ, texte);
}

struct Coordonnee {
    const char* texte;
    double valeur;                  // when read whole
    Fonction::Nombre_Lu::Etat etat; // Nombre, or why it is refused
};

TEST(PointsDesPlacements, EachCoordinateIsReadWholeOrThePointIsLeftOut)
{
    using E = Fonction::Nombre_Lu;
    const Coordonnee cas[] = {
        {"1.", 1, E::Nombre},
        {"-2.5E-3", -0.0025, E::Nombre},
        {"1.E+2", 100, E::Nombre},
        {" +7 ", 7, E::Nombre},
        {".5", 0.5, E::Nombre},
        {"3.4E38", 3.4e38, E::Nombre},
        {"1e39", 0, E::Hors_Limites},
        {"-1.E39", 0, E::Hors_Limites},
        {"12mm", 0, E::Pas_Nombre},
        {"NaN", 0, E::Pas_Nombre},
        {"1.#INF", 0, E::Pas_Nombre},
        {"$", 0, E::Pas_Nombre},
        {"", 0, E::Pas_Nombre},
        {"1.5.2", 0, E::Pas_Nombre},
        {"2E", 0, E::Pas_Nombre},
    };
    for (const Coordonnee& c : cas) {
        for (const char* type : {"CARTESIAN_POINT", "DIRECTION"}) {
            const QString texte = QString::fromLatin1(type) + QStringLiteral("('p',(5.,%1,-6.));").arg(QLatin1String(c.texte));
            SCOPED_TRACE(texte.toStdString());
            Instances t;
            t.Ajouter(3, QStringLiteral("UNIT('mm');"), 9);
            t.Ajouter(7, texte, 12);
            ScriptedUi ui;
            Rapport r;
            const Point3D p = QString::fromLatin1(type) == QLatin1String("DIRECTION") ? Decode_DIRECTION(t, texte)
                                                                                     : Decode_CARTESIAN_POINT(t, texte);
            if (c.etat == E::Nombre) {
                EXPECT_EQ(p, (Point3D{5, c.valeur, -6}));
                EXPECT_TRUE(r.nombres.refus().isEmpty());
                EXPECT_TRUE(ui.status2.isEmpty()) << ui.status2.join('\n').toStdString();
            } else {
                // No coordinate is made up: the point is the empty record.
                EXPECT_EQ(p, Point3D{});
                const QString m = refus(c.etat, 12, QStringLiteral("#7 %1").arg(QLatin1String(type)),
                                        QString::fromLatin1(c.texte));
                EXPECT_EQ(r.nombres.refus(), QStringList{m});
                EXPECT_EQ(ui.status2, QStringList{m});
            }
        }
    }
}

// Outside a read (a decoding asked for on its own) there is no report: the
// point is left out just the same.
TEST(PointsDesPlacements, WithoutAReadThePointIsLeftOutSilently)
{
    Instances t;
    t.Ajouter(7, QStringLiteral("CARTESIAN_POINT((1.,1e39,2.));"));
    ScriptedUi ui;
    EXPECT_EQ(Decode_CARTESIAN_POINT(t, t.Recherche_Id(7)), Point3D{});
    EXPECT_TRUE(ui.status2.isEmpty());
}

// A placement whose origin or one of whose directions is left out is left
// out whole, named once however many references lead to it; the others keep
// theirs.
TEST(PointsDesPlacements, ATransformationOnAPointLeftOutIsLeftOutWhole)
{
    Instances t;
    int ligne = 20;
    for (const char* l : {"#20=CARTESIAN_POINT((5.,6.,7.));", "#21=DIRECTION((1.,0.,0.));", "#22=DIRECTION((0.,1.,0.));",
                          "#23=DIRECTION((0.,0.,1.));", "#24=CARTESIAN_POINT((0.,1e39,0.));",
                          "#25=DIRECTION((12mm,0.,0.));", "#31=TRANSFORMATION_3D(#21,#22,#20,#23);",
                          "#32=TRANSFORMATION_3D(#21,#22,#24,#23);", "#33=TRANSFORMATION_3D(#25,#22,#20,#23);",
                          "#34=TRANSFORMATION_2D(#21,#22,#24);",
                          "#40=EXTERNAL_GEOMETRIC_MODEL($,$,$,'m',$);",
                          "#41=GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION('a',#32,#40,#40,$);",
                          "#42=GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION('b',#32,#40,#40,$);"}) {
        const QString s = QString::fromLatin1(l);
        const qsizetype egal = s.indexOf(QLatin1Char('='));
        t.Ajouter(s.mid(1, egal - 1).toLongLong(), s.mid(egal + 1), ligne++);
    }
    ScriptedUi ui;
    Rapport r;
    TRANSFORMATION entiere;
    entiere.axes = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    entiere.origin = {5, 6, 7};
    EXPECT_EQ(Decode_TRANSFORMATION_3D(t, t.Recherche_Id(31)), entiere);
    EXPECT_EQ(Decode_TRANSFORMATION_3D(t, t.Recherche_Id(33)), TRANSFORMATION{});
    EXPECT_EQ(Decode_TRANSFORMATION_2D(t, t.Recherche_Id(34)), TRANSFORMATION{});
    // Two placements on one transformation: both lose it, the report and
    // the log name it once.
    EXPECT_EQ(Decode_GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION(t, t.Recherche_Id(41)).model_placement,
              TRANSFORMATION{});
    EXPECT_EQ(Decode_GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION(t, t.Recherche_Id(42)).model_placement,
              TRANSFORMATION{});
    const QString r25 = refus(Fonction::Nombre_Lu::Pas_Nombre, 25, QStringLiteral("#25 DIRECTION"), QStringLiteral("12mm"));
    const QString r24 =
        refus(Fonction::Nombre_Lu::Hors_Limites, 24, QStringLiteral("#24 CARTESIAN_POINT"), QStringLiteral("1e39"));
    EXPECT_EQ(r.nombres.refus(), (QStringList{r25, r24}));
    const QString& m = Ressource::MyLoadResString(21693);
    EXPECT_EQ(ui.status2, (QStringList{r25, m.arg(33).arg(QStringLiteral("TRANSFORMATION_3D")).arg(28), r24,
                                       m.arg(34).arg(QStringLiteral("TRANSFORMATION_2D")).arg(29),
                                       m.arg(32).arg(QStringLiteral("TRANSFORMATION_3D")).arg(27)}));
}

} // namespace
