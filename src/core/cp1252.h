#pragma once
// Windows-1252, the encoding of the program's own files unless a format says
// UTF-8. The five unassigned bytes (81 8D 8F 90 9D) map to the C1 controls of
// the same value, so every byte survives a decode/encode round trip.

#include <QByteArray>
#include <QString>

namespace Cp1252 {

QString decode(const QByteArray& bytes);
QString decode(const char* data, qsizetype size);
// Characters outside Windows-1252 become "?".
QByteArray encode(const QString& text);
// The character of one byte, and the byte of one character (-1 when none).
char16_t toUnicode(unsigned char byte);
int fromUnicode(char16_t ch);

} // namespace Cp1252
