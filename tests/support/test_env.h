#pragma once
// Every test process runs with its own program folder and registry file in a
// temporary folder, so nothing of the user's is read or written.

#include <QString>

namespace testenv {

// The temporary program folder of this process (TALLEMO_HOME).
QString home();
// A fresh empty folder below home() for one test.
QString freshDir(const QString& name);
// Path of a fixture file: tests/fixtures/<rel>.
QString fixture(const QString& rel);
// Path below the source tree.
QString sourcePath(const QString& rel);
// Sets TALLEMO_HOME/TALLEMO_REGISTRY and prepares the folder (called by the test mains).
void setUp();
// Reads a whole file (empty when missing).
QByteArray readAll(const QString& path);
// Writes a whole file; false on failure.
bool writeAll(const QString& path, const QByteArray& bytes);
// Writes dir/name from text whose lines end with "\n", turned into CR LF as
// the exporting programs write them; returns the path (empty on failure).
QString writeCrLf(const QString& dir, const QString& name, const QByteArray& text);

// Whether this build carries the address sanitizer (tools/sanitize.sh).
bool sanitizerAdresses();
// Called first by a test that makes an allocation fail, with more than any
// memory. The address sanitizer ends the process on an allocation it cannot
// make unless it is told to give null (the failure the program then meets
// and handles): in the sanitizer build, a test process not told so runs the
// current test again in a process of this test program that is, reports
// its result and answers false (the caller returns). True: the test goes on
// in this process.
bool allocationsRefusables();

} // namespace testenv
