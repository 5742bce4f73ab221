// Finding gammes in the gamme folder: the listing and the criteria.

#include "gammes_env.h"

#include <QDir>

#include "gammes/recherche_gammes.h"

using namespace GestGammes;

namespace {

// Written with plain LF; entete() turns the line ends into CRLF for the whole text. The name
// differs from that function only by its first letter.
const char* const Entete = "<?xml-stylesheet type=\"text/xsl\"?>\n<!-- externe XSL -->\n"
                           "<?xml-stylesheet type=\"text/xsl\" href=\"x.xsl\" ?>\n";

// A gamme file holding only a header.
QByteArray entete(const char* piece, const char* client, const char* rayon, const char* prof,
                  const char* matiere = "ACIER")
{
    // The multi-argument arg() fills the markers by number, so the radius goes to %5 and the depth
    // to %4 although the parameters come in the opposite order.
    QString s = QString::fromUtf8(Entete) +
                QStringLiteral("<Gamme>\n  <General>\n     <Part>%1</Part>\n     <Customer>%2</Customer>\n"
                               "     <Material>%3</Material>\n     <Typologie>Moule</Typologie>\n"
                               "     <MaxiDepth>%4</MaxiDepth>\n     <MinimalRadius>%5</MinimalRadius>\n"
                               "     <ModificationDate>03/02/2025</ModificationDate>\n"
                               "     <Comment>ligne 1&#xD;&#xA;ligne 2</Comment>\n  </General>\n</Gamme>\n")
                    .arg(QString::fromUtf8(piece), QString::fromUtf8(client), QString::fromUtf8(matiere),
                         QString::fromUtf8(prof), QString::fromUtf8(rayon));
    // Done after the substitution so that every line ends in CRLF. The break inside Comment is
    // written as character references, which this replacement cannot touch; it is read back as a
    // real CRLF in the grid row further down.
    s.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return s.toLatin1();
}

// Turns the indexes given by Filtrer_Gammes into part names. They are used on the VBArray as they
// are, and that array counts from 1: l[2] is P2.
QStringList pieces(const VBArray<GammeFichier>& l, const QList<int>& index)
{
    QStringList r;
    for (int i : index)
        r << l[i].Part;
    return r;
}

} // namespace

// The listing lives in recherche(), which is shared by the whole process. It is emptied on both
// sides of each test so that no gamme is carried into the next one.
class Recherche : public GammesTest {
protected:
    void SetUp() override
    {
        GammesTest::SetUp();
        recherche().reset();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the listing first, the base environment last.
        recherche().reset();
        GammesTest::TearDown();
    }
};

