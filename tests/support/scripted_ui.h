#pragma once
// A user interface for tests: records everything shown and answers from a
// script. Installed for the lifetime of the object.

#include <QList>
#include <functional>
#include <QString>
#include <QStringList>

#include "core/userinterface.h"

class ScriptedUi : public ui::UserInterface {
public:
    struct Box {
        QString text;
        ui::Buttons buttons;
        ui::Icon icon;
        QString title;
    };

    ScriptedUi() { ui::install(this); }
    ~ScriptedUi() override { ui::install(nullptr); }

    // Scripts, consumed in order; when empty, a message box answers its first
    // button, an input box is cancelled and a dialog returns "".
    QList<ui::Answer> answers;
    QStringList inputs;      // answers to input boxes
    QStringList fileNames;   // answers to open/save dialogs and folder browsers
    QList<int> filterIndexes; // the filter each save dialog is left on (none: as it was shown)

    // Records.
    QList<Box> boxes;
    QStringList prompts;
    QStringList status1, status2; // every text set on each panel
    int eventRuns = 0;
    int treeRebuilds = 0;
    QString captionText;

    ui::Answer messageBox(const QString& text, ui::Buttons buttons, ui::Icon icon, const QString& title) override;
    bool inputBox(const QString& prompt, const QString& title, QString& value) override;
    QString openFileName(const ui::FileRequest& r) override;
    QStringList openFileNames(const ui::FileRequest& r) override;
    QString saveFileName(const ui::FileRequest& r) override;
    QString folderName(const QString& title, const QString& directory) override;
    void setStatus(int panel, const QString& text) override;
    void letEventsRun() override { ++eventRuns; }
    void setCaption(const QString& c) override { captionText = c; }
    QString caption() const override { return captionText; }
    // Runs at each rebuild asked (a test's stand-in for the tree's work).
    std::function<void()> onTreeRebuild;
    void requestTreeRebuild() override
    {
        ++treeRebuilds;
        if (onTreeRebuild)
            onTreeRebuild();
    }

    // The last text shown on the message panel ("" when none).
    QString lastStatus() const { return status2.isEmpty() ? QString() : status2.last(); }
    QList<ui::FileRequest> fileRequests;
};
