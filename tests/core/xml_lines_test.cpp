#include <gtest/gtest.h>

#include <QBuffer>

#include "core/commun_xml.h"
#include "core/cp1252.h"
#include "core/ecriture_xml.h"
#include "core/lecture_xml.h"
#include "core/textlines.h"

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The eight reference lines and what the four main readers give for each.
struct LigneType {
    const char* ligne;
    const char* valeurBalise, *valeurTexte;       // Lire_Balise_Valeur
    const char* attrBalise, *attrTexte;           // Lire_Balise_Attributs
    const char* texteAttrBalise, *texteAttrTexte; // Lire_Balise_Texte_Attributs
    const char* sansGuilBalise, *sansGuilTexte;   // Lire_Balise_Sans_Guillemets
};

const LigneType Exemples[] = {
    {"<Diameter>12.5</Diameter>", "Diameter", "12.5", "Diameter", "Diameter", "Diameter", "Diameter",
     "Diameter", "12.5"},
    {"<Cutter Name=\"D10\" Type=\"ENDMILL\">", "Cutter Name=\"D10\" Type=\"ENDMILL\"", "", "Cutter",
     "Name=\"D10\" Type=\"ENDMILL\"", "Cutter", "Name=\"D10\" Type=\"ENDMILL\"", "Cutter",
     "Name=D10 Type=ENDMILL"},
    {"<Point X=\"1\" Y=\"2\" />", "Point X=\"1\" Y=\"2\" /", "", "/Point", "X=\"1\" Y=\"2\"", "Point",
     "X=\"1\" Y=\"2\" /", "Point", "X=1 Y=2"},
    {"<Empty />", "Empty /", "", "Empty /", "/", "Empty /", "/", "Empty", ""},
    {"</Cutter>", "/Cutter", "", "/Cutter", "/Cutter", "/Cutter", "/Cutter", "/Cutter", ""},
    {"<A>1</A><B>2</B>", "A", "1", "A", "A", "A", "A", "A", "1</A><B>2"},
    {"Name=\"x\">", "", "", "Name=\"x\"", "", "Name=\"x\"", "", "", ""},
    {"<Tag>", "Tag", "", "Tag", "Tag", "Tag", "Tag", "Tag", ""},
};

} // namespace

TEST(XmlLines, ReferenceLinesThroughTheFourReaders)
{
    for (const LigneType& e : Exemples) {
        SCOPED_TRACE(e.ligne);
        // Indentation before "<" changes nothing.
        QStringList lignes{u(e.ligne)};
        if (lignes[0].contains(QLatin1Char('<')))
            lignes << QStringLiteral("    ") + lignes[0];
        for (const QString& ligne : lignes) {
            QString texte;
            EXPECT_EQ(LECTURE_XML::Lire_Balise_Valeur(ligne, texte), u(e.valeurBalise));
            EXPECT_EQ(texte, u(e.valeurTexte));
            EXPECT_EQ(LECTURE_XML::Lire_Balise_Attributs(ligne, texte), u(e.attrBalise));
            EXPECT_EQ(texte, u(e.attrTexte));
            EXPECT_EQ(Commun_XML::Lire_Balise_Texte_Attributs(ligne, texte), u(e.texteAttrBalise));
            EXPECT_EQ(texte, u(e.texteAttrTexte));
            EXPECT_EQ(Commun_XML::Lire_Balise_Sans_Guillemets(ligne, texte), u(e.sansGuilBalise));
            EXPECT_EQ(texte, u(e.sansGuilTexte));
        }
    }
}

// A text written as a CDATA section (as HSM libraries write product ids)
// is its content as it stands; around it or beside other text, the line
// reads as before.
TEST(XmlLines, ACdataTextIsItsContent)
{
    const struct {
        const char *ligne, *texte;
    } cas[] = {
        {"<product-id><![CDATA[GM-4E 12x26]]></product-id>", "GM-4E 12x26"},
        {"  <product-id> <![CDATA[ \"A&amp;B\" <x> ]]> </product-id>", "\"A&amp;B\" <x>"},
        {"<product-id><![CDATA[]]></product-id>", ""},
        {"<product-id>&lt;![CDATA[x]]&gt;</product-id>", "<![CDATA[x]]>"},
    };
    for (const auto& c : cas) {
        QString texte;
        EXPECT_EQ(Commun_XML::Lire_Balise_Sans_Guillemets(u(c.ligne), texte), QStringLiteral("product-id")) << c.ligne;
        EXPECT_EQ(texte, u(c.texte)) << c.ligne;
    }
}

