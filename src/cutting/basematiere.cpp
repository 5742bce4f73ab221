/*
 * Keeps lists of the material dictionary in step with their counts, and owns the shared instance
 * and its load flag. Appends realign a list on its count first, while checked reads throw rather
 * than hand out slot 0. The two accessors return references to function statics, so callers change
 * shared state.
 */
#include "cutting/basematiere.h"

namespace {

template <class T>
int appendCounted(int& count, QList<T>& list, const T& entry)
{
    // Drops entries beyond the count, or fills a short list with empty ones: with count 2 the size
    // becomes 3, so the entry lands at position 3.
    list.resize(count + 1);
    list.append(entry);
    return ++count;
}

template <class T>
T& checkedAt(int count, QList<T>& list, int position)
{
    // The size test covers a count set higher than its list reaches, as both are public fields.
    if (position < 1 || position > count || position >= list.size())
        throw vb::RuntimeError(vb::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return list[position];
}

} // namespace

int GroupeMatiere::add(const EntreeBase& classification)
{
    return appendCounted(Nb, Classification, classification);
}

int MatiereUsinee::addPoint(const PointVcFz& point)
{
    return appendCounted(NbPoint, Point, point);
}

int MatiereUsinee::addTraduction(const QString& alias)
{
    Traduction.resize(NbTraduction + 1);
    Traduction.append(alias);
    return ++NbTraduction;
}

int BaseMatiere::addMatiereOutil(const MatiereOutil& m)
{
    return appendCounted(NbMatiereOutil, MatieresOutil, m);
}

int BaseMatiere::addMatiereUsinee(const MatiereUsinee& m)
{
    return appendCounted(NbMatiereUsinee, MatieresUsinees, m);
}

MatiereOutil& BaseMatiere::matiereOutil(int position)
{
    return checkedAt(NbMatiereOutil, MatieresOutil, position);
}

MatiereUsinee& BaseMatiere::matiereUsinee(int position)
{
    return checkedAt(NbMatiereUsinee, MatieresUsinees, position);
}

void BaseMatiere::clear()
{
    *this = BaseMatiere{};
}

BaseMatiere& DataBaseMat()
{
    static BaseMatiere base;
    return base;
}

int& BaseMatiereChargee()
{
    static int loaded = 0;
    return loaded;
}

void resetDataBaseMat()
{
    DataBaseMat().clear();
    BaseMatiereChargee() = 0;
}

bool Meme_Dictionnaire(const BaseMatiere& a, const BaseMatiere& b)
{
    // Order matters: the same entries at other positions compare unequal.
    return a.Groupes == b.Groupes && a.Operations == b.Operations && a.Utilisations == b.Utilisations &&
           a.NbMatiereOutil == b.NbMatiereOutil && a.MatieresOutil == b.MatieresOutil &&
           a.NbMatiereUsinee == b.NbMatiereUsinee && a.MatieresUsinees == b.MatieresUsinees;
}
