#pragma once
// What the checked save routine could not write, for the box of the command
// that wrote (an export, a save).
//
// A writer that looks at its own lines (the line writer of the library
// files) refuses a number that is not finite before its bytes reach the
// checked save routine. It notes its refusal here, named with the file and
// the line, so that the box says it as it says the routine's own
// (textlines::takeRefusedNumber, which also forgets the failure below).

#include <QString>
#include <QStringList>

namespace textlines {

void noteRefusedNumber(const QString& message);

// The last save of this thread that the system refused (a full or read-only
// disk, a folder that may not be written in), then empty: the file and the
// reason in the interface language. The checked save notes it; the old file
// is kept.
QString takeWriteFailure();
// The files this thread's checked saves put in place while an export's
// writer ran: how many, and the first of them. An export whose write fails
// part-way names them, so that the user knows which new files its folder
// now holds beside the old ones. Recording starts afresh with each writer
// and stops when it returns; forget() drops what was recorded.
void startRecordingFilesWritten();
void stopRecordingFilesWritten();
void forgetFilesWritten();
int filesWrittenCount();
QStringList firstFilesWritten();
constexpr int FirstFilesWrittenMax = 10;
// A file put in place by the caller itself (a copy renamed over its
// target), listed as the checked saves list theirs.
void noteFileWritten(const QString& path);
// While one lives, this thread's checked saves write a temporary copy that
// the caller puts in place later (several files that go in place together):
// a failure is named with `target`, the file the user knows, and the copy,
// which is gone if the set fails, is not listed as written.
class SavingFor {
public:
    explicit SavingFor(const QString& target);
    ~SavingFor();
    SavingFor(const SavingFor&) = delete;
    SavingFor& operator=(const SavingFor&) = delete;

private:
    QString previous_;
    bool had_ = false;
};
// A reason the system gave ("No space left on device", or Qt's text that
// holds it) in the interface language when it is a usual one; the text as
// it is otherwise.
QString raisonEnClair(const QString& raison);

} // namespace textlines
