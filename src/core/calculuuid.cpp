#include "core/calculuuid.h"

#include <QUuid>

namespace CalculUUID {

QString Nouveau_UUID()
{
    QString t = QUuid::createUuid().toString(QUuid::WithBraces).toLower();
    t.replace(QLatin1Char('{'), QLatin1Char('"'));
    t.replace(QLatin1Char('}'), QLatin1Char('"'));
    return t;
}

} // namespace CalculUUID
