#include "core/userinterface.h"

#include <cstdio>

namespace ui {

namespace {
HeadlessUserInterface& headless()
{
    static HeadlessUserInterface h;
    return h;
}
UserInterface* installed = nullptr;
bool abortFlag = false;
} // namespace

UserInterface& current()
{
    return installed ? *installed : headless();
}

void install(UserInterface* implementation)
{
    installed = implementation;
}

bool abortRequested() { return abortFlag; }
void requestAbort() { abortFlag = true; }
void clearAbort() { abortFlag = false; }

Answer HeadlessUserInterface::messageBox(const QString& text, Buttons buttons, Icon, const QString& title)
{
    if (verbose)
        std::fprintf(stderr, "[%s] %s\n", qPrintable(title), qPrintable(text));
    switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel: return Answer::Ok;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
    case Buttons::YesNoCancel:
    case Buttons::YesNo: return Answer::Yes;
    case Buttons::RetryCancel: return Answer::Retry;
    }
    return Answer::Ok;
}

bool HeadlessUserInterface::inputBox(const QString&, const QString&, QString&)
{
    return false;
}

void HeadlessUserInterface::setStatus(int panel, const QString& text)
{
    if (verbose && panel == 2 && !text.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace ui
