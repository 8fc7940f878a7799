// Color.cpp — printing of colours for diagnostics.
#include "platform/Color.h"

#include <cstdio>

std::ostream& operator<<(std::ostream& out, Color c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(c.Value()));
    return out << buf;
}
