#include "model/toolliste.h"

#include <utility>

int ToolListe::addCutter(const Cutter& c)
{
    const int i = Cutters.append(c);
    NB_Tool = Cutters.count();
    return i;
}

int ToolListe::addListedCutter(const Cutter& c)
{
    const int i = addCutter(c);
    Tool_Ind.append(i);
    NB_Tool_Ind = Tool_Ind.count();
    return i;
}

int ToolListe::addHolder(const Holder& h)
{
    const int i = Holders.append(h);
    NB_Comp = Holders.count();
    return i;
}

int ToolListe::addListedHolder(const Holder& h)
{
    const int i = addHolder(h);
    Comp_Ind.append(i);
    NB_Comp_Ind = Comp_Ind.count();
    return i;
}

int ToolListe::addTool(const Tool& t)
{
    const int i = Tools.append(t);
    NB_Assm = Tools.count();
    return i;
}

int ToolListe::addCutter(Cutter&& c)
{
    const int i = Cutters.append(std::move(c));
    NB_Tool = Cutters.count();
    return i;
}

int ToolListe::addListedCutter(Cutter&& c)
{
    const int i = addCutter(std::move(c));
    Tool_Ind.append(i);
    NB_Tool_Ind = Tool_Ind.count();
    return i;
}

int ToolListe::addHolder(Holder&& h)
{
    const int i = Holders.append(std::move(h));
    NB_Comp = Holders.count();
    return i;
}

int ToolListe::addListedHolder(Holder&& h)
{
    const int i = addHolder(std::move(h));
    Comp_Ind.append(i);
    NB_Comp_Ind = Comp_Ind.count();
    return i;
}

int ToolListe::addTool(Tool&& t)
{
    const int i = Tools.append(std::move(t));
    NB_Assm = Tools.count();
    return i;
}

int ToolListe::addTset(const Tset& t)
{
    const int i = Tsets.append(t);
    NB_Tset = Tsets.count();
    return i;
}

int ToolListe::cutterAtPosition(int n) const
{
    if (!Tool_Ind.valid(n)) return 0;
    const int i = Tool_Ind[n];
    return Cutters.valid(i) ? i : 0;
}

int ToolListe::holderAtPosition(int n) const
{
    if (!Comp_Ind.valid(n)) return 0;
    const int i = Comp_Ind[n];
    return Holders.valid(i) ? i : 0;
}

void ToolListe::viderElements()
{
    Cutters.clear();
    Holders.clear();
    Tools.clear();
    Tsets.clear();
    Tool_Ind.clear();
    Comp_Ind.clear();
    syncCounts();
}

void ToolListe::syncCounts()
{
    NB_Tool = Cutters.count();
    NB_Comp = Holders.count();
    NB_Assm = Tools.count();
    NB_Tool_Ind = Tool_Ind.count();
    NB_Comp_Ind = Comp_Ind.count();
    NB_Tset = Tsets.count();
}
