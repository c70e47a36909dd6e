// The share of a target's inputs that its reader accepted, printed when the target ends and
// ZAM_FUZZ_SHARE is set (./zam fuzz runs each target once more over its final corpus so).
#pragma once

#include <cstdio>
#include <cstdlib>

namespace FuzzShare {

struct TCounter {
    long Inputs = 0;
    long Accepted = 0;
    const char* What = "inputs";
    ~TCounter()
    {
        if (std::getenv("ZAM_FUZZ_SHARE") && Inputs > 0)
            std::printf("zam: %s accepted %ld of %ld corpus inputs (%.1f%%)\n", What, Accepted,
                Inputs, 100.0 * double(Accepted) / double(Inputs));
    }
};

inline TCounter& Counter()
{
    static TCounter counter;
    return counter;
}

// Counts one input, accepted or not, under the reader's name.
inline void Count(const char* what, bool accepted)
{
    TCounter& c = Counter();
    c.What = what;
    ++c.Inputs;
    if (accepted)
        ++c.Accepted;
}

}