TEST(XmlLines, DecomposeBalise)
{
    struct Cas {
        const char* ligne;
        const char* balise;
        QList<NomValeur> paires;
        bool fermee;
    };
    const Cas cas[] = {
        {"<Cutter Name=\"D10\" Type=\"ENDMILL\">", "Cutter", {{"Name", "D10"}, {"Type", "ENDMILL"}}, false},
        {"<Point X=\"1\" Y=\"2\" />", "Point", {{"X", "1"}, {"Y", "2"}}, true},
        {"<Empty />", "Empty", {}, true},
        {"<Diameter>12.5</Diameter>", "Diameter", {}, false},
        {"</Cutter>", "/Cutter", {}, false},
        {"<Tag/>", "Tag/", {}, true},
        // Single quotes read as double quotes.
        {"<Cutter Name='D10' Type='ENDMILL'>", "Cutter", {{"Name", "D10"}, {"Type", "ENDMILL"}}, false},
        // Only a value's own kind of quote closes it: the apostrophe of a
        // French name stays in the value.
        {"<Cutter Name=\"Fraise d'ébauche\" Note='a \"b\"'>", "Cutter",
         {{"Name", u("Fraise d'ébauche")}, {"Note", "a \"b\""}}, false},
        // Blanks around "=" and inside the quotes are trimmed; entities decoded.
        {"<P  N = \" a&#xE9; \"  M=\"&#x3C;b&#x3E;\"/>", "P", {{"N", u("aé")}, {"M", "<b>"}}, true},
        // An unquoted value ends the scan (it used to loop for ever).
        {"<P A=\"1\" B=2 C=\"3\">", "P", {{"A", "1"}}, false},
        {"<P B=2>", "P", {}, false},
        // A value whose closing quote is missing runs to the end.
        {"<P A=\"1 2>", "P", {{"A", "1 2"}}, false},
        {"no tag here", "", {}, false},
    };
    // Each line read into a new list, and into one list used again line
    // after line (as a reader does), whose earlier copy stays as it was.
    QList<NomValeur> suivie{{"reste", "de l'appelant"}, {"x", "y"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ligne);
        const QList<NomValeur> copie = suivie;
        const QList<NomValeur> avant = [&] {
            QList<NomValeur> profonde;
            for (const NomValeur& p : copie)
                profonde.append({QString(p.Nom.constData(), p.Nom.size()), QString(p.Valeur.constData(), p.Valeur.size())});
            return profonde;
        }();
        QList<NomValeur> neuve;
        for (QList<NomValeur>* liste : {&neuve, &suivie}) {
            int n = -1;
            bool fermee = false;
            EXPECT_EQ(Commun_XML::Decompose_Balise(u(c.ligne), n, *liste, fermee), u(c.balise));
            ASSERT_EQ(n, c.paires.size());
            ASSERT_EQ(liste->size(), n + 1); // slot 0 stays empty
            EXPECT_TRUE((*liste)[0].Nom.isEmpty() && (*liste)[0].Valeur.isEmpty());
            for (int i = 0; i < n; ++i) {
                EXPECT_EQ((*liste)[i + 1].Nom, c.paires[i].Nom);
                EXPECT_EQ((*liste)[i + 1].Valeur, c.paires[i].Valeur);
            }
            EXPECT_EQ(fermee, c.fermee);
        }
        ASSERT_EQ(copie.size(), avant.size());
        for (qsizetype i = 0; i < copie.size(); ++i) {
            EXPECT_EQ(copie[i].Nom, avant[i].Nom);
            EXPECT_EQ(copie[i].Valeur, avant[i].Valeur);
        }
    }
}

TEST(XmlLines, AttributeReaders)
{
    const QString ligne2 = u("<Cutter Name=\"D10\" Type=\"ENDMILL\">");
    EXPECT_EQ(Commun_XML::Valeur_Attribut(ligne2, "Type"), "ENDMILL");
    EXPECT_EQ(Commun_XML::Valeur_Attribut(ligne2, "Name"), "D10");
    // A plain substring search: "D" is found inside the value D10 first.
    EXPECT_EQ(Commun_XML::Valeur_Attribut(ligne2, "D"), "Type=");
    EXPECT_EQ(Commun_XML::Valeur_Attribut(ligne2, "Missing"), "");
    EXPECT_EQ(Commun_XML::Valeur_Attribut(u("Type=\"x\""), "Type"), "");

    QString v1, n2, v2, n3, v3;
    EXPECT_EQ(Commun_XML::Lire_Deux_Attributs(u("<Point X=\"1\" Y=\"2\" />"), v1, n2, v2), "Point X");
    EXPECT_EQ(v1, "1");
    EXPECT_EQ(n2, "Y");
    EXPECT_EQ(v2, "2");
    EXPECT_EQ(Commun_XML::Lire_Deux_Attributs(u("<Point X=\"&#xE9;\"/>"), v1, n2, v2), "Point X");
    EXPECT_EQ(v1, u("é/")); // without a second attribute the "/" stays with the first value
    EXPECT_EQ(n2, "");

    EXPECT_EQ(LECTURE_XML::Lire_Trois_Attributs(u("<Pt X=\"1.5\" Y=\"a b\" Z=\"-3\"/>"), v1, n2, v2, n3, v3),
              "Pt X");
    EXPECT_EQ(v1, "1.5");
    EXPECT_EQ(n2, "Y");
    EXPECT_EQ(v2, "a b");
    EXPECT_EQ(n3, "Z");
    EXPECT_EQ(v3, "-3");
    EXPECT_EQ(LECTURE_XML::Lire_Trois_Attributs(u("<Pt X=\"1\"/>"), v1, n2, v2, n3, v3), "Pt X");
    EXPECT_EQ(v1, "1");
    EXPECT_TRUE(n2.isEmpty() && v2.isEmpty() && n3.isEmpty() && v3.isEmpty());

    QString texte, nom, valeur;
    EXPECT_EQ(LECTURE_XML::Lire_Balise_Propriete(u("<Prop Name=\"Len\">\"12\" mm</Prop>"), texte, nom, valeur),
              "Prop");
    EXPECT_EQ(texte, "12 mm");
    EXPECT_EQ(nom, "Name");
    EXPECT_EQ(valeur, "Len");

    QString apres;
    EXPECT_EQ(Commun_XML::Lire_Valeur_Apres_Egal(u("<Unit Value=\"mm\" />"), apres), "Unit Value");
    EXPECT_EQ(apres, "mm");
    EXPECT_EQ(Commun_XML::Lire_Valeur_Apres_Egal(u("<Unit>"), apres), "Unit");
    EXPECT_EQ(apres, "Unit");
    EXPECT_EQ(Commun_XML::Lire_Valeur_Apres_Egal(u("Unit=\"mm\""), apres), "");
    EXPECT_EQ(apres, "");
}

TEST(XmlLines, TextPartAndTagKeepTheirBlanks)
{
    QString texte;
    EXPECT_EQ(LECTURE_XML::Lire_Balise_Valeur(u("< A >  x </A>"), texte), " A ");
    EXPECT_EQ(texte, "x");
    // Without ">" the inner text runs to the end and there is no text part.
    EXPECT_EQ(LECTURE_XML::Lire_Balise_Valeur(u("<Open attr"), texte), "Open attr");
    EXPECT_EQ(texte, "");
    EXPECT_EQ(Commun_XML::Lire_Balise_Texte_Attributs(u("no brackets"), texte), "");
    EXPECT_EQ(texte, "");
}

