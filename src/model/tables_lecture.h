#pragma once
// What the program loads at start-up before any file is read, and what a
// reader matches couplings and names against. The main window and the test
// driver both start with it, so that a read gives the driver what the Import
// menu gives the user.

#include <functional>

namespace Tables_Lecture {

// The connection outlines, the plug list and the valid plugs of the files the
// settings name, then the name translations (`traduction`; by default the
// table of the setting Fichier_Traduction).
void Charger(const std::function<void()>& traduction = {});

} // namespace Tables_Lecture
