#pragma once
// The WorkNC cutter file (".ctx") of one cutter, as the cutter-file reader
// reads it back: UTF-8, CR LF, one element per line.
//
//   <?xml version="1.0" encoding="UTF-8" standalone="yes"?>
//   <HolderInfo version="1.3.0">
//       <Cutters>
//           <Cutter cuttingEdges="2" type="BallCutter" id="abc">
//               <CutterShape>
//                   <BallCutter cutterLength="20">
//                       <StraightShank length="40" topRadius="5" />
//                   </BallCutter>
//               </CutterShape>
//               <Attributes>
//                   <Attribute name="Name">Boule D10</Attribute>
//               </Attributes>
//               <ProfileCurve p="0 -5"> <LineTo .../> <ArcTo .../> </ProfileCurve>
//           </Cutter>
//       </Cutters>
//   </HolderInfo>
//
// The shape element and the lowering of the profile heights follow the
// cutter's type; numbers are written as the shortest text of their single or
// double value. The writers work on a copy: the cutter given never changes.

#include "model/cutter.h"

#include <QByteArray>
#include <QString>

namespace textlines {
class LineWriter;
}

namespace ECRITURE_WORKNC {

// The file's bytes for the cutter. `nom` is the Name written (the cutter's
// Ident when empty); `longueurHaut` and `angleCone` the top length and taper
// angle of a tapered ENDCUTTER or SPHERECUTTER body (0 otherwise). False,
// with nothing to write, for a type the format has no shape for ("WNC CTX: "
// and text 4200 logged) or when the file cannot be made ("Erreur sur
// ecriture fichier WNC CTX:" and `chemin` logged), e.g. a profile arc
// without its end point. The Version_WNC setting decides the shank length.
bool Texte_CTX(const QString& chemin, const Cutter& outil, const QString& nom, float longueurHaut, float angleCone,
               QByteArray& octets);

// Writes the file whole (nothing when Texte_CTX gives nothing or the write
// fails, which is logged too). True when written.
bool Ecrire_CTX(const QString& chemin, const Cutter& outil, const QString& nom, float longueurHaut, float angleCone);

// The shank line of the shape element (indent 20): a straight shank, or a
// tapered one for a head wider than the shank or a tapered body. A failure
// logs "Erreur sur ecriture fichier WNC CTX Shank:" and the cutter's Ident
// and writes no line.
void Ecrire_Queue_CTX(textlines::LineWriter& fichier, const Cutter& outil, float longueurHaut, float angleCone);

// The type the cutter-file reader gives back from the shape element written
// (WorkNC has one shape for several types: a flat end mill, a 7-parameter
// cutter ... are all FlatCutter); empty for a type without shape.
QString Type_Relu_CTX(const Cutter& outil);

// The diameter of the shank as written for the types whose straight shank
// is worked out from their diameters (a tap's or a reamer's 0.1 mm under its
// cutting diameter); the cutter's own shank diameter for the others.
float Diametre_Queue_CTX(const Cutter& outil);

// A text as an element's content on one line: "&", "<", ">" and '"' as hex
// character references (which the reader decodes), line breaks as blanks.
QString Texte_Element_CTX(const QString& texte);

} // namespace ECRITURE_WORKNC
