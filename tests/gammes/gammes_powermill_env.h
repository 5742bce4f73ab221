/*
 * Builds a small, complete world for tests that send a gamme to PowerMILL: a configuration, a
 * folder of macro files, two tool assemblies and a drawn grid. The parts are tied together by name
 * only, since each operation names its tool, reference, coolant and boundary as text, so a name
 * changed in one place must be changed in the others. The set-up resets the global state first,
 * then fills the tables, then the library, and draws the gamme last. Tests then compare the
 * session macro written into the macro folder, read back through session().
 */
#pragma once
// Shared set-up of the PowerMILL-link and library-command tests: a gamme
// configuration and a macro folder written in code, a library of two
// assemblies, and a gamme of one phase and two operations drawn into a grid.

#include "gammes_env.h"

#include "core/cp1252.h"
#include "gammes/export_gamme_fao.h"
#include "gammes/grillegamme.h"
#include "libfiles/liaison_powermill.h"
#include "model/assemblage.h"
#include "model/library.h"

#include <QDir>
#include <QFile>

class PowerMillTest : public GammesTest {
protected:
    void SetUp() override
    {
        // Comes first, because it creates dir and empties the configuration tables that the lines
        // below use and append to.
        GammesTest::SetUp();
        model::reset();
        Assemblage::reset();
        // Puts default hooks back, so that none set by an earlier test stays active.
        Assemblage::hooks() = Assemblage::Hooks();
        ECRITURE_PowerMill::reset();
        ECRITURE_PowerMill::fabriqueParDefaut();
        ExportGammeFAO::servicesParDefaut();
        ExportGammeFAO::DossierMacrosFAO().clear();

        macros = dir + QStringLiteral("/Macros");
        outils = dir + QStringLiteral("/Outils");
        QDir().mkpath(macros);
        QDir().mkpath(outils);
        settings().Chemin_Macros_FAO = macros;
        // This setting ends with a slash while Chemin_Macros_FAO does not, so code that joins
        // paths must treat the two differently.
        settings().Chemin_Macro_PowerMill = outils + QLatin1Char('/');
        settings().Chemin_Definition_Outils = dir + QStringLiteral("/Def_Tool");
        settings().RepProg = QStringLiteral("NC");

        // Each macro file holds one comment line, which makes it exist under its name without
        // doing anything.
        for (const char* m : {"Initialisation.mac", "ImportModel.mac", "Moule.mac", "Ebauche.mac", "CondEbauche.mac",
                              "FinitionZ.mac", "BoundaryContour.mac", "Selection.mac", "Fin.mac", "GetData.mac",
                              "AnalyseData.mac", "UpdateToolLength.mac", "ExportTallemoTool.mac"})
            macro(QString::fromLatin1(m));

        using namespace GestGammes;
        // The tables are empty here, so the first append becomes entry 1. Appending does not
        // update the Nb counts, which are set by hand to match.
        ConfigGammes& c = config();
        c.Typologies.append({QStringLiteral("Moule"), QStringLiteral("Moule.mac")});
        c.NbTypologie = 1;
        reference(QStringLiteral("Ebauche Offset"), QStringLiteral("Ebauche.mac"), QStringLiteral("E"),
                  QStringLiteral("CondEbauche.mac"));
        // The empty last argument gives a reference without a conditions macro, beside the first
        // one that has it.
        reference(QStringLiteral("Finition Z"), QStringLiteral("FinitionZ.mac"), QStringLiteral("F"), QString());
        c.Boundaries.append({QStringLiteral("Contour"), QStringLiteral("BoundaryContour.mac")});
        c.NbBoundary = 1;
        c.Coolants.append({QStringLiteral("Brouillard"), 3});
        // Position 2 with code 8: the two differ, so a test notices when one is used for the
        // other.
        c.Coolants.append({QStringLiteral("Arrosage"), 8});
        c.NbMethodCoolant = 2;
        // Only EBAUCHE has a correspondence. FINITION has none, and its operation reaches its
        // reference through CamFunction alone.
        c.Correspondances.append({QStringLiteral("EBAUCHE"), QStringLiteral("Ebauche Offset")});
        c.NbCorrespondance = 1;

        assemblage(QStringLiteral("FR10"), 10, 4);
        assemblage(QStringLiteral("BH6R3"), 6, 2);

        dessiner(gammeDeDeuxOperations());
    }
    void TearDown() override
    {
        ECRITURE_PowerMill::reset();
        ExportGammeFAO::servicesParDefaut();
        ExportGammeFAO::DossierMacrosFAO().clear();
        model::reset();
        // Runs last, the reverse of SetUp, after the PowerMILL side has been reset.
        GammesTest::TearDown();
    }

