#include "model/fonction_gestion_bibliotheque.h"

#include "core/userinterface.h"
#include "core/vb.h"
#include "model/assemblage.h"
#include "model/library.h"

namespace Fonction_Gestion_Bibliotheque {

namespace {

QString uniteBasculee(const QString& unite)
{
    return unite == QLatin1String("MM") ? QStringLiteral("IN") : QStringLiteral("MM");
}

} // namespace

int Change_Unité_Element(int genre, int n)
{
    if (n <= 0)
        return 0;
    try {
        ToolListe& lib = model::library();
        switch (genre) {
        case 1: {
            const int i = lib.Comp_Ind[n];
            if (!lib.Holders.valid(i))
                vb::Raise(vb::SubscriptOutOfRange);
            Holder& h = lib.Holders[i];
            h.Unit = uniteBasculee(h.Unit);
            break;
        }
        case 2: {
            const int i = lib.Tool_Ind[n];
            if (!lib.Cutters.valid(i))
                vb::Raise(vb::SubscriptOutOfRange);
            Cutter& c = lib.Cutters[i];
            c.Unit = uniteBasculee(c.Unit);
            break;
        }
        case 3: {
            Tool& t = lib.Tools[n];
            // The empty slot 0 is never an element's cutter.
            if (!lib.Cutters.valid(t.CutterIndex))
                vb::Raise(vb::SubscriptOutOfRange);
            Cutter& c = lib.Cutters[t.CutterIndex];
            c.Unit = uniteBasculee(c.Unit);
            t.Unit = c.Unit;
            break;
        }
        default: return 0;
        }
        Assemblage::Signale_Modification();
        return 0;
    } catch (const vb::RuntimeError& e) {
        ui::msgBox(QStringLiteral("ERROR SubRoutine Change_Unité_Element in Module Fonction_Gestion_Assemblage  ") +
                   QString::number(e.number()) + QLatin1Char('-') + e.description());
        return e.number();
    }
}

} // namespace Fonction_Gestion_Bibliotheque
