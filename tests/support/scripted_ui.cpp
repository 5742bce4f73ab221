#include "support/scripted_ui.h"

ui::Answer ScriptedUi::messageBox(const QString& text, ui::Buttons buttons, ui::Icon icon, const QString& title)
{
    boxes.append({text, buttons, icon, title});
    if (!answers.isEmpty())
        return answers.takeFirst();
    switch (buttons) {
    case ui::Buttons::Ok:
    case ui::Buttons::OkCancel: return ui::Answer::Ok;
    case ui::Buttons::AbortRetryIgnore: return ui::Answer::Abort;
    case ui::Buttons::YesNoCancel:
    case ui::Buttons::YesNo: return ui::Answer::Yes;
    case ui::Buttons::RetryCancel: return ui::Answer::Retry;
    }
    return ui::Answer::Ok;
}

bool ScriptedUi::inputBox(const QString& prompt, const QString&, QString& value)
{
    prompts.append(prompt);
    if (inputs.isEmpty())
        return false;
    value = inputs.takeFirst();
    return true;
}

QString ScriptedUi::openFileName(const ui::FileRequest& r)
{
    fileRequests.append(r);
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

QStringList ScriptedUi::openFileNames(const ui::FileRequest& r)
{
    fileRequests.append(r);
    QStringList out;
    if (!fileNames.isEmpty())
        out.append(fileNames.takeFirst());
    return out;
}

QString ScriptedUi::saveFileName(const ui::FileRequest& r)
{
    fileRequests.append(r);
    if (!filterIndexes.isEmpty())
        r.filterIndex = filterIndexes.takeFirst();
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

QString ScriptedUi::folderName(const QString&, const QString&)
{
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

void ScriptedUi::setStatus(int panel, const QString& text)
{
    (panel == 1 ? status1 : status2).append(text);
}