TEST(XmlLines, HexEntityDecoding)
{
    struct Cas {
        const char* entree;
        const char* sortie;
    };
    const Cas cas[] = {
        {"&#x41;", "A"},
        {"x&#x41;y&#x41;z", "xAyAz"},          // every occurrence in one pass
        {"&#x26;#x41;", "A"},                  // a decoded "&" starts a new entity
        {"&#xE9;&#xe9;", "éé"},                // both cases of hexadecimal digits
        {"&#x80; &#x9C;", "€ œ"},              // codes up to FF are Windows-1252
        {"&#x3C;b&#x3E;", "<b>"},
        {"&#x20AC; &#x3A9; &#x1F600;", "€ Ω 😀"}, // above FF: the Unicode character
        // Malformed entities stay as they stand, and the rest is still decoded.
        {"&#x41", "&#x41"},
        {"&#x;&#x41;", "&#x;A"},
        {"&#xZZ;&#x41;", "&#xZZ;A"},
        {"&#x110000;", "&#x110000;"},
        {"&#xD800;", "&#xD800;"},
        {"&#x0;", "&#x0;"},
        {"&#x+41;", "&#x+41;"},
        {"&#x123456789;", "&#x123456789;"},
        {"&#x00000041;", "A"},                 // eight digits at most
        {"&#x000000041;", "&#x000000041;"},
        {"&#x41 b;&#x41;", "&#x41 b;A"},
        {"&amp;&lt;", "&amp;&lt;"},            // named entities are not decoded here
        {"&#x4&#x31;;", "A"},                  // a decoded digit completes an entity
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Commun_XML::Decode_Hex(u(c.entree)), u(c.sortie)) << c.entree;
    EXPECT_EQ(Commun_XML::Decode_Entites(u("  a&#x20;  ")), u("a "));
    // Decode_Entites also decodes the five named entities, each once.
    for (const Cas& c : std::initializer_list<Cas>{{"a &amp; b", "a & b"},
                                                 {"&lt;&gt;&quot;&apos;", "<>\"'"},
                                                 {"&amp;lt; &amp;amp;", "&lt; &amp;"},
                                                 {"&amp;#x41;", "&#x41;"},
                                                 {"&#xE9;t&#xE9; &Amp; &nbsp; &", "été &Amp; &nbsp; &"}})
        EXPECT_EQ(Commun_XML::Decode_Entites(u(c.entree)), u(c.sortie)) << c.entree;
    // A long line of distinct entities, and one nesting entities without end,
    // are decoded in a bounded number of passes.
    QString longue, attendu;
    for (int c = 0x100; c < 0x100 + 50000; ++c)
        if (c < 0xD800 || c > 0xDFFF) {
            longue += QStringLiteral("&#x%1;").arg(c, 0, 16);
            attendu += QChar(char16_t(c));
        }
    EXPECT_EQ(Commun_XML::Decode_Hex(longue), attendu);
    const QString imbrique = QStringLiteral("&#x26;") + QStringLiteral("#x26;").repeated(100000);
    EXPECT_TRUE(Commun_XML::Decode_Hex(imbrique).startsWith(QStringLiteral("&#x26;")));

    QString texte;
    LECTURE_XML::Lire_Balise_Valeur(u("<Name>Fraise &#xD8;10 &#x2300;</Name>"), texte);
    EXPECT_EQ(texte, u("Fraise Ø10 ⌀"));
}

TEST(XmlLines, Writers)
{
    EXPECT_EQ(ECRITURE_XML::Balise_Texte("Name", "a<b&c", 2), "  <Name>a<b&c</Name>");
    EXPECT_EQ(ECRITURE_XML::Balise_Texte_Encode("Name", "A&B<C", 0), "<Name>A&amp;B&#x3C;C</Name>");
    EXPECT_EQ(ECRITURE_XML::Balise_Texte_Encode("N", u("é€>\"'"), 1), u(" <N>&#xE9;&#x80;&#x3E;\"'</N>"));
    EXPECT_EQ(ECRITURE_XML::Balise_Texte_Encode("N", u("&#xE9;"), 0), u("<N>&amp;#xE9;</N>"));
    // Characters outside Windows-1252 are written by their code point and read back.
    const QString ailleurs = u("Ω ⌀ 😀");
    const QString ligne = ECRITURE_XML::Balise_Texte_Encode("N", ailleurs, 0);
    EXPECT_EQ(ligne, u("<N>&#x3A9; &#x2300; &#x1F600;</N>"));
    QString relu;
    LECTURE_XML::Lire_Balise_Valeur(ligne, relu);
    EXPECT_EQ(relu, ailleurs);
    // Every Windows-1252 character survives the encode/decode round trip.
    // ("&amp;" is left to the name cleaning of the readers.)
    QByteArray octets;
    for (int b = 0x21; b < 0x100; ++b)
        if (b != '&')
            octets.append(char(b));
    const QString tous = Cp1252::decode(octets);
    LECTURE_XML::Lire_Balise_Valeur(ECRITURE_XML::Balise_Texte_Encode("T", tous, 0), relu);
    EXPECT_EQ(relu, tous);

    EXPECT_EQ(ECRITURE_XML::Balise_Long("Count", -2147483647 - 1, 0), "<Count>-2147483648</Count>");
    EXPECT_EQ(ECRITURE_XML::Balise_Long("Count", 42, 4), "    <Count>42</Count>");
    EXPECT_EQ(ECRITURE_XML::Balise_Integer("N", -32768, 0), "<N>-32768</N>");
    EXPECT_EQ(ECRITURE_XML::Balise_Single("D", 12.5f, 0), "<D>12.5</D>");
    EXPECT_EQ(ECRITURE_XML::Balise_Single("D", 0.1f, 0), "<D>0.1</D>");
    EXPECT_EQ(ECRITURE_XML::Balise_Single("D", -0.000012f, 0), "<D>-1.2E-05</D>");
    EXPECT_EQ(ECRITURE_XML::Balise_Texte("T", "x", -3), "<T>x</T>");
}

