#pragma once
// SolidCAM tool exports in XML, read into the loaded library without an XML
// parser, one tag per line:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <Results xmlns="...">
//     <couplings> <coupling type="collet"> <param name="class" value="ER32"/> ... </coupling> </couplings>
//     <holders> <holder name=".."> params, <svg> <line x1=".." y1=".." x2=".." y2=".."/> ... </g> </holder>
//     <tools> <tool name=".." type="milling" subtype="endmill">
//         <param name="total length" value="60"/> ...
//         <feedsandspins> <feedandspin> <param name="spindleSpeed" value=".."/> ... </feedandspin> </feedsandspins>
//         <svg> <g id="CUT"> lines and arcs </g> <g id="SHAFT"> ... </g> </svg>
//     </tool> </tools>
//     <ncTools> <ncTool name=".."> <components> <component type="holder" name=".."/> ...
//   </Results>
//
// The export writes the hyperMILL schema's collections, components,
// assemblies, couplings and turning items, which the hyperMILL reader's
// machine reads in this export's dialect: element names in any case,
// SolidCAM's parameter names (words with blanks) for tools, "feedandspin"
// cutting sets and an svg drawing whose x runs along the tool's axis and y
// is the radius. In a tool's drawing the group "CUT" is its cutting profile
// (heights from the tip, taken from the total length) and "SHAFT" its body
// (heights from the top of the cutting profile).

#include <QString>

namespace LECTURE_XML_SOLIDCAM {

// Reads the file into the loaded library. 1 empty path or no such file; -1
// line 1 does not hold xml version="1.0" (the library untouched); 4 a fault
// (a number that does not fit, an arc that is not one) ended the reading:
// what was read stays and the fault is noted as a line left out; 0 otherwise.
// nouvelle empties the library first and names it after the file; origine
// becomes the OriginalFile of every element read. Every cutting-data set of
// the library is completed at the end.
int Lecture_SolidCAM_XML(const QString& chemin, bool nouvelle, const QString& origine);

} // namespace LECTURE_XML_SOLIDCAM
