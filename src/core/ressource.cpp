#include "core/ressource.h"

namespace Ressource {

QString MyLoadResString(int number)
{
    Q_UNUSED(number);
    return QString();
}

} // namespace Ressource
