/*
 * Overwrites in place the fields of a coupling that a plug defines, turning the numeric kind into
 * its keyword.
 */
#include "model/affecter_definition_plug.h"

void Affecter_Definition_Plug(Coupling& c, const Plug& p)
{
    c.Name = p.Name;
    switch (p.Kind) {
    case 1: c.Type = QStringLiteral("FORM"); break;
    case 2: c.Type = QStringLiteral("CLAMP"); break;
    case 3: c.Type = QStringLiteral("COMBI"); break;
    case 4: c.Type = QStringLiteral("ENUM"); break;
    default: c.Type.clear(); break;
    }
    // For other kinds the size list and its count keep their earlier values. A plug announcing 5
    // sizes but holding 3 gives 3.
    if (p.Kind == 4) {
        // Only the sizes the plug really holds are copied, whatever its count says.
        const int n = qMax(0, qMin(p.NbValue, p.Values.count()));
        c.ListDiam.clear();
        c.ListDiam.resize(n);
        for (int i = 1; i <= n; ++i)
            c.ListDiam[i] = static_cast<float>(p.Values[i]);
        c.NbDiam = static_cast<float>(n);
    }
    c.Diam = static_cast<float>(p.Value);
    c.MinDiam = static_cast<float>(p.Min);
    c.MaxDiam = static_cast<float>(p.Max);
}
