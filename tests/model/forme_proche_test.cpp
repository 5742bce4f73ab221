// The nearest shape a file has for a cutter it has no type for, worked out
// from the cutter's dimensions.
#include <gtest/gtest.h>

#include "model/forme_proche.h"

#include <QSet>

namespace {

struct Cas {
    const char* quoi;
    const char* type;
    float d, r, pointe;
    int technologie;
    QSet<QString> connus;
    const char* attendu; // "" : left out
    float attenduR, attenduPointe;
};

TEST(FormeProche, NearestShapeByDimensions)
{
    const QSet<QString> mills{QStringLiteral("ENDCUTTER")};
    const QSet<QString> drills{QStringLiteral("TWISTCUTTER"), QStringLiteral("ENDCUTTER")};
    const QSet<QString> apt{QStringLiteral("7PARAMETERCUTTER"), QStringLiteral("SPHERECUTTER"),
                            QStringLiteral("ENDCUTTER"), QStringLiteral("TWISTCUTTER")};
    const QSet<QString> cones{QStringLiteral("CONECUTTER"), QStringLiteral("ENDCUTTER")};
    const Cas cas[] = {
        {"a known type stays", "COUNTERBORECUTTER", 11, 0.5f, 0, 0, {QStringLiteral("COUNTERBORECUTTER")},
         "COUNTERBORECUTTER", 0.5f, 0},
        {"untyped, drilling technology: a drill of 118°", "", 8.2f, 0, 0, 1, drills, "TWISTCUTTER", 0, 118},
        {"untyped with a point angle: a drill keeping it", "", 6, 0, 140, 0, drills, "TWISTCUTTER", 0, 140},
        {"untyped, the radius its half diameter: a ball, else a mill", "", 10, 5, 0, 0, mills, "ENDCUTTER", 5, 0},
        {"untyped boring bar: a mill of its diameter and corner", "", 20, 0.4f, 0, 0, drills, "ENDCUTTER", 0.4f, 0},
        {"a drill where the file has mills only: flat", "GUNDRILL", 6, 0, 140, -1, mills, "ENDCUTTER", 0, 140},
        {"counterbore: diameter and corner radius", "COUNTERBORECUTTER", 11, 0.5f, 0, 1, mills, "ENDCUTTER", 0.5f, 0},
        {"facing bit", "FACEMILL", 50, 0.8f, 0, 0, drills, "ENDCUTTER", 0.8f, 0},
        {"a corner radius above the radius is cut to it", "PLUNGECUTTER", 10, 7, 0, 0, mills, "ENDCUTTER", 5, 0},
        {"tapered ball as an APT cutter: tip on the axis, taper as side angle", "CONICBULLNOSECUTTER", 8, 1, 6, 0,
         apt, "7PARAMETERCUTTER", 1, 0},
        {"tapered ball as a cone: the same taper and tip", "CONICBULLNOSECUTTER", 8, 1, 6, 0, cones, "CONECUTTER", 1,
         6},
        {"ball where the file has mills only", "SPHERECUTTER", 10, 0, 0, 0, mills, "ENDCUTTER", 5, 0},
        {"no diameter: left out", "", 0, 0, 0, 1, drills, "", 0, 0},
        {"a probe: left out", "TOUCHPROBE", 6, 0, 0, 0, drills, "", 0, 0},
        {"no shape the file knows: left out", "", 10, 0, 0, 0, {QStringLiteral("TAPCUTTER")}, "", 0, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        Cutter f;
        f.Ident = QStringLiteral("T");
        f.Type = QLatin1String(c.type);
        f.Diameter = c.d;
        f.CornerRad = c.r;
        f.PointAng = c.pointe;
        f.TypeTool = c.technologie;
        f.Length = 42;
        f.TotalLen = 80;
        const model::FormeEcrite e = model::Forme_Proche(f, [&c](const QString& t) { return c.connus.contains(t); });
        if (QLatin1String(c.attendu).isEmpty()) {
            EXPECT_EQ(e.ecriture, model::Ecriture::Omis);
            continue;
        }
        EXPECT_EQ(e.outil.Type, QLatin1String(c.attendu));
        EXPECT_EQ(e.ecriture, f.Type == e.outil.Type ? model::Ecriture::Propre : model::Ecriture::Proche);
        EXPECT_FLOAT_EQ(e.outil.CornerRad, c.attenduR);
        if (e.outil.Type == QLatin1String("TWISTCUTTER") || e.outil.Type == QLatin1String("CONECUTTER")) {
            EXPECT_FLOAT_EQ(e.outil.PointAng, c.attenduPointe);
        }
        if (e.outil.Type == QLatin1String("7PARAMETERCUTTER")) {
            EXPECT_FLOAT_EQ(e.outil.APT_B, 6);
            EXPECT_FLOAT_EQ(e.outil.APT_F, 1);
            EXPECT_FLOAT_EQ(e.outil.APT_E, 0);
        }
        EXPECT_FLOAT_EQ(e.outil.Diameter, c.d);
        EXPECT_FLOAT_EQ(e.outil.Length, 42) << "lengths are kept";
    }
}

} // namespace
