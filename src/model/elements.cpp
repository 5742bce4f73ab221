#include "model/elements.h"

#include "core/ressource.h"
#include "model/aa_module_conversion_vocabulary.h"

namespace model {

QString folderOfKey(const QString& key)
{
    if (key == QLatin1String("LIB")) return QString();
    if (key.startsWith(QLatin1String("LIB/"))) return key.mid(4);
    return key;
}

Cutter newCutter(const QString& selectedFolderKey)
{
    Cutter c;
    c.NumType = 1;
    c.Type = QStringLiteral("SPHERECUTTER");
    c.Ident = Ressource::MyLoadResString(1640);
    c.Unit = QStringLiteral("MM");
    c.RotDir = QStringLiteral("R");
    c.Diameter = 10;
    c.ShankDiam = 10;
    c.Length = 30;
    c.SettingLen = 35;
    c.CutEdgeLen = 30;
    c.UseableLen = 30;
    c.TotalLen = 80;
    c.EdgeNr = 2;
    c.PlungeAng = 90;
    c.OrigineFolder = folderOfKey(selectedFolderKey);
    return c;
}

Holder newHolder(const QString& selectedFolderKey)
{
    Holder h;
    h.NumTyp = 1;
    h.Type = QStringLiteral("BASICHOLDER");
    h.Ident = Ressource::MyLoadResString(1641);
    h.Unit = QStringLiteral("MM");
    h.Length = 100;
    h.CpUp.Type = QStringLiteral("FORM");
    h.CpUp.Name = QStringLiteral("HSK63");
    h.CpUp.Diam = 63;
    h.CpDn.Type = QStringLiteral("CLAMP");
    h.CpDn.Name = QStringLiteral("Ø01-Ø20");
    h.CpDn.Diam = 40;
    h.CpDn.MinDiam = 1;
    h.CpDn.MaxDiam = 20;
    h.OrigineFolder = folderOfKey(selectedFolderKey);
    return h;
}

Tool newTool(const QString& selectedFolderKey)
{
    Tool t;
    t.Ident = Ressource::MyLoadResString(1642);
    t.OrigineFolder = folderOfKey(selectedFolderKey);
    return t;
}

int addPrivateCutter(ToolListe& lib, Cutter c)
{
    c.AssemblyOnly = 1;
    return lib.addCutter(c);
}

int addPrivateHolder(ToolListe& lib, Holder h)
{
    h.AssemblyOnly = 1;
    return lib.addHolder(h);
}

namespace {
struct Prefix {
    TreeKind kind;
    const char* text;
};
constexpr Prefix prefixes[] = {
    {TreeKind::Cutter, "Outil_"},
    {TreeKind::Component, "Comp_"},
    {TreeKind::Assembly, "Assm_"},
    {TreeKind::Pocket, "Tset_"},
};
} // namespace

QString treeKey(TreeKind kind, int n)
{
    for (const Prefix& p : prefixes)
        if (p.kind == kind) return QLatin1String(p.text) + QString::number(n);
    return QString();
}

TreeKeyRef parseTreeKey(const QString& key)
{
    for (const Prefix& p : prefixes) {
        const QLatin1String prefix(p.text);
        if (!key.startsWith(prefix)) continue;
        const QString digits = key.mid(prefix.size());
        if (digits.isEmpty()) return {};
        for (QChar ch : digits)
            if (!ch.isDigit() || ch.unicode() > '9') return {};
        bool ok = false;
        const int n = digits.toInt(&ok);
        if (!ok) return {};
        return {p.kind, n};
    }
    return {};
}

int elementIndex(const ToolListe& lib, const QString& key)
{
    const TreeKeyRef r = parseTreeKey(key);
    switch (r.kind) {
    case TreeKind::Cutter: return lib.cutterAtPosition(r.n);
    case TreeKind::Component: return lib.holderAtPosition(r.n);
    case TreeKind::Assembly: return lib.Tools.valid(r.n) ? r.n : 0;
    case TreeKind::Pocket: return lib.Tsets.valid(r.n) ? r.n : 0;
    case TreeKind::None: break;
    }
    return 0;
}

} // namespace model