TEST(XmlLines, Utf8Lines)
{
    const QByteArray octets = QByteArray("Fraise \xC3\x98" "10 \xE2\x82\xAC");
    EXPECT_EQ(Commun_XML::UTF8_Vers_Unicode(octets), u("Fraise Ø10 €"));
    EXPECT_EQ(Commun_XML::Unicode_Vers_UTF8(u("Fraise Ø10 €")), octets);
    EXPECT_EQ(Commun_XML::UTF8_Vers_Unicode(QByteArray()), QString());
    // Malformed bytes become U+FFFD, the rest is kept.
    EXPECT_EQ(Commun_XML::UTF8_Vers_Unicode(QByteArray("a\xFF" "b")), u("a\uFFFDb"));
    // A line that was read as Windows-1252 text gives the same result.
    EXPECT_EQ(Commun_XML::UTF8_Vers_Unicode(u("Fraise Ã˜10 â‚¬")), u("Fraise Ø10 €"));

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Commun_XML::Ecrire_Ligne_UTF8(buffer, u("é"));
    EXPECT_EQ(buffer.data(), QByteArray("\xC3\xA9\r\n"));
    textlines::LineWriter w;
    Commun_XML::Ecrire_Ligne_UTF8(w, u("€"));
    EXPECT_EQ(w.bytes(), QByteArray("\xE2\x82\xAC\r\n"));
}

// ---- One element per line -------------------------------------------------------

struct CasMiseEnLignes {
    const char* nom;
    const char* entree;
    const char* sortie; // null: the file comes back as it was
};

TEST(UneBaliseParLigne, LaysOutEveryVariantOneElementPerLine)
{
    const CasMiseEnLignes cas[] = {
        {"already one per line", "<?xml version=\"1.0\"?>\r\n<a>\r\n  <b>1</b>\r\n  <c/>\r\n</a>\r\n", nullptr},
        {"LF and indentation kept", "<a>\n\t<b x=\"1\">2</b>\n</a>", nullptr},
        {"text over two lines joined", "<a>\n<d>one\ntwo</d>\n</a>\n", "<a>\r\n<d>one two</d>\r\n</a>\r\n"},
        {"empty element over two lines stays", "<a>\n<d>\n</d>\n</a>\n", nullptr},
        {"whole file on one line",
         "<?xml version=\"1.0\" standalone=\"yes\"?><lib><t id=\"1\"><d>10</d><e/></t></lib>",
         "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<lib>\r\n<t id=\"1\">\r\n<d>10</d>\r\n<e/>\r\n</t>\r\n"
         "</lib>\r\n"},
        {"lines before the first crowded one kept as they are",
         "<?xml version=\"1.0\"?>\n  <lib>\n    <t><d>1</d></t>\n</lib>\n",
         "<?xml version=\"1.0\"?>\n  <lib>\n    <t>\r\n<d>1</d>\r\n</t>\r\n</lib>\r\n"},
        {"byte-order mark stays in front",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?><a/>", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<a/>\r\n"},
        {"quoted > and < inside attributes", "<a v=\"x>y\" w='p<q'><b c=\"1>0\"/></a>",
         "<a v=\"x>y\" w='p<q'>\r\n<b c=\"1>0\"/>\r\n</a>\r\n"},
        {"escaped text and CDATA kept whole, a comment dropped",
         "<a><!-- <b>not a tag</b> --><d>1 &lt; 2</d><e><![CDATA[x<y>z]]></e></a>",
         "<a>\r\n<d>1 &lt; 2</d>\r\n<e><![CDATA[x<y>z]]></e>\r\n</a>\r\n"},
        {"doctype with its subset", "<!DOCTYPE a [<!ENTITY e \"<x>\">]><a>1</a>",
         "<!DOCTYPE a [<!ENTITY e \"<x>\">]>\r\n<a>1</a>\r\n"},
        {"blanks between elements dropped, an element without text split from its end tag",
         "<a>  <b></b>  <c> 2 </c> <d> </d></a>  ", "<a>\r\n<b>\r\n</b>\r\n<c> 2 </c>\r\n<d>\r\n</d>\r\n</a>\r\n"},
        {"an element without text that starts the new layout", "<a></a><b/>", "<a>\r\n</a>\r\n<b/>\r\n"},
        {"mixed content: the text on its own line", "<a>x<b/>y</a>", "<a>\r\nx\r\n<b/>\r\ny\r\n</a>\r\n"},
        {"apostrophe in a value outside quotes does not open a value",
         "<a n=\"O'Brien\"><b>it's</b></a>", "<a n=\"O'Brien\">\r\n<b>it's</b>\r\n</a>\r\n"},
        {"tag over two lines then a crowded line", "<a\n x=\"1\"><b>1</b></a>",
         "<a x=\"1\">\r\n<b>1</b>\r\n</a>\r\n"},
        {"cut file keeps its unfinished tag", "<a><b>1</b><c x=\"", "<a>\r\n<b>1</b>\r\n<c x=\"\r\n"},
        {"empty file", "", nullptr},
    };
    for (const CasMiseEnLignes& c : cas) {
        const QByteArray entree(c.entree);
        const QByteArray sortie = LECTURE_XML::Une_Balise_Par_Ligne(entree);
        EXPECT_EQ(sortie, c.sortie ? QByteArray(c.sortie) : entree) << c.nom;
        if (!c.sortie) {
            EXPECT_EQ(sortie.constData(), entree.constData()) << c.nom << ": copied";
        }
        // Laying out again changes nothing.
        EXPECT_EQ(LECTURE_XML::Une_Balise_Par_Ligne(sortie), sortie) << c.nom;
    }
}

