// The gamme configuration file and its look-ups.

#include "gammes_env.h"

#include <QDir>
#include <QFile>

#include "core/commun.h"
#include "core/places.h"

using namespace GestGammes;

// The fixture's charger writes an ini text into the test folder and loads it, after which the
// tests question config() and the look-up functions, which take no path and work on the loaded
// tables.
class GammeConfig : public GammesTest {
protected:
    QString charger(const char* utf8)
    {
        const QString f = write(QStringLiteral("config.ini"), utf8);
        // The path goes into the settings before loading, so that code which finds the file
        // through the settings and this explicit load work on the same file.
        settings().Fichier_Ini_ExportGamme = f;
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and so do not
        // compile in a function that returns a QString.
        EXPECT_TRUE(Charger_Configuration(f));
        return f;
    }
};

TEST_F(GammeConfig, EntriesAreSplitAsEachTableSays)
{
    // The counts under [GLOBAL] say how many numbered entries of each table are taken. NBReference
    // covers NAME, MACRO, ICONE, IMAGE and OPERATION together, and reference 2 leaves three of
    // those without an entry.
    charger("[GLOBAL]\nNBTypologie=3\nNBLayer=2\nNBBoundary=2\nNBColor=2\nNBCorrespondance=3\n"
            "NBCorrespondanceBoundary=2\nNBMethodCoolant=2\nNBReference=2\n"
            "[TYPOLOGIE]\n1=Moule;Typo_Moule.mac\n2=Sans macro\n3=A;b;c\n"
            "[LAYER]\n1=Ebauche\n2=Finition\n"
            "[BOUNDARY]\n1= Silhouette ; vieux.mac ; Boundary.mac \n2=Sans\n"
            "[COLOR]\n1=255,128,0\n2=10.4,20.6,30\n"
            "[NAME]\n1=Ebauche Offset\n2=Perçage\n[MACRO]\n1=E.mac\n[ICONE]\n1=e.png\n[IMAGE]\n1=e_op.png\n"
            "[OPERATION]\n1=E;CondE.mac\n2=P\n"
            "[CORRESPONDANCE]\n1=EBAUCHE;Ebauche Offset\n2=FINITION ; ancienne ; Finition Raster \n3=EBAUCHE;Autre\n"
            "[CORRESPONDANCE_BOUNDARY]\n1=silhouette;Silhouette\n2= rest ; x ; Reprise \n"
            "[COOLANT]\n1=Extérieur Arrosage;5\n2=Int+Ext Air;a;6\n");
    const ConfigGammes& c = config();
    // ASSERT, since the lines below index up to entry 3. The tables count from 1, like the keys of
    // the ini file.
    ASSERT_EQ(c.NbTypologie, 3);
    EXPECT_EQ(c.Typologies[1].Nom, QStringLiteral("Moule"));
    EXPECT_EQ(c.Typologies[1].Valeur, QStringLiteral("Typo_Moule.mac"));
    // No ";": the whole entry is both the name and the macro.
    EXPECT_EQ(c.Typologies[2].Nom, QStringLiteral("Sans macro"));
    // A typology splits at its first ";" only, so "A;b;c" below gives the name A and the value
    // "b;c".
    EXPECT_EQ(c.Typologies[2].Valeur, QStringLiteral("Sans macro"));
    EXPECT_EQ(c.Typologies[3].Valeur, QStringLiteral("b;c"));
    EXPECT_EQ(c.Layers[2], QStringLiteral("Finition"));
    EXPECT_EQ(c.Boundaries[1].Nom, QStringLiteral("Silhouette"));
    // A boundary takes the text before the first ";" and the text after the last, both trimmed, so
    // the middle "vieux.mac" is dropped.
    EXPECT_EQ(c.Boundaries[1].Valeur, QStringLiteral("Boundary.mac"));
    // Unlike a typology, a boundary entry without ";" gets an empty value and not a copy of its
    // name.
    EXPECT_TRUE(c.Boundaries[2].Valeur.isEmpty());
    // Red sits in the low byte and blue in the third: 255 + 128 * 256 + 0 gives 0x80FF.
    EXPECT_EQ(Couleur_Palette(1), 0x000080FF);
    // Decimal components are rounded, not cut: 10.4 becomes 10 and 20.6 becomes 21.
    EXPECT_EQ(Couleur_Palette(2), 30 << 16 | 21 << 8 | 10);
    // A position past the two loaded colours gives 0 and raises no error.
    EXPECT_EQ(Couleur_Palette(3), 0);
    ASSERT_EQ(c.NbReference, 2);
    EXPECT_EQ(c.References[1].Macro, QStringLiteral("E.mac"));
    EXPECT_EQ(c.References[1].Image, QStringLiteral("e_op.png"));
    EXPECT_EQ(c.References[1].TypeOperation, QStringLiteral("E"));
    EXPECT_EQ(c.References[1].MacroConditions, QStringLiteral("CondE.mac"));
    EXPECT_EQ(c.References[2].TypeOperation, QStringLiteral("P"));
    // Without ";" the whole OPERATION entry serves as both the type and the conditions macro, as
    // for a typology.
    EXPECT_EQ(c.References[2].MacroConditions, QStringLiteral("P"));

    // Two ";": the text before the first maps to the text after the last.
    EXPECT_EQ(Reference_Operation(QStringLiteral("FINITION")), QStringLiteral("Finition Raster"));
    // EBAUCHE is listed at 1 and at 3, and the first pair wins. The next line shows that the match
    // respects case.
    EXPECT_EQ(Reference_Operation(QStringLiteral("EBAUCHE")), QStringLiteral("Ebauche Offset"));
    EXPECT_TRUE(Reference_Operation(QStringLiteral("ebauche")).isEmpty());
    EXPECT_EQ(Nom_Type_Boundary(QStringLiteral("rest")), QStringLiteral("Reprise"));
    // A text that is no CAM boundary type (a name the writer stored) reads back as itself.
    EXPECT_EQ(Nom_Type_Boundary(QStringLiteral("Silhouette")), QStringLiteral("Silhouette"));
    EXPECT_EQ(Valeur_Boundary(QStringLiteral("Silhouette")), QStringLiteral("Boundary.mac"));
    // The lower-case text is the CAM type, not the boundary's name, and the look-up by name
    // respects case, so nothing is found.
    EXPECT_TRUE(Valeur_Boundary(QStringLiteral("silhouette")).isEmpty());

    // A coolant keeps its name and code; its position is what cutting data stores.
    EXPECT_EQ(c.Coolants[1].Code, 5);
    EXPECT_EQ(c.Coolants[2].Nom, QStringLiteral("Int+Ext Air"));
    // The code is the text after the last ";", so "Int+Ext Air;a;6" gives 6 and drops the "a".
    EXPECT_EQ(c.Coolants[2].Code, 6);
    // The result is the position 2, not the code 6. A code passed as text is no name and gives 0,
    // the "not found" value.
    EXPECT_EQ(Index_Coolant(QStringLiteral("Int+Ext Air")), 2);
    EXPECT_EQ(Index_Coolant(QStringLiteral("6")), 0);

    EXPECT_EQ(Index_Typologie(QStringLiteral("Moule")), 1);
    EXPECT_EQ(Index_Reference(QString::fromUtf8("Perçage")), 2);
    EXPECT_EQ(Index_Reference(QStringLiteral("x")), 0);
    EXPECT_FALSE(Reference_Finition(QString()));
    EXPECT_FALSE(Reference_Finition(QStringLiteral("inconnue")));
    // The type letter decides: this reference is of type E and is no finishing, while "Perçage" of
    // type P counts as one. Empty and unknown names count as no finishing.
    EXPECT_FALSE(Reference_Finition(QStringLiteral("Ebauche Offset")));
    EXPECT_TRUE(Reference_Finition(QString::fromUtf8("Perçage")));
}

