#pragma once
// SolidCAM tool libraries (.tlv): an XML text read line by line, one tag per
// line once rewritten in memory, without an XML parser:
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <toolsitemsmanager version="2" istoolkit="1">
//    <components>
//     <comptool type="6" name="Mills">                       a folder (folders nest)
//      <comptool type="1" id="7" name="EM10" tooltype="1">   a cutter
//       <shape inchmode="0" numteeth="4" filename="sub\em10.stl">
//        <params> <d units="0" val="10"/> <cl units="0" val="20"/> ... </params>
//        <profile> <line x1="0" y1="0"/> <arc cx=".." cy=".." rad=".." sa=".." sweep=".."/> ... </profile>
//       </shape>
//       <cuttingconditionslist>
//        <cc name=".." operationtype="0"> <millingfeedspin inchmode="0">
//          <feeds normal="1000" z="300"/> <spins rate="8000" dir="0"/>
//        </millingfeedspin> <machinecoolant flood="1"/> </cc>
//       </cuttingconditionslist>
//       <mounting shank="1"> <mountingpos x="0" y="0" z="-10"/> </mounting>
//      </comptool>
//      <comptool type="2" name="ER32" tooltype="1"> ... </comptool>   a holder part
//     </comptool>
//    </components>
//   </toolsitemsmanager>
//
// Each tool becomes a listed cutter with its cutting-data sets, each holder
// part a listed component; no assembly is built. Profiles give the cutting
// and body contours (split at the cutting length), shank parameters a body
// contour when the file draws none, and STL models the meshes. Model paths
// are taken relative to the library's folder, in any case.

#include "model/records.h"

#include <QString>

namespace LECTURE_TLV_SOLIDCAM {

// Reads the file into the loaded library. 1 empty path or no such file; -1
// line 1 does not hold xml version="1.0"; 2 the root element says it is no
// tool library (istoolkit other than 1): the library is left as it was; 4 a
// fault (a number that does not fit) ended the reading: what was read stays
// and the fault is noted as a line left out; 0 otherwise. nouvelle empties
// the library first and names it after the file; origine becomes the
// OriginalFile of every element read. Every cutting-data set of the library
// is completed at the end. The file itself is never changed.
int Lecture_SolidCAM_TLV(const QString& chemin, bool nouvelle, const QString& origine);

// SolidCAM assembly files are offered and not read: always 5.
int Lecture_SolidCAM_TLS(const QString& chemin);

// A number field of the file being read, read whole: a text that is not
// wholly a number ("12mm", "1.#INF"), or that a Single cannot hold, gives 0
// (as an empty one does) and is named with the file, its line, the field and
// the text among the lines the read leaves out. Outside a read such a text
// gives 0 without a word.
double Nombre_Champ(const QString& texte, const QString& champ);

// A new cutter from the attributes of a tool element's line (ids, name,
// description, mass, tool type, inserts); what it does not know is logged.
Cutter Decode_Tool_SolidCam(const QString& ligne);
// A new component from the attributes of a holder part's line.
Holder Decode_Comp_SolidCam(const QString& ligne);

// The tool type code of a SolidCAM tool type number written as text ("15",
// "-16"); an unknown one is logged and gives -1 (a special cutter).
int Code_Type_Outil_TLV(const QString& texte);
// The component class of a SolidCAM holder type: "1" to "4" give 1 to 4;
// another text is logged and gives 1.
int Code_Type_Holder_TLV(const QString& texte);

// --- Shapes ------------------------------------------------------------------

// The attributes of a shape element on the cutter (units, teeth, roughing,
// thread data) and its model: a relative model path is looked for from
// dossier (the library's folder), "\" or "/" between levels, in any case;
// an STL file is read into the cutter's mesh, a STEP file is accepted and
// not read. 1, or 0 for a model of another extension (logged).
int Decode_shape_Tool_SolidCam(const QString& ligne, Cutter& outil, const QString& dossier);
// The same for a component; a model makes it a free 3D component.
int Decode_shape_comp_SolidCam(const QString& ligne, Holder& composant, const QString& dossier);

// --- Profile elements ----------------------------------------------------------
// X is the radius and Y the height; values as written, no unit factor.

// A line element with two attributes: its point (x1, y1), kind "C".
ProfilPoint Lire_Point_Ligne(const QString& ligne);
// A line element with four attributes: (x0, y0) and (x1, y1), kind "C".
void Lire_Segment_Ligne(const QString& ligne, ProfilPoint& debut, ProfilPoint& fin);
// A path element "path X Y A rx R rotation large side X Y": its start, its
// centre (kind "M") on the side the flag chooses, its end and its radius.
// False (nothing given) when it is not an arc.
bool Lire_Arc_Path(const QString& ligne, ProfilPoint& debut, ProfilPoint& centre, ProfilPoint& fin, float& rayon);
// An arc element (cx, cy, rad, sa, sweep; angles in radians, names in any
// case): start, centre (kind "M"), end and radius.
void Lire_Arc_Centre(const QString& ligne, ProfilPoint& debut, ProfilPoint& centre, ProfilPoint& fin, float& rayon);

// --- Contours of a cutter ---------------------------------------------------------

// The collected points split at the cutter's cutting length: the cutting
// contour closed to the axis where the cutting part ends, the body contour
// from (0, 0) with heights measured from there. With finProfil a cutting
// length of 0 gives the cutting contour all the points and leaves the body
// as it was. Fewer than four points are never split; a contour that starts
// above the cutting length goes whole to the body. No points: no change.
void Decoupe_Profil_Outil(Cutter& outil, const VBArray<ProfilPoint>& points, bool finProfil);

// The body contour from SolidCAM's shank parameters (shank angle in
// degrees, diameters, lengths; offset the height of its first points).
// Returns "".
QString Profil_Corps_Parametres(Cutter& outil, float sa, float d, float sd, float ad, float cl, float csl,
                                float ssl, float sl, float tl, float offset);

} // namespace LECTURE_TLV_SOLIDCAM
