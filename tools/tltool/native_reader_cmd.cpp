// tltool read native FILE: loads a native library file into the emptied
// library (empty-first, no source text) and dumps it; also the reader behind
// "tltool write FORMAT IN.xml OUT" and "tltool dump IN.xml".

#include "tltool.h"

#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"

namespace {

int readNative(const QString& file)
{
    model::reset();
    return LECTURE_XML::Lecture_Librairie_XML(file, 1, QString());
}

const tltool::Reader reader("native", readNative);

} // namespace