// An element that a pretty-printer spreads over several lines (its
// attributes one a line, its text between its tags on lines of its own) is
// read as the same element written on one line, whatever the line ends;
// the line read is named by the file's line where the element starts.
TEST(UneBaliseParLigne, AnElementOverSeveralLinesReadsAsOnOne)
{
    struct Cas {
        const char* nom;
        const char* entree;
        const char* sortie;
        std::vector<int> lignes; // the file's line of each line read
    };
    const Cas cas[] = {
        {"attributes one a line, CR LF", "<l>\r\n  <t\r\n    a=\"1\"\r\n    b=\"2\">\r\n  </t>\r\n</l>\r\n",
         "<l>\r\n<t a=\"1\" b=\"2\">\r\n</t>\r\n</l>\r\n", {1, 2, 5, 6}},
        {"the tag's end alone on its line, an empty element", "<l>\n<t\n\ta='1'\n\t>\n<u x=\"2\"\n/>\n</l>",
         "<l>\r\n<t a='1'>\r\n<u x=\"2\" />\r\n</l>\r\n", {1, 2, 5, 7}},
        {"a value on its own line between its tags", "<l>\n  <Value>\n    12.5\n  </Value>\n</l>\n",
         "<l>\r\n<Value>12.5</Value>\r\n</l>\r\n", {1, 2, 5}},
        {"a text over three lines, a lone CR", "<l>\r<d>one\r  two\rthree</d>\r</l>\r",
         "<l>\r\n<d>one two three</d>\r\n</l>\r\n", {1, 2, 5}},
        {"a value over two lines and blanks around =", "<l>\n<t d=\"Fraise\n  D10\" e\n  =\"3\"/>\n</l>\n",
         "<l>\r\n<t d=\"Fraise D10\" e=\"3\"/>\r\n</l>\r\n", {1, 2, 5}},
        {"the declaration over two lines", "<?xml version=\"1.0\"\n encoding=\"utf-8\"?>\n<l/>\n",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<l/>\r\n", {1, 3}},
        {"a text outside any element keeps its lines", "<l>\nx\ny\n<b/>\n</l><c/>",
         "<l>\r\nx\ny\r\n<b/>\r\n</l>\r\n<c/>\r\n", {1, 2, 3, 4, 5, 5}},
    };
    for (const Cas& c : cas) {
        const QByteArray sortie = LECTURE_XML::Une_Balise_Par_Ligne(c.entree);
        EXPECT_EQ(sortie, QByteArray(c.sortie)) << c.nom;
        EXPECT_EQ(LECTURE_XML::Une_Balise_Par_Ligne(sortie), sortie) << c.nom;
        textlines::LineReader lu = LECTURE_XML::Lecteur_Une_Balise_Par_Ligne(c.entree);
        std::vector<int> lignes;
        QByteArray l;
        while (lu.next(l))
            lignes.push_back(lu.lineNumber());
        EXPECT_EQ(lignes, c.lignes) << c.nom;
    }
}

// A text laid out again keeps the file's line numbers: each line read
// starts with what stands on the file's line it is given, whatever the
// file's line ends (LF, CR LF, a lone CR) and however many lines a unit
// spans (a comment, a text); a file kept as it is has no map.
TEST(UneBaliseParLigne, LinesReadCarryTheFilesLineNumbers)
{
    const char* const fichiers[] = {
        "<?xml version=\"1.0\"?>\n  <lib>\n    <t><d>1</d></t>\n<u><v>2</v>\n</u></lib>\n",
        "<a>\r\n<b>1</b><c>2</c>\r\n\r\n<d>3</d><e>4</e>\r\n</a>",
        "<a>\r<b>1</b><c>2</c>\r<d>3</d></a>\r",
        "<a><!-- one\ntwo --><b>x\ny</b>\n<c>1</c><d>2</d></a>",
        "\xEF\xBB\xBF<?xml version=\"1.0\"?><a/>",
    };
    for (const char* f : fichiers) {
        const QByteArray entree(f);
        // The file's lines, as the line reader cuts them.
        QList<QByteArray> origine;
        textlines::LineReader brut(entree);
        QByteArray l;
        while (brut.next(l))
            origine << l;
        textlines::LineReader lu = LECTURE_XML::Lecteur_Une_Balise_Par_Ligne(entree);
        int lignes = 0;
        while (lu.next(l)) {
            ++lignes;
            ASSERT_GE(lu.lineNumber(), 1) << f;
            ASSERT_LE(lu.lineNumber(), origine.size()) << f;
            const QByteArray debut = l.trimmed().left(4);
            EXPECT_TRUE(origine[lu.lineNumber() - 1].contains(debut))
                << f << "\nline " << lignes << " '" << l.constData() << "' given " << lu.lineNumber();
        }
        EXPECT_GT(lignes, origine.size()) << f;
    }
    std::vector<int> carte{7};
    LECTURE_XML::Une_Balise_Par_Ligne("<a>\n<b>1</b>\n</a>\n", &carte);
    EXPECT_TRUE(carte.empty());
}

// A comment is never an element, whatever it holds and however the file is
// laid out; only a comment before any other markup stays, on one line (a
// peer's mark of its export, which its reader looks for).
TEST(UneBaliseParLigne, CommentsAreNeverElements)
{
    const CasMiseEnLignes cas[] = {
        {"a tool commented out over several lines, one element per line",
         "<l>\n<t n=\"1\"/>\n<!--\n<t n=\"2\"/>\n-->\n<t n=\"3\"/>\n</l>\n",
         "<l>\n<t n=\"1\"/>\r\n<t n=\"3\"/>\r\n</l>\r\n"},
        {"a commented tool with values, indented",
         "<l>\r\n  <!--  <t>\r\n    <d>9</d>\r\n  </t> -->\r\n  <t>\r\n    <d>1</d>\r\n  </t>\r\n</l>\r\n",
         "<l>\r\n<t>\r\n<d>1</d>\r\n</t>\r\n</l>\r\n"},
        {"comments between tools on one line", "<l><t n=\"1\"/><!-- x --><t n=\"2\"/><!--<t n=\"9\"/>--></l>",
         "<l>\r\n<t n=\"1\"/>\r\n<t n=\"2\"/>\r\n</l>\r\n"},
        {"a one-line comment between two tools, each on its lines",
         "<l>\n<t>\n<d>1</d>\n</t>\n<!-- second -->\n<t>\n<d>2</d>\n</t>\n</l>\n",
         "<l>\n<t>\n<d>1</d>\n</t>\n<t>\n<d>2</d>\n</t>\n</l>\n"},
        {"a comment inside a value", "<l>\n<d>1<!-- 9 -->2</d>\n<e><!-- x --></e>\n</l>\n",
         "<l>\r\n<d>12</d>\r\n<e>\r\n</e>\r\n</l>\r\n"},
        {"a comment holding markup and quotes is dropped whole",
         "<l><!-- <a x=\"->\">--><b/></l>", "<l>\r\n<b/>\r\n</l>\r\n"},
        {"a leading comment alone on its line stays, the file as it was",
         "<!-- OPEN MIND Tool Database Export -->\r\n<?xml version=\"1.0\"?>\r\n<a>\r\n</a>\r\n", nullptr},
        {"a leading comment before a crowded file stays on its line",
         "<!-- mark --><?xml version=\"1.0\"?><a><b>1</b></a>",
         "<!-- mark -->\r\n<?xml version=\"1.0\"?>\r\n<a>\r\n<b>1</b>\r\n</a>\r\n"},
        {"a leading comment over several lines is joined on its first line",
         "<!-- mark\n<t/>\n-->\n<?xml version=\"1.0\"?>\n<a/>\n",
         "<!-- mark <t/> -->\r\n<?xml version=\"1.0\"?>\r\n<a/>\r\n"},
        {"a comment after the declaration is dropped", "<?xml version=\"1.0\"?>\n<!-- c -->\n<a/>\n",
         "<?xml version=\"1.0\"?>\n<a/>\n"},
        {"comments alone on their lines leave the other lines as they are",
         "<l>\r\n  <!-- a -->\r\n\t<t/>\r\n<!--b-->  \n<t/>", "<l>\r\n\t<t/>\r\n<t/>"},
        {"\"<!--\" inside a quoted value or a CDATA is no comment",
         "<a v=\"<!--\"><b><![CDATA[<!--]]></b><c>-->1</c></a>",
         "<a v=\"<!--\">\r\n<b><![CDATA[<!--]]></b>\r\n<c>-->1</c>\r\n</a>\r\n"},
        {"an unfinished comment runs to the end", "<a>\n<b/>\n<!-- <c/>\n<d/>\n", "<a>\n<b/>\r\n"},
    };
    for (const CasMiseEnLignes& c : cas) {
        const QByteArray entree(c.entree);
        const QByteArray sortie = LECTURE_XML::Une_Balise_Par_Ligne(entree);
        EXPECT_EQ(sortie, c.sortie ? QByteArray(c.sortie) : entree) << c.nom;
        if (!c.sortie) {
            EXPECT_EQ(sortie.constData(), entree.constData()) << c.nom << ": copied";
        }
        EXPECT_EQ(LECTURE_XML::Une_Balise_Par_Ligne(sortie), sortie) << c.nom;
    }

    // Each line read is given the file's line it comes from, across the
    // comments left out.
    textlines::LineReader lu =
        LECTURE_XML::Lecteur_Une_Balise_Par_Ligne("<l>\n<t n=\"1\"/>\n<!--\n<t n=\"2\"/>\n-->\n<t n=\"3\"/>\n</l>\n");
    QByteArray l;
    QList<int> lignes;
    while (lu.next(l))
        lignes << lu.lineNumber();
    EXPECT_EQ(lignes, (QList<int>{1, 2, 6, 7}));

    // Across comments alone on their lines too, where the other lines are
    // kept as they are; a CDATA section's "<!--" is its text.
    textlines::LineReader seules = LECTURE_XML::Lecteur_Une_Balise_Par_Ligne(
        "<l>\n<!-- x -->\n<t n=\"1\"/>\r\n  <!-- y -->\r\n<t n=\"2\"/>\n</l>");
    lignes.clear();
    while (seules.next(l))
        lignes << seules.lineNumber();
    EXPECT_EQ(lignes, (QList<int>{1, 3, 5, 6}));
    EXPECT_TRUE(LECTURE_XML::Une_Balise_Par_Ligne("<l>\n<d><![CDATA[\n<!-- x -->\n]]></d>\n</l>\n")
                    .contains("<d><![CDATA[ <!-- x --> ]]></d>\r\n"));
}

// A control byte, which no XML text may hold, never reaches a line read: it
// is made a blank (the file's lines unchanged) and its line is given, in
// every layout.
TEST(UneBaliseParLigne, ControlBytesBecomeBlanksAndTheirLinesAreGiven)
{
    struct Cas {
        const char* nom;
        QByteArray entree, sortie;
        std::vector<int> controles;
    };
    const Cas cas[] = {
        {"NUL in a name, one element per line", QByteArray("<a>\r\n<n>AB_CD</n>\r\n</a>\r\n").replace('_', '\0'),
         QByteArray("<a>\r\n<n>AB CD</n>\r\n</a>\r\n"), {2}},
        {"control bytes on one line and after the crowded line", QByteArray("<a><n>\x01x\x1F</n></a>\n<b>\x7F</b>\n"),
         QByteArray("<a>\r\n<n> x </n>\r\n</a>\r\n<b>\r\n</b>\r\n"), {1, 2}},
        {"tabs and line ends are no control bytes", QByteArray("<a>\r\n\t<n>x</n>\r\n</a>\n"),
         QByteArray("<a>\r\n\t<n>x</n>\r\n</a>\n"), {}},
        // A NUL among the first bytes of an 8-bit file does not make it UTF-16:
        // only a byte-order mark or "<?" with its NULs does.
        {"a blank and a NUL first", QByteArray(" \0<a>\n<n>x</n>\n</a>\n", 20), QByteArray("  <a>\n<n>x</n>\n</a>\n"),
         {1}},
        {"UTF-16 without a byte-order mark stays as it is", QByteArray("<\0?\0x\0m\0l\0", 10),
         QByteArray("<\0?\0x\0m\0l\0", 10), {}},
    };
    for (const Cas& c : cas) {
        std::vector<int> controles{99};
        std::vector<int> lignes;
        EXPECT_EQ(LECTURE_XML::Une_Balise_Par_Ligne(c.entree, &lignes, &controles), c.sortie) << c.nom;
        EXPECT_EQ(controles, c.controles) << c.nom;
    }
}

// The look over the bytes takes sixteen at a time: whatever block edge the
// "<", the line ends, an end tag's ">" or a control byte fall on (the
// indentation moves them over two blocks and into the tail of the file), a
// plain file comes back as it was and a crowded one is laid out the same.
TEST(UneBaliseParLigne, EveryBlockEdgeReadsTheSame)
{
    const QByteArray longue(20, 'n'); // an end tag longer than a block
    for (int retrait = 0; retrait <= 40; ++retrait) {
        const QByteArray blancs(retrait, ' ');
        SCOPED_TRACE(retrait);
        struct Cas {
            QByteArray entree, sortie; // sortie empty: as it was
            std::vector<int> controles;
        };
        const Cas cas[] = {
            {"<a>\n" + blancs + "<b>1</b>\n</a>\n", {}, {}},
            {"<a>\r\n" + blancs + "<" + longue + ">1</" + longue + ">  \r\n</a>", {}, {}},
            {"<a>\n" + blancs + "<b x=\"1\"/>\n" + blancs + "<c>2</c>", {}, {}},
            {"<a>\n" + blancs + "<b>1</b><c/>\n</a>\n", "<a>\n" + blancs + "<b>1</b>\r\n<c/>\r\n</a>\r\n", {}},
            {"<a>\n" + blancs + "<b>1</" + longue + ">x\n</a>\n",
             "<a>\n" + blancs + "<b>1</" + longue + ">\r\nx\r\n</a>\r\n", {}},
            {"<a>\n" + blancs + "<b>1</b>\n" + blancs + "</a><c/>", "<a>\n" + blancs + "<b>1</b>\n" + blancs + "</a>\r\n<c/>\r\n", {}},
            {"<a>\n" + blancs + "<b>1\x01</b>\n</a>\n", "<a>\n" + blancs + "<b>1 </b>\n</a>\n", {2}},
            {"<a>\n" + blancs + "<b>1</b>\n</a>\x7F", "<a>\n" + blancs + "<b>1</b>\n</a> ", {3}},
        };
        for (const Cas& c : cas) {
            std::vector<int> controles;
            std::vector<int> lignes;
            const QByteArray sortie = LECTURE_XML::Une_Balise_Par_Ligne(c.entree, &lignes, &controles);
            EXPECT_EQ(sortie, c.sortie.isEmpty() ? c.entree : c.sortie) << c.entree.constData();
            EXPECT_EQ(controles, c.controles) << c.entree.constData();
        }
    }
}

// An attribute value holding ">" or "/>" inside its quotes is read whole by
// every attribute reader; the quote of a value opens only after "=".
TEST(XmlLines, AQuotedValueHoldingTheEndOfATagIsReadWhole)
{
    const QString ligne = u("<param name=\"comment\" value=\"Ø10 -> finition />\" unit='mm>' />");
    int n = 0;
    QList<NomValeur> paires;
    bool fermee = false;
    EXPECT_EQ(Commun_XML::Decompose_Balise(ligne, n, paires, fermee), "param");
    ASSERT_EQ(n, 3);
    EXPECT_EQ(paires[2].Valeur, u("Ø10 -> finition />"));
    EXPECT_EQ(paires[3].Valeur, "mm>");
    EXPECT_TRUE(fermee);

    QString attributs;
    EXPECT_EQ(LECTURE_XML::Lire_Balise_Attributs(ligne, attributs), "/param");
    EXPECT_EQ(attributs, u("name=\"comment\" value=\"Ø10 -> finition />\" unit='mm>'"));
    EXPECT_EQ(Commun_XML::Lire_Balise_Texte_Attributs(ligne, attributs), "param");
    EXPECT_EQ(attributs, u("name=\"comment\" value=\"Ø10 -> finition />\" unit='mm>' /"));

    QString v1, n2, v2, n3, v3;
    EXPECT_EQ(LECTURE_XML::Lire_Trois_Attributs(u("<property name=\"a>b\" description=\"c/>d\" x=\"1\">8</property>"), v1,
                                                n2, v2, n3, v3),
              "property name");
    EXPECT_EQ(v1, "a>b");
    EXPECT_EQ(n2, "description");
    EXPECT_EQ(v2, "c/>d");
    EXPECT_EQ(v3, "1");

    QString texte;
    EXPECT_EQ(LECTURE_XML::Lire_Balise_Valeur(u("<Value unit=\">\">12</Value>"), texte), "Value unit=\">\"");
    EXPECT_EQ(texte, "12");
    EXPECT_EQ(Commun_XML::Partie_Texte(u("<Attribute name=\"a>b\">Texte</Attribute>")), "Texte");
    // A quote that follows no "=" opens no value; one left open on the line
    // is taken as no quote.
    EXPECT_EQ(Commun_XML::Texte_Interieur(u("<a it's>x</a>")), "a it's");
    EXPECT_EQ(Commun_XML::Texte_Interieur(u("<a v=\"x>y")), "a v=\"x");
}

// ---- One walk over a line ------------------------------------------------------

namespace {

// The plain steps, one search each, that the one walk of the line readers
// must give.
qsizetype premier(QStringView t, char16_t c, qsizetype depuis = 0)
{
    for (qsizetype i = depuis; i < t.size(); ++i)
        if (t[i].unicode() == c)
            return i;
    return -1;
}

qsizetype finInterieurSimple(QStringView t, qsizetype ouvrant)
{
    for (qsizetype i = ouvrant + 1; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c == '>')
            return i;
        if (c != '"' && c != '\'')
            continue;
        qsizetype k = i;
        while (k > ouvrant + 1 && t[k - 1] == QLatin1Char(' '))
            --k;
        if (k <= ouvrant + 1 || t[k - 1] != QLatin1Char('='))
            continue;
        const qsizetype fermante = premier(t, c, i + 1);
        if (fermante < 0)
            return premier(t, '>', i);
        i = fermante;
    }
    return -1;
}

std::pair<QString, QString> baliseValeurSimple(QStringView t)
{
    const qsizetype ouvrant = premier(t, '<');
    if (ouvrant < 0)
        return {};
    const qsizetype fermant = finInterieurSimple(t, ouvrant);
    const QString balise = (fermant < 0 ? t.mid(ouvrant + 1) : t.mid(ouvrant + 1, fermant - ouvrant - 1)).toString();
    const qsizetype debut = fermant >= 0 && premier(t.left(ouvrant), '>') < 0 ? fermant : premier(t, '>');
    if (debut < 0)
        return {balise, QString()};
    const qsizetype fin = premier(t, '<', debut + 1);
    QString partie = (fin < 0 ? t.mid(debut + 1) : t.mid(debut + 1, fin - debut - 1)).toString();
    while (partie.startsWith(QLatin1Char(' ')))
        partie.remove(0, 1);
    while (partie.endsWith(QLatin1Char(' ')))
        partie.chop(1);
    return {balise, Commun_XML::Decode_Hex(partie)};
}

} // namespace

