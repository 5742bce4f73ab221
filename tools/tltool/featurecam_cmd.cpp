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
    return LECTURE_FEATURECAM::Lecture_FeatureCAM_TDB(file);
}

int readXml(const QString& file)
{
    tltool::startLibrary();
    return LECTURE_FEATURECAM_XML::Lecture_FeatureCAM_XML(file);
}

const tltool::Reader tdb("featurecam-tdb", readTdb);
const tltool::Reader xml("featurecam-xml", readXml);

} // namespace
