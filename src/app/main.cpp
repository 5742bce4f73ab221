#include "ui/main/application.h"
#include "ui/main/startup.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv)
{
#if defined(__GLIBC__)
    // A library of thousands of elements is read into fresh memory at start:
    // the heap grows in large steps, so that the system can give it in large
    // pages instead of faulting it in 4 KiB at a time.
    mallopt(M_TOP_PAD, 64 << 20);
#endif
    Application app(argc, argv);
    QApplication::setApplicationName("TALLEMO");
    QApplication::setApplicationVersion("2.0.0");
    return Demarrage::Executer(app);
}
