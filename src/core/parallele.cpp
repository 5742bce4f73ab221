#include "core/parallele.h"

#include <algorithm>
#include <exception>
#include <thread>

namespace parallele {

int threadsUtiles()
{
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : int(std::min(n, 8u));
}

void executer(const std::vector<std::function<void()>>& taches)
{
    std::vector<std::thread> fils;
    fils.reserve(taches.size());
    for (size_t i = 1; i < taches.size(); ++i) {
        try {
            fils.emplace_back(taches[i]);
        } catch (const std::exception&) {
            taches[i]();
        }
    }
    if (!taches.empty())
        taches.front()();
    for (std::thread& f : fils)
        f.join();
}

void parTranches(int n, int parties, int minimum, const std::function<void(int debut, int fin)>& f)
{
    parties = std::clamp(n / std::max(1, minimum), 1, std::max(1, parties));
    std::vector<std::function<void()>> taches;
    taches.reserve(size_t(parties));
    for (int k = 0; k < parties; ++k) {
        const int debut = int(static_cast<long long>(n) * k / parties);
        const int fin = int(static_cast<long long>(n) * (k + 1) / parties);
        taches.push_back([&f, debut, fin] { f(debut, fin); });
    }
    executer(taches);
}

} // namespace parallele
