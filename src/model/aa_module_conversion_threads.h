#pragma once
// Standard screw threads: a thread named from its nominal diameter and pitch,
// and the designation, core diameter and pitch of a standard at a diameter.
// Readers use them to complete taps and thread cutters whose files say too
// little. Inch sizes are keyed in millimetres to three decimals; keys and
// pitches are compared as Single, exactly.

#include <QString>
#include <vector>

namespace AA_Module_Conversion {

enum class ThreadFamily { MetricCoarse, MetricFine, UNC, UNF, UNEF, BSW, BSF, G, Rp, NPT, NPTF };

struct ThreadRow {
    ThreadFamily family;
    float diameter;         // nominal diameter (taper pipe threads: their own key)
    float pitch;            // mm
    const char* designation;
    float tapDrill;         // also the core diameter of the second look-up
};

// The rows Designation_Filetage searches, in search order (BSW after UNC).
const std::vector<ThreadRow>& threadDesignationTable();
// The Rp rows (parallel internal pipe threads), which only the standard look-up gives.
const std::vector<ThreadRow>& threadRpTable();
// The self-locking metric sizes of the "LK" standard.
const std::vector<float>& threadLkSizes();

constexpr float ThreadTaperAngle = 3.566f;

// The designation of the thread of that diameter and pitch, or the empty text
// when none fits. On a fitting row tapDrill is set (and angle for taper pipe
// threads); otherwise both keep their values. A diameter no row has is
// reported on the status line.
QString Designation_Filetage(float diameter, float pitch, float& tapDrill, float& angle);

// The designation, core diameter and pitch of the standard `code` at that
// nominal diameter. For "LK", "NPT" and "NPTF" the designation is a record
// text that holds the values, and core and pitch keep theirs. An unknown code
// sets nothing; a known code without that diameter gives a "?" designation.
void Caracteristiques_Filetage(float diameter, const QString& code, QString& designation, float& core,
                               float& pitch);

} // namespace AA_Module_Conversion
