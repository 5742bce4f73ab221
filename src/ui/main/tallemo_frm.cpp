#include "ui/main/tallemo_frm.h"

#include <QLabel>
#include <QStatusBar>

TALLEMO_FRM::TALLEMO_FRM(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("TALLEMO_FRM");
    setWindowTitle("TALLEMO");
    resize(1024, 720);
    panelFile_ = new QLabel(this);
    panelMessage_ = new QLabel(this);
    panelFile_->setObjectName("StatusBar_Panel1");
    panelMessage_->setObjectName("StatusBar_Panel2");
    statusBar()->addWidget(panelFile_, 1);
    statusBar()->addWidget(panelMessage_, 3);
}

TALLEMO_FRM::~TALLEMO_FRM() = default;

QLabel* TALLEMO_FRM::statusPanel(int panel) const
{
    return panel == 1 ? panelFile_ : panelMessage_;
}