    void macro(const QString& nom) { testenv::writeAll(macros + QLatin1Char('/') + nom, "// macro\r\n"); }
    void reference(const QString& nom, const QString& macro, const QString& type, const QString& conditions)
    {
        GestGammes::ReferenceFAO r;
        r.Nom = nom;
        r.Macro = macro;
        r.TypeOperation = type;
        r.MacroConditions = conditions;
        GestGammes::config().References.append(r);
        GestGammes::config().NbReference = qint16(GestGammes::config().References.count());
    }
    int assemblage(const QString& ident, float diametre, int dents)
    {
        Cutter c;
        // The suffix keeps the cutter's name apart from the assembly's. The cutter is added first
        // because the assembly stores its index.
        c.Ident = ident + QStringLiteral("_F");
        c.Diameter = diametre;
        c.EdgeNr = dents;
        c.NumType = 1;
        const int ic = Librairie().addListedCutter(c);
        Tool t;
        t.Ident = ident;
        t.CutterIndex = ic;
        t.NumType = 1;
        return Librairie().addTool(t);
    }

    static OperationGamme operation(int id, const QString& nom, const QString& strategie, const QString& fonction,
                                    const QString& outil)
    {
        OperationGamme op;
        op.Id = qint16(id);
        op.Name = nom;
        op.Strategy = strategie;
        op.CamFunction = fonction;
        op.Tool = outil;
        return op;
    }
    static Gamme gammeDeDeuxOperations()
    {
        Gamme g;
        g.Part = QStringLiteral("Moule 7");
        Phase ph;
        ph.Id = 1;
        ph.Name = QStringLiteral("F1");
        ph.Machine = QStringLiteral("Fraiseuse");
        OperationGamme a = operation(1, QStringLiteral("Ebauche poche"), QStringLiteral("EBAUCHE"),
                                     QStringLiteral("Ebauche Offset"), QStringLiteral("FR10"));
        // The cutting data agree with FR10, 10 in diameter with 4 teeth: 1000 * 200 / (pi * 10) is
        // about 6366 turns, and 6366 * 0.1 * 4 is about 2546 of feed.
        a.Tol = 0.05f;
        a.Thickness = 0.3f;
        a.Ap = 1.5f;
        a.Ae = 6;
        a.Vc = 200;
        a.fz = 0.1f;
        a.N = 6366;
        a.Vf = 2546;
        a.Vp = 800;
        a.OutputLength = 42.5f;
        a.Lubrification = QStringLiteral("Arrosage");
        a.Layer = QStringLiteral("Poche");
        a.Color = 255;
        // This operation leaves the tolerance, thickness, coolant, layer and colour unset, so both
        // filled and default fields are covered.
        OperationGamme b = operation(2, QStringLiteral("Finition fond"), QStringLiteral("FINITION"),
                                     QStringLiteral("Finition Z"), QStringLiteral("BH6R3"));
        b.Ap = 0.2f;
        b.Ae = 0.5f;
        b.N = 12000;
        b.Vf = 3000;
        b.Vp = 500;
        b.Boundary = QStringLiteral("Fond");
        b.BoundaryType = QStringLiteral("Contour");
        ph.Operations.append(a);
        ph.Operations.append(b);
        ph.NbOperation = 2;
        g.Phases.append(ph);
        g.NbPhase = 1;
        return g;
    }
    // Takes the gamme by value, so drawing works on a copy and a temporary can be passed.
    void dessiner(Gamme g) { GestGammes::Dessiner_Grille(grille, g, QString()); }

    // The session file as text, the test folder written "<DIR>".
    QString session() const
    {
        // The folder differs from one machine to another, so replacing it lets tests compare
        // against fixed text.
        QString s = Cp1252::decode(testenv::readAll(macros + QStringLiteral("/tallemo_session.mac")));
        return s.replace(dir, QStringLiteral("<DIR>"));
    }
    bool sessionExiste() const { return QFile::exists(macros + QStringLiteral("/tallemo_session.mac")); }

    QString macros, outils;
    GestGammes::GrilleGamme grille;
};