TEST_F(GammeConfig, SeriesTextsAndMissingFile)
{
    // No configuration has been loaded at this point, so the series texts are found without one.
    // The result is the position, and a difference in case gives 0.
    EXPECT_EQ(Index_Serie(QStringLiteral("Courte")), 2);
    EXPECT_EQ(Index_Serie(QStringLiteral("Extra-Longue")), 5);
    EXPECT_EQ(Index_Serie(QStringLiteral("courte")), 0);

    // A missing file is no failure: the load succeeds and leaves empty tables, so look-ups find
    // nothing.
    EXPECT_TRUE(Charger_Configuration(dir + QStringLiteral("/absent.ini")));
    EXPECT_EQ(config().NbReference, 0);
    EXPECT_TRUE(Reference_Operation(QStringLiteral("EBAUCHE")).isEmpty());
}

TEST_F(GammeConfig, ValuesAreReadWhole)
{
    // The path is 8 + 300 + 4 = 312 characters long, so a reader with a fixed buffer of 255 would
    // cut it and fail the comparison.
    const QString longue = QStringLiteral("/macros/") + QString(300, QLatin1Char('m')) + QStringLiteral(".mac");
    // writeBytes converts nothing, so the CR LF line ends are spelled out here.
    const QByteArray ini = "[GLOBAL]\r\nNBTypologie=1\r\n[TYPOLOGIE]\r\n1=Long;" + longue.toLatin1() + "\r\n";
    const QString f = writeBytes(QStringLiteral("long.ini"), ini);
    ASSERT_TRUE(Charger_Configuration(f));
    EXPECT_EQ(config().Typologies[1].Valeur, longue);
}

