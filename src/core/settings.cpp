#include "core/settings.h"

namespace {
Settings& instance()
{
    static Settings s;
    return s;
}
} // namespace

Settings& settings()
{
    return instance();
}

void resetSettings()
{
    instance() = Settings();
}
