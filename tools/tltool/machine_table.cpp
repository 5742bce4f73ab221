/*
 * Builds the text form of the current magazine, one name=value line per field. The magazine's own
 * fields come first, indented by two spaces, then a numbered block for each pocket, indented by
 * four. Values are escaped on the way, so a line break inside one cannot split its line.
 */
#include "machine_table.h"

#include "model/magasin.h"

namespace tltool {

namespace {

QString echappe(QString t)
{
    // Backslashes go first, so those added for \r and \n are not doubled.
    t.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    t.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    t.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return t;
}

} // namespace

QString machineTable()
{
    const Magasin& m = MagasinCourant();
    QString o = QStringLiteral("Magasin\n");
    auto f = [&o](const char* nom, const QString& v) { o += QStringLiteral("  ") + QLatin1String(nom) + QLatin1Char('=') + echappe(v) + QLatin1Char('\n'); };
    auto n = [&f](const char* nom, int v) { f(nom, QString::number(v)); };
    f("Nom", m.Nom);
    f("Version", m.Version);
    f("Date", m.Date);
    f("Time", m.Time);
    f("Description", m.Description);
    n("Numero", m.Numero);
    n("NbPlace", m.NbPlace);
    n("AddressMode", m.AddressMode);
    n("NbPoche", m.NbPoche);
    // Bounded by both the stated count and the array: with NbPoche 5 and a count of 3, three
    // pockets follow an NbPoche=5 line.
    for (int i = 1; i <= m.NbPoche && i <= m.Poches.count(); ++i) {
        const Tset& t = m.Poches[i];
        o += QStringLiteral("  Poche ") + QString::number(i) + QLatin1Char('\n');
        auto g = [&o](const char* nom, const QString& v) { o += QStringLiteral("    ") + QLatin1String(nom) + QLatin1Char('=') + echappe(v) + QLatin1Char('\n'); };
        g("Property", t.Property);
        g("Number", QString::number(t.Number));
        g("Ident", t.Ident);
        g("Folder", t.Folder);
        g("Name", t.Name);
        g("FullPath", t.FullPath);
        g("Correspondance", QString::number(t.Correspondance));
        g("TypeAssembly", QString::number(t.TypeAssembly));
        g("Adresse", QString::number(t.Adresse));
    }
    return o;
}

} // namespace tltool
