// The characters of a VERICUT library: VERICUT writes UTF-8 and declares no
// encoding (the XML default). A library read and written again keeps every
// name, whatever script it is in; a file that declares another encoding is
// read in it, and one whose bytes are not UTF-8 (an 8-bit writer's) is read
// as Windows-1252.
#include <gtest/gtest.h>

#include "core/commun_xml.h"
#include "core/cp1252.h"
#include "core/settings.h"
#include "formats/cam1/ecriture_vericut.h"
#include "formats/cam1/lecture_vericut_reconstruction.h"
#include "formats/cam1/lecture_vericut_xml.h"
#include "model/library.h"
#include "support/test_env.h"

namespace {

TEST(CodageXml, WellFormedUtf8IsToldFromAnEightBitCode)
{
    const struct {
        QByteArray octets;
        bool utf8;
    } cas[] = {
        {"ASCII only", true},
        {"caf\xC3\xA9 \xD0\x9A\xD0\x9C\xE2\x82\xAC \xF0\x9F\x94\xA7", true}, // 2, 3 and 4 bytes
        {"caf\xE9", false},                                                  // Windows-1252 é
        {"\xC3", false},                                                     // cut inside a sequence
        {"\xE2\x82", false},
        {"\xC0\xAF", false},         // overlong
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xF4\x90\x80\x80", false}, // beyond U+10FFFF
        {"\x80", false},             // a lone continuation byte
    };
    for (const auto& c : cas)
        EXPECT_EQ(Commun_XML::Est_UTF8(c.octets), c.utf8) << c.octets.toHex().constData();
}

class VericutCodage : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        model::reset();
        LECTURE_VERICUT::reconstruction() = LECTURE_VERICUT::Reconstruction_Complete();
        dir = testenv::freshDir(QStringLiteral("vericut_codage"));
    }
    void TearDown() override { model::reset(); }

    // The one cutter's name of a library file holding `octets`.
    QString nomLu(const QByteArray& octets)
    {
        const QString f = dir + QStringLiteral("/lib.tls");
        EXPECT_TRUE(testenv::writeAll(f, octets));
        model::reset();
        EXPECT_GT(LECTURE_VERICUT::Lecture_Vericut_XML(f), 0);
        const ToolListe& l = Librairie();
        return l.NB_Tool_Ind > 0 ? l.Cutters[l.Tool_Ind[1]].Ident : QString();
    }
    static QByteArray bibliotheque(const QByteArray& declaration, const QByteArray& nom)
    {
        return declaration + "\n<CGTechToolLibrary Version=\"6.2\">\n  <Tools>\n"
                             "    <Tool ID=\"" +
               nom + "\" Units=\"Millimeter\">\n      <Type>Tap</Type>\n      <Cutter>\n        <Tap ID=\"" + nom +
               "\">\n          <MajorDiameter>8</MajorDiameter>\n          <ThreadPerUnit>1.25</ThreadPerUnit>\n"
               "          <ThreadLength>20</ThreadLength>\n          <OverallLength>60</OverallLength>\n"
               "        </Tap>\n      </Cutter>\n    </Tool>\n  </Tools>\n</CGTechToolLibrary>\n";
    }
    QString dir;
};

TEST_F(VericutCodage, NamesAreReadInTheFilesEncodingAndWrittenBackInUtf8)
{
    const QString nom = QStringLiteral("Taraud é КМ8");
    const QByteArray sans = "<?xml version=\"1.0\"?>";
    EXPECT_EQ(nomLu(bibliotheque(sans, nom.toUtf8())), nom);
    EXPECT_EQ(nomLu(bibliotheque("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", nom.toUtf8())), nom);
    // Windows-1252: declared, or told by bytes that are not UTF-8.
    const QString latin = QStringLiteral("Taraud é ½");
    EXPECT_EQ(nomLu(bibliotheque("<?xml version=\"1.0\" encoding=\"windows-1252\"?>", Cp1252::encode(latin))), latin);
    EXPECT_EQ(nomLu(bibliotheque(sans, Cp1252::encode(latin))), latin);

    // Written again (characters beyond ASCII as references, which any
    // reader takes), read back whole.
    ASSERT_EQ(nomLu(bibliotheque(sans, nom.toUtf8())), nom);
    const QString sortie = dir + QStringLiteral("/sortie.tls");
    ASSERT_EQ(ECRITURE_XML_VERICUT::Export_Vericut(sortie, -1), 0);
    const QByteArray ecrit = testenv::readAll(sortie);
    EXPECT_TRUE(Commun_XML::Est_UTF8(ecrit));
    EXPECT_EQ(nomLu(ecrit), nom);
}

} // namespace