TEST_F(GammeConfig, AppendingACorrespondence)
{
    const QString f = charger("[GLOBAL]\nNBCorrespondance=1\nNBLayer=1\n[LAYER]\n1=L\n"
                              "[CORRESPONDANCE]\n1=EBAUCHE;Ebauche Offset\n");
    // An empty reference writes nothing.
    const QByteArray avant = testenv::readAll(f);
    // A result of 0 means that nothing was added. Otherwise the result is the position of the new
    // pair.
    EXPECT_EQ(Ajouter_Correspondance(QStringLiteral("FINITION"), QString()), 0);
    EXPECT_EQ(testenv::readAll(f), avant);
    EXPECT_EQ(config().NbCorrespondance, 1);

    EXPECT_EQ(Ajouter_Correspondance(QStringLiteral("FINITION"), QStringLiteral("Finition Raster")), 2);
    // The table in memory already holds the new pair, with no reload in between.
    EXPECT_EQ(Reference_Operation(QStringLiteral("FINITION")), QStringLiteral("Finition Raster"));
    // A second pair for the same strategy is appended; the first still wins.
    EXPECT_EQ(Ajouter_Correspondance(QStringLiteral("FINITION"), QStringLiteral("Autre")), 3);
    EXPECT_EQ(Reference_Operation(QStringLiteral("FINITION")), QStringLiteral("Finition Raster"));

    // The count must grow in the file with the entries, or the next load would stop after the
    // first pair.
    EXPECT_EQ(Commun::Lire_INI(QStringLiteral("GLOBAL"), QStringLiteral("NBCorrespondance"), f), QStringLiteral("3"));
    EXPECT_EQ(Commun::Lire_INI(QStringLiteral("GLOBAL"), QStringLiteral("Version"), f), VersionProgramme());
    EXPECT_FALSE(Commun::Lire_INI(QStringLiteral("GLOBAL"), QStringLiteral("Date"), f).isEmpty());
    EXPECT_EQ(Commun::Lire_INI(QStringLiteral("CORRESPONDANCE"), QStringLiteral("2"), f),
              QStringLiteral("FINITION;Finition Raster"));
    // Sections that the append does not concern keep their entries.
    EXPECT_EQ(Commun::Lire_INI(QStringLiteral("LAYER"), QStringLiteral("1"), f), QStringLiteral("L"));

    // Reloading gives the same table.
    ASSERT_TRUE(Charger_Configuration(f));
    EXPECT_EQ(config().NbCorrespondance, 3);
    EXPECT_EQ(config().Correspondances[3].Valeur, QStringLiteral("Autre"));
}

