// tltool write-default-library OUT.xml: builds the default library that ships
// as cnf/tool.xml (copied into the program folder as tool.xml at the first
// start) and writes it with the native writer.
//
// Every element is written from the nominal dimensions of the public
// standards (DIN 6527 end mills, DIN 338 and DIN 333 drills, DIN 371 taps,
// DIN 212 reamers, DIN 69893 / DIN 69871 holders, DIN 6499 ER collets,
// DIN 69882-8 shrink-fit chucks, DIN 6359 Weldon chucks); no maker's catalogue
// numbers. Connection names are those of cnf/pluglist.txt, so that the
// assembly search finds the chains on a fresh installation.
//
// The stamp is fixed and the stylesheet is the relative "cnf/fiche_ref.xsl"
// (the library lives in the program folder beside cnf/), so that the file is
// the same on every machine and every run.

#include "tltool.h"

#include "core/settings.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "model/library.h"
#include "model/records.h"

namespace {

const QString D = QStringLiteral("\u00D8"); // Ø

Coupling couplage(const char* type, const QString& nom, float diam)
{
    Coupling c;
    c.Type = QString::fromLatin1(type);
    c.Name = nom;
    c.Diam = diam;
    return c;
}

// The clamping of a cylindrical shank: a CLAMP coupling of exactly that diameter.
Coupling queue(float d)
{
    Coupling c = couplage("CLAMP", D + QString::number(double(d)), d);
    c.MinDiam = d;
    c.MaxDiam = d;
    return c;
}

QString nomBore(const char* famille, int d)
{
    return QString::fromLatin1(famille) + QLatin1Char(' ') + D + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
}

// A cutter with the fields every type uses. Length is the projection out of
// its holder, SettingLen the clamped length added to it.
Cutter fraise(int code, const char* type, const QString& ident, const QString& idn, float d, float queueD,
              float lCoupe, float lUtile, float lTotale, int dents, const QString& dossier, const QString& remarque)
{
    Cutter c;
    c.NumType = code;
    c.Type = QString::fromLatin1(type);
    c.Ident = ident;
    c.IDN = idn;
    c.Unit = QStringLiteral("MM");
    c.OrigineFolder = dossier;
    c.Remark = remarque;
    c.Diameter = d;
    c.ShankDiam = queueD;
    c.CutEdgeLen = lCoupe;
    c.UseableLen = lUtile;
    c.TotalLen = lTotale;
    c.Length = lUtile + 5;
    c.SettingLen = lTotale;
    c.EdgeNr = dents;
    c.RotDir = QStringLiteral("R");
    c.CutMat = QStringLiteral("HM");
    c.CpUp = queue(queueD);
    return c;
}

Holder composant(int classe, const char* type, const QString& ident, const QString& idn, float longueur,
                 const Coupling& haut, const Coupling& bas, const QString& dossier, const QString& remarque)
{
    Holder h;
    h.NumTyp = classe;
    h.Type = QString::fromLatin1(type);
    h.Ident = ident;
    h.IDN = idn;
    h.Unit = QStringLiteral("MM");
    h.OrigineFolder = dossier;
    h.Remark = remarque;
    h.Length = longueur;
    h.TotalLen = longueur;
    h.CpUp = haut;
    h.CpDn = bas;
    return h;
}

Coupling er(int taille)
{
    // Nominal collet sizes of each ER size (DIN 6499 / ISO 15488).
    Coupling c;
    c.Type = QStringLiteral("ENUM");
    c.Name = QStringLiteral("ER%1").arg(taille);
    QList<float> tailles;
    if (taille == 16) {
        c.Diam = 17;
        for (int i = 1; i <= 10; ++i)
            tailles << float(i);
    } else { // 32
        c.Diam = 33;
        for (int i = 2; i <= 20; ++i)
            tailles << float(i);
    }
    for (float t : tailles)
        c.ListDiam.append(t);
    c.NbDiam = float(c.ListDiam.count());
    return c;
}

Coupling alesage(const char* famille, int d)
{
    Coupling c = couplage("CLAMP", nomBore(famille, d), float(d));
    c.MinDiam = float(d);
    c.MaxDiam = float(d);
    return c;
}

void construire()
{
    model::reset();
    ToolListe& lib = Librairie();
    lib.Ident = QStringLiteral("Bibliothèque d'exemple");
    lib.Author = QStringLiteral("TALLEMO");
    lib.Description = QStringLiteral("Exemple : dimensions nominales des normes DIN, à vérifier avant usage");

    const QString fraises = QStringLiteral("Fraises");
    const QString percage = QStringLiteral("Perçage");
    const QString taraudage = QStringLiteral("Taraudage");
    const QString mandrins = QStringLiteral("Mandrins");
    const QString pinces = QStringLiteral("Pinces");
    const QString broches = QStringLiteral("Broches");
    const QString rallonges = QStringLiteral("Rallonges");

    // ---- Cutters -------------------------------------------------------------
    std::vector<Cutter> outils;
    // End mills, DIN 6527 K (short series): d, shank, l2, l1.
    outils.push_back(fraise(2, "ENDCUTTER", "Fraise 3 dents " + D + "6 DIN 6527K", "F-006", 6, 6, 13, 20, 57, 3,
                            fraises, QStringLiteral("Fraise carbure 3 dents, série courte")));
    outils.push_back(fraise(2, "ENDCUTTER", "Fraise 4 dents " + D + "10 DIN 6527K", "F-010", 10, 10, 22, 30, 72, 4,
                            fraises, QStringLiteral("Fraise carbure 4 dents, série courte")));
    {
        Cutter c = fraise(2, "ENDCUTTER", "Fraise torique " + D + "12 R1", "F-012R1", 12, 12, 26, 35, 83, 4,
                          fraises, QStringLiteral("Fraise carbure 4 dents, rayon de bec 1"));
        c.CornerRad = 1;
        outils.push_back(c);
    }
    outils.push_back(fraise(1, "SPHERECUTTER", "Fraise hémisphérique " + D + "6", "B-006", 6, 6, 10, 20, 57, 2,
                            fraises, QStringLiteral("Fraise carbure 2 dents, bout sphérique")));
    outils.push_back(fraise(1, "SPHERECUTTER", "Fraise hémisphérique " + D + "10", "B-010", 10, 10, 22, 30, 72,
                            2, fraises, QStringLiteral("Fraise carbure 2 dents, bout sphérique")));
    {
        Cutter c = fraise(3, "CONECUTTER", "Fraise à chanfreiner " + D + "10 90°", "C-010", 10, 10, 5, 15, 60, 3,
                          fraises, QStringLiteral("Chanfrein 45°, pointe de 0,5"));
        c.PointAng = 90;
        c.PointDiam = 0.5f;
        outils.push_back(c);
    }
    // Drills: DIN 338 jobber drills (HSS, 118°), DIN 333 form A centre drill,
    // NC spot drill 90°.
    {
        Cutter c = fraise(7, "TWISTCUTTER", "Foret " + D + "6,8 DIN 338", "P-068", 6.8f, 6.8f, 69, 69, 109, 2,
                          percage, QStringLiteral("Foret HSS, avant-trou de taraudage M8"));
        c.PointAng = 118;
        c.CutMat = QStringLiteral("HSS");
        outils.push_back(c);
    }
    {
        Cutter c = fraise(7, "TWISTCUTTER", "Foret " + D + "8,5 DIN 338", "P-085", 8.5f, 8.5f, 75, 75, 117, 2,
                          percage, QStringLiteral("Foret HSS, avant-trou de taraudage M10"));
        c.PointAng = 118;
        c.CutMat = QStringLiteral("HSS");
        outils.push_back(c);
    }
    {
        Cutter c = fraise(6, "SPOTCUTTER", "Foret à pointer " + D + "10 90°", "P-S10", 10, 10, 20, 20, 89, 2,
                          percage, QStringLiteral("Pointage et chanfrein à 90°"));
        c.PointAng = 90;
        outils.push_back(c);
    }
    {
        Cutter c = fraise(5, "CENTERCUTTER", "Foret à centrer A2,5 DIN 333", "P-C25", 2.5f, 6.3f, 3.1f, 3.1f, 45,
                          2, percage, QStringLiteral("Centre 60°, forme A"));
        c.DrillDiam = 2.5f;
        c.DrillLen = 3.1f;
        c.PointAng = 118;
        c.ChamferAng = 60;
        c.CutMat = QStringLiteral("HSS");
        outils.push_back(c);
    }
    {
        Cutter c = fraise(9, "TAPCUTTER", "Taraud M8 DIN 371", "T-M08", 8, 8, 13, 20, 90, 3, taraudage,
                          QStringLiteral("Taraud machine HSS-E, trou borgne"));
        c.ThreadType = QStringLiteral("M");
        c.Pitch = 1.25f;
        c.ChamferLen = 2.5f;
        c.CutMat = QStringLiteral("HSS");
        outils.push_back(c);
    }
    {
        Cutter c = fraise(10, "REAMERCUTTER", "Alésoir " + D + "10 H7 DIN 212", "A-010", 10, 10, 38, 38, 133, 6,
                          percage, QStringLiteral("Alésoir machine, tolérance H7"));
        c.ReamerTol = QStringLiteral("H7");
        c.ChamferLen = 1;
        c.CutMat = QStringLiteral("HSS");
        outils.push_back(c);
    }
    for (const Cutter& c : outils)
        lib.addListedCutter(c);

    // ---- Components ----------------------------------------------------------
    const Coupling hsk63 = couplage("FORM", QStringLiteral("HSK-A63"), 63);
    const Coupling sk40 = couplage("FORM", QStringLiteral("SK40"), 44.45f);
    const Coupling base = couplage("FORM", QStringLiteral("SPDL Base"), 0);

    std::vector<Holder> composants;
    composants.push_back(composant(6, "SPINDLE", QStringLiteral("Broche HSK-A63"), QStringLiteral("BR-HSK63"), 0,
                                   base, hsk63, broches, QStringLiteral("Broche de centre d'usinage")));
    composants.push_back(composant(6, "SPINDLE", QStringLiteral("Broche SK40"), QStringLiteral("BR-SK40"), 0, base,
                                   sk40, broches, QStringLiteral("Broche cône 7/24")));
    // Basic holders: gauge length from the taper's gauge line to the nose.
    const int erHsk = int(composants.size());
    composants.push_back(composant(1, "BASICHOLDER", QStringLiteral("Mandrin HSK-A63 ER32"), QStringLiteral("M-H63-ER32"),
                                   100, hsk63, er(32), mandrins, QStringLiteral("Porte-pinces DIN 6499")));
    const int erSk = int(composants.size());
    composants.push_back(composant(1, "BASICHOLDER", QStringLiteral("Mandrin SK40 ER32"), QStringLiteral("M-SK40-ER32"),
                                   70, sk40, er(32), mandrins, QStringLiteral("Porte-pinces DIN 6499, DIN 69871 AD")));
    const int frettage6 = int(composants.size());
    composants.push_back(composant(1, "BASICHOLDER", "Mandrin à fretter HSK-A63 " + D + "6",
                                   QStringLiteral("M-H63-F06"), 80, hsk63, alesage("Shrink", 6), mandrins,
                                   QStringLiteral("Frettage DIN 69882-8")));
    composants.push_back(composant(1, "BASICHOLDER", "Mandrin à fretter HSK-A63 " + D + "10",
                                   QStringLiteral("M-H63-F10"), 85, hsk63, alesage("Shrink", 10), mandrins,
                                   QStringLiteral("Frettage DIN 69882-8")));
    const int weldon12 = int(composants.size());
    composants.push_back(composant(1, "BASICHOLDER", "Mandrin Weldon HSK-A63 " + D + "12",
                                   QStringLiteral("M-H63-W12"), 80, hsk63, alesage("Weldon", 12), mandrins,
                                   QStringLiteral("Attachement Weldon DIN 6359")));
    composants.push_back(composant(1, "BASICHOLDER", "Mandrin Weldon SK40 " + D + "12", QStringLiteral("M-SK40-W12"),
                                   63, sk40, alesage("Weldon", 12), mandrins,
                                   QStringLiteral("Attachement Weldon DIN 6359, DIN 69871 AD")));
    // An extension: cylindrical shank Ø20 held in an ER32 chuck, ER16 nose.
    const int rallonge = int(composants.size());
    composants.push_back(composant(2, "INTERHOLDER", "Rallonge " + D + "20 ER16 L100", QStringLiteral("R-20-ER16"),
                                   100, couplage("COMBI", "Shank " + D + "20", 20), er(16), rallonges,
                                   QStringLiteral("Queue cylindrique h6")));
    // Collets, kept as components of their own: outer cone, clamping range.
    auto pince = [&](int taille, int d, float mini, const QString& idn) {
        Holder h = composant(3, "TOOLHOLDER", QStringLiteral("Pince ER%1 ").arg(taille) + D + QString::number(d),
                             idn, taille == 32 ? 40 : 27.5f,
                             couplage("FORM", QStringLiteral("ER%1 Cone").arg(taille), taille == 32 ? 33 : 17),
                             couplage("CLAMP", D + QString::number(double(mini)) + "-" + D + QString::number(d), float(d)),
                             pinces, QStringLiteral("Pince DIN 6499 B, plage de serrage %1 - %2").arg(mini).arg(d));
        h.CpDn.MinDiam = mini;
        h.CpDn.MaxDiam = float(d);
        return h;
    };
    composants.push_back(pince(32, 6, 5, QStringLiteral("P-ER32-06")));
    composants.push_back(pince(32, 10, 9, QStringLiteral("P-ER32-10")));
    composants.push_back(pince(16, 6, 5, QStringLiteral("P-ER16-06")));
    for (const Holder& h : composants)
        lib.addListedHolder(h);

    // ---- Assemblies ----------------------------------------------------------
    // Each has its own copy of its cutter and components (as an assembly read
    // from a file has), cutter side first.
    auto assemblage = [&](const QString& ident, const QString& idn, int numero, int outil,
                          std::initializer_list<int> pile, float sortie) {
        Cutter c = outils[size_t(outil)];
        c.AssemblyOnly = 1;
        c.Length = sortie;
        Tool t;
        t.Ident = ident;
        t.IDN = idn;
        t.Number = numero;
        t.NumType = c.NumType;
        t.Unit = QStringLiteral("MM");
        t.OrigineFolder = QStringLiteral("Assemblages");
        t.CutterIndex = lib.addCutter(c);
        float porte = 0;
        for (int k : pile) {
            Holder h = composants[size_t(k)];
            h.AssemblyOnly = 1;
            porte += h.Length;
            t.HolderList.append(lib.addHolder(h));
        }
        t.NbHolder = t.HolderList.count();
        t.LengthToolHolder = porte;
        t.Length = porte + sortie;
        t.SettingLen = t.Length;
        t.UseableLen = c.UseableLen;
        lib.addTool(t);
    };
    assemblage("T1 Fraise " + D + "10 ER32 HSK-A63", QStringLiteral("T1"), 1, 1, {erHsk}, 35);
    assemblage("T2 Fraise hémisphérique " + D + "6 frettée", QStringLiteral("T2"), 2, 3, {frettage6}, 25);
    assemblage("T3 Fraise torique " + D + "12 Weldon", QStringLiteral("T3"), 3, 2, {weldon12}, 40);
    assemblage("T4 Fraise hémisphérique " + D + "10 rallonge ER16", QStringLiteral("T4"), 4, 4,
               {rallonge, erHsk}, 35);
    assemblage("T5 Foret à pointer " + D + "10 ER32 SK40", QStringLiteral("T5"), 5, 8, {erSk}, 40);
    assemblage("T6 Taraud M8 ER32 SK40", QStringLiteral("T6"), 6, 10, {erSk}, 30);
}

int ecrire(const QStringList& args)
{
    if (args.size() != 1)
        return 2;
    construire();
    settings().Fichier_XSL = QStringLiteral("cnf/fiche_ref.xsl");
    settings().CreateBakFile = false;
    ECRITURE_XML::HorodatageFixe stamp({2.0f, QStringLiteral("13/12/2026"), QStringLiteral("09:00:00")});
    const int code = ECRITURE_XML::Ecriture_Librairie_XML(args[0], 1);
    tltool::out() << "result " << code << "\n";
    tltool::out().flush();
    return code == 0 ? 0 : 1;
}

const tltool::Command commande("write-default-library",
                               "write-default-library OUT.xml  write the default library shipped as cnf/tool.xml",
                               ecrire);

} // namespace
