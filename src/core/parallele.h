#pragma once
// Work shared out over threads where a big library makes it worth it (a
// read, its joining, the completion of its cutting data): each task is
// given its own part, and none reaches the user interface.

#include <functional>
#include <vector>

namespace parallele {

// Threads worth starting for work that splits evenly: one a processor, at
// most 8; 1 where the processors are not known.
int threadsUtiles();

// Runs the tasks side by side and returns once all are done: the first on
// the calling thread, each other on a thread of its own, or on the calling
// thread too when no thread can be had. A task must not throw.
void executer(const std::vector<std::function<void()>>& taches);

// Runs f(debut, fin) over parts of [0, n) side by side, at most `parties`
// parts and none below `minimum` items (one part, on the calling thread,
// when n is smaller).
void parTranches(int n, int parties, int minimum, const std::function<void(int debut, int fin)>& f);

} // namespace parallele