TEST_F(GammeConfig, AFailureKeepsTheLaterTables)
{
    // This first load gives the tables known contents, so that the failed load below shows which
    // of them it replaced.
    charger("[GLOBAL]\nNBLayer=1\nNBMethodCoolant=1\n[LAYER]\n1=Avant\n[COOLANT]\n1=Air;4\n");
    // A count beyond 16 bits stops the loading at the colour table.
    const QString f = write(QStringLiteral("casse.ini"), "[GLOBAL]\nNBLayer=1\nNBColor=99999\nNBMethodCoolant=0\n"
                                                         "[LAYER]\n1=Nouveau\n");
    // 99999 is above 32767. The layers come before the colours and are already replaced, while the
    // coolants come after them and are never reached.
    EXPECT_FALSE(Charger_Configuration(f));
    EXPECT_EQ(ui.lastStatus(), QStringLiteral("Erreur sur InitComboGammes"));
    EXPECT_EQ(config().Layers[1], QStringLiteral("Nouveau"));
    // The broken file asks for 0 coolants, so a count still at 1 proves that the loading stopped
    // before that table.
    EXPECT_EQ(config().NbMethodCoolant, 1);
    EXPECT_EQ(config().Coolants[1].Nom, QStringLiteral("Air"));
}

TEST_F(GammeConfig, ShippedConfigurationIsConsistent)
{
    const QString f = testenv::sourcePath(QStringLiteral("cnf/ExportGammePowerMill.ini"));
    // Set before loading, because the load also fills IconesChargees, whose size is compared with
    // the number of references below.
    settings().Chemin_Fichier_Icone = testenv::sourcePath(QStringLiteral("cnf/Images/Icones"));
    ASSERT_TRUE(Charger_Configuration(f));
    const ConfigGammes& c = config();
    EXPECT_GT(c.NbTypologie, 0);
    EXPECT_GT(c.NbLayer, 0);
    EXPECT_GT(c.NbBoundary, 0);
    EXPECT_GT(c.NbColor, 0);
    EXPECT_GT(c.NbMethodCoolant, 0);
    ASSERT_GT(c.NbReference, 0);
    EXPECT_EQ(c.IconesChargees.size(), c.NbReference);
    QStringList kinds;
    for (const ReferenceFAO& r : c.References) {
        kinds << r.TypeOperation;
        EXPECT_FALSE(r.Macro.isEmpty()) << r.Nom.toStdString();
        EXPECT_FALSE(r.MacroConditions.isEmpty()) << r.Nom.toStdString();
        EXPECT_TRUE(Image_Chargeable(testenv::sourcePath(QStringLiteral("cnf/Images/Operations/") + r.Image)))
            << r.Image.toStdString();
    }
    for (const char* k : {"E", "F", "2D", "P"})
        EXPECT_TRUE(kinds.contains(QString::fromLatin1(k))) << k;
    // Every correspondence names a reference; every shipped operation has one.
    for (const NomValeur& nv : c.Correspondances)
        EXPECT_GT(Index_Reference(nv.Valeur), 0) << nv.Valeur.toStdString();
    for (const char* op : {"STANDARD", "EBAUCHE", "FINITION", "CONTOURNAGE", "RAINURAGE", "SURFACAGE", "PERCAGE",
                           "TREFLAGE", "EBAUCHE 3D", "FINITION 3D"})
        EXPECT_FALSE(Reference_Operation(QString::fromLatin1(op)).isEmpty()) << op;
    // In these pairs Nom is the boundary's own name and Valeur the CAM type, the reverse of the
    // file's order and of the operation correspondences, where Nom is the CAM side.
    for (const NomValeur& nv : c.TypesBoundary)
        EXPECT_FALSE(Valeur_Boundary(nv.Nom).isEmpty()) << nv.Nom.toStdString();
    // The coolant names are the program's coolant texts at their positions.
    for (int i = 1; i <= c.NbMethodCoolant; ++i)
        EXPECT_EQ(c.Coolants[i].Nom, Ressource::Lire_Texte(2100 + i));
}