// The tag, the end of its inner text and the text part are found in one walk
// over the line: every form of line (quotes before and inside the tag, a ">"
// before the "<", a value left open, entities, characters beyond Latin-1)
// reads as the plain steps read it, indented or not.
TEST(XmlLines, OneWalkReadsEveryLineAsThePlainSteps)
{
    const char* const corps[] = {
        "<D>12</D>",
        "<Apt ID=\"Cutter1\" Type=\"BULL NOSE\" >",
        "<Value unit=\">\">12</Value>",
        "<a v=\"x>y",
        "<a v = 'p\"q>' w=\"1\">t</a>",
        "<a x='1' y=\"2\"/>",
        "x>y<b>z</b>",
        "<a it's>x</a>",
        "<a it's>x</a><b>",
        "<n>&#x41;B &amp; C</n>",
        "<n> &amp; </n>",
        ("<Description>Fraise \xC3\x98" "12 carbure</Description>"),
        "<a>\xC4\xBC\xEF\xBC\x9E\xE8\x80\xA2\xEF\xBC\x9C</a>", // U+013C U+FF1E U+8022 U+FF1C
        "<Open attr",
        "<a>text",
        "no marks at all",
        "<",
        ">",
        "<>",
        "",
    };
    for (const char* c : corps) {
        for (const int avant : {0, 1, 4}) {
            for (const int apres : {0, 2}) {
                const QString ligne = QString(avant, QLatin1Char(' ')) + u(c) + QString(apres, QLatin1Char(' '));
                SCOPED_TRACE(ligne.toStdString());
                const auto [balise, texte] = baliseValeurSimple(ligne);
                QString b, t;
                LECTURE_XML::Lire_Balise_Valeur(QStringView(ligne), b, t);
                EXPECT_EQ(b, balise);
                EXPECT_EQ(t, texte);
                const qsizetype ouvrant = premier(ligne, '<');
                if (ouvrant >= 0) {
                    const qsizetype fin = finInterieurSimple(ligne, ouvrant);
                    EXPECT_EQ(Commun_XML::Fin_Interieur(ligne, ouvrant), fin);
                    EXPECT_EQ(Commun_XML::Texte_Interieur(QStringView(ligne)).toString(),
                              fin < 0 ? ligne.mid(ouvrant + 1) : ligne.mid(ouvrant + 1, fin - ouvrant - 1));
                } else {
                    EXPECT_TRUE(Commun_XML::Texte_Interieur(QStringView(ligne)).isEmpty());
                }
            }
        }
    }
}