TEST_F(Recherche, ListsTheFolderInNameOrderWithoutSubFolders)
{
    writeBytes(QStringLiteral("c.gxml"), entete("C", "X", "1", "10"));
    writeBytes(QStringLiteral("a.gxml"), entete("A", "X", "1", "10"));
    // The upper-case extension must still match "*.gxml", and the name must sort between a and c.
    // A case-sensitive order would put B first.
    writeBytes(QStringLiteral("B.GXML"), entete("B", "X", "1", "10"));
    // The content is a valid gamme, so only the file pattern can keep it out.
    writeBytes(QStringLiteral("notes.txt"), entete("N", "X", "1", "10"));
    // A file that is not a gamme keeps its entry, with what was read.
    writeBytes(QStringLiteral("d.gxml"), "pas une gamme\r\n");
    QDir().mkpath(dir + QStringLiteral("/sous"));
    writeBytes(QStringLiteral("sous/e.gxml"), entete("E", "X", "1", "10"));

    int fichiers = 0, dossiers = 0;
    Lister_Gammes_Repertoire(dir, QStringLiteral("*.gxml"), fichiers, dossiers, false);
    const ListeRecherche& r = recherche();
    // These two checks stop the test on failure, because fixed positions of the list are read
    // below.
    ASSERT_EQ(r.NbGammesListe, 4);
    ASSERT_EQ(r.ListeGammes.count(), 4);
    EXPECT_EQ(fichiers, 4);
    // The sub-folder is counted even though it is not entered.
    EXPECT_EQ(dossiers, 1);
    QStringList noms, chemins;
    for (const GammeFichier& g : r.ListeGammes) {
        noms << g.Part;
        chemins << g.Fichier;
    }
    // The QStringList counts from 0, unlike ListeGammes, so position 3 is the fourth file, d.gxml,
    // whose part stayed empty.
    EXPECT_EQ(noms, QStringList({"A", "B", "C", ""}));
    EXPECT_EQ(chemins[1], dir + QStringLiteral("/B.GXML"));
    EXPECT_EQ(chemins[3], dir + QStringLiteral("/d.gxml"));

    // With recursion the sub-folder comes after the folder's own files;
    // a folder given with its final "/" is not doubled.
    recherche().reset();
    // Both counters are passed by reference, so they start again from 0 for the second listing.
    fichiers = dossiers = 0;
    Lister_Gammes_Repertoire(dir + QLatin1Char('/'), QStringLiteral("*.gxml"), fichiers, dossiers, true);
    ASSERT_EQ(recherche().NbGammesListe, 5);
    EXPECT_EQ(recherche().ListeGammes[5].Fichier, dir + QStringLiteral("/sous/e.gxml"));
    EXPECT_EQ(recherche().ListeGammes[5].Part, QStringLiteral("E"));
}

TEST_F(Recherche, CriteriaAndTheirTolerances)
{
    Gamme g;
    g.Material = QStringLiteral("ACIER");
    g.Typologie = QStringLiteral("Moule");
    g.Customer = QStringLiteral("ACME");
    g.MaxiDepth = 30;
    // Each row changes only the radius of the gamme; its depth stays 30. With a tolerance of 0.49,
    // criterion 2 keeps 1.6 and 2.4 (0.4 away) but not 1.5 or 2.5 (0.5 away). With 9.99, depth
    // criteria 20.02 and 39.98 are 9.98 away and pass, while 20 is 10 away and fails. An empty
    // criterion filters nothing, the customer is compared with case, and "abc" does not let the
    // gamme through.
    const struct {
        float rayon;
        const char* critereRayon;
        const char* critereProf;
        const char* client;
        bool retenue;
    } cas[] = {
        {1.6f, "2", "", "", true},   {2.4f, "2", "", "", true},     {1.5f, "2", "", "", false},
        {2.5f, "2", "", "", false},  {2.0f, "2.0", "", "", true},   {0.0f, "", "", "", true},
        {2.0f, "", "20.02", "", true}, {2.0f, "", "20", "", false}, {2.0f, "", "39.98", "", true},
        {2.0f, "", "", "acme", false}, {2.0f, "", "", "ACME", true}, {2.0f, "abc", "", "", false},
    };
    for (const auto& c : cas) {
        g.MinimalRadius = c.rayon;
        CriteresGamme k;
        k.CritereRayon = QString::fromLatin1(c.critereRayon);
        k.CritereProfondeur = QString::fromLatin1(c.critereProf);
        k.CritereClient = QString::fromLatin1(c.client);
        // The radius tolerance comes before the depth tolerance; swapping the two floats would
        // still compile.
        EXPECT_EQ(Gamme_Retenue(g, k, 0.49f, 9.99f), c.retenue)
            << c.rayon << " " << c.critereRayon << " " << c.critereProf << " " << c.client;
    }
    CriteresGamme k;
    k.CritereMatiere = QStringLiteral("ACIER");
    k.CritereTypologie = QStringLiteral("Moule");
    EXPECT_TRUE(Gamme_Retenue(g, k, 0.49f, 9.99f));
    // Same word in another case: the typology must match exactly, like the customer.
    k.CritereTypologie = QStringLiteral("moule");
    EXPECT_FALSE(Gamme_Retenue(g, k, 0.49f, 9.99f));
}

