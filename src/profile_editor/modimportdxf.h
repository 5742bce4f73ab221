#pragma once
// DXF text codes, line types and file path parts.

#include <QString>

namespace modImportDXF {

// "%%C", "A1;" and "\U+2205" become the diameter sign, "%%P" the plus-minus
// sign, "%%D" the degree sign; then everything up to the first ";" and from
// the first "}" on is dropped.
QString DecodeDXFText(const QString& text);
// The text of an MTEXT: its format codes (\A1;, \H2.5;, \Farial|b0;, {},
// \L, \O, ...) dropped, \P a line break, \S1^2; the fraction 1/2, \~ a
// blank, \\ a backslash, and the sign codes as DecodeDXFText; the text
// itself kept whole.
QString DecodeMText(const QString& text);
// CONTINUOUS 0, DASHED 1, DOT 2, DASHDOT and CENTER 3, DASHDOTDOT 4,
// HIDDEN 5, SOLID 6, anything else 0 (any case).
int LineTypeStyle(const QString& name);
// Part 0 the drive ("C:", empty on POSIX paths), 1 the folder with its
// separators, 2 the file name before its first dot, 3 the extension from the
// first dot to the second. "/" and "\" both separate folders. Another part
// number throws vb::RuntimeError (error 1).
QString GetPathPart(const QString& path, int part);

} // namespace modImportDXF
