#pragma once
// The library's magazine seen from the library: validating every pocket
// against the elements, showing only what the magazine holds, and copying a
// pocket's values back into its element.

#include <QString>
#include <QStringList>

namespace Assemblage {

// Links every pocket to its element (see ValideExistanceTset), marks the
// pockets whose element is missing and gives a repeated ident the suffix
// "_1"; then shows text 3776 with the count of invalid entries. Returns that
// count, 0 after a failure (reported on the status line).
int ValideTset();

// Hides every element but the cutters and assemblies the pockets hold, and
// shows the library tree flat.
void ListerComposantSelonTset();

// Copies the pocket's values into the element: kind 1 a cutter, 2 an
// assembly (and its cutter); any other kind does nothing.
void UpdateToolInfos_from_Tset(int kind, int element, int pocket);

// The list is used from entry 1 (entry 0 stays empty). -1 for an empty text,
// 1 when the text is already listed, 0 when it was added.
int Ajouter_Si_Absent(QStringList& list, const QString& text);

namespace detail {
// One pocket validated without catching failures (ValideExistanceTset's steps).
int validerPoche(int i);
} // namespace detail

} // namespace Assemblage
