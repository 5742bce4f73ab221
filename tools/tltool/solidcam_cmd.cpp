// tltool read solidcam-xml FILE and tltool read solidcam-csv FILE: a
// SolidCAM XML tool export or CSV tool table read into an empty library as
// the Import menu reads it, then dumped. The result is the reader's: 0 read,
// 1 missing file, -1 not of the format, 4 a fault ended the reading.

#include "tltool.h"

#include "formats/cam2/lecture_solidcam.h"
#include "formats/cam2/lecture_xml_solidcam.h"
#include "model/library.h"

namespace {

int readXml(const QString& file)
{
    tltool::startLibrary();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_XML_SOLIDCAM::Lecture_SolidCAM_XML(file, true, QString());
    tltool::Boites_Lecture().fin();
    return r;
}

int readCsv(const QString& file)
{
    tltool::startLibrary();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_SOLIDCAM::Lecture_SolidCAM_CSV(file);
    tltool::Boites_Lecture().fin();
    return r;
}

// The read's boxes (values left out) after the dump.
const tltool::Reader xml("solidcam-xml", readXml, [] { return tltool::Boites_Lecture().texte(); });
const tltool::Reader csv("solidcam-csv", readCsv, [] { return tltool::Boites_Lecture().texte(); });

} // namespace
