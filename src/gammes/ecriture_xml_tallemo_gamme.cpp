// The gamme file writer.

#include "gammes/ecriture_xml_tallemo_gamme.h"

#include "core/cp1252.h"
#include "core/ecriture_xml.h"
#include "core/fonction_texte.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "core/version.h"
#include "gammes/gestgammes.h"

namespace ECRITURE_XML_TALLEMO {

using namespace GestGammes;

namespace {

// Gathers the file in memory, line by line; text is turned into Windows-1252 here, so the rest of
// the writer handles only QString.
class Sortie {
public:
    void brute(const QString& ligne) { w_.line(Cp1252::encode(ligne)); }
    // One element, its value escaped; a line break or a tab inside the value
    // is written as a character reference so that the element stays on its
    // line and the reader gives it back.
    void element(const QString& balise, const QString& valeur, int indent)
    {
        // The three replacements must come after the escaping: done before it, the ampersand of
        // each reference would itself be escaped and the reader would get the reference's text
        // back instead of the character. A value holding "a", a line feed and "b" thus leaves as
        // a&#xA;b on one line.
        QString l = ECRITURE_XML::Balise_Texte_Encode(balise, valeur, indent);
        l.replace(QLatin1Char('\r'), QLatin1String("&#xD;"));
        l.replace(QLatin1Char('\n'), QLatin1String("&#xA;"));
        l.replace(QLatin1Char('\t'), QLatin1String("&#x9;"));
        brute(l);
    }
    const QByteArray& octets() const { return w_.bytes(); }

private:
    textlines::LineWriter w_;
};

void entete(Sortie& s, const QString& xsl, const EnteteGamme& e)
{
    s.brute(QString::fromLatin1(LigneEnteteGamme));
    s.brute(QStringLiteral("<!-- externe XSL -->"));
    s.brute(QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"") + xsl + QStringLiteral("\" ?>"));
    s.brute(QStringLiteral("<Gamme>"));
    s.brute(QStringLiteral("  <General>"));
    s.brute(ECRITURE_XML::Balise_Texte(QStringLiteral("Version"), VersionProgramme(), 5));
    // Pairs each tag with the address of its field, so nothing is copied; the pointers stay good
    // because e outlives the call. The order of this table is the order of the elements in the
    // file, and a field is written even when it is empty.
    const std::pair<const char*, const QString*> champs[] = {
        {"Part", &e.Part},
        {"Customer", &e.Customer},
        {"JobId", &e.JobId},
        {"Typologie", &e.Typologie},
        {"Material", &e.Material},
        {"MaterialState", &e.MaterialState},
        {"Hardness", &e.Hardness},
        {"BlockX", &e.BlockX},
        {"BlockY", &e.BlockY},
        {"BlockZ", &e.BlockZ},
        {"MaxiDepth", &e.MaxiDepth},
        {"MinimalRadius", &e.MinimalRadius},
        {"Programmer", &e.Programmer},
        {"CreationDate", &e.CreationDate},
        {"ModificationDate", &e.ModificationDate},
        {"Comment", &e.Comment},
        {"Image", &e.Image},
        {"CADPart", &e.CADPart},
        {"BlockPart", &e.BlockPart},
        {"CAMProject", &e.CAMProject},
        {"Template", &e.Template},
    };
    for (const auto& [balise, valeur] : champs)
        s.element(QString::fromLatin1(balise), *valeur, 5);
    s.brute(QStringLiteral("  </General>"));
}

// Writes only the start of the phase. The closing tag is left to Texte_Gamme, since the operations
// of the rows below must fall inside the element.
void phase(Sortie& s, const GrilleGamme& g, int r)
{
    const Phase ph = g.phase(r);
    // Keeps the number at the end of the row's key: a text followed by a blank and 20 gives "20".
    // When nothing is left, "1" is written instead.
    const QString id = Fonction::Texte_Apres_Dernier(g.texte(r, ColId), QStringLiteral(" ")).trimmed();
    s.brute(QStringLiteral("  <Phase>"));
    s.element(QStringLiteral("Id"), id.isEmpty() ? QStringLiteral("1") : id, 5);
    s.element(QStringLiteral("Name"), ph.Name, 5);
    s.element(QStringLiteral("Machine"), ph.Machine, 5);
}

void operation(Sortie& s, const GrilleGamme& g, int r)
{
    // The column number is the index in this table, so the tags must stand in the order of the
    // columns from ColId to ColLayer. A column added in that range needs its tag at the same
    // place, or the later values go out under the wrong names.
    static const char* const balises[] = {"Id",        "Name",      "Strategy",     "CamFunction", "Tool",
                                          "Geometry",  "Diameter",  "CornerRadius", "Teeth",       "Serial",
                                          "Tol",       "Thickness", "Ap",           "Ae",          "Vc",
                                          "fz",        "N",         "Vf",           "Vp",          "OutputLength",
                                          "CutLength", "Lubrification", "Comment",  "Layer"};
    s.brute(QStringLiteral("        <Operation>"));
    for (int c = ColId; c <= ColLayer; ++c)
        s.element(QString::fromLatin1(balises[c]), g.texte(r, c), 10);
    // The colour lives in the background of its cell, not in its text. The two boundary elements
    // that follow are left out when empty, unlike the columns of the table.
    s.brute(ECRITURE_XML::Balise_Long(QStringLiteral("Color"), g.fond(r, ColColor), 10));
    if (!g.texte(r, ColBoundary).isEmpty())
        s.element(QStringLiteral("Boundary"), g.texte(r, ColBoundary), 10);
    if (!g.texte(r, ColBoundaryType).isEmpty())
        s.element(QStringLiteral("BoundaryType"), g.texte(r, ColBoundaryType), 10);
    s.brute(QStringLiteral("        </Operation>"));
}

} // namespace

QByteArray Texte_Gamme(const QString& feuilleXsl, const EnteteGamme& e, const GrilleGamme& g)
{
    Sortie s;
    entete(s, feuilleXsl, e);
    bool phaseOuverte = false;
    // Row 0 and the last row are not data. In a grid of 6 rows, rows 1 to 4 are written.
    for (int r = 1; r < g.rowCount() - 1; ++r) {
        switch (g.type(r)) {
        case TypeLigne::Phase:
            // A phase row has no end mark in the grid: its element is closed when the next phase
            // row comes, or after the loop for the last one.
            if (phaseOuverte)
                s.brute(QStringLiteral("  </Phase>"));
            phase(s, g, r);
            phaseOuverte = true;
            break;
        case TypeLigne::Operation:
            operation(s, g, r);
            break;
        default:
            // A marker row waiting for an insertion holds nothing to keep.
            break;
        }
    }
    if (phaseOuverte)
        s.brute(QStringLiteral("  </Phase>"));
    s.brute(QStringLiteral("</Gamme>"));
    return s.octets();
}

// The whole text is built before the disk is touched, so an error while building it leaves the
// existing file as it was.
qint16 Ecriture_Gamme(const QString& chemin, const EnteteGamme& e, const GrilleGamme& g)
{
    QByteArray octets;
    try {
        octets = Texte_Gamme(settings().Fichier_XSL_Gamme, e, g);
    } catch (const vb::RuntimeError& err) {
        // 0 means written for the caller, so an error that carries the number 0 is returned as 4.
        return qint16(err.number() == 0 ? 4 : err.number());
    } catch (const std::exception&) {
        return 4;
    }
    return textlines::saveFileAtomically(chemin, octets) ? 0 : 75;
}

} // namespace ECRITURE_XML_TALLEMO
