#pragma once
// The WorkNC holder library (".hlx", version 1.3.0) of one component or of
// the component stack of one assembly, as the holder-library reader reads it
// back. UTF-8, CR LF, one element per line with fixed indents:
//
//   <?xml version="1.0" encoding="UTF-8" standalone="yes"?>
//   <HolderInfo version="1.3.0">
//       <Holders>
//           <Holder id="00000000-0000-0000-0000-000000000000" name="BT40 ER32">
//               ... Comment, one <Component idref> per stack position
//        </Holder>
//       </Holders>
//       <Components> one <Component> with its Name and Profile per position </Components>
//       <Connectors> each WorkNC connector once, with its outline </Connectors>
//   </HolderInfo>
//
// Ids are fixed texts: the holder's is all zeros, a component's ends with its
// position in the stack. Connector names and groups come from the connector
// table of Import_WNC.ini (Correspondance_Sortie). Names, remarks and
// connector texts are escaped so that any text reads back as it was.

#include "model/holder.h"
#include "model/toolliste.h"

#include <QByteArray>
#include <QString>

namespace ECRITURE_WORKNC {

// The file's bytes for one component (a holder of one component, both its
// connectors written, spindle side first). The connector table must be loaded.
QByteArray Texte_HLX_Composant(const Holder& composant);
// The file's bytes for the stack of an assembly of `lib` (tool side first).
// The holder is named after its one component when the stack has only that
// one and ExportStructHLDBase is on, else after the assembly; each connector
// is written the first time its WorkNC name appears.
QByteArray Texte_HLX_Assemblage(const ToolListe& lib, const Tool& assemblage);

// Load the connector table, then replace the file whole; false when it
// cannot be written (the old file stays).
bool Ecriture_HLX_Composant(const QString& chemin, const Holder& composant);
bool Ecriture_HLX_Assemblage(const QString& chemin, const Tool& assemblage);

} // namespace ECRITURE_WORKNC
