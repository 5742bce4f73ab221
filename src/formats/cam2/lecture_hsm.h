#pragma once
// HSM tool libraries (".hsmlib"): UTF-8 XML written one element per line,
// read without an XML parser and appended to the loaded library.
//
//   <?xml version="1.0" encoding="UTF-8" standalone="yes"?>
//   <tool-library>
//     <tool guid=".." type="flat end mill" unit="inches" version="..">
//       <description>..</description>  <manufacturer>..</manufacturer>  <product-id>..</product-id>
//       <coolant mode="flood"/>  <material name="carbide"/>
//       <nc number="12" .../>  <motion spindle-rpm="8000" .../>
//       <body diameter="0.5" flute-length=".." number-of-flutes="4" .../>
//       <shaft> <section diameter="10" length="20"/> ... </shaft>
//     </tool>
//   </tool-library>
//
// Each "tool" becomes one stand-alone cutter, its lengths brought to
// millimetres. Its coolant, tool material and spindle speed, when it gives
// one of them, become the cutter's cutting-data set, completed by the
// calculator. Elements and attributes the reader does not know are logged on
// the status line and the error log; a value that should be a number and is
// not reads 0 and is reported with its line when the reading ends.

#include <QString>

namespace LECTURE_HSM {

// 1 empty path or no such file, 4 line 1 is not an XML declaration (the
// library unchanged in both cases), 0 read.
int Lecture_HSMLIB(const QString& chemin);

} // namespace LECTURE_HSM
