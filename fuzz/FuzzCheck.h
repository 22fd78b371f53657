#pragma once
// What a fuzz target does when a property it checks does not hold: it says which and where, and
// stops the process the way a crash would, so that libFuzzer keeps the input that broke it.
#include <cstdio>
#include <cstdlib>

#define WR_FUZZ_CHECK(condition, what)                                                                    \
    do {                                                                                                  \
        if (!(condition)) {                                                                               \
            std::fprintf(stderr, "%s:%d: check failed: %s (%s)\n", __FILE__, __LINE__, #condition, what); \
            std::abort();                                                                                 \
        }                                                                                                 \
    } while (0)