// Whether a text's elements all close, whatever its layout: a file cut short
// anywhere (inside a tag, a value, a comment, between two elements) or one
// whose list is followed by an element left open stops at its last line; a
// whole file, its comments, declarations, CDATA and quoted ">" included, does
// not, nor one that holds no element at all (nothing of a format).
TEST(XmlLines, ATextWhoseElementsDoNotCloseStopsAtItsLastLine)
{
    const struct {
        const char* texte;
        int ligne;
    } cas[] = {
        {"<?xml version=\"1.0\"?>\n<a>\n  <b x=\"1\"/>\n  <c>t</c>\n</a>\n", 0},
        {"<?xml version=\"1.0\"?><a><b x=\"1\"/><c>t</c></a>", 0},
        {"<a\n  x=\"1 > 2\"\n>\n<!-- <b> -->\n<![CDATA[ <c> ]]>\n<!DOCTYPE a [ <!ELEMENT a ANY> ]>\n</a>\r\n\r\n", 0},
        {"<a/>", 0},
        {"<?xml version=\"1.0\"?>\n<a>\n  <b x=\"1\"/>\n", 3},
        {"<?xml version=\"1.0\"?>\n<a>\n  <b x=\"1", 3},
        {"<?xml version=\"1.0\"?>\r\n<a>\r\n  <c>te", 3},
        {"<a>\r<!-- cut", 2},
        {"<a>\n</a", 2},
        {"<a>\n</a>\n<a>\n", 3},
        {"<?xml version=\"1.0\"?>\n", 0},
        {"", 0},
        {"<?xml version=\"1.0\"?>\n<!-- cut", 0},
    };
    for (const auto& c : cas)
        EXPECT_EQ(LECTURE_XML::Ligne_Coupee(QByteArray(c.texte)), c.ligne) << c.texte;
}
