#include "model/elements.h"

#include "core/ressource.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/fonction_gestion_bibliotheque_elements.h"

namespace model {

QString folderOfKey(const QString& key)
{
    if (key == QLatin1String("LIB")) return QString();
    if (key.startsWith(QLatin1String("LIB/"))) return key.mid(4);
    return key;
}

Cutter newCutter(const QString& selectedFolderKey)
{
    Cutter c = Fonction_Gestion_Bibliotheque::Outil_Par_Defaut();
    c.OrigineFolder = folderOfKey(selectedFolderKey);
    return c;
}

Holder newHolder(const QString& selectedFolderKey)
{
    Holder h = Fonction_Gestion_Bibliotheque::Composant_Par_Defaut();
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