TEST_F(Recherche, ShownGammesOfferTheirValuesOnce)
{
    writeBytes(QStringLiteral("1.gxml"), entete("P1", "ACME", "1.6", "12"));
    writeBytes(QStringLiteral("2.gxml"), entete("P2", "ACME", "2.4", "12.4"));
    writeBytes(QStringLiteral("3.gxml"), entete("P3", "BETA", "1.5", "40"));
    writeBytes(QStringLiteral("4.gxml"), entete("P4", "BETA", "2.5", "8"));
    // Repeats the customer, radius and depth of P1, so the value lists must drop duplicates while
    // the index still holds both gammes.
    writeBytes(QStringLiteral("5.gxml"), entete("P5", "ACME", "1.6", "12"));
    int fichiers = 0, dossiers = 0;
    Lister_Gammes_Repertoire(dir, QStringLiteral("*.gxml"), fichiers, dossiers, false);
    // A reference into the shared listing, not a copy: it must not be used after a reset.
    const VBArray<GammeFichier>& l = recherche().ListeGammes;

    GammesAffichees a = Filtrer_Gammes(l, CriteresGamme(), 0.49f, 9.99f);
    EXPECT_EQ(pieces(l, a.Index), QStringList({"P1", "P2", "P3", "P4", "P5"}));
    EXPECT_EQ(a.ListeClients, QStringList({"ACME", "BETA"}));
    EXPECT_EQ(a.ListeRayons, QStringList({"1.6", "2.4", "1.5", "2.5"}));
    // 12.4 is offered as 12 and merges with the depth of P1, whereas radii keep their decimal.
    // Values stay in the order first met, unsorted.
    EXPECT_EQ(a.ListeProfondeurs, QStringList({"12", "40", "8"}));

    CriteresGamme k;
    k.CritereRayon = QStringLiteral("2");
    a = Filtrer_Gammes(l, k, 0.49f, 9.99f);
    EXPECT_EQ(pieces(l, a.Index), QStringList({"P1", "P2", "P5"}));

    // Starts from empty criteria so that the radius of the previous filter does not also apply.
    k = CriteresGamme();
    k.CritereClient = QStringLiteral("BETA");
    a = Filtrer_Gammes(l, k, 0.49f, 9.99f);
    // The lists are built from the kept gammes only, so the ACME values disappear.
    EXPECT_EQ(a.ListeRayons, QStringList({"1.5", "2.5"}));
    EXPECT_EQ(a.ListeProfondeurs, QStringList({"40", "8"}));

    // The row of the grid.
    const QStringList ligne = Ligne_Choix_Gamme(2, l[2]);
    // The first cell is the number passed in. Here the depth keeps its decimal, 12.4, and numbers
    // absent from the file show as "0".
    ASSERT_EQ(ligne.size(), NbColonnesRecherche);
    EXPECT_EQ(ligne, QStringList({"2", "ACIER", "Moule", "", "ACME", "P2", "2.4", "12.4", "0", "0", "0",
                                  "03/02/2025", "ligne 1\r\nligne 2"}));
    EXPECT_EQ(Titres_Choix_Gamme().first(), QString::fromUtf8("N°"));
    EXPECT_EQ(Titres_Choix_Gamme().last(), QStringLiteral("Commentaire"));
}

TEST_F(Recherche, AddLastKeepsOneOfEach)
{
    QStringList l;
    // The empty string is a value like another: it is added once, and the second one is ignored.
    for (const char* t : {"b", "a", "b", "", "a", ""})
        AddLast(l, QString::fromLatin1(t));
    EXPECT_EQ(l, QStringList({"b", "a", ""}));
}

TEST_F(Recherche, GammeFolderIsMadeWhenMissing)
{
    // Neither "x" nor "Gammes" is created by the test, so the parent has to be made too.
    settings().Chemin_Gamme = dir + QStringLiteral("/x/Gammes");
    EXPECT_EQ(Dossier_Gammes(), settings().Chemin_Gamme);
    EXPECT_TRUE(QDir(settings().Chemin_Gamme).exists());
}
