#pragma once
// What the start-up could not copy into the program folder
// (places::ensureProgramFolder), for the box that tells it.

#include <QString>

namespace places {

// The first file or folder that could not be made or copied, where it was
// to go, and the system's reason; an empty target when everything was
// copied by the last ensureProgramFolder.
struct CopyFailure {
    QString target;
    QString reason;
};
CopyFailure lastCopyFailure();

} // namespace places
