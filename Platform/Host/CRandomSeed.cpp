#include "CRandomSeed.h"

#include <atomic>
#include <cstdint>

namespace
{
// Bit 32 set: a fixed seed in the low 32 bits.
const uint64_t kFixed = uint64_t(1) << 32;
std::atomic<uint64_t> seed{0};
} // namespace

unsigned CRandomSeed::Choose(unsigned clockSeed)
{
    const uint64_t value = seed.load();
    return (value & kFixed) ? unsigned(value & 0xFFFFFFFFu) : clockSeed;
}

void CRandomSeed::SetFixed(unsigned fixed) { seed = kFixed | fixed; }

void CRandomSeed::ClearFixed() { seed = 0; }
