#pragma once
// The double click on a node of the library tree. It works on the tree's
// selected node, which the press before it selected and showed.
//
// By the setting ActionDblClic: 0 writes the element into a file of its own
// (a component or cutter as TXF with the file header; an assembly as its XML
// documentation, rendered to HTML and shown in the document viewer), 1 starts
// editing an assembly (a new one around a component or cutter, in that
// element's folder, provisional until changed; an assembly is opened in the
// assembly pane). A pocket is selected and shown. The root, a group or a
// folder opens the File menu at the mouse. Every double click ends with the
// selection shown again and the 3D view fitted at its default scale.
//
// A writer's status other than success is shown by MenuExport's result
// message, so that a failed write is never silent.

class TALLEMO_FRM;

namespace DoubleClicArbre {

// The handler: the tree's selected node, the setting ActionDblClic.
void TreeViewTOOL_DblClick(TALLEMO_FRM& f);

// Connects the library tree's double click (left button) to the handler.
void Connecter(TALLEMO_FRM& f);

} // namespace DoubleClicArbre
