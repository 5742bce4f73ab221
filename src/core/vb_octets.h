#pragma once
// Val on the bytes of a Windows-1252 line (one character a byte), read in
// place: the value is that of vb::Val on the decoded text. For readers that
// take numbers straight from a file's bytes.

#include <QByteArrayView>

namespace vb {

double Val_Octets(QByteArrayView octets);

} // namespace vb
