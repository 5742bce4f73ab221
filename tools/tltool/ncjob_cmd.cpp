// tltool read ncjob FILE: reads a Tebis NC job into an empty gamme and an
// empty library, as the gamme editor's import does, and prints the library
// dump (with its pockets), the gamme, the machine table, the toolset flag and
// the reader's code.

#include "tltool.h"

#include "gammes/grillegamme.h"
#include "gammes/lecture_ncjob.h"
#include "model/library.h"
#include "model/magasin.h"

#include <initializer_list>
#include <utility>

namespace {

// Carries the flag from readNcjob, which has it filled by the reader, to suite, which prints it.
// The two callbacks have no argument in common that could pass it on.
qint16 toolset = 0;

// Empties the library, the gamme and the flag before the read, so that what is printed comes from
// this file and not from an earlier state. The reader's code is returned unchanged.
int readNcjob(const QString& file)
{
    tltool::startLibrary();
    GestGammes::etat().reset();
    toolset = 0;
    return LECTURE_TEBIS::Lecture_NCJob_TXF(file, toolset);
}

// Line breaks shown as escapes, so one field stays on one line.
QString t(const QString& s)
{
    QString r = s;
    // The backslash must be replaced first. Done last, it would also double the backslashes put in
    // by the other replacements, and a line feed would end up as \\n instead of \n.
    r.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    r.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    r.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    r.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return r;
}

QString n(float v) { return GestGammes::Texte_Decimal(v); }

// "name=value" pairs joined by blanks; values are inserted as they are.
QString champs(std::initializer_list<std::pair<const char*, QString>> l)
{
    // Values are not quoted or escaped here, so free text has to go through t() before it is
    // passed in. A blank inside a value stays as it is.
    QString o;
    for (const auto& [nom, valeur] : l) {
        if (!o.isEmpty())
            o += QLatin1Char(' ');
        o += QLatin1String(nom) + QLatin1Char('=') + valeur;
    }
    return o;
}

QString e(int v) { return QString::number(v); }

// Phases and operations are counted from 1 up to the stored numbers. With no phase, just the title
// and the header line come out.
QString gamme()
{
    const Gamme& g = GammeCourante();
    QString o = QStringLiteral("Gamme\n");
    // An invalid creation date is shown as "-", so the field still has a visible value.
    o += QStringLiteral("  ") +
         champs({{"version", t(g.Version)},
                 {"material", t(g.Material)},
                 {"created", g.CreationDate.isValid() ? g.CreationDate.toString(Qt::ISODate) : QStringLiteral("-")},
                 {"phases", e(g.NbPhase)}}) +
         QLatin1Char('\n');
    for (int p = 1; p <= g.NbPhase; ++p) {
        const Phase& ph = g.Phases[p];
        // Prints both the position in the list and the phase's own Id, since the two can differ.
        o += QStringLiteral("  phase ") + e(p) + QLatin1Char(' ') +
             champs({{"id", e(ph.Id)}, {"name", t(ph.Name)}, {"machine", t(ph.Machine)}, {"operations", e(ph.NbOperation)}}) +
             QLatin1Char('\n');
        for (int i = 1; i <= ph.NbOperation; ++i) {
            const OperationGamme& op = ph.Operations[i];
            // Operations are labelled with their Id and not with the loop index. The two strategy
            // numbers are joined by a point, so 3 and 2 give strat=3.2.
            o += QStringLiteral("    op ") + e(op.Id) + QLatin1Char(' ') +
                 champs({{"name", t(op.Name)},
                         {"comment", t(op.Comment)},
                         {"cam", t(op.CamFunction)},
                         {"strat", e(op.IdSubFunctionCAM) + QLatin1Char('.') + e(op.IDSubStratFunctionCAM)},
                         {"strategy", t(op.Strategy)}}) +
                 QLatin1Char('\n');
            o += QStringLiteral("       ") +
                 champs({{"tool", t(op.Tool)}, {"path", t(op.FullPathTool)}, {"material", t(op.MatiereOp)}}) +
                 QLatin1Char('\n');
            o += QStringLiteral("       ") +
                 champs({{"ap", n(op.Ap)},
                         {"ae", n(op.Ae)},
                         {"tol", n(op.Tol)},
                         {"thickness", n(op.Thickness)},
                         {"N", n(op.N)},
                         {"Vf", n(op.Vf)},
                         {"Vp", n(op.Vp)}}) +
                 QLatin1Char('\n');
        }
    }
    return o;
}

QString machine()
{
    const Magasin& m = MagasinCourant();
    QString o = QStringLiteral("Magasin\n");
    o += QStringLiteral("  ") +
         champs({{"name", t(m.Nom)},
                 {"description", t(m.Description)},
                 {"number", e(m.Numero)},
                 {"places", e(m.NbPlace)},
                 {"addressmode", e(m.AddressMode)}}) +
         QLatin1Char('\n');
    o += QStringLiteral("  ") + champs({{"version", t(m.Version)}, {"date", t(m.Date)}, {"time", t(m.Time)}}) +
         QLatin1Char('\n');
    o += QStringLiteral("  pockets ") + e(m.NbPoche) + QLatin1Char('\n');
    // Bounded by the stored count and by the array. With NbPoche 5 and three pockets held, the
    // line above says 5 and three pocket lines follow.
    for (int i = 1; i <= m.NbPoche && i <= m.Poches.count(); ++i) {
        const Tset& p = m.Poches[i];
        // The index is the place in the list and "number" the pocket's own number, so the first
        // pocket may well show number=12.
        o += QStringLiteral("  pocket ") + e(i) + QLatin1Char(' ') +
             champs({{"number", e(p.Number)},
                     {"property", t(p.Property)},
                     {"ident", t(p.Ident)},
                     {"folder", t(p.Folder)},
                     {"name", t(p.Name)},
                     {"path", t(p.FullPath)},
                     {"match", e(p.Correspondance)},
                     {"address", e(p.Adresse)}}) +
             QLatin1Char('\n');
    }
    return o;
}

// Must run after readNcjob, because the three parts read the state which that call filled.
QString suite()
{
    return gamme() + machine() + QStringLiteral("toolset ") + QString::number(toolset) + QLatin1Char('\n');
}

// Registers the read function together with the text that follows the library dump.
const tltool::Reader reader("ncjob", readNcjob, suite);

} // namespace
