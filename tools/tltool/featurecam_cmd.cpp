// tltool read featurecam-tdb FILE and tltool read featurecam-xml FILE: a
// FeatureCAM tool-crib export (text or XML) read into an empty library as the
// Import menu reads it, then dumped.

#include "tltool.h"

#include "formats/tables/lecture_featurecam.h"
#include "model/library.h"

namespace {

int readTdb(const QString& file)
{
    tltool::startLibrary();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_FEATURECAM::Lecture_FeatureCAM_TDB(file);
    tltool::Boites_Lecture().fin();
    return r;
}

int readXml(const QString& file)
{
    tltool::startLibrary();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_FEATURECAM_XML::Lecture_FeatureCAM_XML(file);
    tltool::Boites_Lecture().fin();
    return r;
}

// The read's boxes (values left out) after the dump.
const tltool::Reader tdb("featurecam-tdb", readTdb, [] { return tltool::Boites_Lecture().texte(); });
const tltool::Reader xml("featurecam-xml", readXml, [] { return tltool::Boites_Lecture().texte(); });

} // namespace
