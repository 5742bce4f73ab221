#pragma once
// Everything headless code does with the user goes through this interface:
// message boxes, questions, file and folder dialogs, the status line, letting
// events run, the Esc abort flag, the caption and the tree rebuild request.
// The main window installs a Qt implementation; tests install a scripted one;
// without either, a quiet headless implementation answers the default.

#include <QString>
#include <QStringList>

namespace ui {

// Values as the message box constants the procedures compare against.
enum class Buttons { Ok = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class Icon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class Answer { None = 0, Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct FileRequest {
    QString title;
    QString filter;      // "Label (*.xml)|*.xml|All (*.*)|*.*" or Qt form "Label (*.xml);;All (*)"
    QString directory;   // initial folder
    QString fileName;    // proposed name
    // The filter shown first, counted from 1 as the filter list reads (0 is
    // the first too); after a save dialog, the filter the user left it on.
    mutable int filterIndex = 0;
};

class UserInterface {
public:
    virtual ~UserInterface() = default;

    virtual Answer messageBox(const QString& text, Buttons buttons = Buttons::Ok,
                              Icon icon = Icon::None, const QString& title = QString()) = 0;
    // Returns false when the user cancelled; value holds the answer otherwise.
    virtual bool inputBox(const QString& prompt, const QString& title, QString& value) = 0;
    // Empty result: cancelled.
    virtual QString openFileName(const FileRequest& request) = 0;
    virtual QStringList openFileNames(const FileRequest& request) = 0;
    virtual QString saveFileName(const FileRequest& request) = 0;
    virtual QString folderName(const QString& title, const QString& directory) = 0;

    // Status bar: panel 1 shows the file being processed, panel 2 the message.
    virtual void setStatus(int panel, const QString& text) = 0;
    // Let paint events and the Esc key through; never user commands.
    virtual void letEventsRun() = 0;

    virtual void setCaption(const QString& caption) = 0;
    virtual QString caption() const = 0;
    // Rebuild the library tree from the model.
    virtual void requestTreeRebuild() = 0;
};

// The installed interface (never null; a headless one until something is installed).
UserInterface& current();
// Installs an interface; nullptr restores the headless one. The caller keeps ownership.
void install(UserInterface* implementation);

// Shorthands.
inline Answer msgBox(const QString& text, Buttons b = Buttons::Ok, Icon i = Icon::None,
                     const QString& title = QString())
{
    return current().messageBox(text, b, i, title);
}

// The Esc abort flag of long operations.
bool abortRequested();
void requestAbort();
// Called when each long operation starts.
void clearAbort();

// The headless implementation: answers the first button, remembers the caption,
// writes message boxes to standard error when verbose.
class HeadlessUserInterface : public UserInterface {
public:
    Answer messageBox(const QString& text, Buttons buttons, Icon icon, const QString& title) override;
    bool inputBox(const QString& prompt, const QString& title, QString& value) override;
    QString openFileName(const FileRequest&) override { return {}; }
    QStringList openFileNames(const FileRequest&) override { return {}; }
    QString saveFileName(const FileRequest&) override { return {}; }
    QString folderName(const QString&, const QString&) override { return {}; }
    void setStatus(int panel, const QString& text) override;
    void letEventsRun() override {}
    void setCaption(const QString& c) override { caption_ = c; }
    QString caption() const override { return caption_; }
    void requestTreeRebuild() override {}

    bool verbose = false;

private:
    QString caption_;
};

} // namespace ui
