/*
 * Builds two HTML reports on the tool library, each in two stages: an analysis fills a
 * process-wide table, then a writer turns that table into a page. For the number report, the
 * analysis selects and pictures each numbered element, files it under its number and calls the
 * writer itself. For the structure report, the analysis only collects keys and builds the tree, so
 * it must run before Ecriture_HTML_Structure. Both writers gather their lines in a Page, which
 * touches the disk only when it is saved.
 */
#include "libfiles/module_analyse.h"

#include "core/cp1252.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "libfiles/ecriture_xml_tallemo.h"
#include "model/library.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <exception>
#include <utility>

namespace Module_Analyse {

namespace {

// Holds an empty function until one is installed, and photographier tests for that before calling
// it.
ImageElement& imageInstallee()
{
    static ImageElement f;
    return f;
}

QString T(int n) { return Ressource::Lire_Texte(n); }


// Text for the page: markup characters escaped, characters the code page
// lacks written as character references so that none is lost.
QString html(const QString& s)
{
    QString r;
    r.reserve(s.size());
    // Each source character is replaced once, so the "&" of an entity just added is never escaped
    // again.
    for (const QChar c : s) {
        switch (c.unicode()) {
        case '<':
            r += QLatin1String("&lt;");
            break;
        case '>':
            r += QLatin1String("&gt;");
            break;
        case '&':
            r += QLatin1String("&amp;");
            break;
        case '"':
            r += QLatin1String("&quot;");
            break;
        default:
            if (Cp1252::fromUnicode(c.unicode()) < 0)
                r += QStringLiteral("&#%1;").arg(c.unicode());
            else
                r += c;
        }
    }
    return r;
}

// A picture path as a file URL (empty stays empty).
QString url(const QString& chemin)
{
    if (chemin.isEmpty())
        return {};
    // The encoded URL is plain ASCII, since other characters are percent-encoded, so reading it as
    // Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::fromLocalFile(chemin).toEncoded());
}

// Lines of a page, committed as a whole.
class Page {
public:
    Page& operator<<(const QString& ligne)
    {
        data_ += Cp1252::encode(ligne);
        data_ += "\r\n";
        return *this;
    }
    int ecrire(const QString& path) const
    {
        return textlines::saveFileAtomically(path, data_) ? 0 : 4;
    }

private:
    QByteArray data_;
};

// Leaves HEAD open: the caller adds its TITLE, then closes HEAD and opens BODY.
void entete(Page& p)
{
    p << QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">") << QStringLiteral("<HTML>")
      << QStringLiteral("<HEAD>")
      << QStringLiteral("    <META HTTP-EQUIV=\"CONTENT-TYPE\" CONTENT=\"text/html; charset=windows-1252\">");
}

// Closes a TABLE first, so the caller must have one open at this point.
void fin(Page& p)
{
    p << QStringLiteral("</TABLE>") << QStringLiteral("<P STYLE=\"margin-bottom: 0cm\"><BR>") << QStringLiteral("</P>")
      << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
}

QString trimBlancs(const QString& s)
{
    // Only the space character is stripped, at both ends; tabs and inner spaces stay. For a string
    // of spaces d reaches f and the result is empty.
    qsizetype d = 0, f = s.size();
    while (d < f && s[d] == QLatin1Char(' '))
        ++d;
    while (f > d && s[f - 1] == QLatin1Char(' '))
        --f;
    return s.mid(d, f - d);
}

void ajouteDistinct(QStringList& liste, const QString& v)
{
    // The comparison is exact, case included, and values keep the order in which they were first
    // seen.
    if (!liste.contains(v))
        liste << v;
}

// Builds the single branch for a key not yet in the tree, from level `niveau` (0 to 2) downwards.
// `valeurs` must hold four entries: the first three become nodes and the fourth goes into the
// Matieres of the last one. Each new node has exactly one entry below it, hence Nb = 1.
NoeudParametre chaine(const QStringList& valeurs, int niveau)
{
    NoeudParametre n;
    n.Valeur = valeurs[niveau];
    if (niveau == 2) {
        n.Matieres << valeurs[3];
        n.Nb = 1;
    } else {
        n.Enfants << chaine(valeurs, niveau + 1);
        n.Nb = 1;
    }
    return n;
}

// Walks down the tree while the values match and grafts a new branch at the first level where none
// does. With the keys (A, X, P, T1), (A, X, P, T2) and (A, Y, P, T1), node A ends with Nb 2 for X
// and Y, and the P under X with Nb 2 for T1 and T2. A key seen before changes nothing.
void ajouteCle(QList<NoeudParametre>& niveau, const QStringList& valeurs, int rang)
{
    for (NoeudParametre& n : niveau) {
        if (n.Valeur != valeurs[rang])
            continue;
        if (rang == 2) {
            if (!n.Matieres.contains(valeurs[3])) {
                n.Matieres << valeurs[3];
                n.Nb = int(n.Matieres.size());
            }
        } else {
            ajouteCle(n.Enfants, valeurs, rang + 1);
            // Counted again after the recursion, which may have added a child.
            n.Nb = int(n.Enfants.size());
        }
        return;
    }
    niveau << chaine(valeurs, rang);
}

void ajouteCles(const VBArray<CutParam>& param, int nb)
{
    // The sets are numbered from 1. Duplicate keys are kept in this list; the distinct lists and
    // the tree filter them later.
    for (int j = 1; j <= nb; ++j) {
        const CutParam& c = param[j];
        ClesParametres() << CleParametre{trimBlancs(c.WorkGroup), trimBlancs(c.TypeOfApplication),
                                         trimBlancs(c.WorkMat), trimBlancs(c.ToolMat)};
    }
}

// Status, selection, picture of one element; the picture path or "".
QString photographier(const QString& dossier, const QString& ident, int position, int nombre)
{
    // The progress text is shown and events run before the test below, so the status advances even
    // when no picture can be made.
    ui::current().setStatus(1, T(1612) + QString::number(position) + QLatin1Char('/') + QString::number(nombre));
    ui::current().letEventsRun();
    if (!imageInstallee() || dossier.isEmpty())
        return {};
    // Named by the routine of every picture of an output: the name stays inside the folder.
    const QString jpg = ECRITURE_XML::Reference_Image(dossier, ident, false, false);
    // A standard exception from the picture maker counts as "no picture", so one failing element
    // does not stop the report.
    try {
        return imageInstallee()(jpg) ? jpg : QString();
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

AnalyseNumeros& TableNumeros()
{
    static AnalyseNumeros t;
    return t;
}

QList<CleParametre>& ClesParametres()
{
    static QList<CleParametre> c;
    return c;
}

StructureParametres& Structure()
{
    static StructureParametres s;
    return s;
}

// The previous function is handed back so that a caller can put it back afterwards.
ImageElement Installe_Image_Element(ImageElement fonction) { return std::exchange(imageInstallee(), std::move(fonction)); }

QString Dossier_Image(const QString& path)
{
    return ECRITURE_XML_TALLEMO::Dossier_Images(path, false);
}

void Ajoute_Element_Numero(int genre, int numero, const QString& ident, const QString& dossier, const QString& image)
{
    if (numero <= 0)
        return;
    AnalyseNumeros& t = TableNumeros();
    // The table grows to the highest number met, and gaps become empty entries: number 5 followed
    // by 3 gives five entries, with the second element at index 2. The reference to an entry is
    // taken only after the resize, which may move the entries.
    if (numero > t.MaxNumero) {
        t.MaxNumero = numero;
        t.Numeros.resize(numero);
    }
    EntreeNumero& e = t.Numeros[numero - 1];
    const ElementNumero el{ident, dossier, image};
    if (genre == 0) {
        ++t.NbOutils;
        ++e.NbOutil;
        e.Outils << el;
    } else {
        ++t.NbAssemblages;
        ++e.NbAssemblage;
        e.Assemblages << el;
    }
}

int Analyse_Affectation_Numeros(const QString& path)
{
    QString dossier = Dossier_Image(path);
    if (!dossier.isEmpty())
        ECRITURE_XML_TALLEMO::Creer_Repertoire(dossier);
    // When the folder is absent or could not be created, the empty path makes photographier skip
    // the pictures while the report is still written.
    if (!QFileInfo(dossier).isDir())
        dossier.clear();
    TableNumeros() = AnalyseNumeros{};
    ToolListe& lib = Librairie();
    for (int i = 1; i <= lib.NB_Tool_Ind; ++i) {
        // The loop follows the index list, whose values are positions in Cutters. Elements without
        // a number are skipped but still count in the progress, so the position shown can jump.
        const int t = lib.Tool_Ind[i];
        if (lib.Cutters[t].Number <= 0)
            continue;
        // The picture maker receives only a file name, so the selection is what tells it which
        // element to draw. One of the three indices is set and the other two are cleared.
        lib.Sel_Assm = 0;
        lib.Sel_Comp = 0;
        lib.Sel_Tool = t;
        const Cutter& c = lib.Cutters[t];
        const QString image = photographier(dossier, c.Ident, i, lib.NB_Tool_Ind);
        Ajoute_Element_Numero(0, c.Number, c.Ident, c.OrigineFolder, image);
    }
    for (int i = 1; i <= lib.NB_Assm; ++i) {
        if (lib.Tools[i].Number <= 0)
            continue;
        lib.Sel_Assm = i;
        lib.Sel_Comp = 0;
        lib.Sel_Tool = 0;
        const Tool& a = lib.Tools[i];
        const QString image = photographier(dossier, a.Ident, i, lib.NB_Assm);
        Ajoute_Element_Numero(1, a.Number, a.Ident, a.OrigineFolder, image);
    }
    return Ecriture_HTML_Affectation(path);
}

int Ecriture_HTML_Affectation(const QString& path)
{
    const AnalyseNumeros& t = TableNumeros();
    Page p;
    entete(p);
    p << QStringLiteral("    <TITLE>") + T(11111) + QStringLiteral("</TITLE>") << QStringLiteral("</HEAD>")
      << QStringLiteral("<BODY DIR=\"LTR\">");
    p << QStringLiteral("<H1 ALIGN=CENTER>") + T(11110) + QStringLiteral("</H1>")
      << QStringLiteral("<H2>") + T(11111) + QStringLiteral("</H2>");
    p << QStringLiteral("<li>") + T(11112) + QLatin1Char(' ') + QString::number(t.MaxNumero) + QStringLiteral("</li>");
    p << QStringLiteral("<li>") + T(11113) + QLatin1Char(' ') + QString::number(t.NbOutils) + QStringLiteral("</li>");
    p << QStringLiteral("<li>") + T(11114) + QLatin1Char(' ') + QString::number(t.NbAssemblages) +
             QStringLiteral("</li>");
    p << QStringLiteral("<H2>") + T(11115) + QStringLiteral("</H2>")
      << QStringLiteral("<TABLE WIDTH=100% BORDER=2 CELLPADDING=2 CELLSPACING=2 FRAME=VOID RULES=NONE>");
    // Writes the title cell into the row that is current, then one row per element.
    const auto elements = [&p](const QString& titre, const QList<ElementNumero>& liste) {
        p << QStringLiteral("<TD COLSPAN=2 VALIGN=TOP><H4>") + titre + QStringLiteral("</H4></TD>");
        for (const ElementNumero& e : liste) {
            // The path is first turned into a URL and then escaped, because a URL may still hold
            // an "&".
            const QString src = html(url(e.Image));
            p << QStringLiteral("<TR>")
              << QStringLiteral("<TD><LI>") + html(e.Ident) + QStringLiteral("</LI><BR>(") + html(e.Dossier) +
                     QStringLiteral(")</TD>")
              << QStringLiteral("<TD><IMG STYLE=\" HEIGHT: 125PX;\" ALT=\"") + src + QStringLiteral("\" SRC=\"") + src +
                     QStringLiteral("\"></TD>")
              << QStringLiteral("</TR>");
        }
    };
    for (int k = 1; k <= t.MaxNumero; ++k) {
        const EntreeNumero& e = t.Numeros[k - 1];
        const int nt = e.NbOutil, na = e.NbAssemblage;
        // The number's cell spans one title line per non-empty group plus one line per element:
        // two cutters and one assembly give 3 + 2 = 5.
        const int r = (nt > 0 ? nt + 1 : 0) + (na > 0 ? na + 1 : 0);
        const QString poche = T(11116) + QLatin1Char(' ') + QString::number(k);
        const QString rs = QString::number(r);
        p << QStringLiteral("<TR>");
        // The background tells how the number is used: green for exactly one element, none for a
        // free number, red when several share it, cutters and assemblies counted together.
        if (nt + na == 1)
            p << QStringLiteral("<TD ROWSPAN=") + rs + QStringLiteral(" VALIGN=TOP><H3><P STYLE=\"background: #00ff00\">") +
                     poche + QStringLiteral("</P></H3></TD>");
        else if (nt + na == 0)
            p << QStringLiteral("<TD ROWSPAN=") + rs + QStringLiteral(" VALIGN=TOP><H3><P>") + poche +
                     QStringLiteral("</P></H3></TD>");
        else
            p << QStringLiteral("<TD ROWSPAN=") + rs +
                     QStringLiteral(" BORDER=2 VALIGN=TOP><H3><P STYLE=\"background: #ff3366\">") + poche +
                     QStringLiteral("</P></H3></TD>");
        if (nt > 0)
            elements(T(11117), e.Outils);
        if (na > 0)
            elements(T(11118), e.Assemblages);
        if (nt + na == 0)
            p << QStringLiteral("<TD VALIGN=TOP><P>&nbsp;</P></TD>");
        p << QStringLiteral("</TR>");
    }
    fin(p);
    return p.ecrire(path);
}

int Analyse_Structure_Parametres()
{
    // Both results are emptied first, so a second run does not add to the previous one.
    ClesParametres().clear();
    Structure() = StructureParametres{};
    const ToolListe& lib = Librairie();
    for (int i = 1; i <= lib.NB_Tool; ++i)
        if (lib.Cutters[i].AssemblyOnly == 0)
            ajouteCles(lib.Cutters[i].Param, lib.Cutters[i].NbCutPara);
    for (int i = 1; i <= lib.NB_Assm; ++i)
        ajouteCles(lib.Tools[i].Param, lib.Tools[i].NbCutPara);
    StructureParametres& s = Structure();
    for (const CleParametre& c : ClesParametres()) {
        ajouteDistinct(s.Groupes, c.WorkGroup);
        ajouteDistinct(s.Applications, c.TypeOfApplication);
        ajouteDistinct(s.MatieresUsinees, c.WorkMat);
        ajouteDistinct(s.MatieresOutil, c.ToolMat);
        // The order of the values sets the levels of the tree, from work group down to tool
        // material.
        ajouteCle(s.Noeuds, QStringList{c.WorkGroup, c.TypeOfApplication, c.WorkMat, c.ToolMat}, 0);
        s.Nb = int(s.Noeuds.size());
    }
    return 0;
}

int Ecriture_HTML_Structure(const QString& path)
{
    const StructureParametres& s = Structure();
    Page p;
    entete(p);
    p << QStringLiteral("    <TITLE>") + T(11101) + QStringLiteral("</TITLE>") << QStringLiteral("</HEAD>")
      << QStringLiteral("<BODY LANG=\"fr-FR\" DIR=\"LTR\">") << QStringLiteral("<H1 ALIGN=CENTER>") + T(11101) + QStringLiteral("</H1>");
    const auto liste = [&p](int titre, const QStringList& valeurs) {
        p << QStringLiteral("<H3>") + T(titre) + QStringLiteral("</H3>");
        for (const QString& v : valeurs)
            p << QStringLiteral("<li>") + html(v) + QStringLiteral("</li>");
    };
    liste(11102, s.Groupes);
    liste(11103, s.Applications);
    liste(11104, s.MatieresUsinees);
    liste(11105, s.MatieresOutil);
    p << QStringLiteral("<H2>") + T(11106) + QStringLiteral("</H2>")
      << QStringLiteral("<TABLE WIDTH=100% BORDER=1 CELLPADDING=4 CELLSPACING=0 FRAME=VOID RULES=NONE>");
    for (int i = 0; i < 4; ++i)
        p << QStringLiteral("<COL WIDTH=64*>");
    // A value that is not the first of its group gives an empty cell rather than none, so each row
    // keeps its four columns.
    const auto cellule = [](bool premiere, const char* fond, const QString& v) {
        return premiere ? QStringLiteral("<TD WIDTH=25%><P STYLE=\"background: #") + QLatin1String(fond) +
                              QStringLiteral("\">") + html(v) + QStringLiteral("</P></TD>")
                        : QStringLiteral("<TD WIDTH=25%></TD>");
    };
    for (const NoeudParametre& g : s.Noeuds) {
        bool premierG = true;
        for (const NoeudParametre& a : g.Enfants) {
            bool premierA = true;
            for (const NoeudParametre& m : a.Enfants) {
                bool premierM = true;
                for (const QString& mo : m.Matieres) {
                    p << QStringLiteral("<TR VALIGN=TOP>") << cellule(premierG, "ff3366", g.Valeur)
                      << cellule(premierA, "00ff00", a.Valeur) << cellule(premierM, "99ccff", m.Valeur)
                      << cellule(true, "e6e64c", mo) << QStringLiteral("</TR>");
                    // Cleared after each row, so a group, application or machined material is
                    // printed only on its first line. The flags are set again when their loop
                    // reaches the next node: a second tool material for the same path gives three
                    // empty cells and then its name.
                    premierG = premierA = premierM = false;
                }
            }
        }
    }
    fin(p);
    return p.ecrire(path);
}

} // namespace Module_Analyse
